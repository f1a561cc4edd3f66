#pragma once
// Shading of a rugged surface seen face-on, as slopes of mountains and hills are:
// a ridged height field lit from the upper left.

#include <cstdint>

namespace photos {

struct Relief {
    float light;      // 0 facing away from the sun .. 1 facing it
    float steepness;  // 0 flat .. about 1 for the steepest faces
};

Relief relief(float x, float y, std::uint32_t seed, float frequency, int octaves);

}  // namespace photos
