#pragma once
// A floating-point picture addressed in scene units: the height is 1 and the
// width is the aspect ratio, so a scene draws the same at any pixel size.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/make_photos/color.h"

namespace photos {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Paint {
    Rgb color;
    float alpha = 1;
};

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return float(width_) / float(height_); }
    float px() const { return 1.0f / float(height_); }  // one pixel, in scene units
    Box bounds() const { return {0, 0, aspect(), 1}; }

    Rgb& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Rgb& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    // Bilinear, with coordinates clamped to the picture.
    Rgb sample(float x, float y) const;

    // Calls f(x, y, pixel) for every pixel whose centre lies in `box`.
    template <class F>
    void shade(Box box, F&& f)
    {
        const int px0 = std::max(0, int(std::floor(box.x0 * height_)));
        const int px1 = std::min(width_, int(std::ceil(box.x1 * height_)));
        const int py0 = std::max(0, int(std::floor(box.y0 * height_)));
        const int py1 = std::min(height_, int(std::ceil(box.y1 * height_)));
        const float unit = px();
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x)
                f((float(x) + 0.5f) * unit, (float(y) + 0.5f) * unit, at(x, y));
    }

    // Blends f(x, y) -> Paint over every pixel in `box`.
    template <class F>
    void paint(Box box, F&& f)
    {
        shade(box, [&](float x, float y, Rgb& pixel) {
            const Paint p = f(x, y);
            if (p.alpha > 0)
                pixel = mix(pixel, p.color, std::min(p.alpha, 1.0f));
        });
    }

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace photos
