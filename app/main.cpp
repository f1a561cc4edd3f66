#include "forms/runtime.h"
#include "slideshow/form_ambrena.h"

// The program reads nothing: the start-up description is all it hands on.
int main()
{
    forms::start(ambrena::startupDescription());
}
