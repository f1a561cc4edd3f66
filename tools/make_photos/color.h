#pragma once
// Colours as floating-point RGB, 0..1 for displayable values (light may exceed 1).

#include <algorithm>
#include <cmath>

namespace photos {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

constexpr Rgb rgb8(int r, int g, int b)
{
    constexpr float kScale = 1.0f / 255.0f;
    return {r * kScale, g * kScale, b * kScale};
}

constexpr Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Rgb operator-(Rgb a, Rgb b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
constexpr Rgb operator*(Rgb a, float s)
{
    return {a.r * s, a.g * s, a.b * s};
}
constexpr Rgb operator*(float s, Rgb a)
{
    return a * s;
}
constexpr Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

constexpr Rgb mix(Rgb a, Rgb b, float t)
{
    return a + (b - a) * t;
}

inline float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

inline float smoothstep(float edge0, float edge1, float x)
{
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline float luminance(Rgb c)
{
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Moves a colour towards its own grey: 0 greys it out, 1 keeps it.
inline Rgb saturate(Rgb c, float amount)
{
    const float y = luminance(c);
    return mix({y, y, y}, c, amount);
}

}  // namespace photos
