// Prints the pointer image the X server shows right now, one line:
//   <width>x<height> hot <x>,<y> image <hash>
// so that a shell test can tell the custom cursor from a standard one.
#include <cstdint>
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

// 64-bit FNV-1a, enough to tell two cursor images apart.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t hashPixels(const XFixesCursorImage& image)
{
    std::uint64_t hash = kFnvOffset;
    const int count = image.width * image.height;
    for (int i = 0; i < count; ++i) {
        // Xlib hands each 32-bit ARGB pixel in an unsigned long.
        const auto argb = static_cast<std::uint32_t>(image.pixels[i]);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (argb >> shift) & 0xFFU;
            hash *= kFnvPrime;
        }
    }
    return hash;
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_probe: cannot open the display\n");
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "cursor_probe: the display has no XFIXES\n");
        XCloseDisplay(display);
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "cursor_probe: no cursor image\n");
        XCloseDisplay(display);
        return 2;
    }
    std::printf("%dx%d hot %d,%d image %016llx\n", image->width, image->height, image->xhot, image->yhot,
                static_cast<unsigned long long>(hashPixels(*image)));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
