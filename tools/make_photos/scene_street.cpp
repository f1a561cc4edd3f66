// A city street at dusk after rain: facades with lit windows, street lamps,
// and wet asphalt that mirrors them.

#include <vector>

#include "tools/make_photos/noise.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"

namespace photos {
namespace {

// The street, in metres: x across, y up, z away from the camera.
constexpr float kEye = 1.6f;
constexpr float kFacade = 10.0f;  // half the width between the building fronts
constexpr float kKerb = 6.5f;     // half the roadway width
constexpr float kKerbHeight = 0.15f;
constexpr float kStorey = 3.3f;
constexpr float kBay = 2.6f;  // window pitch along a facade
constexpr float kLampSpacing = 16.0f;
constexpr float kLampHeight = 6.0f;
constexpr float kLampX = 6.0f;
constexpr float kFarthest = 700.0f;
constexpr float kFocal = 1.0f;  // scene units per unit of tangent
constexpr float kHorizonY = 0.46f;
constexpr float kLampPool = 7.0f;       // metres: radius of the light a lamp spreads on the ground
constexpr float kFogDistance = 260.0f;  // metres over which the dusk haze thickens

const Rgb kDuskHaze = rgb8(120, 110, 130);
const Rgb kLampLight = rgb8(255, 190, 110);

struct Building {
    float z0, z1, height;
    Rgb wall;
    std::uint32_t seed;
};

struct Street {
    std::vector<Building> sides[2];  // left, right
    std::uint32_t seed;

    const Building* at(int side, float z) const
    {
        for (const Building& b : sides[side])
            if (z >= b.z0 && z < b.z1)
                return &b;
        return nullptr;
    }
};

Street makeStreet(std::uint32_t seed)
{
    const Rgb walls[] = {rgb8(168, 120, 92),  rgb8(196, 180, 150), rgb8(150, 92, 70),
                         rgb8(182, 170, 160), rgb8(210, 196, 168), rgb8(120, 112, 110)};
    Street s{{}, seed};
    Random r(seed);
    for (int side = 0; side < 2; ++side) {
        for (float z = 0; z < kFarthest;) {
            const float length = r.uniform(8, 22);
            s.sides[side].push_back({z, z + length, kStorey * float(3 + r.below(6)) + 1.0f,
                                     walls[r.below(int(std::size(walls)))], r.next()});
            z += length;
        }
    }
    return s;
}

Rgb skyColour(float dx, float dy)
{
    const float up = clamp01(dy * 2.5f);
    const Rgb zenith = rgb8(16, 26, 62), low = rgb8(70, 76, 120);
    const Rgb glowColour = rgb8(222, 140, 96);
    const float towardEnd = std::exp(-(dx * dx) * 30.0f - dy * dy * 60.0f);
    return mix(low, zenith, std::sqrt(up)) + glowColour * towardEnd * 0.6f;
}

// Light that the lamps spread on a surface at (x, y, z).
float lampLight(float x, float y, float z)
{
    float sum = 0;
    const float nearest = std::round(z / kLampSpacing) * kLampSpacing;
    for (float lz = nearest - kLampSpacing; lz <= nearest + kLampSpacing; lz += kLampSpacing) {
        for (const float lx : {-kLampX, kLampX}) {
            const float dx = x - lx, dy = y - kLampHeight, dz = z - lz;
            sum += std::exp(-(dx * dx + dy * dy + dz * dz) / (kLampPool * kLampPool));
        }
    }
    return sum;
}

Rgb facade(const Building& b, float along, float y, float lamp)
{
    const float storey = y / kStorey;
    const int floor = int(storey);
    const float v = storey - float(floor);
    const float bayPos = (along - b.z0) / kBay;
    const int bay = int(bayPos);
    const float u = bayPos - float(bay);
    const float wall = 0.9f + 0.1f * fbm(along * 2, y * 2, b.seed, 3);
    Rgb base = b.wall * wall * (0.12f + 0.6f * lamp);
    if (floor == 0) {
        // Shop fronts: wide lit windows under a dark fascia.
        if (v > 0.15f && v < 0.75f && u > 0.08f && u < 0.92f) {
            const float lit = unitHash(bay, 0, b.seed);
            if (lit < 0.3f || std::fabs(u - 0.5f) < 0.012f)
                return rgb8(30, 30, 40);
            const float shelves = 0.75f + 0.25f * std::sin(v * 40.0f) * fbm(along * 4, y * 4, b.seed + 1, 2);
            return rgb8(255, 214, 150) * (0.5f + 0.4f * lit) * shelves * (1.1f - 0.4f * v);
        }
        return v >= 0.75f ? rgb8(30, 26, 28) : base;
    }
    if (u > 0.26f && u < 0.74f && v > 0.2f && v < 0.8f && y < b.height - 1.0f) {
        const bool frame = u < 0.29f || u > 0.71f || v < 0.24f || v > 0.76f || std::fabs(u - 0.5f) < 0.012f;
        if (frame)
            return b.wall * 0.25f * (0.3f + lamp);
        const float lit = unitHash(bay, floor, b.seed);
        if (lit > 0.55f) {
            const float curtain = 0.6f + 0.4f * std::fabs(std::sin((u + lit) * 9.0f));
            return rgb8(255, 190, 112) * (0.5f + 0.7f * (lit - 0.55f)) * curtain;
        }
        return rgb8(36, 44, 70) * (0.6f + 0.4f * v);  // dark glass showing the sky
    }
    if (v > 0.8f && v < 0.84f && u > 0.22f && u < 0.78f)
        return base * 1.3f;  // window sill
    if (y > b.height - 1.0f)
        base = base * 0.8f;  // cornice
    return base;
}

// What a ray from the camera (or from a point on the road, for reflections) meets first.
Rgb trace(const Street& s, float ox, float oy, float oz, float dx, float dy, float dz, bool reflected)
{
    float t = 1e9f;
    int hit = 0;  // 0 sky, 1 facade, 2 ground
    int side = 0;
    const Building* building = nullptr;
    if (dx != 0) {
        side = dx > 0 ? 1 : 0;
        const float tf = (kFacade - std::fabs(ox)) / std::fabs(dx);
        const float z = oz + dz * tf, y = oy + dy * tf;
        building = s.at(side, z);
        if (building && y < building->height && y > 0) {
            t = tf;
            hit = 1;
        }
    }
    if (dy < 0 && !reflected) {
        const float tg = oy / -dy;
        if (tg < t) {
            t = tg;
            hit = 2;
        }
    }
    const float x = ox + dx * t, y = oy + dy * t, z = oz + dz * t;
    const float fog = hit == 0 ? 0.0f : clamp01(1 - std::exp(-z / kFogDistance));
    Rgb colour;
    if (hit == 0) {
        colour = skyColour(dx / dz, dy / dz);
    } else if (hit == 1) {
        colour = facade(*building, z, y, lampLight(x, y, z));
    } else {
        // Wet ground: a blurred mirror, sharp in the puddles.
        const bool pavement = std::fabs(x) > kKerb;
        const float puddle = smoothstep(0.3f, 0.4f, fbm(x * 0.4f, z * 0.15f, s.seed + 1, 4));
        const float rough = (1 - puddle) * 0.03f + 0.004f;
        const float jx = rough * fbm(x * 40, z * 40, s.seed + 2, 2),
                    jy = rough * fbm(x * 40 + 7, z * 40, s.seed + 3, 2);
        const Rgb mirror = trace(s, x, 0.0f, z, dx + jx * dz, -dy + jy * dz, dz, true);
        const float grit = 0.8f + 0.2f * fbm(x * 8, z * 8, s.seed + 4, 3) * std::exp(-z / 30);
        Rgb ground = (pavement ? rgb8(70, 68, 66) : rgb8(30, 30, 34)) * grit;
        const bool centreLine = std::fabs(x) < 0.1f && std::fmod(z, 9.0f) < 4.5f;
        const bool crossing = z > 14 && z < 18 && std::fmod(x + 20, 1.2f) < 0.6f && !pavement;
        if (centreLine || crossing)
            ground = rgb8(190, 186, 170);
        if (pavement && std::fabs(std::fabs(x) - kKerb) < 0.15f)
            ground = rgb8(110, 106, 100);  // kerbstones
        ground = ground * (0.1f + 0.7f * lampLight(x, 0, z));
        const float shine = (pavement ? 0.2f : 0.3f) + 0.55f * puddle;
        colour = mix(ground, mirror, shine);
    }
    return mix(colour, kDuskHaze, fog);
}

}  // namespace

Develop cityStreetAfterRain(Canvas& c, std::uint32_t seed)
{
    const Street street = makeStreet(seed);
    const float cx = c.aspect() / 2;
    c.shade(c.bounds(), [&](float x, float y, Rgb& p) {
        p = trace(street, 0, kEye, 0, (x - cx) / kFocal, -(y - kHorizonY) / kFocal, 1, false);
    });

    // Lamps: a glow at each head and a long smeared reflection on the road.
    for (float z = kLampSpacing * 0.6f; z < 300; z += kLampSpacing) {
        for (const float lx : {-kLampX, kLampX}) {
            const float sx = cx + lx / z * kFocal, sy = kHorizonY - (kLampHeight - kEye) / z * kFocal;
            const float ry = kHorizonY + (kLampHeight + kEye) / z * kFocal;
            const float size = 0.35f / z;
            fillSegment(c, {sx, sy}, {sx, kHorizonY + kEye / z * kFocal}, 0.06f / z, rgb8(26, 26, 30));
            glow(c, sx, sy, size, kLampLight * 1.2f);
            glow(c, sx, sy, size * 4, kLampLight * 0.12f);
            glowEllipse(c, sx, ry, size * 1.2f, size * 6, kLampLight * 0.22f);
        }
    }
    // Cars far down the street: tail lights going away, head lights coming.
    Random random(seed + 5);
    for (int i = 0; i < 6; ++i) {
        const float z = random.uniform(25, 160);
        const bool away = random.chance(0.5f);
        const float lane = away ? 2.2f : -2.2f;
        const Rgb lamp = away ? rgb8(255, 40, 30) : rgb8(255, 244, 220);
        for (const float off : {-0.75f, 0.75f}) {
            const float sx = cx + (lane + off) / z * kFocal, sy = kHorizonY + (kEye - 0.7f) / z * kFocal;
            const float r = 0.12f / z;
            glow(c, sx, sy, r, lamp);
            glow(c, sx, sy, r * 5, lamp * 0.08f);
            glowEllipse(c, sx, kHorizonY + (kEye + 0.7f) / z * kFocal, r, r * 8, lamp * 0.18f);
        }
    }
    return {1.0f, 0.4f, 2.4f, seed};
}

}  // namespace photos
