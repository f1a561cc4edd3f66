/*
 * Scatters random houses between a hill curve and the shore, then paints them from the highest
 * base to the lowest, so that nearer houses cover those behind. All choices about a house are
 * drawn from the caller's generator before any painting starts. Painting uses only the seed stored
 * in the house, for its windows and surface noise, and so leaves the caller's sequence alone.
 * Within a house, later layers cover earlier ones, which fixes the order from shadow to windows.
 */
#include "tools/make_photos/village.h"

#include <algorithm>
#include <vector>

#include "tools/make_photos/shapes.h"

namespace photos {
namespace {

constexpr float kHouseWidth = 0.04f;  // scene units, at scale 1
constexpr float kHouseHeight = 0.03f;
constexpr float kWindowPitch = 0.012f;  // between window centres
constexpr float kHillMargin = 0.03f;    // houses start this far below the hilltop
constexpr float kShadowFeather = 0.006f;
constexpr float kPitchedRoofShare = 0.3f;
// Applies only to houses without a pitched roof, so about 0.7 * 0.02 = 1.4% of all houses get a
// dome.
constexpr float kDomeShare = 0.02f;

const Rgb kWalls[] = {rgb8(245, 242, 235), rgb8(240, 236, 226), rgb8(236, 226, 204),
                      rgb8(242, 238, 232), rgb8(226, 214, 190), rgb8(238, 222, 210)};
const Rgb kShutters[] = {rgb8(40, 90, 150), rgb8(60, 120, 90), rgb8(120, 50, 40), rgb8(30, 70, 120)};
const Rgb kTerracotta = rgb8(176, 86, 52);
const Rgb kDomeBlue = rgb8(38, 86, 168);

// x is the left edge and base the bottom; y grows downwards, so the wall top is at base - h.
struct House {
    float x, base, w, h;
    Rgb wall, shutter;
    bool pitched, dome;
    std::uint32_t seed;
};

void paintWindows(Canvas& c, const House& h, const VillageLight& light, float scale)
{
    const float pitch = kWindowPitch * scale;
    // At scale 1 a house 0.04 wide gives int(3.33) - 1 = 2 columns, centred at 1/3 and 2/3 of the
    // width. The minimum of 1 keeps narrow houses from having none.
    const int cols = std::max(1, int(h.w / pitch) - 1);
    const int rows = std::max(1, int(h.h / (pitch * 1.3f)));
    const float ww = pitch * 0.38f, wh = pitch * 0.55f;
    Random r(h.seed);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (r.chance(0.25f))
                continue;  // a blank stretch of wall
            const float cx = h.x + h.w * (col + 1.0f) / (cols + 1.0f);
            const float cy = h.base - h.h * (row + 0.55f) / rows;
            const bool lit = r.chance(light.litWindows);
            const Rgb glass = lit ? light.windowGlow : light.darkWindow;
            // ww is half the width including shutters. They start at 0.55 of it and the glass ends
            // at 0.5, which leaves a sliver of wall between them.
            fillRect(c, {cx - ww, cy - wh, cx - ww * 0.55f, cy + wh}, h.shutter * light.shaded);
            fillRect(c, {cx + ww * 0.55f, cy - wh, cx + ww, cy + wh}, h.shutter * light.shaded);
            fillRect(c, {cx - ww * 0.5f, cy - wh, cx + ww * 0.5f, cy + wh},
                     [&](float, float y) { return glass * (0.8f + 0.4f * (y - cy + wh) / (2 * wh)); });
            if (lit)
                glow(c, cx, cy, ww * 2.2f, light.windowGlow * 0.18f);
        }
    }
}

void paintHouse(Canvas& c, const House& h, const VillageLight& light, float scale)
{
    const float side = h.w * 0.22f;
    const float top = h.base - h.h;
    // The shadow and the side face both go to the side away from the light.
    const float shadowDir = light.lightFromRight ? -1.0f : 1.0f;
    fillRect(c, {h.x + shadowDir * side, top + side * 0.5f, h.x + h.w + shadowDir * side, h.base},
             Rgb{0.05f, 0.04f, 0.08f}, 0.35f, kShadowFeather * scale);

    // The face away from the light, then the front, lit from the side.
    const float sx0 = light.lightFromRight ? h.x - side : h.x + h.w;
    fillRect(c, {sx0, top + side * 0.15f, sx0 + side, h.base},
             [&](float, float y) { return h.wall * light.shaded * (0.75f + 0.25f * (h.base - y) / h.h); });
    fillRect(c, {h.x, top, h.x + h.w, h.base}, [&](float x, float y) {
        const float plaster = 0.96f + 0.04f * fbm(x * 400, y * 400, h.seed, 2);
        // Runs from 0 at the far edge to 1 at the edge nearest the light, so the front goes from
        // 60% to 100% of the way from shaded to sunlit.
        const float across = light.lightFromRight ? (x - h.x) / h.w : 1 - (x - h.x) / h.w;
        const float groundShade = 0.85f + 0.15f * smoothstep(h.base, h.base - h.h * 0.4f, y);
        return h.wall * mix(light.shaded, light.sunlit, 0.6f + 0.4f * across) * plaster * groundShade;
    });
    fillRect(c, {h.x - side * 0.1f, top - h.h * 0.04f, h.x + h.w + side * 0.1f, top + h.h * 0.03f},
             h.wall * light.sunlit * 1.05f);

    if (h.pitched) {
        const Pt roof[] = {
            {h.x - side * 0.2f, top}, {h.x + h.w * 0.5f, top - h.h * 0.35f}, {h.x + h.w + side * 0.2f, top}};
        fillPolygon(c, roof, [&](float x, float y) {
            const float tiles = 0.85f + 0.15f * std::sin(y * 2600.0f / scale) + 0.1f * fbm(x * 300, y * 300, h.seed, 2);
            return kTerracotta * light.sunlit * tiles;
        });
    }
    if (h.dome) {
        // Taking the larger of two distances intersects the circle with the half-plane above the
        // wall top. The box alone would not cut it cleanly, since fillShape widens it by two
        // pixels.
        const float r = h.w * 0.36f, cx = h.x + h.w / 2;
        fillShape(
            c, {cx - r, top - r, cx + r, top},
            [&](float x, float y) { return std::max(sdCircle(x, y, cx, top, r), y - top); },
            [&](float x, float y) {
                // Brightens towards the light and upwards: the middle of the dome's base gets 0.5,
                // the crown 1, and the base edge away from the light 0.
                const float lit = clamp01(0.5f + ((x - cx) * (light.lightFromRight ? 1 : -1) - (y - top) * 0.5f) / r);
                return kDomeBlue * mix(light.shaded, light.sunlit, lit);
            });
        fillRect(c, {cx - r * 0.06f, top - r * 1.5f, cx + r * 0.06f, top - r}, h.wall * light.sunlit);
    }
    paintWindows(c, h, light, scale);
}

}  // namespace

void paintVillage(Canvas& c, const Village& v, Random& random)
{
    std::vector<House> houses;
    // Attempts are capped because x may land where the hill leaves no room above the shore; the
    // village may then end up with fewer houses than asked for.
    for (int attempt = 0; attempt < v.houses * 4 && int(houses.size()) < v.houses; ++attempt) {
        const float x = random.uniform(v.x0, v.x1);
        const float lowest = v.hill(x) + kHillMargin * v.scale;
        if (lowest >= v.shore)
            continue;
        House h;
        h.w = random.uniform(0.6f, 1.4f) * kHouseWidth * v.scale;
        h.h = random.uniform(0.7f, 1.3f) * kHouseHeight * v.scale;
        // Denser towards the shore, as towns grow up from the harbour.
        const float t = std::sqrt(random.uniform(0, 1));
        // The square root pushes t towards 1: a draw of 0.25 already gives 0.5, so only a quarter
        // of the houses land in the upper half of the slope.
        h.base = lowest + (v.shore - lowest) * t;
        h.x = x - h.w / 2;
        h.wall = kWalls[random.below(int(std::size(kWalls)))];
        h.shutter = kShutters[random.below(int(std::size(kShutters)))];
        h.pitched = random.chance(kPitchedRoofShare);
        h.dome = !h.pitched && random.chance(kDomeShare);
        h.seed = random.next();
        houses.push_back(h);
    }
    // A lower base means nearer to the viewer, so it has to be painted later.
    std::ranges::sort(houses, {}, &House::base);
    for (const House& h : houses)
        paintHouse(c, h, v.light, v.scale);
}

}  // namespace photos
