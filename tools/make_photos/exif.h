#pragma once
// A minimal Exif block: the few camera tags that picture viewers show.

#include <cstddef>
#include <string>
#include <vector>

namespace photos {

struct CameraTags {
    std::string make;
    std::string model;
    std::string dateTime;  // "YYYY:MM:DD HH:MM:SS"
};

// The APP1 payload: "Exif\0\0" and a little-endian TIFF with one IFD.
std::vector<std::byte> exifPayload(const CameraTags& tags);

}  // namespace photos
