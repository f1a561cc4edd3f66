#pragma once
// The eight photographed scenes. Each paints the whole canvas and says how
// its picture is to be developed.

#include <cstdint>

#include "tools/make_photos/canvas.h"
#include "tools/make_photos/develop.h"

namespace photos {

using Scene = Develop (*)(Canvas& c, std::uint32_t seed);

Develop seasideTownAtDusk(Canvas& c, std::uint32_t seed);
Develop mountainLake(Canvas& c, std::uint32_t seed);
Develop oliveGrove(Canvas& c, std::uint32_t seed);
Develop lectureHall(Canvas& c, std::uint32_t seed);
Develop harbourWithBoats(Canvas& c, std::uint32_t seed);
Develop cityStreetAfterRain(Canvas& c, std::uint32_t seed);
Develop poppyField(Canvas& c, std::uint32_t seed);
Develop nightSkyOverHills(Canvas& c, std::uint32_t seed);

}  // namespace photos
