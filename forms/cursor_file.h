#pragma once
// Reader for the Windows cursor file format (.cur), for the custom mouse pointers
// that a window description carries.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <QCursor>

namespace forms {

enum class CursorPixel : std::uint8_t { Transparent, Black, White, Invert };

struct CursorImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    int hotX = 0;
    int hotY = 0;
    std::vector<CursorPixel> pixels;  // row-major, row 0 at the top
    CursorPixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct CursorError {
    std::string message;
};

// Never reads outside `bytes`; a malformed file gives a CursorError naming the fault.
std::variant<CursorImage, CursorError> parseCursorFile(std::span<const std::byte> bytes);

// Invert pixels cannot be shown by an ARGB cursor and are drawn black.
QCursor makeCursor(const CursorImage& image);

}  // namespace forms
