#pragma once
// Turns a rendered scene into 8-bit RGB the way a camera would: exposure,
// a soft highlight roll-off, lens vignetting and sensor grain.

#include <cstdint>
#include <vector>

#include "tools/make_photos/canvas.h"

namespace photos {

struct Develop {
    float exposure = 1.0f;
    float vignette = 0.3f;  // share of light lost in the far corners
    float grain = 1.5f;     // standard deviation, in 8-bit levels
    std::uint32_t seed = 0;
};

std::vector<std::uint8_t> develop(const Canvas& c, const Develop& d);

}  // namespace photos
