#include "forms/x11_frame.h"

#include <array>
#include <cstddef>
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

// Names, as they give them, of the window managers that cannot hold a
// maximized window at a fixed size: openbox takes the maximized state away
// from it, and xfwm4 never lets it leave that state.
constexpr std::array<const char*, 2> kUnmaximizeFixedSize = {"Openbox", "Xfwm4"};

Display* display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The items of a property of `window`, as Xlib hands them over (a long for
// each item of format 32), or nothing where it has not that type and format.
QByteArray readProperty(Display* d, Window window, const char* name, Atom type, int format, long maxLongs)
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray items;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, maxLongs, False, type, &actualType,
                           &actualFormat, &count, &after, &data) == Success &&
        actualType == type && actualFormat == format) {
        const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        items = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count * itemSize));
    }
    if (data)
        XFree(data);
    return items;
}

// The window that a check-window property names, or 0.
Window checkWindow(Display* d, Window on)
{
    const QByteArray item = readProperty(d, on, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32, 1);
    Window named = 0;
    if (item.size() == sizeof(long))
        std::memcpy(&named, item.constData(), sizeof named);
    return named;
}

}  // namespace

std::optional<X11WindowManager> x11WindowManager()
{
    Display* d = display();
    if (!d)
        return std::nullopt;
    X11WindowManager wm;
    // A running window manager names its check window on the root and on itself.
    const Window check = checkWindow(d, DefaultRootWindow(d));
    if (!check || checkWindow(d, check) != check)
        return wm;
    wm.running = true;
    constexpr long kNameLongs = 64;  // far more than any window manager's name
    const QByteArray name =
        readProperty(d, check, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False), 8, kNameLongs);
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
