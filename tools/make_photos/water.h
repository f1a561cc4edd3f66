#pragma once
// Calm water under a horizon: it mirrors what is already drawn above the
// waterline, broken up by waves that shrink with distance.

#include <cstdint>

#include "tools/make_photos/canvas.h"

namespace photos {

struct Water {
    float waterline = 0.5f;    // y of the far shore or horizon
    Rgb farColor, nearColor;   // the water's own colour at the horizon and at the bottom edge
    float reflectFar = 0.8f;   // share of mirrored light at the horizon
    float reflectNear = 0.4f;  // and at the bottom edge
    float ripple = 0.25f;      // how far waves shift the mirror image, relative to depth
    float waveSize = 1.0f;     // larger: broader waves
    float shimmer = 0.15f;     // brightness change across a wave
    std::uint32_t seed = 0;
};

// Paints the part of `area` below the waterline.
void paintWater(Canvas& c, Box area, const Water& w);

}  // namespace photos
