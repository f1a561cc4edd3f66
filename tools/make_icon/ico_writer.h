#pragma once
// Writes icon images as a Windows icon file (.ico), and as the raw resources of a
// Windows program: each image an uncompressed DIB (colour bits, bottom row first)
// followed by its one-bit AND mask, listed by a directory.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "make_icon/icon_picture.h"

namespace make_icon {

// The pictures of the application icon, in the order the file holds them.
inline constexpr std::array<std::string_view, 3> kAmbrenaPictures{
    "icon_32x32_2colours.txt",
    "icon_32x32_16colours.txt",
    "icon_16x16_16colours.txt",
};

// Throws std::invalid_argument for an empty list.
std::vector<std::uint8_t> encodeIcon(const std::vector<Picture>& pictures);

// One image as an icon image resource: the bytes that the icon file holds for it.
std::vector<std::uint8_t> encodeIconImage(const Picture& picture);

// The icon group resource: the directory of the icon file, but naming each image by
// its resource number, counted up from `firstNumber`, where the file gives its offset.
// Throws std::invalid_argument for an empty list.
std::vector<std::uint8_t> encodeIconGroup(const std::vector<Picture>& pictures, std::uint16_t firstNumber);

}  // namespace make_icon
