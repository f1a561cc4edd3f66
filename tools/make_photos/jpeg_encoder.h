#pragma once
// Baseline JPEG encoding of an 8-bit RGB buffer through libjpeg.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace photos {

struct EncodeOptions {
    int quality = 90;  // libjpeg's 1..100 scale
    int lumaH = 2;     // luminance sampling against each chroma component
    int lumaV = 2;
    int restartMcus = 0;  // 0: no DRI
};

// `rgb` holds width * height * 3 bytes, rows top to bottom. The result has
// no JFIF block: SOI is followed directly by the quantisation tables.
std::vector<std::byte> encodeJpeg(std::span<const std::uint8_t> rgb, int width, int height,
                                  const EncodeOptions& options);

}  // namespace photos
