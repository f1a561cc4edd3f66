#pragma once
// Whitewashed houses stacked up a hillside, as in an island town.

#include <functional>

#include "tools/make_photos/canvas.h"
#include "tools/make_photos/noise.h"

namespace photos {

struct VillageLight {
    Rgb sunlit;      // multiplies wall colours on faces towards the light
    Rgb shaded;      // and on faces away from it
    Rgb windowGlow;  // lamplight in lit windows
    Rgb darkWindow;
    float litWindows;  // share of windows with a lamp on
    bool lightFromRight;
};

struct Village {
    float x0, x1;                      // horizontal extent
    float shore;                       // lowest house base
    std::function<float(float)> hill;  // y of the hilltop at x; houses stay below it
    int houses;
    float scale;  // 1: houses about 4% of the picture height
    VillageLight light;
};

void paintVillage(Canvas& c, const Village& v, Random& random);

}  // namespace photos
