#include "forms/x11_frame.h"

#include <array>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>

// Xlib last: its macros would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace forms {

namespace {

// _MOTIF_WM_HINTS, as window managers read it: five longs.
enum MotifField : unsigned long { kFlags, kFunctions, kDecorations, kInputMode, kStatus, kMotifFieldCount };
constexpr unsigned long kHasFunctions = 1UL << 0;
constexpr unsigned long kHasDecorations = 1UL << 1;

struct MotifBits {
    unsigned long function;
    unsigned long decoration;
};
constexpr MotifBits kBorder{0, 1UL << 1};
constexpr MotifBits kResizeHandles{0, 1UL << 2};
constexpr MotifBits kTitle{0, 1UL << 3};
constexpr MotifBits kMenu{0, 1UL << 4};
constexpr MotifBits kMinimizeBox{0, 1UL << 5};
constexpr MotifBits kMaximizeBox{0, 1UL << 6};
constexpr MotifBits kResize{1UL << 1, 0};
constexpr MotifBits kMove{1UL << 2, 0};
constexpr MotifBits kMinimize{1UL << 3, 0};
constexpr MotifBits kMaximize{1UL << 4, 0};
constexpr MotifBits kClose{1UL << 5, 0};

// Names, as they give them, of the window managers that take the maximized
// state away from a window whose size is fixed.
constexpr std::array<const char*, 2> kUnmaximizeFixedSize = {"Openbox", "Xfwm4"};

Display* display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The one-item property `name` of `window`, of the given type and format 32.
bool readWindowProperty(Display* d, Window window, const char* name, Atom type, Window& value)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool ok = XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1, False, type, &actualType,
                                       &format, &count, &after, &data) == Success &&
                    actualType == type && format == 32 && count == 1;
    if (ok)
        value = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return ok;
}

QByteArray windowName(Display* d, Window window)
{
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray name;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 64, False, utf8, &actualType,
                           &format, &count, &after, &data) == Success &&
        actualType == utf8 && format == 8)
        name = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data)
        XFree(data);
    return name;
}

}  // namespace

bool onX11()
{
    return display() != nullptr;
}

X11WindowManager x11WindowManager()
{
    X11WindowManager wm;
    Display* d = display();
    Window check = 0, self = 0;
    // A running window manager names its check window on the root and on itself.
    if (!d || !readWindowProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, check) ||
        !readWindowProperty(d, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, self) || self != check)
        return wm;
    wm.running = true;
    const QByteArray name = windowName(d, check);
    for (const char* quirk : kUnmaximizeFixedSize)
        if (name == quirk)
            wm.keepsFixedSizeMaximized = false;
    return wm;
}

void askFrameOfWindowManager(QWidget* window, const FormEntry& entry)
{
    Display* d = display();
    if (!d || !window->internalWinId())
        return;

    // Window managers will not maximize a window whose hints deny resizing or
    // maximizing, so the functions stay; the boxes and handles follow the entry.
    // bits, whether the entry has them
    const std::pair<MotifBits, bool> rows[] = {
        {kBorder, true},
        {kTitle, true},
        {kMenu, true},
        {kMove, true},
        {kClose, true},
        {kResize, true},
        {kMaximize, true},
        {kMinimize, entry.minButton},
        {kMinimizeBox, entry.minButton},
        {kMaximizeBox, entry.maxButton},
        {kResizeHandles, entry.border == FormBorder::Sizable},
    };
    std::array<unsigned long, kMotifFieldCount> hints{};
    hints[kFlags] = kHasFunctions | kHasDecorations;
    for (const auto& [bits, has] : rows) {
        if (!has)
            continue;
        hints[kFunctions] |= bits.function;
        hints[kDecorations] |= bits.decoration;
    }

    const Atom atom = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, window->internalWinId(), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()), kMotifFieldCount);
    XFlush(d);
}

}  // namespace forms
