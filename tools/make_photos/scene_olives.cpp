// An olive grove in the late afternoon: rows of old trees on dry ground,
// their shadows stretched towards the camera's right.

#include <algorithm>
#include <vector>

#include "tools/make_photos/noise.h"
#include "tools/make_photos/relief.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"
#include "tools/make_photos/sky.h"

namespace photos {
namespace {

// Paints the grove from back to front: sky, hills, ground, then the trees from the farthest to the
// nearest. One pinhole projection ties the parts together: lengths z metres away shrink by kFocal
// / z, and paintGround runs the same sum backwards to find the ground under a pixel. oliveGrove
// lays the trees out on a jittered grid, sorts them by distance, and hands the foot position and
// scale of those in view to the shadow, trunk and crown painters. Ground and trees take their haze
// from the same function, so they fade together.
constexpr float kHorizon = 0.40f;
constexpr float kCameraHeight = 1.6f;  // metres
constexpr float kFocal = 1.1f;         // scene units per unit of tangent
constexpr float kRowSpacing = 7.0f;    // metres between trees, both ways
constexpr float kNearest = 8.0f;       // metres to the nearest row
constexpr float kFarthest = 140.0f;
constexpr int kBlobs = 9;  // leaf masses per crown
const Rgb kHaze = rgb8(170, 182, 190);

constexpr float kCrownRadius = 2.1f;  // metres
constexpr float kCrownHeight = 2.7f;  // metres, centre above the ground
constexpr float kTrunkHeight = 2.5f;  // metres, into the crown
constexpr float kTrunkWidth = 0.22f;  // metres, half the width at breast height

struct Tree {
    float x, z;  // metres: across and away from the camera
    float size;  // relative to an average tree
    std::uint32_t seed;
};

// Picture height at which ground z metres away appears; z must be above zero. At 8 m it is 0.40 +
// 1.6 / 8 * 1.1 = 0.62, and it nears the horizon as z grows.
float screenY(float z)
{
    return kHorizon + kCameraHeight / z * kFocal;
}

// Share of haze colour at a distance: about 0.05 at 8 m and 0.58 at 140 m, so the last row still
// keeps some of its own colour.
float hazeAt(float z)
{
    return clamp01(1 - std::exp(-z / 160.0f));
}

void paintGround(Canvas& c, std::uint32_t seed)
{
    const float cx = c.aspect() / 2;
    c.shade({0, kHorizon, c.aspect(), 1}, [&](float x, float y, Rgb& p) {
        if (y <= kHorizon + c.px())
            return;  // the horizon itself belongs to the hills
        // The inverse of screenY: y = 0.62 gives 1.76 / 0.22 = 8 m. The early return above keeps
        // the divisor from reaching zero.
        const float z = kCameraHeight * kFocal / (y - kHorizon);
        const float wx = (x - cx) * z / kFocal;
        const float fade = std::exp(-z / 30.0f);  // texture detail that distance averages away
        const float fine = std::exp(-z / 8.0f);
        const float patches = fbm(wx * 0.15f, z * 0.15f, seed, 5);
        const float grass = fbm(wx * 2.5f, z * 2.5f, seed + 1, 4) * fade;
        const float tufts = fbm(wx * 14.0f, z * 14.0f, seed + 2, 3) * fine;
        Rgb ground = mix(rgb8(168, 128, 80), rgb8(200, 180, 112), smoothstep(-0.3f, 0.3f, patches));
        ground = mix(ground, rgb8(112, 122, 62), smoothstep(0.3f, 0.7f, patches + 0.4f * grass));
        const float clods = ridged(wx * 5, z * 5, seed + 4, 3) * fine;
        ground = ground * (0.88f + 0.15f * grass + 0.3f * tufts - 0.25f * clods * clods);
        p = mix(ground, kHaze, hazeAt(z));
    });
}

// The shadow falls away from the sun, which is low on the left, behind.
void paintShadow(Canvas& c, const Tree& t, float sx, float sy, float scale)
{
    const float r = t.size * kCrownRadius * scale;
    fillShape(
        c, {sx - r, sy - r, sx + 4 * r, sy + r},
        [&](float x, float y) {
            return sdEllipse(x, y, sx + r * 1.4f, sy + r * 0.1f, r * 1.7f, r * 0.16f) +
                   0.2f * r * fbm(x / r * 3, y / r * 3, t.seed, 3);
        },
        rgb8(64, 58, 62), 0.7f * (1 - hazeAt(t.z)), r * 0.03f);
}

void paintTrunk(Canvas& c, const Tree& t, float sx, float sy, float scale)
{
    const float h = t.size * kTrunkHeight * scale, w = t.size * kTrunkWidth * scale;
    const Rgb bark = mix(rgb8(104, 98, 88), kHaze, hazeAt(t.z));
    fillShape(
        c, {sx - 5 * w, sy - h, sx + 5 * w, sy + w * 0.2f},
        [&](float x, float y) {
            const float up = clamp01((sy - y) / h);
            // Old olive trunks twist and split into two limbs low down.
            const float bend = 1.2f * w * noise(up * 1.5f, 0.5f, t.seed);
            const float split = smoothstep(0.1f, 0.9f, up) * w * 1.8f;
            // Half the width of one limb: 1.6 w at the flared foot and about 0.25 w at the top,
            // where the trunk is shared between two limbs.
            const float half =
                w * (1.0f - 0.55f * up + 0.6f * std::pow(1 - up, 6.0f)) * (1 - 0.45f * smoothstep(0.1f, 0.9f, up));
            const float limbs = std::min(std::fabs(x - sx - bend - split), std::fabs(x - sx - bend + split));
            // Taking the larger distance cuts the limbs off at the ground and at height h; without
            // it they would run on up and down.
            return std::max(limbs - half, std::max(y - sy, sy - h - y));
        },
        [&](float x, float y) {
            const float grooves = 0.6f + 0.4f * ridged((x - sx) / w * 3, (y - sy) / h * 2.5f, t.seed + 1, 3);
            const float side = clamp01(0.5f - (x - sx) / (2 * w));
            return bark * grooves * (0.6f + 0.6f * side);
        });
}

void paintCrown(Canvas& c, const Tree& t, float sx, float sy, float scale)
{
    const float r = t.size * kCrownRadius * scale;
    const float cy = sy - t.size * kCrownHeight * scale;
    Random random(t.seed);
    Pt centres[kBlobs];
    float radii[kBlobs];
    for (int i = 0; i < kBlobs; ++i) {
        // Centre offset plus radius comes to at most 1.25 r sideways and 0.85 r up or down, which
        // leaves the box below some room for the ragged edge.
        centres[i] = {sx + random.uniform(-0.75f, 0.75f) * r, cy + random.uniform(-0.35f, 0.35f) * r};
        radii[i] = r * random.uniform(0.3f, 0.5f);
    }
    const float haze = hazeAt(t.z);
    const float leafScale = 25.0f / r;
    fillShape(
        c, {sx - 1.4f * r, cy - 1.1f * r, sx + 1.4f * r, cy + 1.0f * r},
        [&](float x, float y) {
            float d = 1e9f;
            for (int i = 0; i < kBlobs; ++i)
                d = std::min(d, sdCircle(x, y, centres[i].x, centres[i].y, radii[i]));
            // Coarse and fine noise shift the distance to the nearest circle, so the round masses
            // join into one crown with a leafy outline.
            return d + 0.18f * r *
                           (fbm(x * leafScale * 0.25f, y * leafScale * 0.25f, t.seed + 2, 3) +
                            0.5f * fbm(x * leafScale, y * leafScale, t.seed + 3, 2));
        },
        [&](float x, float y) {
            // Lit from the upper left; the underside and the far side in shade.
            const float lx = (sx - x) / r, ly = (cy - y) / (0.6f * r);
            const float light = clamp01(0.45f + 0.5f * lx + 0.4f * ly);
            const float leaves = fbm(x * leafScale, y * leafScale, t.seed + 4, 3);
            const Relief clumps = relief((x - sx) / r, (y - cy) / r, t.seed + 5, 3.5f, 3);
            const Rgb silver = rgb8(158, 166, 128), dark = rgb8(38, 48, 30);
            const Rgb leaf = mix(dark, silver, clamp01(0.6f * light + 0.5f * clumps.light - 0.15f + 0.25f * leaves));
            return mix(leaf, kHaze, haze);
        });
}

}  // namespace

Develop oliveGrove(Canvas& c, std::uint32_t seed)
{
    const float a = c.aspect();
    const Stop sky[] = {{0.0f, rgb8(96, 140, 196)}, {0.25f, rgb8(150, 180, 212)}, {kHorizon, kHaze}};
    glow(c, -0.1f, 0.05f, 0.5f, rgb8(60, 50, 30));  // the sun, just out of the picture
    paintDaySky(c, sky, 0.3f, {0.8f, 3.5f, 0.25f, rgb8(255, 250, 240), rgb8(176, 180, 196), 0.7f, seed});
    // The hills reach 0.01 below the horizon because paintGround leaves the first pixel under it
    // untouched; the ground then covers the rest.
    fillBelow(
        c, 0, a, kHorizon + 0.01f, [&](float x) { return kHorizon - 0.04f - 0.03f * fbm(x * 2.5f, 0.5f, seed + 1, 5); },
        [&](float x, float y, float) {
            const Relief r = relief(x, y, seed + 2, 12, 4);
            return mix(rgb8(120, 140, 120) * (0.7f + 0.4f * r.light), kHaze, 0.55f);
        });
    paintGround(c, seed + 3);

    std::vector<Tree> trees;
    Random random(seed);
    for (float z = kNearest; z < kFarthest; z += kRowSpacing) {
        for (float x = -60; x <= 60; x += kRowSpacing) {
            const float jx = x + 0.5f * kRowSpacing + random.uniform(-1.2f, 1.2f);
            // The jitter keeps z at 7 m or more, so the divisions by t.z below cannot meet zero.
            // The braces draw z, size and seed in that order; an extra draw would change the trees
            // that follow.
            trees.push_back({jx, z + random.uniform(-1.0f, 1.0f), random.uniform(1.1f, 1.6f), random.next()});
        }
    }
    std::ranges::sort(trees, std::greater{}, &Tree::z);
    const float cx = a / 2;
    for (const Tree& t : trees) {
        const float sx = cx + t.x / t.z * kFocal, sy = screenY(t.z);
        const float scale = kFocal / t.z;
        // Trees outside the picture are dropped. The margin of 3 m times the size just covers the
        // crown's box, 1.4 * 2.1 = 2.94 m.
        if (sx < -3 * t.size * scale || sx > a + 3 * t.size * scale)
            continue;
        // The crown goes last to hide the cut top of the trunk, which for an average tree ends 0.2
        // m below the crown's centre.
        paintShadow(c, t, sx, sy, scale);
        paintTrunk(c, t, sx, sy, scale);
        paintCrown(c, t, sx, sy, scale);
    }
    return {1.05f, 0.3f, 1.6f, seed};
}

}  // namespace photos
