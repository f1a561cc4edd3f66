#pragma once
// Writes a monochrome Windows cursor (.cur) from a picture drawn in text.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace make_cursor {

// One string per row, top row first, all of one length:
// 'X' black, 'o' white, '.' transparent.
struct Picture {
    std::span<const std::string_view> rows;
    int hotX = 0;  // pixels from the left
    int hotY = 0;  // pixels from the top
};

// The whole file: one 1-bit image with its black and white palette, image and
// mask rows bottom-up. Throws std::invalid_argument for a ragged or empty
// picture, one too large for a directory entry, an unknown character, or a hot
// spot off the picture.
std::vector<std::uint8_t> encodeCursor(const Picture& picture);

}  // namespace make_cursor
