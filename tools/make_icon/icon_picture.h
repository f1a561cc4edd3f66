#pragma once
// A text picture of one icon image: a "colours N" line (2 or 16), then one line per
// pixel row, one character per pixel. Lines starting with '#' are comments.

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace make_icon {

enum class Pixel { Transparent, Invert, Black, White, Silver, Grey, Cyan };

struct Picture {
    int width = 0;    // pixels
    int height = 0;   // pixels
    int colours = 0;  // 2 or 16
    std::vector<Pixel> pixels;  // row-major, row 0 at the top
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The character that stands for each pixel kind, as the pictures are drawn.
char pixelSymbol(Pixel pixel);

// Throws std::runtime_error naming the line at fault.
Picture parsePicture(std::string_view text);
Picture readPicture(const std::filesystem::path& path);

}  // namespace make_icon
