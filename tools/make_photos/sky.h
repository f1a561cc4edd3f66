#pragma once
// Daylight clouds: soft masses lit from above, darker underneath.

#include <cstdint>

#include <span>

#include "tools/make_photos/canvas.h"
#include "tools/make_photos/shapes.h"

namespace photos {

struct Clouds {
    float scale = 1.0f;     // larger: bigger clouds
    float flatness = 2.0f;  // how much wider than tall
    float cover = 0.4f;     // 0 clear .. 1 overcast
    Rgb lit;                // tops, facing the sun
    Rgb shadow;             // undersides
    float opacity = 0.95f;
    std::uint32_t seed = 0;
};

// Paints clouds in `area`, thinning out towards its bottom edge (the horizon).
void paintClouds(Canvas& c, Box area, const Clouds& k);

// A daylight sky: colours from the zenith down to the last stop (the horizon),
// with clouds down to `cloudBottom`.
void paintDaySky(Canvas& c, std::span<const Stop> stops, float cloudBottom, const Clouds& k);

}  // namespace photos
