/*
 * Deletes an object when its last counted reference is released.
 */
#include "forms/objects.h"

namespace forms {

void Object::release() noexcept
{
    if (--refs_ == 0)
        delete this;
}

}  // namespace forms
