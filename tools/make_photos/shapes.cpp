/*
 * Measures polygons and paints soft light and colour ramps. The fillPolygon template paints within
 * the box from boundsOf and asks sdPolygon for the distance at each point. Glows add to what is
 * already drawn, while a gradient replaces it, so a gradient has to come before anything meant to
 * show on top of it.
 */
#include "tools/make_photos/shapes.h"

namespace photos {
namespace {

constexpr float kGlowReach = 3.0f;  // radii beyond which a glow adds nothing visible

}  // namespace

float sdPolygon(std::span<const Pt> p, float x, float y)
{
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const float ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
        const float wx = x - p[i].x, wy = y - p[i].y;
        const float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        // Even-odd rule: an edge crossed to the right of the point flips the side. A level edge
        // fails the first test, so the division never sees a zero ey.
        if ((p[i].y > y) != (p[j].y > y) && x < p[i].x + ex * (y - p[i].y) / ey)
            inside = !inside;
    }
    return inside ? -best : best;
}

Box boundsOf(std::span<const Pt> points)
{
    // Starts inside out so that the first point sets all four sides; an empty span leaves it
    // inverted.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Pt& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Box grow(Box b, float by)
{
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

void glow(Canvas& c, float cx, float cy, float radius, Rgb color)
{
    glowEllipse(c, cx, cy, radius, radius, color);
}

void glowEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb color)
{
    // At three radii exp(-9) leaves about 0.0001 of the colour, so the cut-off does not show.
    const Box box{cx - kGlowReach * rx, cy - kGlowReach * ry, cx + kGlowReach * rx, cy + kGlowReach * ry};
    c.shade(box, [&](float x, float y, Rgb& pixel) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        pixel = pixel + color * std::exp(-(dx * dx + dy * dy));
    });
}

void verticalGradient(Canvas& c, Box box, std::span<const Stop> stops)
{
    c.shade(box, [&](float, float y, Rgb& pixel) {
        if (y <= stops.front().y) {
            pixel = stops.front().color;
            return;
        }
        for (std::size_t i = 1; i < stops.size(); ++i) {
            // y is already past stop i - 1 here, so two stops at the same y make a hard edge
            // rather than an empty interval.
            if (y <= stops[i].y) {
                const float t = smoothstep(stops[i - 1].y, stops[i].y, y);
                pixel = mix(stops[i - 1].color, stops[i].color, t);
                return;
            }
        }
        pixel = stops.back().color;
    });
}

}  // namespace photos
