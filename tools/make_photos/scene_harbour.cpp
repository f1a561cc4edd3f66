// A small harbour in the morning: painted fishing boats on clear green water
// below a quay and a town on the hill.

#include <algorithm>
#include <vector>

#include "tools/make_photos/noise.h"
#include "tools/make_photos/relief.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"
#include "tools/make_photos/sky.h"
#include "tools/make_photos/village.h"
#include "tools/make_photos/water.h"

namespace photos {
namespace {

// Paints a harbour from back to front, so that each layer covers the one behind: sky, far
// mountains, the town's hill, quay, water, then the boats. Positions are in scene units with y
// growing downwards, and the constants here fix where the layers meet. A boat's waterline y alone
// decides its size: metresPerUnit turns y into a scale, the scale gives a length, and the hull,
// cabin and pole are fractions of that length. Noise seeds are fixed offsets from the scene's
// seed, while one Random supplies the boats' places and colours.
constexpr float kHorizon = 0.40f;  // eye level, behind the hill
constexpr float kQuayTop = 0.435f;
constexpr float kWaterline = 0.47f;    // foot of the quay wall
constexpr float kCameraHeight = 9.0f;  // metres above the water: a terrace above the harbour
constexpr float kFocal = 1.0f;         // scene units per unit of tangent
constexpr float kBoatLength = 7.0f;    // metres
constexpr int kBoats = 7;

const Rgb kSeaNear = rgb8(18, 86, 92);
const Rgb kSeaFar = rgb8(86, 146, 150);

// Plain description of a boat; y stands for both position and distance, so moving a boat down the
// picture also enlarges it.
struct Boat {
    float x, y;  // the middle of the hull at the waterline
    bool bowRight;
    Rgb hull, stripe;
    std::uint32_t seed;
};

float metresPerUnit(float y)
{
    return kCameraHeight * kFocal / (y - kHorizon) / kFocal;
}

// Height of the gunwale above the waterline, t running from stern to bow.
float sheer(float t)
{
    // The result is in multiples of the hull height h, not metres: 0.75 at the stern, about 0.85
    // amidships and 1.35 at the bow. The fourth power keeps nearly all the upsweep in the last
    // part of the hull.
    return 0.75f + 0.15f * t + 0.45f * std::pow(t, 4.0f);
}

// Hull above the water: low stern, rising sheer, tall pointed bow.
std::vector<Pt> hullOutline(const Boat& b, float length)
{
    // The same 0.14 ratio is repeated in paintBoat, which shades against this outline; the two
    // must change together or stripe and waterline drift off the hull.
    const float h = length * 0.14f;
    const float dir = b.bowRight ? 1.0f : -1.0f;
    // x0 is the stern end, so t runs from stern to bow whichever way the boat points; dir mirrors
    // the outline and thereby reverses its winding.
    const float x0 = b.x - dir * length / 2;
    std::vector<Pt> p;
    constexpr int kSheerPoints = 12;
    for (int i = 0; i <= kSheerPoints; ++i) {
        const float t = float(i) / kSheerPoints;
        p.push_back({x0 + dir * length * t, b.y - h * sheer(t)});
    }
    // The last two points run back from bow to stern just under the waterline, so the polygon
    // closes without crossing itself. Stopping at 0.9 of the length makes the bow lean forward.
    p.push_back({x0 + dir * length * 0.9f, b.y + h * 0.05f});
    p.push_back({x0 + dir * length * 0.06f, b.y + h * 0.05f});
    return p;
}

// Layers one boat from the water upwards: reflection, shadow, hull, then the fittings on top. The
// mirrored outline reaches slightly above the waterline, and painting the hull later hides that
// overlap. waterSeed is common to the whole fleet, whereas b.seed varies the paintwork of one
// boat.
void paintBoat(Canvas& c, const Boat& b, std::uint32_t waterSeed)
{
    const float length = kBoatLength / metresPerUnit(b.y);
    const float h = length * 0.14f;
    const std::vector<Pt> hull = hullOutline(b, length);

    // Reflection: the hull mirrored about its waterline, broken by ripples.
    std::vector<Pt> mirrored = hull;
    for (Pt& p : mirrored)
        p.y = 2 * b.y - p.y;
    const Box rb = boundsOf(mirrored);
    fillShape(
        c, grow(rb, h * 0.3f),
        [&](float x, float y) {
            // Only x is displaced, so the edges of the reflection shift sideways. Noise varies
            // much faster down than across, which gives flat, wide ripples. The shift is roughly
            // at most 0.25 h, hence the 0.3 h margin around the bounds.
            const float wobble = h * 0.25f * noise(x / h * 0.6f, (y - b.y) / h * 5.0f, waterSeed);
            return sdPolygon(mirrored, x + wobble, y);
        },
        [&](float, float y) { return mix(b.hull, b.stripe, smoothstep(b.y + h * 0.7f, b.y + h, y)) * 0.55f; }, 0.55f);
    // The hull's own shadow on the water right under it.
    fillRect(c, {rb.x0 + length * 0.05f, b.y, rb.x1 - length * 0.05f, b.y + h * 0.35f}, Rgb{0.0f, 0.08f, 0.08f}, 0.5f,
             h * 0.15f);

    const float dir = b.bowRight ? 1.0f : -1.0f;
    const float x0 = b.x - dir * length / 2;
    fillPolygon(c, hull, [&](float x, float y) {
        // Inverts the mapping in hullOutline to recover t from x, so shading and stripe follow the
        // curved gunwale. The clamp keeps pixels on the edge within the range of sheer; since
        // sheer is at least 0.75 there, the division below never meets zero.
        const float top = b.y - h * sheer(clamp01((x - x0) * dir / length));
        const float below = clamp01((y - top) / (b.y - top));
        const float sun = b.bowRight ? 1.0f : 0.92f;
        // Darkens towards the water with the square of the depth: 7.5% halfway down and 30% at the
        // waterline. The two bands that follow replace this colour; they cannot overlap, as the
        // hull is at least 0.75 h high and they take 0.16 h and 0.14 h.
        Rgb paint = b.hull * (1.0f - 0.3f * below * below) * sun;
        if (y < top + h * 0.16f)
            paint = b.stripe * (y < top + h * 0.05f ? 1.1f : 0.95f);  // the rubbing strake
        if (y > b.y - h * 0.14f)
            paint = rgb8(150, 40, 34) * 0.8f;  // antifouling at the waterline
        const float planks = 0.96f + 0.04f * std::sin(y / h * 60.0f) + 0.03f * fbm(x / h * 8, y / h * 8, b.seed, 3);
        return paint * planks;
    });
    // A small wheelhouse abaft amidships and a lamp pole.
    const float cabinX = b.x - dir * length * 0.15f, cabinW = length * 0.13f, cabinH = h * 0.6f;
    const float deck = b.y - h * 0.88f;
    // The left side is brightest for either heading, because the light belongs to the scene and
    // not to the boat.
    fillRect(c, {cabinX - cabinW / 2, deck - cabinH, cabinX + cabinW / 2, deck}, [&](float x, float) {
        return rgb8(236, 232, 222) * (0.85f + 0.15f * clamp01((cabinX + cabinW / 2 - x) / cabinW));
    });
    fillRect(c, {cabinX - cabinW * 0.35f, deck - cabinH * 0.8f, cabinX + cabinW * 0.35f, deck - cabinH * 0.45f},
             rgb8(40, 54, 62));
    fillRect(c, {cabinX - cabinW * 0.6f, deck - cabinH * 1.12f, cabinX + cabinW * 0.6f, deck - cabinH}, b.stripe);
    const float poleX = b.x + dir * length * 0.22f;
    fillSegment(c, {poleX, deck}, {poleX - dir * length * 0.02f, deck - h * 2.6f}, length * 0.005f, rgb8(90, 70, 50));
}

}  // namespace

// Each layer relies on the ones before it being finished. Boats must follow the water, which fills
// the picture from the quay's foot to the bottom edge.
Develop harbourWithBoats(Canvas& c, std::uint32_t seed)
{
    const float a = c.aspect();
    const Stop sky[] = {{0.0f, rgb8(70, 128, 190)},
                        {0.25f, rgb8(140, 182, 214)},
                        {kHorizon, rgb8(226, 226, 214)},
                        {kQuayTop, rgb8(226, 226, 214)}};
    glow(c, a * 0.1f, 0.0f, 0.35f, rgb8(70, 60, 30));
    paintDaySky(c, sky, 0.3f, {0.7f, 3.0f, 0.3f, rgb8(255, 250, 242), rgb8(170, 178, 194), 0.85f, seed});

    // Far mountains on the right, then the town's hill.
    fillBelow(
        c, a * 0.45f, a, kQuayTop, [&](float x) { return 0.33f - 0.05f * fbm(x * 2, 0.3f, seed + 1, 5); },
        [&](float x, float y, float) {
            return mix(rgb8(110, 130, 150) * (0.8f + 0.3f * relief(x, y, seed + 2, 10, 4).light), rgb8(190, 204, 214),
                       0.45f);
        });
    // Crest of the town's hill, falling from about 0.14 at the left edge to 0.38 at x = 0.78 a and
    // level from there, apart from the noise. Both the slope and the village take this function,
    // so the houses stay matched to the ground.
    auto hill = [&](float x) {
        const float t = clamp01(x / (a * 0.78f));
        return 0.14f + 0.24f * t * t + 0.02f * fbm(x * 4, 0.6f, seed + 3, 5);
    };
    fillBelow(c, 0, a * 0.85f, kQuayTop, hill, [&](float x, float y, float) {
        const Relief r = relief(x, y, seed + 4, 14, 5);
        const float scrub = smoothstep(-0.2f, 0.4f, fbm(x * 50, y * 50, seed + 5, 3));
        return mix(rgb8(150, 132, 96), rgb8(84, 100, 60), scrub) * (0.75f + 0.3f * r.light);
    });
    Random random(seed);
    const VillageLight morning{
        rgb8(255, 246, 228), rgb8(150, 160, 190), rgb8(255, 220, 160), rgb8(50, 60, 76), 0.02f, false};
    paintVillage(c, {0.0f, a * 0.8f, kQuayTop - 0.002f, hill, 420, 0.75f, morning}, random);

    // The quay: a stone wall with the water lapping at its foot.
    fillRect(c, {0, kQuayTop, a, kWaterline + 0.002f}, [&](float x, float y) {
        // course is the position within a layer of stones and row its number. Half a block of
        // shift per row staggers the upright joints: row 0 has one at x = 0, row 1 at x = 0.011.
        const float course = std::fmod((y - kQuayTop) / 0.009f, 1.0f);
        const float row = std::floor((y - kQuayTop) / 0.009f);
        const float joint = std::fmod(x / 0.022f + row * 0.5f, 1.0f);
        const float mortar = course < 0.12f || joint < 0.05f ? 0.7f : 1.0f;
        const float stone = 0.85f + 0.2f * fbm(x * 90, y * 90, seed + 6, 3);
        const float damp = smoothstep(kWaterline - 0.012f, kWaterline, y);
        return mix(rgb8(196, 182, 156), rgb8(90, 96, 80), damp) * mortar * stone;
    });
    // The coping straddles kQuayTop and covers the seam between hill and wall.
    fillRect(c, {0, kQuayTop - 0.004f, a, kQuayTop + 0.001f}, rgb8(214, 204, 184));

    paintWater(c, {0, kWaterline, a, 1}, {kWaterline, kSeaFar, kSeaNear, 0.65f, 0.3f, 0.22f, 0.6f, 0.2f, seed + 7});

    std::vector<Boat> boats;
    const Rgb hulls[] = {rgb8(240, 238, 230), rgb8(36, 92, 170), rgb8(236, 234, 226), rgb8(220, 180, 50),
                         rgb8(40, 130, 120)};
    // Paired with hulls by index: k is drawn from the size of hulls, so stripes needs at least as
    // many entries.
    const Rgb stripes[] = {rgb8(30, 90, 170), rgb8(230, 230, 220), rgb8(200, 50, 40), rgb8(40, 100, 170),
                           rgb8(240, 200, 60)};
    for (int i = 0; i < kBoats; ++i) {
        const int k = random.below(int(std::size(hulls)));
        // Spreads the boats in depth. The step of 1/7, about 0.143, exceeds the jitter of 0.08, so
        // two boats never share a depth band. The first lies at 0.53 or just below and the last at
        // no more than about 0.86, well clear of the horizon.
        const float y = kWaterline + 0.06f + 0.36f * std::pow(float(i) / kBoats + random.uniform(0.0f, 0.08f), 1.2f);
        boats.push_back({random.uniform(0.1f, a - 0.1f), y, random.chance(0.5f), hulls[k], stripes[k], random.next()});
    }
    // Far boats first, so that nearer ones overlap them.
    std::ranges::sort(boats, {}, &Boat::y);
    for (const Boat& b : boats) {
        // Mooring line to the quay.
        const float length = kBoatLength / metresPerUnit(b.y);
        // The line starts 0.1 of a length above the water, just under the stern gunwale, and is
        // drawn before its boat so that the hull covers the end. The quay end is drawn slightly
        // towards x = 0.5: a stern at 1.0 is tied at 0.95.
        const float sternX = b.x - (b.bowRight ? 1.0f : -1.0f) * length * 0.45f;
        fillSegment(c, {sternX, b.y - length * 0.1f}, {sternX * 0.9f + 0.05f, kQuayTop + 0.004f}, c.px() * 1.2f,
                    rgb8(60, 50, 40), 0.8f);
        paintBoat(c, b, seed + 8);
    }
    return {1.0f, 0.28f, 1.5f, seed};
}

}  // namespace photos
