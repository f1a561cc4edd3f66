/*
 * Joins the window description, the click handlers and the program's name and icon into the one
 * description from which the runtime starts.
 */
#include <array>

#include "slideshow/form_ambrena.h"

namespace ambrena {

namespace {

// Handlers are bound by table index, so place() keeps them right when rows and Ctl are reordered
// together.
constexpr std::array<forms::HandlerBinding, 7> kClickHandlers = {{
    {place(Ctl::Cb_exit), Cb_exit_Click},
    {place(Ctl::Cb1), Cb1_Click},
    {place(Ctl::Cb2), Cb2_Click},
    {place(Ctl::Cb3), Cb3_Click},
    {place(Ctl::Cb4), Cb4_Click},
    {place(Ctl::Cb5), Cb5_Click},
    {place(Ctl::Cb6), Cb6_Click},
}};

}  // namespace

const forms::StartupDescription& startupDescription()
{
    // Built on the first call and then shared by later ones.
    static const forms::StartupDescription startup = {
        .programName = "Ambrena",
        .startupForm = &windowDescription(),
        .handlers = kClickHandlers,
        .threading = forms::Threading::Single,
        .applicationIcon = ":/icon/ambrena.ico",
    };
    return startup;
}

}  // namespace ambrena
