// A university lecture hall seen from the back row: tiers of red seats with
// wooden desks, panelled walls, ceiling lights and a lit projection screen.

#include "tools/make_photos/noise.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"

namespace photos {
namespace {

// The room, in metres: x across, y up, z away from the camera.
constexpr float kHalfWidth = 9.0f;
constexpr float kCeiling = 12.5f;
constexpr float kFrontWall = 23.0f;
constexpr float kFrontFloor = 20.0f;  // z of the lowest tier
constexpr float kTierRise = 0.26f;    // floor rise per metre towards the back
constexpr float kEye = 1.5f;          // above the last tier
constexpr float kRowPitch = 1.05f;    // metres between rows
constexpr float kNearestRow = 1.9f;   // metres: the row just in front of the camera
constexpr float kSeatWidth = 0.56f;
constexpr float kAisle = 0.7f;      // half width of the centre aisle
constexpr float kFocal = 1.0f;      // scene units per unit of tangent
constexpr float kHorizonY = 0.30f;  // where the camera's axis meets the picture
constexpr float kScreenWidth = 8.4f, kScreenHeight = 4.6f, kScreenBottom = 1.6f;

const Rgb kUpholstery = rgb8(150, 34, 38);
const Rgb kWood = rgb8(150, 104, 62);

float floorAt(float z)
{
    return kTierRise * (kFrontFloor - z);
}

float cameraY()
{
    return floorAt(0) + kEye;
}

struct View {
    float cx;
    Pt project(float x, float y, float z) const
    {
        return {cx + x / z * kFocal, kHorizonY - (y - cameraY()) / z * kFocal};
    }
};

// What a screen-space ray meets first: walls, ceiling, front wall or floor.
void paintRoom(Canvas& c, const View& v, std::uint32_t seed)
{
    c.shade(c.bounds(), [&](float x, float y, Rgb& p) {
        const float dx = (x - v.cx) / kFocal, dy = -(y - kHorizonY) / kFocal;
        float t = kFrontWall;
        int surface = 0;  // 0 front wall, 1 side wall, 2 ceiling, 3 floor
        if (dx != 0 && kHalfWidth / std::fabs(dx) < t) {
            t = kHalfWidth / std::fabs(dx);
            surface = 1;
        }
        if (dy > 0 && (kCeiling - cameraY()) / dy < t) {
            t = (kCeiling - cameraY()) / dy;
            surface = 2;
        }
        const float floorT = (floorAt(0) - cameraY()) / (dy + kTierRise);
        if (floorT > 0 && floorT < t) {
            t = floorT;
            surface = 3;
        }
        const float wx = dx * t, wy = cameraY() + dy * t, wz = t;
        const float fromScreen = std::hypot(wx / kHalfWidth, (wz - kFrontWall) / 10.0f);
        const float light = 0.55f + 0.45f * std::exp(-fromScreen * 1.5f);
        switch (surface) {
            case 0: {
                const float plaster = 0.95f + 0.05f * fbm(wx * 3, wy * 3, seed, 3);
                p = rgb8(196, 188, 172) * plaster * light * (0.75f + 0.25f * smoothstep(kCeiling, 3.0f, wy));
                break;
            }
            case 1: {
                // Wooden slats up to the lamps' height, plaster above.
                const float slat = 0.85f + 0.15f * std::sin(wz * 14.0f) + 0.1f * fbm(wz * 8, wy * 0.5f, seed + 1, 3);
                const Rgb wall = wy < 5.5f + floorAt(wz) * 0.5f ? kWood * slat * 0.8f : rgb8(188, 180, 166);
                p = wall * light * (0.7f + 0.3f * wz / kFrontWall);
                break;
            }
            case 2: {
                const float tiles =
                    std::fmod(std::fabs(wx) + 10, 1.2f) < 0.04f || std::fmod(wz, 1.2f) < 0.04f ? 0.8f : 1.0f;
                p = rgb8(200, 198, 192) * tiles * (0.5f + 0.3f * light);
                break;
            }
            default:
                p = rgb8(74, 70, 84) * (0.8f + 0.2f * fbm(wx * 6, wz * 6, seed + 2, 3)) * light;
        }
    });
}

void paintCeilingLights(Canvas& c, const View& v)
{
    for (float z = 3.0f; z < kFrontWall; z += 3.0f) {
        for (float x = -6.0f; x <= 6.0f; x += 4.0f) {
            const Pt near0 = v.project(x - 0.6f, kCeiling, z - 0.3f), near1 = v.project(x + 0.6f, kCeiling, z - 0.3f);
            const Pt far0 = v.project(x - 0.6f, kCeiling, z + 0.3f), far1 = v.project(x + 0.6f, kCeiling, z + 0.3f);
            const Pt panel[] = {near0, near1, far1, far0};
            fillPolygon(c, panel, rgb8(255, 250, 236));
            const float size = 0.8f / z;
            glow(c, (near0.x + far1.x) / 2, (near0.y + far1.y) / 2, size, rgb8(90, 80, 60));
        }
    }
}

void paintScreen(Canvas& c, const View& v, std::uint32_t seed)
{
    const float y0 = floorAt(kFrontFloor) + kScreenBottom;
    const Pt tl = v.project(-kScreenWidth / 2, y0 + kScreenHeight, kFrontWall - 0.05f);
    const Pt br = v.project(kScreenWidth / 2, y0, kFrontWall - 0.05f);
    const float w = br.x - tl.x, h = br.y - tl.y;
    glowEllipse(c, (tl.x + br.x) / 2, (tl.y + br.y) / 2, w * 0.7f, h * 0.7f, rgb8(60, 64, 72));
    fillRect(c, {tl.x, tl.y, br.x, br.y}, [&](float x, float y) {
        const float u = (x - tl.x) / w, s = (y - tl.y) / h;
        const float hotspot = 1.05f - 0.25f * ((u - 0.5f) * (u - 0.5f) + (s - 0.5f) * (s - 0.5f));
        Rgb slide = rgb8(236, 240, 246);
        if (s < 0.17f)
            slide = rgb8(28, 60, 120);  // title band
        else if (s > 0.28f && s < 0.9f && u > 0.08f && u < 0.46f) {
            // A bar chart.
            const int bar = int((u - 0.08f) / 0.076f);
            const float inBar = std::fmod(u - 0.08f, 0.076f);
            const float top = 0.9f - 0.55f * (0.35f + 0.65f * unitHash(bar, 0, seed));
            if (inBar > 0.014f && s > top)
                slide = bar % 2 ? rgb8(226, 130, 40) : rgb8(52, 110, 180);
        } else if (s > 0.3f && s < 0.88f && u > 0.54f && u < 0.92f) {
            // Lines of text.
            const float line = std::fmod(s - 0.3f, 0.09f);
            const float length = 0.7f + 0.3f * unitHash(int((s - 0.3f) / 0.09f), 1, seed);
            if (line < 0.035f && (u - 0.54f) / 0.38f < length)
                slide = rgb8(70, 76, 90);
        }
        if (s < 0.17f && s > 0.06f && s < 0.11f && u > 0.06f && u < 0.6f)
            slide = rgb8(230, 236, 246);  // title text
        return slide * hotspot * 1.1f;
    });
    // Chalkboards either side, older than the projector.
    for (const float side : {-1.0f, 1.0f}) {
        const Pt a = v.project(side * 4.6f, y0 + 3.2f, kFrontWall - 0.05f),
                 b = v.project(side * 8.0f, y0 + 0.6f, kFrontWall - 0.05f);
        const Box board{std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y};
        fillRect(c, grow(board, w * 0.006f), rgb8(120, 96, 70));
        fillRect(c, board, [&](float x, float y) {
            const float smudge = fbm(x * 40, y * 40, seed + 3, 4);
            return rgb8(40, 62, 52) * (0.9f + 0.15f * smudge) +
                   rgb8(40, 44, 44) * smoothstep(0.2f, 0.7f, smudge) * 0.5f;
        });
    }
    // Black frame of the screen.
    const float edge = w * 0.01f;
    fillRect(c, {tl.x - edge, tl.y - edge * 3, br.x + edge, tl.y}, rgb8(30, 30, 34));
}

void paintRow(Canvas& c, const View& v, float z, std::uint32_t seed)
{
    const float floor = floorAt(z);
    const float depthLight = 0.6f + 0.4f * z / kFrontFloor;  // the back is darker than the lit front
    // The desks of this row, just in front of its seats, either side of the aisle.
    for (const float side : {-1.0f, 1.0f}) {
        const float x0 = side * kAisle, x1 = side * kHalfWidth;
        const Pt a = v.project(x0, floor + 0.8f, z + 0.5f), b = v.project(x1, floor + 0.8f, z + 0.5f);
        const Pt d = v.project(x0, floor + 0.8f, z + 0.28f), e = v.project(x1, floor + 0.8f, z + 0.28f);
        const Pt top[] = {a, b, e, d};
        fillPolygon(c, top, [&](float x, float y) {
            return kWood * (0.9f + 0.15f * fbm(x * 300, y * 40, seed, 3)) * 1.15f * depthLight;
        });
        const Pt f = v.project(x0, floor + 0.76f, z + 0.28f), g = v.project(x1, floor + 0.76f, z + 0.28f);
        const Pt lip[] = {d, e, g, f};
        fillPolygon(c, lip, kWood * 0.55f * depthLight);
    }
    // Seats: upholstered backs, split by the centre aisle.
    for (float x = kAisle; x < kHalfWidth - 0.3f; x += kSeatWidth) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x0 = side > 0 ? x + 0.03f : -x - kSeatWidth + 0.03f;
            const float x1 = x0 + kSeatWidth - 0.06f;
            const Pt tl = v.project(x0, floor + 1.04f, z), br = v.project(x1, floor + 0.42f, z);
            const float radius = (br.x - tl.x) * 0.22f;
            const float cx = (tl.x + br.x) / 2, cy = (tl.y + br.y) / 2;
            const float hw = (br.x - tl.x) / 2, hh = (br.y - tl.y) / 2;
            // Shadow cast by the seat on the desk and riser behind it.
            fillRect(c, {tl.x + hw * 0.2f, tl.y - hh * 0.1f, br.x + hw * 0.2f, br.y}, Rgb{0.02f, 0.0f, 0.0f}, 0.35f,
                     hw * 0.3f);
            fillShape(
                c, {tl.x, tl.y, br.x, br.y},
                [&](float px, float py) { return sdBox(px, py, cx, cy, hw - radius, hh - radius) - radius; },
                [&](float px, float py) {
                    const float u = (px - cx) / hw, s = (py - tl.y) / (2 * hh);
                    const float cushion = 1.0f - 0.35f * u * u - 0.3f * s * s;
                    const float top = std::exp(-s * 12.0f) * 0.35f;  // the rounded top edge catches the light
                    const float fabric = 0.92f + 0.08f * fbm(px * 900, py * 900, seed + 1, 2);
                    return kUpholstery * (cushion * fabric * depthLight) + rgb8(120, 60, 60) * top;
                });
        }
    }
}

}  // namespace

Develop lectureHall(Canvas& c, std::uint32_t seed)
{
    const View v{c.aspect() / 2};
    paintRoom(c, v, seed);
    paintCeilingLights(c, v);
    paintScreen(c, v, seed + 1);
    // The lecturer's bench, in front of the screen.
    {
        const float y = floorAt(kFrontFloor);
        const Pt a = v.project(-3.5f, y + 1.0f, kFrontWall - 1.8f), b = v.project(3.5f, y, kFrontWall - 1.8f);
        fillRect(c, {a.x, a.y, b.x, b.y},
                 [&](float x, float yy) { return kWood * 0.7f * (0.9f + 0.1f * fbm(x * 200, yy * 200, seed + 2, 3)); });
    }
    Random random(seed);
    for (float z = kFrontFloor; z > kNearestRow; z -= kRowPitch)
        paintRow(c, v, z, random.next());
    return {1.0f, 0.35f, 2.2f, seed};
}

}  // namespace photos
