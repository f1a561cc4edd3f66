#pragma once
// Twips to pixels: pixels = twips x dots per inch / 1440, each edge rounded on
// its own so that controls that meet in twips meet in pixels.

#include <cmath>

#include <QRect>
#include <QSize>

#include "forms/description.h"

namespace forms {

inline constexpr int kDesignDpi = 96;  // dots per inch at which 15 twips make a pixel

constexpr int twipsToPixels(int twips, int dotsPerInch)
{
    const long scaled = static_cast<long>(twips) * dotsPerInch;
    // Rounds half away from zero, as the edges are never negative.
    return static_cast<int>((scaled + kTwipsPerInch / 2) / kTwipsPerInch);
}

constexpr QRect twipsToPixels(const TwipsRect& r, int dpiX, int dpiY)
{
    const int left = twipsToPixels(r.left, dpiX);
    const int top = twipsToPixels(r.top, dpiY);
    return QRect(left, top, twipsToPixels(r.right(), dpiX) - left, twipsToPixels(r.bottom(), dpiY) - top);
}

}  // namespace forms
