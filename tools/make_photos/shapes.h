#pragma once
// Anti-aliased shapes drawn from signed distances (negative inside), in scene units.

#include <span>
#include <type_traits>

#include "tools/make_photos/canvas.h"

namespace photos {

struct Pt {
    float x = 0, y = 0;
};

// Share of a pixel covered by a shape edge `distance` away from its centre.
inline float coverage(float distance, float pixel)
{
    return clamp01(0.5f - distance / pixel);
}

inline float sdBox(float x, float y, float cx, float cy, float halfW, float halfH)
{
    const float dx = std::fabs(x - cx) - halfW, dy = std::fabs(y - cy) - halfH;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
}

inline float sdCircle(float x, float y, float cx, float cy, float r)
{
    return std::hypot(x - cx, y - cy) - r;
}

// Close to exact for modest eccentricity, which is all the scenes need.
inline float sdEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

inline float sdSegment(float x, float y, Pt a, Pt b, float halfWidth)
{
    const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    const float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    return std::hypot(wx - ex * t, wy - ey * t) - halfWidth;
}

float sdPolygon(std::span<const Pt> points, float x, float y);
Box boundsOf(std::span<const Pt> points);
Box grow(Box b, float by);

// Fills the shape `sdf` with `color` (an Rgb, or a function of x and y giving one).
// A `feather` above zero softens the edge over that distance, for shadows and glows.
template <class Sdf, class Color>
void fillShape(Canvas& c, Box box, Sdf&& sdf, Color&& color, float alpha = 1, float feather = 0)
{
    const float pixel = c.px();
    c.paint(grow(box, feather + 2 * pixel), [&](float x, float y) -> Paint {
        const float d = sdf(x, y);
        const float cover = feather > 0 ? smoothstep(feather, -feather, d) : coverage(d, pixel);
        if (cover <= 0)
            return {{}, 0};
        if constexpr (std::is_invocable_v<Color, float, float>)
            return {color(x, y), cover * alpha};
        else
            return {color, cover * alpha};
    });
}

template <class Color>
void fillPolygon(Canvas& c, std::span<const Pt> points, Color&& color, float alpha = 1, float feather = 0)
{
    fillShape(
        c, boundsOf(points), [&](float x, float y) { return sdPolygon(points, x, y); }, color, alpha, feather);
}

template <class Color>
void fillSegment(Canvas& c, Pt a, Pt b, float halfWidth, Color&& color, float alpha = 1)
{
    const Box box{std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth, std::max(a.x, b.x) + halfWidth,
                  std::max(a.y, b.y) + halfWidth};
    fillShape(
        c, box, [&](float x, float y) { return sdSegment(x, y, a, b, halfWidth); }, color, alpha);
}

template <class Color>
void fillRect(Canvas& c, Box r, Color&& color, float alpha = 1, float feather = 0)
{
    const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    const float hw = (r.x1 - r.x0) / 2, hh = (r.y1 - r.y0) / 2;
    fillShape(
        c, r, [=](float x, float y) { return sdBox(x, y, cx, cy, hw, hh); }, color, alpha, feather);
}

// Adds a Gaussian spot of light.
void glow(Canvas& c, float cx, float cy, float radius, Rgb color);

// As glow, stretched: `rx` across and `ry` down.
void glowEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb color);

struct Stop {
    float y;
    Rgb color;
};

// Fills `box` with colours interpolated smoothly between stops sorted by y.
void verticalGradient(Canvas& c, Box box, std::span<const Stop> stops);

// Fills everything below the curve y = edge(x) within [x0, x1) down to yMax;
// color(x, y, depth) gets the distance below the edge.
template <class Edge, class Color>
void fillBelow(Canvas& c, float x0, float x1, float yMax, Edge&& edge, Color&& color)
{
    const float pixel = c.px();
    const int cols0 = std::max(0, int(x0 * c.height()));
    const int cols1 = std::min(c.width(), int(std::ceil(x1 * c.height())));
    const int rows1 = std::min(c.height(), int(std::ceil(yMax * c.height())));
    for (int col = cols0; col < cols1; ++col) {
        const float x = (float(col) + 0.5f) * pixel;
        const float top = edge(x);
        for (int row = std::max(0, int(top * c.height()) - 1); row < rows1; ++row) {
            const float y = (float(row) + 0.5f) * pixel;
            const float cover = coverage(top - y, pixel);
            if (cover > 0)
                c.at(col, row) = mix(c.at(col, row), color(x, y, y - top), cover);
        }
    }
}

}  // namespace photos
