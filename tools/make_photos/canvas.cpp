/*
 * Reads a colour between pixels, blending the four pixel centres around a point given in scene
 * units.
 */
#include "tools/make_photos/canvas.h"

namespace photos {

Rgb Canvas::sample(float x, float y) const
{
    const float fx = std::clamp(x * height_ - 0.5f, 0.0f, float(width_ - 1));
    const float fy = std::clamp(y * height_ - 0.5f, 0.0f, float(height_ - 1));
    // At the right edge fx is width_ - 1, so ix stops one short and tx becomes 1.
    const int ix = std::min(int(fx), width_ - 2);
    const int iy = std::min(int(fy), height_ - 2);
    const float tx = fx - float(ix), ty = fy - float(iy);
    const Rgb top = mix(at(ix, iy), at(ix + 1, iy), tx);
    const Rgb bottom = mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return mix(top, bottom, ty);
}

}  // namespace photos
