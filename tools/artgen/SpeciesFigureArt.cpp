// The species selection screen's figures and portraits, for the advisor picture file: each of the
// eight standard species as a figure that steps forward out of the dark and as a portrait behind
// two sliding doors, and the seventeen portraits a custom species can take. The bodies are built
// from shaded shapes (ellipsoids, limbs, plates) lit from the upper left, painted at twice the size
// and averaged down so their edges stay smooth in 256 colours.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

// Turns lists of simple shapes into lit pictures and lays them out as numbered animation frames. A
// species is a list of shapes in body units plus a framing; PaintBody walks the list in order,
// finds each shape's pixels and blends the shaded colour over what is already there, so list order
// is the only depth. The frame painters work on double-size canvases that are averaged down before
// quantising. Figures step forward over their frames, while portraits are painted once and then
// uncovered by doors. Advisor busts take the same route but are returned as an unquantised canvas.
constexpr float kPi = 3.14159265f;

// Fine detail that modulates a shape's colour.
enum class Tex { kPlain, kScales, kMottle, kStripes, kFacets, kFolds, kSpots, kGills, kCompound, kFur, kFeathers };

// One record serves all three kinds, and Hit and Bounds read the shared numbers according to kind.
// Radii must not be zero, because Hit divides by them.
struct Shape {
    enum Kind { kEllipse, kLimb, kPlate } kind = kEllipse;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ellipse: centre and radii; limb: the two ends
    float r0 = 0, r1 = 0;                  // limb: radius at each end; ellipse: r0 its tilt
    std::vector<std::pair<float, float>> points;  // plate
    Colour colour;
    Tex tex = Tex::kPlain;
    // The share of the shape's colour in the blend over the canvas: 1 covers what is behind it,
    // 0.35 leaves 65 per cent of it showing.
    float alpha = 1;
    // Scales the highlight that Shade adds on top of the diffuse light; 0 leaves the surface matt.
    float gloss = 0;
    float glow = 0;           // 1: lit from within, the lighting leaves it alone
    // y grows downwards, so a larger value cuts off less, and the default is far below any body.
    float clipBelow = 1e9f;   // nothing of it lower than this (a mushroom's cap)
    bool flat = false;        // a shadow: no shading at all
};

using Body = std::vector<Shape>;

// The tilt is in radians and, with y pointing down, a positive one turns the ellipse clockwise on
// the screen. Kreth's torso uses -0.3, which leans its top to the left, the way the head faces.
Shape E(float cx, float cy, float rx, float ry, const Colour& c, Tex tex = Tex::kPlain, float tilt = 0) {
    Shape s;
    s.kind = Shape::kEllipse;
    s.x0 = cx, s.y0 = cy, s.x1 = rx, s.y1 = ry, s.r0 = tilt;
    s.colour = c;
    s.tex = tex;
    return s;
}

// A limb is a tapering capsule: the radius runs from r0 at the first end to r1 at the second, and
// both ends are round. Chained limbs join smoothly when one ends at the point and radius where the
// next begins.
Shape L(float x0, float y0, float x1, float y1, float r0, float r1, const Colour& c, Tex tex = Tex::kPlain) {
    Shape s;
    s.kind = Shape::kLimb;
    s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1, s.r0 = r0, s.r1 = r1;
    s.colour = c;
    s.tex = tex;
    return s;
}

// The outline closes itself from the last point back to the first, and either winding works
// because Hit counts crossings. The points are taken by value and moved into the shape.
Shape P(std::vector<std::pair<float, float>> points, const Colour& c, Tex tex = Tex::kPlain) {
    Shape s;
    s.kind = Shape::kPlate;
    s.points = std::move(points);
    s.colour = c;
    s.tex = tex;
    return s;
}

// These four modifiers take a shape by value and return the changed copy, so they can be nested
// round E, L and P in one expression, as in Clear(Glowing(E(...)), 0.7f).
Shape Glossy(Shape s, float gloss) { s.gloss = gloss; return s; }
Shape Glowing(Shape s, float glow = 1) { s.glow = glow; return s; }
Shape Clear(Shape s, float alpha) { s.alpha = alpha; return s; }
Shape Cap(Shape s, float below) { s.clipBelow = below; return s; }

// Sits at y = 116, the line the feet stand on. It comes first in each standard body so that the
// feet, roots and robe hems paint over it. At alpha 0.55 the black leaves 45 per cent of the
// floor's colour.
Shape FloorShadow(float cx, float rx) {
    Shape s = E(cx, 116, rx, 3.2f, FromRgb(0, 0, 0));
    s.flat = true;
    s.alpha = 0.55f;
    return s;
}

// x points right, y down and z towards the viewer, so a surface facing the viewer has z = 1 and
// one at the silhouette has z near 0.
struct Normal {
    float x, y, z;
};

// Whether (u, v) lies on the shape, and the surface's normal there.
bool Hit(const Shape& s, float u, float v, Normal& n) {
    // The clip comes before the shape test, so it cuts all three kinds alike. Myloth's cap reaches
    // down to y = 76 as an ellipse and is cut off at 52.5.
    if (v > s.clipBelow) return false;
    switch (s.kind) {
    case Shape::kEllipse: {
        const float c = std::cos(s.r0), sn = std::sin(s.r0);
        const float dx = u - s.x0, dy = v - s.y0;
        // The point is turned into the ellipse's own axes and divided by the radii, which makes
        // the outline a unit circle; d is then the squared distance from its centre.
        const float lx = (dx * c + dy * sn) / s.x1, ly = (-dx * sn + dy * c) / s.y1;
        const float d = lx * lx + ly * ly;
        if (d > 1) return false;
        // The scaled point is treated as lying on a unit sphere and turned back by the tilt. The
        // result has length 1 and shades roundly however flat the ellipse is.
        n = {lx * c - ly * sn, lx * sn + ly * c, std::sqrt(1 - d)};
        return true;
    }
    case Shape::kLimb: {
        const float ax = s.x1 - s.x0, ay = s.y1 - s.y0;
        // This holds the squared length, which is what the projection below needs. Two ends at the
        // same place give 0, and the test then sets t to 0, leaving a disc of radius r0 instead of
        // a division by zero.
        const float length = ax * ax + ay * ay;
        // t is how far along the axis the nearest point lies: for a limb from (0, 0) to (10, 0)
        // and u = 5 it is 50 / 100 = 0.5. Clamping it to the ends is what rounds them off.
        const float t = length > 0 ? std::clamp(((u - s.x0) * ax + (v - s.y0) * ay) / length, 0.0f, 1.0f) : 0;
        const float r = s.r0 + (s.r1 - s.r0) * t;
        const float dx = u - (s.x0 + ax * t), dy = v - (s.y0 + ay * t);
        const float d = (dx * dx + dy * dy) / (r * r);
        if (d > 1) return false;
        // The normal points away from the nearest point of the axis. It ignores the taper, so a
        // limb is lit as a plain cylinder with round caps.
        n = {dx / r, dy / r, std::sqrt(1 - d)};
        return true;
    }
    case Shape::kPlate: {
        bool inside = false;
        const size_t count = s.points.size();
        // j trails i by one and starts at the last point, which supplies the closing edge. With no
        // points j wraps round, but the loop body doesn't run.
        for (size_t i = 0, j = count - 1; i < count; j = i++) {
            const auto [xi, yi] = s.points[i];
            const auto [xj, yj] = s.points[j];
            // The first test holds just when the edge straddles v, so yj - yi can't be zero in the
            // division after it. Each crossing to the right of the point flips inside, and an odd
            // number of flips means the point is within the outline.
            if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
        }
        // A plate is flat, so it has one normal throughout, tipped a little up and left towards
        // the light. It is written even on a miss, so callers must look at the result first.
        n = {-0.12f, -0.2f, 0.97f};
        return inside;
    }
    }
    return false;
}

// Gives a box that is sure to hold the shape, to limit the pixels PaintBody tries. It may be too
// large, since Hit decides on each pixel, but a box too small would cut the shape off.
void Bounds(const Shape& s, float& left, float& top, float& right, float& bottom) {
    switch (s.kind) {
    case Shape::kEllipse: {
        // The larger radius is used in both directions, so the box holds the ellipse at any tilt.
        const float r = std::max(s.x1, s.y1);
        left = s.x0 - r, right = s.x0 + r, top = s.y0 - r, bottom = s.y0 + r;
        break;
    }
    case Shape::kLimb: {
        const float r = std::max(s.r0, s.r1);
        left = std::min(s.x0, s.x1) - r, right = std::max(s.x0, s.x1) + r;
        top = std::min(s.y0, s.y1) - r, bottom = std::max(s.y0, s.y1) + r;
        break;
    }
    case Shape::kPlate:
        // The box starts inside out, so the first point sets all four sides.
        left = top = 1e9f, right = bottom = -1e9f;
        for (const auto& [x, y] : s.points) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        break;
    }
}

// One noise field serves all the textures, each reading it at a third coordinate of its own so
// that the patterns differ. It is sampled in body units, which keeps a pattern fixed to the skin
// while the figure moves and grows.
const Noise kGrain(4801u);

// The shape's own colour at (u, v), before the light.
Colour Textured(const Shape& s, float u, float v, Normal& n) {
    // The base colour is scaled, blended or replaced according to the texture. kFacets instead
    // changes the caller's normal and leaves the colour alone.
    Colour c = s.colour;
    switch (s.tex) {
    case Tex::kPlain: break;
    case Tex::kScales: {
        const float row = std::floor(v / 2.6f);
        // Every other row is shifted by half a scale, so the scales overlap like tiles. A negative
        // odd row leaves a remainder of -1, which still counts as shifted.
        const float fx = u / 3.0f + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
        const float cx = fx - std::floor(fx) - 0.5f, cy = v / 2.6f - row - 0.35f;
        const float d = std::sqrt(cx * cx + cy * cy);
        // Brightness is 1.08 up to 0.25 from the scale's middle and falls off from there, to 0.855
        // at the least, which draws the dark rims.
        c = c * (1.08f - 0.45f * std::clamp(d - 0.25f, 0.0f, 0.5f));
        break;
    }
    case Tex::kMottle: c = c * (0.92f + 0.16f * kGrain.Fractal(u * 0.35f, v * 0.35f, 1.0f, 3)); break;
    case Tex::kStripes:
        // Adding 200 keeps the argument positive, because fmod takes the sign of its first
        // argument. Of each 6 units 2.6 are dark: v = 83 gives 283 mod 6 = 1, a stripe, and v = 85
        // gives 3, the shape's own colour.
        if (std::fmod(v + 200.0f, 6.0f) < 2.6f) c = FromRgb(28, 24, 20);
        break;
    case Tex::kFacets: {
        float cell = 0;
        kGrain.Cellular(u * 0.12f, v * 0.12f, 3.0f, &cell);
        // The value the noise writes to cell becomes a direction, and the normal is tipped that
        // way by 0.45. This is what varies the light across a flat plate, which would otherwise
        // have the same normal everywhere.
        const float a = cell * 2 * kPi;
        n = {n.x + 0.45f * std::cos(a), n.y + 0.45f * std::sin(a), n.z};
        // Tipping changes the normal's length, and the lighting sums in Shade expect a unit
        // vector.
        const float m = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n = {n.x / m, n.y / m, n.z / m};
        break;
    }
    // Runs between 0.72 and 1 across the cloth; the inner sine shifts the folds sideways with
    // height, so they hang in gentle waves.
    case Tex::kFolds: c = c * (0.86f + 0.14f * std::sin(u * 1.25f + 2.0f * std::sin(v * 0.09f))); break;
    case Tex::kSpots: {
        float cell = 0;
        const float d = kGrain.Cellular(u * 0.28f, v * 0.28f, 7.0f, &cell);
        // The threshold grows with the cell's value, so the spots differ in size. They keep a
        // quarter of the skin colour beneath the pale tint.
        if (d < 0.28f + 0.1f * cell) c = Mix(c, FromRgb(240, 225, 235), 0.75f);
        break;
    }
    // The absolute sine gives ribs about 1.4 units apart, varying from 0.75 to 1, with a sharp
    // dark line where it touches zero.
    case Tex::kGills: c = c * (0.75f + 0.25f * std::fabs(std::sin(u * 2.2f))); break;
    case Tex::kCompound: {
        // The facets of the eye are about 0.7 unit across, and every other column is shifted by
        // half a facet, giving a honeycomb look.
        const float fx = u * 1.4f, fy = v * 1.4f + (static_cast<int>(std::floor(u * 1.4f)) % 2 ? 0.5f : 0.0f);
        const float cx = fx - std::floor(fx) - 0.5f, cy = fy - std::floor(fy) - 0.5f;
        // Brightest at a facet's centre, 1.15, and falling to 0.7 at its corners.
        c = c * (1.15f - 0.9f * (cx * cx + cy * cy));
        break;
    }
    // Sampling about four times more densely across than down draws the noise out into upright
    // strands.
    case Tex::kFur: c = c * (0.85f + 0.2f * kGrain.At(u * 2.5f, v * 0.6f, 5.0f)); break;
    case Tex::kFeathers: {
        const float row = std::floor(v / 2.2f);
        const float fx = u / 2.6f + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
        // A ramp from 0.8 to 1.1 across each feather that drops back at once, and that jump is the
        // visible edge between neighbours.
        c = c * (0.8f + 0.3f * (fx - std::floor(fx)));
        break;
    }
    }
    return c;
}

// The light of the stage: a key from the upper left and front, a rim in the species' home colour.
struct Light {
    // FigureFrame raises this from 0.72 to 1 as the figure comes forward, while portraits keep the
    // default. The ambient part of the light does not depend on it.
    float level = 1;     // the stage light's strength (a figure in the dark is dim)
    Colour rim = FromRgb(90, 120, 200);
};

// Works out the lit colour at one point in body units. The early returns matter: flat shapes skip
// both texture and light, and glowing ones skip the diffuse light, highlight and rim. A miss gives
// an empty colour, which the caller must not paint.
Colour Shade(const Shape& s, float u, float v, const Light& light) {
    Normal n{0, 0, 1};
    if (!Hit(s, u, v, n)) return {};
    if (s.flat) return s.colour;
    // The texture has to come before the lighting below, since it may alter the normal that the
    // lighting reads.
    const Colour base = Textured(s, u, v, n);
    // Glow blends between the base dimmed with the stage and the base left alone. At level 0.72
    // the dimmed factor is 0.35 + 0.65 x 0.72 = 0.818, so a glow of 0.8 leaves about 0.96 of the
    // colour.
    if (s.glow > 0) return Mix(base * (0.35f + 0.65f * light.level), base, s.glow);
    // Negative x and y mean left and up because y grows downwards. The vector is already close to
    // length 1, so it is used without normalising.
    constexpr float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    const float diffuse = std::max(0.0f, n.x * lx + n.y * ly + n.z * lz);
    // Blinn's half vector between the light and the eye (0, 0, 1).
    const float hx = lx, hy = ly, hz = lz + 1;
    const float hm = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The high power keeps the highlight small: it fades quickly once the normal turns away from
    // the half vector.
    const float specular = std::pow(std::max(0.0f, (n.x * hx + n.y * hy + n.z * hz) / hm), 22.0f);
    // The first factor is nothing where the surface faces the viewer and grows towards the
    // silhouette. The second favours the right side, reaching 1.1 at n.x = 1 and 0 at about -0.83,
    // so the rim appears opposite the key light.
    const float rim = std::pow(1 - std::clamp(n.z, 0.0f, 1.0f), 3.0f) * std::max(0.0f, n.x * 0.6f + 0.5f);
    // The 0.22 is ambient light that keeps the shaded side from going black. The highlight is
    // added in a warm white of its own and does not take the surface's colour.
    Colour c = base * (0.22f + 0.9f * diffuse * light.level) + FromRgb(255, 250, 235) * (s.gloss * specular * light.level);
    return c + light.rim * (rim * 0.55f * light.level);
}

// Paints the body onto the canvas (already holding its backdrop) at `scale` canvas pixels a unit,
// the body's point (ox, oy) at canvas pixel (px, py).
void PaintBody(Canvas& canvas, const Body& body, float scale, float ox, float oy, float px, float py,
               const Light& light) {
    // Later shapes cover earlier ones, so a body must be listed from back to front.
    for (const Shape& s : body) {
        float left = 0, top = 0, right = 0, bottom = 0;
        Bounds(s, left, top, right, bottom);
        // Rounding outwards and clamping to the canvas keeps all writes in range. A shape wholly
        // off the canvas ends up with its start beyond its end, and the loops do nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(px + (left - ox) * scale)));
        const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(px + (right - ox) * scale)));
        const int y0 = std::max(0, static_cast<int>(std::floor(py + (top - oy) * scale)));
        const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(py + (bottom - oy) * scale)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Maps the pixel's centre back to body units, the reverse of the placement above;
                // the 0.5 samples the middle of the pixel, not its corner.
                const float u = ox + (static_cast<float>(x) + 0.5f - px) / scale;
                const float v = oy + (static_cast<float>(y) + 0.5f - py) / scale;
                Normal n{};
                // Pixels of the box outside the shape must be skipped here, or the empty colour
                // from Shade would be blended in as a box round the shape.
                if (!Hit(s, u, v, n)) continue;
                canvas.Set(x, y, Mix(canvas.At(x, y), Shade(s, u, v, light), s.alpha));
            }
        }
    }
}

// Averages 2 x 2 blocks: the painted double-size picture at its real size.
Canvas Halve(const Canvas& big) {
    // Halving drops an odd last row or column; the callers in this code double the wanted size, so
    // nothing is lost.
    Canvas small(big.Width() / 2, big.Height() / 2);
    for (int y = 0; y < small.Height(); ++y) {
        for (int x = 0; x < small.Width(); ++x) {
            Colour sum;
            // k runs over the block in the order (0,0), (1,0), (0,1), (1,1): k % 2 steps across
            // and k / 2 steps down.
            for (int k = 0; k < 4; ++k) sum = sum + big.At(2 * x + k % 2, 2 * y + k / 2);
            small.Set(x, y, sum * 0.25f);
        }
    }
    return small;
}

// The standard species ---------------------------------------------------------------------------
// Each body stands in a box 100 units wide and 120 high, its feet at y = 116.

struct Species {
    // Shapes in painting order, the furthest back first.
    Body body;
    Colour home;                 // the light of its home world: rim light and portrait screen
    // The zoom is meant for a portrait kPortraitWidth wide; PortraitScreen scales it for other
    // widths so that the same span of the body fills them.
    float focusX, focusY, zoom;  // the portrait's middle (units) and its scale (pixels a unit)
};

// Velnari: tall, patient traders from a temperate ocean world; blue-green skin, fin crest, dark
// eyes, and a trader's deep blue robe with a gold sash.
Species Velnari() {
    const Colour skin = FromRgb(96, 172, 168), fin = FromRgb(60, 130, 180), robe = FromRgb(36, 56, 130);
    const Colour gold = FromRgb(222, 182, 80), eye = FromRgb(16, 26, 58);
    // The robe comes first, then sash and arms, neck, crest and head, and the eyes and mouth last.
    // The crest fins go in before the head, so their roots are hidden behind it.
    Body b = {
        FloorShadow(50, 24),
        P({{38, 40}, {62, 40}, {73, 116}, {27, 116}}, robe, Tex::kFolds),
        Glossy(P({{27, 111}, {73, 111}, {73.5f, 116}, {26.5f, 116}}, gold), 0.6f),
        Glossy(P({{39, 44}, {45, 41}, {65, 84}, {59, 87}}, gold), 0.5f),
        E(50, 43, 15, 6, robe, Tex::kFolds),
        L(37, 45, 32, 74, 5, 6.5f, robe, Tex::kFolds),
        L(63, 45, 68, 74, 5, 6.5f, robe, Tex::kFolds),
        E(32, 79, 3, 4, skin), E(68, 79, 3, 4, skin),
        L(50, 29, 50, 40, 4, 4.6f, skin * 0.85f),
        L(47, 32, 47.5f, 35, 0.4f, 0.4f, skin * 0.5f), L(53, 32, 52.5f, 35, 0.4f, 0.4f, skin * 0.5f),
        Glossy(E(50, 39.5f, 8.5f, 2.6f, gold), 0.8f),
        Clear(P({{46, 10}, {50, 1}, {57, 5}, {59, 17}, {54, 13}}, fin), 0.92f),
        Clear(P({{43, 17}, {36, 12}, {38, 25}}, fin), 0.92f),
        Clear(P({{57, 17}, {64, 12}, {62, 25}}, fin), 0.92f),
        E(50, 19, 8, 12, skin, Tex::kMottle),
        Glossy(E(46.3f, 18.5f, 2.3f, 3.1f, eye), 0.9f), Glossy(E(53.7f, 18.5f, 2.3f, 3.1f, eye), 0.9f),
        L(47.5f, 26.5f, 52.5f, 26.5f, 0.45f, 0.45f, skin * 0.45f),
    };
    // At 2.5 pixels a unit the 128 x 156 portrait shows about 51 x 62 units round (50, 24), which
    // takes in the head and shoulders.
    return {b, FromRgb(60, 150, 210), 50, 24, 2.5f};
}

// Kreth: armoured reptiles from a hot carbon world; ochre scales, dorsal plates, horns, a yellow
// slit eye, and a soldier's harness with a steel pauldron.
Species Kreth() {
    const Colour skin = FromRgb(150, 108, 58), dark = FromRgb(104, 72, 42), belly = FromRgb(206, 176, 116);
    const Colour plate = FromRgb(112, 70, 38), horn = FromRgb(226, 206, 160), strap = FromRgb(52, 50, 58);
    const Colour steel = FromRgb(150, 154, 166), brass = FromRgb(205, 152, 62);
    // The body is seen from the side, facing left. Tail and far leg come before the torso, the leg
    // in the darker tone to set it back, and the near leg and arm come after it.
    Body b = {
        FloorShadow(58, 34),
        L(60, 94, 92, 112, 8, 2, skin, Tex::kScales),
        L(60, 80, 64, 100, 8, 6, dark, Tex::kScales), L(64, 100, 58, 113, 6, 4.5f, dark, Tex::kScales),
        E(53, 115, 7.5f, 2.5f, dark),
        E(53, 66, 20, 26, skin, Tex::kScales, -0.3f),
        E(46, 71, 11, 19, belly, Tex::kStripes, -0.3f),
        Glossy(E(65, 44, 5, 4, plate), 0.3f), Glossy(E(70, 54, 5.5f, 4.5f, plate), 0.3f),
        Glossy(E(72, 66, 5.5f, 4.5f, plate), 0.3f), Glossy(E(70, 78, 4.5f, 3.5f, plate), 0.3f),
        P({{37, 47}, {43, 44}, {67, 84}, {61, 87}}, strap),
        P({{34, 84}, {70, 78}, {71, 83}, {35, 89}}, strap),
        Glossy(E(52, 85, 3, 2.5f, brass), 0.8f),
        L(47, 87, 45, 102, 8, 6, skin, Tex::kScales), L(45, 102, 41, 113, 6, 4.5f, skin, Tex::kScales),
        E(37, 115, 7.5f, 2.5f, skin),
        L(44, 52, 35, 70, 5, 4, skin, Tex::kScales), L(35, 70, 28, 62, 4, 3, skin, Tex::kScales),
        L(28, 62, 24, 58, 1, 0.5f, horn), L(28, 62, 23, 62, 1, 0.5f, horn),
        Glossy(E(59, 47, 10, 7, steel), 0.9f), Glossy(E(55, 45, 1.2f, 1.2f, brass), 0.8f),
        Glossy(E(62, 44, 1.2f, 1.2f, brass), 0.8f),
        L(52, 46, 42, 32, 8, 7, skin, Tex::kScales),
        E(38, 28, 12, 8, skin, Tex::kScales, -0.15f),
        E(28, 32, 8.5f, 5, skin, Tex::kScales),
        E(32, 36, 9, 3, belly),
        P({{40, 22}, {47, 11}, {46, 23}}, horn), P({{33, 23}, {35, 14}, {38, 24}}, horn),
        E(35, 25, 6, 2, dark),
        Glowing(E(35, 27.5f, 2.2f, 1.7f, FromRgb(255, 206, 40)), 0.85f),
        L(35, 26.2f, 35, 28.8f, 0.35f, 0.35f, FromRgb(10, 8, 6)),
        E(22, 31, 0.9f, 0.7f, FromRgb(20, 14, 10)),
    };
    // The middle lies left of x = 50 because the head reaches out to that side.
    return {b, FromRgb(230, 110, 40), 40, 36, 2.2f};
}

// Ossuan: cool-world scholars who live in archives; ivory skin, a great domed skull, spectacles,
// a violet scholar's robe with a pale stole, and a glowing reading tablet.
Species Ossuan() {
    const Colour skin = FromRgb(226, 214, 188), robe = FromRgb(78, 66, 118), stole = FromRgb(132, 120, 168);
    const Colour gold = FromRgb(210, 176, 90);
    // The tablet is a dark frame with a glowing plate laid just inside it. The hands follow so
    // that they cover its edge and seem to hold it. Two overlapping ellipses make the skull, the
    // tilted dome first and the face over it.
    Body b = {
        FloorShadow(50, 22),
        P({{40, 46}, {60, 46}, {69, 116}, {31, 116}}, robe, Tex::kFolds),
        P({{46.5f, 46}, {53.5f, 46}, {56, 116}, {44, 116}}, stole, Tex::kFolds),
        L(40, 48, 37, 72, 4.5f, 7.5f, robe, Tex::kFolds), L(60, 48, 63, 72, 4.5f, 7.5f, robe, Tex::kFolds),
        P({{37, 45}, {42, 33}, {50, 42}, {58, 33}, {63, 45}}, stole),
        Glossy(P({{39, 69}, {61, 67}, {62, 80}, {40, 82}}, FromRgb(56, 56, 68)), 0.5f),
        Glowing(P({{41, 70}, {59, 68.5f}, {60, 78.5f}, {42, 80}}, FromRgb(130, 210, 245)), 0.8f),
        E(40, 76, 3, 3.5f, skin), E(61, 74, 3, 3.5f, skin),
        L(50, 33, 50, 42, 3, 3.6f, skin * 0.85f),
        E(53, 15, 13, 14, skin, Tex::kMottle, 0.3f),
        E(48, 25, 7, 8.5f, skin, Tex::kMottle),
        L(45, 8, 56, 5, 0.5f, 0.5f, skin * 0.78f), L(44, 13, 60, 10, 0.5f, 0.5f, skin * 0.78f),
        E(44.8f, 24, 1.9f, 1.3f, FromRgb(60, 30, 90)), E(51.2f, 24, 1.9f, 1.3f, FromRgb(60, 30, 90)),
        Glossy(L(42, 24, 54, 24, 0.35f, 0.35f, gold), 0.8f),
        L(46.5f, 30.5f, 49.5f, 30.5f, 0.35f, 0.35f, skin * 0.5f),
    };
    return {b, FromRgb(120, 170, 240), 49, 26, 2.4f};
}

// Thrane: stocky shipwrights of the nitrogen moons; slate skin and a grey beard, goggles pushed
// up, orange work overalls, a tool belt and a wrench.
Species Thrane() {
    const Colour skin = FromRgb(128, 138, 164), suit = FromRgb(212, 118, 38), boot = FromRgb(62, 46, 36);
    const Colour belt = FromRgb(84, 58, 36), steel = FromRgb(170, 174, 186), brass = FromRgb(205, 160, 70);
    // The wrench is listed before the right hand, which then closes round its handle. The goggles
    // are two layers, brass rims with smaller glossy lenses over them.
    Body b = {
        FloorShadow(50, 30),
        L(42, 92, 41, 110, 7, 6.5f, suit, Tex::kFolds), L(58, 92, 59, 110, 7, 6.5f, suit, Tex::kFolds),
        Glossy(E(40, 113, 8.5f, 4, boot), 0.4f), Glossy(E(60, 113, 8.5f, 4, boot), 0.4f),
        E(50, 78, 22, 20, suit, Tex::kFolds),
        P({{42, 66}, {58, 66}, {58, 80}, {42, 80}}, suit * 0.82f),
        L(44, 62, 44, 70, 1, 1, suit * 0.6f), L(56, 62, 56, 70, 1, 1, suit * 0.6f),
        P({{28, 86}, {72, 86}, {72, 92}, {28, 92}}, belt),
        Glossy(E(50, 89, 3, 2.5f, brass), 0.8f),
        Glossy(L(34, 92, 33, 101, 1.2f, 1.2f, steel), 0.8f), Glossy(L(38, 92, 39, 99, 1.5f, 1, steel), 0.8f),
        Glossy(L(64, 92, 65, 100, 1.3f, 1.3f, brass), 0.7f),
        E(50, 62, 24, 8, suit, Tex::kFolds),
        L(30, 66, 24, 86, 7, 6, skin, Tex::kMottle), L(70, 66, 76, 86, 7, 6, skin, Tex::kMottle),
        E(29, 66, 8.5f, 6.5f, suit), E(71, 66, 8.5f, 6.5f, suit),
        E(24, 90, 6, 5, skin, Tex::kMottle),
        Glossy(L(76, 92, 85, 72, 1.7f, 1.7f, steel), 0.9f), Glossy(E(85, 70.5f, 3.4f, 2.6f, steel), 0.9f),
        E(76, 90, 6, 5, skin, Tex::kMottle),
        E(50, 50, 11.5f, 10, skin, Tex::kMottle),
        E(50, 57, 10, 5.5f, FromRgb(96, 96, 106), Tex::kFur),
        E(45.5f, 50, 1.5f, 1.5f, FromRgb(20, 20, 28)), E(54.5f, 50, 1.5f, 1.5f, FromRgb(20, 20, 28)),
        L(38.5f, 44, 61.5f, 44, 1.6f, 1.6f, FromRgb(58, 44, 34)),
        Glossy(E(45, 44, 3.4f, 3, brass), 0.8f), Glossy(E(55, 44, 3.4f, 3, brass), 0.8f),
        Glossy(E(45, 44, 2.3f, 1.9f, FromRgb(90, 210, 230)), 1), Glossy(E(55, 44, 2.3f, 1.9f, FromRgb(90, 210, 230)), 1),
    };
    return {b, FromRgb(120, 190, 220), 50, 55, 2.2f};
}

// Myloth: a spreading fungal mind; a spotted violet cap over pale gills and stalk, glowing eyes
// in clusters, roots that spread over the ground and spores in the air.
Species Myloth() {
    const Colour cap = FromRgb(150, 58, 138), stalk = FromRgb(214, 204, 174), gills = FromRgb(172, 118, 112);
    const Colour glow = FromRgb(170, 255, 150), root = FromRgb(196, 186, 160);
    // The gills come before the cap, which is cut off at y = 52.5. The gills reach down to 58.5,
    // so a pale band of them shows beneath the rim. The two small mushrooms have their caps cut in
    // the same way.
    Body b = {
        FloorShadow(50, 30),
        L(50, 112, 14, 117, 2.2f, 0.8f, root), L(50, 112, 86, 117, 2.2f, 0.8f, root),
        L(50, 113, 30, 119, 1.8f, 0.6f, root), L(50, 113, 72, 119, 1.8f, 0.6f, root),
        Glowing(E(16, 116.5f, 1.4f, 1, glow)), Glowing(E(84, 116.5f, 1.4f, 1, glow)),
        L(20, 116, 21, 104, 2.6f, 2, stalk), Cap(E(21, 103, 7.5f, 5, cap * 1.15f, Tex::kSpots), 103.5f),
        L(80, 116, 79, 107, 2.2f, 1.7f, stalk), Cap(E(79, 106.5f, 6, 4, cap * 1.2f, Tex::kSpots), 107),
        L(50, 114, 50, 56, 10.5f, 7, stalk, Tex::kMottle),
        L(42, 80, 30, 90, 2.6f, 1.4f, stalk, Tex::kMottle), L(58, 80, 70, 88, 2.6f, 1.4f, stalk, Tex::kMottle),
        E(50, 63, 13.5f, 4, stalk * 0.88f, Tex::kFolds),
        Glowing(E(46, 73, 1.7f, 1.7f, glow)), Glowing(E(53.5f, 71, 1.4f, 1.4f, glow)), Glowing(E(50, 77, 1.1f, 1.1f, glow)),
        E(50, 52, 28, 6.5f, gills, Tex::kGills),
        Glossy(Cap(E(50, 51, 31, 25, cap, Tex::kSpots), 52.5f), 0.35f),
        Clear(Glowing(E(18, 34, 1, 1, glow)), 0.7f), Clear(Glowing(E(82, 22, 0.9f, 0.9f, glow)), 0.7f),
        Clear(Glowing(E(86, 40, 0.8f, 0.8f, glow)), 0.6f), Clear(Glowing(E(12, 18, 0.8f, 0.8f, glow)), 0.6f),
    };
    return {b, FromRgb(170, 120, 230), 50, 56, 1.75f};
}

// Shree: whispering gas-dwellers of a hydrogen giant; a floating violet bladder lit from within,
// two calm lights for eyes, trailing tendrils and a veil hung from a silver band.
Species Shree() {
    const Colour bladder = FromRgb(160, 108, 222), tendril = FromRgb(204, 150, 240);
    const Colour veil = FromRgb(232, 222, 255), core = FromRgb(255, 212, 250);
    // Starts with the shadow alone, and the rest is appended because the tendrils are computed.
    // They end at about y = 105 while the shadow stays at 116, and that gap makes the body float.
    Body b = {FloorShadow(50, 14)};
    // Seven tendrils start 5 units apart, from x = 35 to x = 65, under the band. Each is a chain
    // of six limbs.
    for (int k = 0; k < 7; ++k) {
        float x = 35.0f + 5.0f * static_cast<float>(k), y = 60;
        for (int seg = 0; seg < 6; ++seg) {
            // Adding k to the phase makes neighbouring tendrils sway differently, so they do not
            // hang in parallel.
            const float nx = x + 2.6f * std::sin(static_cast<float>(seg + k) * 1.3f);
            const float ny = y + 7.5f;
            // Each segment ends 0.2 thinner than it starts, which is just where the next begins:
            // 1.6 to 1.4, then 1.4 to 1.2, down to 0.4. Eight segments would end at radius 0,
            // which Hit divides by.
            const float r = 1.6f - 0.2f * static_cast<float>(seg);
            b.push_back(Clear(L(x, y, nx, ny, r, r - 0.2f, tendril), 0.85f));
            x = nx, y = ny;
        }
    }
    // At alpha 0.35 the veil leaves the tendrils already painted visible through it.
    b.push_back(Clear(P({{30, 57}, {70, 57}, {77, 88}, {23, 88}}, veil, Tex::kFolds), 0.35f));
    b.push_back(Glossy(E(50, 57.5f, 22, 3, FromRgb(200, 210, 232)), 1));
    b.push_back(Clear(Glossy(E(50, 34, 25, 26, bladder, Tex::kMottle), 0.7f), 0.88f));
    // The core is painted over the bladder, not under it, and its partial alpha is what makes it
    // look like a light inside.
    b.push_back(Clear(Glowing(E(50, 38, 10, 10, core), 0.9f), 0.55f));
    b.push_back(Clear(Glossy(E(50, 10, 7, 3, bladder * 1.2f), 0.6f), 0.9f));
    b.push_back(Glowing(E(43.5f, 30, 2.2f, 2.8f, FromRgb(255, 255, 220))));
    b.push_back(Glowing(E(56.5f, 30, 2.2f, 2.8f, FromRgb(255, 255, 220))));
    b.push_back(Clear(Glowing(L(45.5f, 42, 54.5f, 42, 0.7f, 0.7f, FromRgb(255, 170, 230))), 0.7f));
    return {b, FromRgb(220, 120, 240), 50, 38, 2.1f};
}

// Quorr: the swarm people; yellow and black chitin, red compound eyes, antennae, four arms,
// glassy wings, and a pilot's harness with a silver badge.
Species Quorr() {
    const Colour chitin = FromRgb(226, 184, 40), dark = FromRgb(40, 34, 28), eye = FromRgb(206, 34, 30);
    const Colour wing = FromRgb(200, 226, 255), harness = FromRgb(56, 70, 96);
    // Wings and upper arms come before the thorax and the lower arms after it, which puts the two
    // pairs at different depths. The antennae are listed before the head, so the head covers their
    // roots.
    Body b = {
        FloorShadow(50, 16),
        Clear(Glossy(E(35, 46, 8, 23, wing), 0.7f), 0.35f), Clear(Glossy(E(65, 46, 8, 23, wing), 0.7f), 0.35f),
        L(45, 88, 40, 102, 2.2f, 1.8f, dark), L(40, 102, 42, 115, 1.8f, 1.3f, dark),
        L(55, 88, 60, 102, 2.2f, 1.8f, dark), L(60, 102, 58, 115, 1.8f, 1.3f, dark),
        Glossy(E(50, 85, 10, 13.5f, chitin, Tex::kStripes), 0.5f),
        E(50, 70, 3, 3, dark),
        L(41, 54, 32, 62, 2, 1.6f, dark), L(32, 62, 29, 50, 1.6f, 1.1f, dark),
        L(59, 54, 68, 62, 2, 1.6f, dark), L(68, 62, 71, 50, 1.6f, 1.1f, dark),
        Glossy(E(50, 58, 11, 11, chitin), 0.6f),
        P({{40.5f, 52}, {44.5f, 49.5f}, {60, 66}, {56, 68.5f}}, harness),
        Glossy(E(52, 58, 2.2f, 2.2f, FromRgb(210, 214, 226)), 1),
        L(42, 62, 36, 73, 1.8f, 1.3f, dark), L(58, 62, 64, 73, 1.8f, 1.3f, dark),
        L(47, 33, 40, 20, 0.7f, 0.5f, dark), L(40, 20, 35, 22, 0.5f, 0.4f, dark),
        L(53, 33, 60, 20, 0.7f, 0.5f, dark), L(60, 20, 65, 22, 0.5f, 0.4f, dark),
        Glossy(E(50, 40, 9, 8, chitin), 0.6f),
        L(47, 46, 45, 50.5f, 1, 0.6f, dark), L(53, 46, 55, 50.5f, 1, 0.6f, dark),
        Glossy(E(44, 38, 4, 5.2f, eye, Tex::kCompound), 0.9f), Glossy(E(56, 38, 4, 5.2f, eye, Tex::kCompound), 0.9f),
    };
    return {b, FromRgb(240, 200, 80), 50, 44, 2.7f};
}

// Aumaric: crystalline builders; a body of faceted cyan prisms round an amber core, shards for a
// crown, and a builder's apron of bronze mesh with a glowing rod.
Species Aumaric() {
    const Colour crystal = FromRgb(108, 196, 228), shard = FromRgb(150, 220, 240), amber = FromRgb(255, 182, 62);
    const Colour bronze = FromRgb(150, 108, 68);
    // The body is nearly all plates, which have one normal each, so the facet texture supplies the
    // broken reflections. The amber core goes over the torso after its facets, and the apron
    // begins below the core so as not to hide it.
    Body b = {
        FloorShadow(50, 24),
        Glossy(P({{40, 86}, {48, 86}, {47, 114}, {37, 114}}, crystal, Tex::kFacets), 0.9f),
        Glossy(P({{52, 86}, {60, 86}, {63, 114}, {53, 114}}, crystal, Tex::kFacets), 0.9f),
        Glossy(P({{34, 50}, {66, 50}, {62, 88}, {38, 88}}, crystal, Tex::kFacets), 0.9f),
        Glowing(E(50, 66, 6, 7.5f, amber), 0.9f),
        Clear(P({{38, 77}, {62, 77}, {60, 93}, {40, 93}}, bronze, Tex::kFolds), 0.9f),
        Glossy(P({{29, 48}, {38, 39}, {43, 52}, {32, 57}}, shard, Tex::kFacets), 0.9f),
        Glossy(P({{71, 48}, {62, 39}, {57, 52}, {68, 57}}, shard, Tex::kFacets), 0.9f),
        Glossy(P({{30, 55}, {36, 55}, {35, 82}, {28, 80}}, crystal, Tex::kFacets), 0.9f),
        Glossy(P({{70, 55}, {64, 55}, {66, 82}, {72, 80}}, crystal, Tex::kFacets), 0.9f),
        Glowing(L(71, 80, 81, 101, 1.3f, 1.3f, amber), 0.8f),
        Glossy(E(31, 84, 3.5f, 3.5f, shard, Tex::kFacets), 0.9f), Glossy(E(69, 83, 3.5f, 3.5f, shard, Tex::kFacets), 0.9f),
        Glossy(P({{46, 23}, {48, 7}, {52, 21}}, shard), 0.9f), Glossy(P({{52, 22}, {57, 10}, {57, 25}}, shard), 0.9f),
        Glossy(P({{41, 27}, {50, 18}, {59, 27}, {56, 41}, {44, 41}}, crystal, Tex::kFacets), 0.9f),
        Glowing(L(44.5f, 30.5f, 55.5f, 30.5f, 0.9f, 0.9f, amber)),
    };
    return {b, FromRgb(90, 220, 255), 50, 40, 2.3f};
}

// The index fixes both the species' picture numbers and its place among the custom portraits, so
// changing the order renumbers pictures. 7 and any value not listed give Aumaric.
Species StandardSpecies(int index) {
    switch (index) {
    case 0: return Velnari();
    case 1: return Kreth();
    case 2: return Ossuan();
    case 3: return Thrane();
    case 4: return Myloth();
    case 5: return Shree();
    case 6: return Quorr();
    default: return Aumaric();
    }
}

// The busts ------------------------------------------------------------------------------------------
// Seventeen heads and shoulders built from a few choices, each combination its own people: the
// advisors' faces, and the custom portraits after the ready-made species' own.

struct Bust {
    // The eye colour also lights the tips of the antennae and the stud on the armour; trim colours
    // collars, fins, feathers and spines.
    Colour skin, dress, trim, eyes, home;
    int head;    // 0 round, 1 long, 2 wide, 3 domed, 4 beaked, 5 snouted
    int ears;    // 0 none, 1 pointed, 2 fins, 3 round furry, 4 long drooping
    // 1 to 4 are drawn; another count leaves the face without eyes.
    int eyeCount;
    int mouth;   // 0 line, 1 beak, 2 mandibles, 3 tentacles, 4 tusks
    int crown;   // 0 none, 1 horns, 2 antennae, 3 feather crest, 4 spines, 5 hood
    int collar;  // 0 high collar, 1 pauldrons, 2 robe, 3 scarf, 4 armour
    // Covers the head and neck, most kinds of ears and the tentacles.
    Tex skinTex;
};

// Rows are filled by position, so the order of Bust's fields must not change without them. The
// first row's 0, 3, 2, 0, 0, 1 reads as round head, round furry ears, two eyes, line mouth, no
// crown, pauldrons. PaintAdvisorBust takes its face modulo kCustomPortraits, so that count must
// not exceed the 17 rows.
const Bust kBusts[17] = {
    {FromRgb(196, 150, 110), FromRgb(120, 36, 40), FromRgb(220, 190, 90), FromRgb(250, 210, 70), FromRgb(230, 140, 60), 0, 3, 2, 0, 0, 1, Tex::kFur},
    {FromRgb(110, 150, 90), FromRgb(40, 70, 60), FromRgb(200, 200, 210), FromRgb(255, 120, 40), FromRgb(120, 200, 90), 5, 0, 2, 4, 1, 4, Tex::kScales},
    {FromRgb(90, 120, 200), FromRgb(210, 210, 220), FromRgb(60, 90, 170), FromRgb(240, 250, 255), FromRgb(100, 160, 255), 1, 1, 2, 0, 0, 0, Tex::kMottle},
    {FromRgb(220, 200, 120), FromRgb(60, 40, 90), FromRgb(230, 200, 100), FromRgb(40, 40, 60), FromRgb(240, 200, 90), 4, 0, 2, 1, 3, 2, Tex::kFeathers},
    {FromRgb(150, 90, 160), FromRgb(36, 36, 44), FromRgb(140, 220, 120), FromRgb(150, 255, 150), FromRgb(170, 90, 220), 3, 0, 3, 3, 0, 2, Tex::kMottle},
    {FromRgb(70, 70, 78), FromRgb(150, 40, 30), FromRgb(190, 190, 200), FromRgb(255, 60, 40), FromRgb(220, 60, 40), 2, 0, 4, 2, 2, 4, Tex::kStripes},
    {FromRgb(230, 190, 170), FromRgb(40, 110, 120), FromRgb(230, 230, 240), FromRgb(70, 160, 90), FromRgb(90, 200, 190), 0, 4, 2, 0, 5, 3, Tex::kMottle},
    {FromRgb(170, 60, 50), FromRgb(30, 30, 30), FromRgb(210, 170, 60), FromRgb(255, 230, 120), FromRgb(240, 80, 50), 1, 1, 2, 4, 1, 1, Tex::kScales},
    {FromRgb(140, 200, 210), FromRgb(230, 230, 245), FromRgb(120, 180, 240), FromRgb(30, 60, 120), FromRgb(150, 220, 255), 3, 2, 2, 0, 4, 0, Tex::kPlain},
    {FromRgb(120, 90, 60), FromRgb(90, 110, 60), FromRgb(200, 160, 90), FromRgb(255, 190, 60), FromRgb(200, 150, 80), 5, 3, 2, 0, 1, 3, Tex::kFur},
    {FromRgb(200, 220, 110), FromRgb(70, 50, 30), FromRgb(160, 120, 70), FromRgb(30, 30, 30), FromRgb(190, 230, 90), 2, 2, 2, 3, 0, 2, Tex::kSpots},
    {FromRgb(60, 60, 110), FromRgb(180, 150, 60), FromRgb(240, 220, 140), FromRgb(120, 240, 255), FromRgb(90, 90, 220), 0, 1, 1, 0, 2, 1, Tex::kMottle},
    {FromRgb(240, 240, 235), FromRgb(100, 30, 90), FromRgb(220, 180, 220), FromRgb(200, 40, 120), FromRgb(240, 200, 240), 4, 0, 2, 1, 3, 0, Tex::kFeathers},
    {FromRgb(150, 110, 80), FromRgb(60, 66, 80), FromRgb(170, 176, 190), FromRgb(255, 240, 200), FromRgb(160, 170, 200), 2, 0, 2, 4, 4, 4, Tex::kScales},
    {FromRgb(90, 170, 120), FromRgb(200, 120, 40), FromRgb(250, 220, 120), FromRgb(250, 80, 160), FromRgb(90, 220, 160), 1, 2, 3, 0, 2, 3, Tex::kSpots},
    {FromRgb(180, 180, 200), FromRgb(30, 50, 90), FromRgb(200, 210, 230), FromRgb(90, 200, 255), FromRgb(120, 150, 220), 3, 4, 2, 0, 5, 0, Tex::kPlain},
    {FromRgb(210, 120, 70), FromRgb(40, 60, 40), FromRgb(190, 160, 80), FromRgb(250, 250, 120), FromRgb(250, 140, 70), 0, 1, 2, 2, 1, 1, Tex::kFur},
};

// dress and home, when given, dress the bust in another uniform under another light.
Species CustomSpecies(int index, const Colour* dress = nullptr, const Colour* home = nullptr) {
    // Works on a copy, so another uniform or light for one bust leaves the table untouched. The
    // index is used as it comes and must lie within the table.
    Bust k = kBusts[index];
    if (dress != nullptr) k.dress = *dress;
    if (home != nullptr) k.home = *home;
    Body b;
    // Shoulders and dress.
    switch (k.collar) {
    case 0:
        // The shoulders are a wide ellipse centred near y = 62 whose lower edge falls outside the
        // portrait's usual framing, so no chest or arms are needed.
        b.push_back(E(50, 62, 26, 12, k.dress, Tex::kFolds));
        b.push_back(Glossy(P({{38, 52}, {42, 40}, {50, 50}, {58, 40}, {62, 52}}, k.trim), 0.4f));
        break;
    case 1:
        b.push_back(E(50, 62, 24, 11, k.dress, Tex::kFolds));
        b.push_back(Glossy(E(30, 54, 10, 6, k.trim), 0.9f));
        b.push_back(Glossy(E(70, 54, 10, 6, k.trim), 0.9f));
        break;
    case 2:
        b.push_back(E(50, 63, 27, 13, k.dress, Tex::kFolds));
        b.push_back(P({{44, 50}, {56, 50}, {52, 64}, {48, 64}}, k.trim));
        break;
    case 3:
        b.push_back(E(50, 62, 25, 11, k.dress, Tex::kFolds));
        b.push_back(E(50, 49, 11, 5, k.trim, Tex::kFolds));
        b.push_back(L(56, 50, 60, 64, 3, 2, k.trim, Tex::kFolds));
        break;
    default:
        b.push_back(Glossy(E(50, 62, 26, 12, k.dress), 0.7f));
        b.push_back(Glossy(P({{36, 54}, {64, 54}, {60, 70}, {40, 70}}, k.trim), 0.8f));
        b.push_back(Glossy(E(50, 60, 3, 3, k.eyes), 0.5f));
        break;
    }
    // The neck goes over the dress and under the head, slightly darker than the face so that the
    // chin stands out.
    b.push_back(L(50, 38, 50, 50, 5.5f, 6.5f, k.skin * 0.8f, k.skinTex));
    // Ears and crown behind the head.
    for (float side : {-1.0f, 1.0f}) {
        // side is -1 for the left and 1 for the right, so x is 39 or 61. Multiplying each offset
        // by side mirrors one set of numbers.
        const float x = 50 + side * 11;
        switch (k.ears) {
        case 1: b.push_back(P({{x, 24}, {x + side * 8, 14}, {x + side * 2, 32}}, k.skin * 0.9f, k.skinTex)); break;
        case 2: b.push_back(Clear(P({{x, 22}, {x + side * 9, 20}, {x + side * 7, 34}, {x, 33}}, k.trim), 0.85f)); break;
        case 3: b.push_back(E(x + side * 1, 17, 4.5f, 4.5f, k.skin, k.skinTex)); break;
        case 4: b.push_back(L(x, 22, x + side * 5, 44, 3, 4, k.skin * 0.9f, k.skinTex)); break;
        default: break;
        }
    }
    // Crowns are listed before the head, which hides their lower ends.
    switch (k.crown) {
    case 1:
        for (float side : {-1.0f, 1.0f})
            b.push_back(Glossy(L(50 + side * 6, 16, 50 + side * 15, 4, 2.4f, 0.6f, FromRgb(220, 205, 170)), 0.5f));
        break;
    case 2:
        for (float side : {-1.0f, 1.0f}) {
            b.push_back(L(50 + side * 4, 14, 50 + side * 12, 2, 0.6f, 0.5f, k.skin * 0.7f));
            b.push_back(Glowing(E(50 + side * 12, 2, 1.6f, 1.6f, k.eyes)));
        }
        break;
    case 3:
        // Five feathers fan out from one root at (50, 16). Their tips stand at y = 6, 4, 2, 4 and
        // 6, the middle one highest.
        for (int f = 0; f < 5; ++f)
            b.push_back(L(50, 16, 44 + 5.0f * static_cast<float>(f) - 8, 2 + std::fabs(static_cast<float>(f) - 2) * 2, 1.8f, 0.8f, k.trim, Tex::kFeathers));
        break;
    case 4:
        for (int f = 0; f < 4; ++f)
            b.push_back(P({{42 + 5.0f * static_cast<float>(f), 14}, {44 + 5.0f * static_cast<float>(f), 3}, {46 + 5.0f * static_cast<float>(f), 14}}, k.trim));
        break;
    case 5:
        // The hood is larger than each of the heads, so once the head is painted over it a rim is
        // left framing the face.
        b.push_back(E(50, 22, 17, 19, k.dress, Tex::kFolds));
        break;
    default: break;
    }
    // The head.
    switch (k.head) {
    case 0: b.push_back(E(50, 26, 11, 13, k.skin, k.skinTex)); break;
    case 1: b.push_back(E(50, 25, 9, 16, k.skin, k.skinTex)); break;
    case 2: b.push_back(E(50, 28, 14, 11, k.skin, k.skinTex)); break;
    case 3:
        // The dome and the narrower lower face are two ellipses; the eyes move down to y = 28 for
        // this head, near where they meet.
        b.push_back(E(50, 20, 14, 13, k.skin, k.skinTex));
        b.push_back(E(50, 30, 9, 8, k.skin, k.skinTex));
        break;
    case 4: b.push_back(E(50, 26, 11, 12, k.skin, k.skinTex)); break;
    default:
        b.push_back(E(50, 25, 11, 12, k.skin, k.skinTex));
        // The muzzle comes after the skull and overlaps it, a shade darker so that it reads as a
        // separate form.
        b.push_back(E(50, 34, 8, 6, k.skin * 0.95f, k.skinTex));
        break;
    }
    // Eyes.
    const float eyeY = k.head == 3 ? 28 : 25;
    // Stays empty for a count outside 1 to 4, and the loop below then paints nothing.
    std::vector<std::pair<float, float>> eyes;
    if (k.eyeCount == 1) eyes = {{50, eyeY}};
    if (k.eyeCount == 2) eyes = {{45, eyeY}, {55, eyeY}};
    if (k.eyeCount == 3) eyes = {{44, eyeY + 1}, {56, eyeY + 1}, {50, eyeY - 5}};
    if (k.eyeCount == 4) eyes = {{44, eyeY}, {56, eyeY}, {46, eyeY + 5}, {54, eyeY + 5}};
    // More eyes means smaller ones. With four, the rows are 5 units apart and a socket is about
    // 4.1 units high, so the rows do not touch.
    const float eyeSize = k.eyeCount == 1 ? 3.5f : k.eyeCount == 4 ? 1.8f : 2.4f;
    for (const auto& [x, y] : eyes) {
        // Three layers from back to front: a dark socket, the iris and the pupil. For a size of
        // 2.4 the radii are 3.2 x 2.52, 2.4 x 1.92 and 0.84 x 1.44, so the pupil is an upright
        // slit.
        b.push_back(E(x, y, eyeSize + 0.8f, eyeSize * 0.8f + 0.6f, k.skin * 0.55f));
        b.push_back(Glossy(Glowing(E(x, y, eyeSize, eyeSize * 0.8f, k.eyes), 0.6f), 0.9f));
        b.push_back(E(x, y, eyeSize * 0.35f, eyeSize * 0.6f, FromRgb(10, 10, 14)));
    }
    // Mouth.
    const float mouthY = k.head == 5 ? 36 : k.head == 2 ? 34 : 33;
    // mouthY follows the head, lower for a snout and a wide face. The beak ignores it and uses
    // fixed points, from y = 28 down to 39.
    switch (k.mouth) {
    case 1:
        b.push_back(Glossy(P({{45, 28}, {55, 28}, {50, 39}}, FromRgb(230, 170, 60)), 0.5f));
        break;
    case 2:
        b.push_back(L(46, mouthY - 1, 43, mouthY + 5, 1.4f, 0.6f, k.skin * 0.5f));
        b.push_back(L(54, mouthY - 1, 57, mouthY + 5, 1.4f, 0.6f, k.skin * 0.5f));
        break;
    case 3:
        for (int t = 0; t < 5; ++t) {
            const float x = 44 + 3.0f * static_cast<float>(t);
            // The sine moves each tip sideways by up to 2 units, by a different amount for each of
            // the five, so the tentacles hang unevenly.
            b.push_back(L(x, mouthY - 2, x + std::sin(static_cast<float>(t) * 1.7f) * 2, mouthY + 9, 1.5f, 0.6f, k.skin * 0.85f, k.skinTex));
        }
        break;
    case 4:
        b.push_back(L(46.5f, mouthY, 53.5f, mouthY, 0.5f, 0.5f, k.skin * 0.4f));
        // Tusks point upwards: their thin ends lie 6 units above the mouth line.
        b.push_back(Glossy(L(45, mouthY, 43, mouthY - 6, 1.3f, 0.5f, FromRgb(240, 235, 215)), 0.6f));
        b.push_back(Glossy(L(55, mouthY, 57, mouthY - 6, 1.3f, 0.5f, FromRgb(240, 235, 215)), 0.6f));
        break;
    default:
        b.push_back(L(46.5f, mouthY, 53.5f, mouthY, 0.5f, 0.5f, k.skin * 0.4f));
        break;
    }
    // All busts share one framing. At 2.35 pixels a unit a full portrait shows y from about 1 to
    // 67, so the antenna tips near y = 2 only just fit.
    return {b, k.home, 50, 34, 2.35f};
}

// Stage and screen -----------------------------------------------------------------------------------

constexpr int kFigureWidth = 72;
constexpr int kFigureHeight = 84;
// Also the width that the species' zoom values are meant for, so changing it alters the framing of
// thumbnails and advisors too.
constexpr int kPortraitWidth = 128;
constexpr int kPortraitHeight = 156;
constexpr int kThumbWidth = 64;
constexpr int kThumbHeight = 72;

// Smoothstep: 0 and 1 stay put and the slope is zero at both, so movements start and stop softly.
// A quarter of the way in, the result is about 0.16.
float Ease(float t) { return t * t * (3 - 2 * t); }

// A niche of the stage: dark, with a cone of light from above that grows as the figure comes.
void PaintNiche(Canvas& c, float light, const Colour& home) {
    // Positions are taken as fractions of the canvas, so the niche keeps its look at any size. It
    // sets every pixel and therefore has to be painted before the body.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / w, fy = (static_cast<float>(y) + 0.5f) / h;
            Colour col = Mix(FromRgb(14, 16, 26), FromRgb(4, 5, 9), fy);
            // The cone's half width grows from 0.18 of the canvas at the top to 0.48 at the floor,
            // and it gets brighter on the way down, from 0.3 to 1.
            const float cone = std::max(0.0f, 1 - std::fabs(fx - 0.5f) / (0.18f + 0.3f * fy)) * (0.3f + 0.7f * fy);
            col = col + Mix(home, FromRgb(255, 250, 230), 0.6f) * (0.16f * cone * light);
            // The lowest 14 per cent is the floor, with a pool of light that fades out about 0.45
            // of the width from the middle.
            if (fy > 0.86f) {
                const float floor = 1 - std::fabs(fx - 0.5f) * 2.2f;
                col = col + FromRgb(90, 96, 120) * (0.25f * std::max(0.0f, floor) * light);
            }
            c.Set(x, y, col);
        }
    }
}

IndexedImage FigureFrame(const Quantiser& q, const Species& species, int frame, int frames) {
    // Frame 0 is the back of the niche and the last frame its front. At least two frames are
    // needed, since the division is by frames - 1.
    const float t = Ease(static_cast<float>(frame) / static_cast<float>(frames - 1));
    Canvas big(2 * kFigureWidth, 2 * kFigureHeight);
    PaintNiche(big, 0.55f + 0.45f * t, species.home);
    // From the back of the niche to its front; even at the back the figure is large and lit
    // enough to tell the species apart across the grid.
    const float scale = 2 * 0.64f * (0.8f + 0.2f * t);
    // In finished pixels the feet move from row 73 to row 81 of 84 while the scale grows from
    // 0.512 to 0.64 pixel a unit. Lower and larger together read as stepping closer.
    const float feet = 2 * (73.0f + 8.0f * t);
    Light light;
    light.level = 0.72f + 0.28f * t;
    light.rim = species.home;
    // The body's foot point (50, 116) is the anchor, so the figure grows upwards from the floor.
    // kFigureWidth is the middle of the canvas here because the canvas is twice that wide.
    PaintBody(big, species.body, scale, 50, 116, kFigureWidth, feet, light);
    return q.Quantise(Halve(big), 0.02f);
}

// The portrait's screen: the home world's light behind the head, and fine scan lines.
Canvas PortraitScreen(const Species& species, int width, int height) {
    Canvas c(2 * width, 2 * height);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(c.Width()) - 0.5f;
            // The glow is centred at 40 per cent of the height, a little above the middle, to sit
            // behind the head.
            const float fy = static_cast<float>(y) / static_cast<float>(c.Height()) - 0.4f;
            const float r = std::sqrt(fx * fx + fy * fy);
            // The blend reaches the dark colour at a distance of 0.625, so the corners are
            // darkest.
            Colour col = Mix(species.home * 0.42f, FromRgb(5, 6, 12), r * 1.6f);
            // Dividing y by 2 makes each scan line two rows tall here, so it survives the halving
            // as one clean row in three, 10 per cent darker.
            if ((y / 2) % 3 == 0) col = col * 0.9f;
            c.Set(x, y, col);
        }
    }
    Light light;
    light.rim = species.home;
    // The first 2 allows for the double-size canvas. A thumbnail 64 wide with a zoom of 2.5 gets 2
    // x 2.5 x 0.5 = 2.5 here, or 1.25 pixels a unit once halved. The focus lands at (width,
    // height), the middle of the doubled canvas.
    PaintBody(c, species.body, 2 * species.zoom * static_cast<float>(width) / kPortraitWidth, species.focusX,
              species.focusY, static_cast<float>(width), static_cast<float>(height), light);
    return Halve(c);
}

// The portrait behind its doors: open = 0 shut, 1 wide open.
IndexedImage PortraitFrame(const Quantiser& q, const Canvas& screen, float open) {
    Canvas c(screen.Width(), screen.Height());
    const int half = c.Width() / 2;
    // How far each door has moved. With half = 64 and open = 0.5 the gap is 32: the left door
    // keeps x below 32 and the right one x from 96 on. At 1 neither has a pixel left.
    const int gap = static_cast<int>(std::lround(open * static_cast<float>(half)));
    // The seed is the same in each frame, so the brushed metal does not flicker while the doors
    // move.
    const Noise grain(911u);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            // Each door slides into its side; what is left of it shows its edge.
            const bool leftDoor = x < half - gap, rightDoor = x >= half + gap;
            if (!leftDoor && !rightDoor) {
                // The screen brightens from 0.35 to full as the doors part, as if it were being
                // switched on.
                c.Set(x, y, screen.At(x, y) * (0.35f + 0.65f * open));
                continue;
            }
            // Counts pixels back from the door's leading edge, 0 at the edge itself. With a gap of
            // 32, both x = 31 and x = 96 give 0.
            const int edge = leftDoor ? half - gap - 1 - x : x - (half + gap);
            // Undoing the shift ties grain and rivets to the door, so they slide with it: with a
            // gap of 32, x = 31 is door pixel 63.
            const int doorX = leftDoor ? x + gap : x - gap;  // the door's own pixel
            const float t = static_cast<float>(y) / static_cast<float>(c.Height());
            Colour col = Mix(FromRgb(82, 88, 108), FromRgb(36, 40, 54), t) *
                         (1 + 0.05f * grain.Fractal(static_cast<float>(doorX) * 0.05f, static_cast<float>(y) * 0.7f, 0, 3));
            // Rivets and a ridge across the doors.
            if ((doorX % 32 == 6 || doorX % 32 == 25) && y % 26 == 8) col = FromRgb(150, 156, 176);
            // On a picture 156 high the ridge covers rows 76 to 80, two lit above the middle and
            // three shaded from it down.
            if (std::abs(y - c.Height() / 2) < 3) col = col * (y < c.Height() / 2 ? 1.3f : 0.7f);
            // The edge colours come after rivets and ridge so that they replace them, which keeps
            // the door's edge unbroken from top to bottom.
            if (edge == 0) col = FromRgb(18, 20, 28);
            if (edge == 1) col = FromRgb(140, 148, 170);
            // The seam glows while the doors part.
            if (edge < 3 && open > 0 && open < 1) col = col + FromRgb(120, 200, 255) * 0.5f;
            c.Set(x, y, col);
        }
    }
    // The frame of the screen.
    for (int y = 0; y < c.Height(); ++y) {
        // The frame is painted over doors and screen alike, so it looks the same in all frames.
        for (int x = 0; x < c.Width(); ++x) {
            const int from = std::min(std::min(x, y), std::min(c.Width() - 1 - x, c.Height() - 1 - y));
            if (from == 0) c.Set(x, y, FromRgb(8, 9, 14));
            // The inner line is light just in the upper left quarter, in keeping with light from
            // that side.
            if (from == 1) c.Set(x, y, (x < c.Width() / 2 && y < c.Height() / 2) ? FromRgb(120, 126, 150) : FromRgb(60, 64, 80));
        }
    }
    return q.Quantise(c, 0.02f);
}

void AddFrames(std::vector<IdPicture>& pictures, const Quantiser& q, const Species& species, int figureBase,
               int portraitBase) {
    // A figureBase of 0 means portraits only, which is how the custom portraits are added.
    if (figureBase > 0) {
        for (int frame = 0; frame < kSpeciesFrames; ++frame)
            pictures.push_back({figureBase + frame, FigureFrame(q, species, frame, kSpeciesFrames)});
    }
    // Painted once and shared by all the door frames, since the species itself does not move in
    // its portrait.
    const Canvas screen = PortraitScreen(species, kPortraitWidth, kPortraitHeight);
    for (int frame = 0; frame < kSpeciesFrames; ++frame) {
        const float open = Ease(static_cast<float>(frame) / static_cast<float>(kSpeciesFrames - 1));
        // Frames take consecutive numbers from the base. The callers set bases 100 apart, so more
        // than 100 frames would run into the next species.
        pictures.push_back({portraitBase + frame, PortraitFrame(q, screen, open)});
    }
}

}  // namespace

// The face wraps round, so a larger number reuses a bust; it must not be negative, as the
// remainder would be too. The result is an unquantised canvas of the size asked for.
Canvas PaintAdvisorBust(int face, const Colour& uniform, const Colour& light, int width, int height) {
    // A little further back than the species' own portrait, so crowns and horns stay on the screen.
    Species species = CustomSpecies(face % kCustomPortraits, &uniform, &light);
    // Changes this call's own copy. A smaller zoom shows more of the bust, and moving the focus up
    // by 3 units lowers the bust on the screen, giving room above it.
    species.zoom *= 0.82f;
    species.focusY -= 3.0f;
    return PortraitScreen(species, width, height);
}

std::vector<IdPicture> PaintSpeciesFigures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int i = 0; i < kStandardSpecies; ++i) {
        AddFrames(pictures, quantiser, StandardSpecies(i), kFigurePictures + 100 * i, kPortraitPictures + 100 * i);
    }
    // The first pictures are the ready-made species' own, so a species designed from one keeps its
    // face; the busts follow.
    for (int n = 1; n <= kCustomPortraits; ++n) {
        // n starts at 1 while both tables start at 0. With eight standard species, n = 8 is
        // Aumaric and n = 9 the first bust.
        const Species species = n <= kStandardSpecies ? StandardSpecies(n - 1) : CustomSpecies(n - 1 - kStandardSpecies);
        AddFrames(pictures, quantiser, species, 0, kCustomPortraitPictures + 100 * n);
        // The thumbnail is painted afresh at its own size instead of being shrunk from the
        // portrait, so its scan lines stay one pixel high.
        Canvas thumb = PortraitScreen(species, kThumbWidth, kThumbHeight);
        pictures.push_back({kCustomThumbPictures + n, quantiser.Quantise(thumb, 0.02f)});
    }
    return pictures;
}

}  // namespace art
