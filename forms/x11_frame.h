#pragma once
// What a window asks of an X11 window manager beyond what Qt asks for it, and
// what it must know of the one that runs.

#include <optional>

#include "forms/description.h"

class QWidget;

namespace forms {

struct X11WindowManager {
    bool running = false;
    // Equal minimum and maximum sizes are how a fixed border is told; not
    // every window manager can hold a maximized window so.
    bool keepsFixedSizeMaximized = true;
};

// Nothing off X11, where there is no such window manager to ask.
std::optional<X11WindowManager> x11WindowManager();

// The frame's boxes and handles as the entry stores them, as Motif window
// manager hints: Qt would ask for a frame with handles to drag. The window
// must have its native window already.
void askFrameOfWindowManager(QWidget* window, const FormEntry& entry);

}  // namespace forms
