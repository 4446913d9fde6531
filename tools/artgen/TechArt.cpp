// The technology pictures: each technology as the thing it is (a gun, a shield generator, an
// engine, an armour plate, a sensor, a base, a building ...), built of simple solids and turning on
// a holographic display; its level within its kind shows as added detail and a new colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 100;
// The icon has nearly the same proportions as the large picture (about 1.2 to 1), so a model that
// fits one also fits the other.
constexpr int kIconWidth = 58;
constexpr int kIconHeight = 48;

// What each technology is, by its number: the kind of thing and its level within the kind.
enum class Kind {
    // The order matters: a kind's numeric value is its index into kKindNames, so a new kind needs
    // its name at the same position there.
    kRepair, kColonyPod, kMineSensor, kShipyard, kTrainingBase, kMissileBase, kGunBase, kFighterBase,
    kMinefield, kFuelTank, kEngine, kFireControl, kJammer, kBeam, kMassDriver, kMissile, kPointDefence,
    kHeavyWeapon, kDeflector, kForceField, kFighter, kArmour, kRefinement,
    kAcademy, kBureau, kExchange, kFoundry, kDomes, kTradePort, kScienceArray, kCipher, kSmelter, kClinic,
};

// Indexed by the value of Kind. TechDrawings hands these strings out, so two swapped entries would
// mislabel drawings without any error.
constexpr const char* kKindNames[] = {
    "repair", "colony-pod", "mine-sensor", "shipyard", "training-base", "missile-base", "gun-base", "fighter-base",
    "minefield", "fuel-tank", "engine", "fire-control", "jammer", "beam", "mass-driver", "missile", "point-defence",
    "heavy-weapon", "deflector", "force-field", "fighter", "armour", "refinement",
    "academy", "bureau", "exchange", "foundry", "domes", "trade-port", "science-array", "cipher", "smelter", "clinic",
};
// This checks only the number of names, not their order. It relies on kClinic being the last kind,
// so a kind added after it must take its place here.
static_assert(std::size(kKindNames) == static_cast<size_t>(Kind::kClinic) + 1);

struct TechKind {
    Kind kind;
    // Counts from 0. Build uses it to add parts, pick colours or change sizes, except for
    // kRefinement, where it selects which object sits on the gear.
    int level;
};

// The index is the technology number less one: technology 5 reads entry 4, the first shipyard. Too
// many entries fail to compile, but too few would be filled with zeros and quietly show up as
// kRepair at level 0.
constexpr TechKind kTechKinds[kTechPictureSets] = {
    {Kind::kRepair, 0}, {Kind::kColonyPod, 0}, {Kind::kColonyPod, 1}, {Kind::kMineSensor, 0},
    {Kind::kShipyard, 0}, {Kind::kShipyard, 1}, {Kind::kShipyard, 2}, {Kind::kTrainingBase, 0},
    {Kind::kMissileBase, 0}, {Kind::kGunBase, 0}, {Kind::kFighterBase, 0}, {Kind::kMinefield, 0},
    {Kind::kFuelTank, 0}, {Kind::kFuelTank, 1}, {Kind::kFuelTank, 2}, {Kind::kFuelTank, 3},
    {Kind::kEngine, 0}, {Kind::kEngine, 1}, {Kind::kEngine, 2}, {Kind::kEngine, 3},
    {Kind::kFireControl, 0}, {Kind::kFireControl, 1}, {Kind::kFireControl, 2},
    {Kind::kJammer, 0}, {Kind::kJammer, 1}, {Kind::kJammer, 2},
    {Kind::kBeam, 0}, {Kind::kBeam, 1}, {Kind::kBeam, 2},
    {Kind::kMassDriver, 0}, {Kind::kMassDriver, 1}, {Kind::kMassDriver, 2},
    {Kind::kMissile, 0}, {Kind::kMissile, 1}, {Kind::kMissile, 2},
    {Kind::kPointDefence, 0}, {Kind::kPointDefence, 1}, {Kind::kHeavyWeapon, 0}, {Kind::kHeavyWeapon, 1},
    {Kind::kDeflector, 0}, {Kind::kDeflector, 1}, {Kind::kForceField, 0}, {Kind::kForceField, 1},
    {Kind::kFighter, 0}, {Kind::kFighter, 1},
    {Kind::kArmour, 0}, {Kind::kArmour, 1}, {Kind::kArmour, 2}, {Kind::kArmour, 3},
    {Kind::kRefinement, 0}, {Kind::kRefinement, 1}, {Kind::kRefinement, 2}, {Kind::kRefinement, 3},
    {Kind::kAcademy, 0}, {Kind::kBureau, 0}, {Kind::kExchange, 0}, {Kind::kFoundry, 0}, {Kind::kDomes, 0},
    {Kind::kTradePort, 0}, {Kind::kScienceArray, 0}, {Kind::kCipher, 0}, {Kind::kSmelter, 0}, {Kind::kClinic, 0},
};

struct Vec {
    float x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The floor under the squared length avoids a division by zero, so a zero vector comes back as
// zero instead of NaN.
Vec Unit(Vec a) { return a * (1.0f / std::sqrt(std::max(1e-9f, Dot(a, a)))); }
// Axis 0 is x, 1 is y and any other value is z. The loops and axis choices below pass only 0 to 2.
float Get(const Vec& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// The conditional yields a reference to the chosen member, so the assignment writes into v itself.
void Put(Vec& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

// A solid of a device, in its own frame (y up). Shells are see-through glows (shields).
struct Solid {
    enum class Type { kSphere, kBox, kCylinder, kShell } type;
    Vec centre;
    Vec size;   // box: half extents; cylinder: x radius, y half length; sphere and shell: x radius
    // Cylinders can lie only along one of the three axes. The other types store 0 here and Hit
    // doesn't read it for them.
    int axis;   // cylinder: 0 x, 1 y, 2 z
    Colour colour;
    // A glowing solid is drawn in its plain colour with no light or shade, but it still hides what
    // lies behind it.
    bool glows;
};

// A model is a flat list of solids with no hierarchy. The order of adding matters only where two
// surfaces are hit at exactly the same distance: the one added first is then drawn.
class Model {
public:
    std::vector<Solid> solids;
    void Sphere(Vec c, float r, Colour colour, bool glows = false) { solids.push_back({Solid::Type::kSphere, c, {r, 0, 0}, 0, colour, glows}); }
    void Box(Vec c, Vec half, Colour colour, bool glows = false) { solids.push_back({Solid::Type::kBox, c, half, 0, colour, glows}); }
    void Cylinder(Vec c, int axis, float r, float half, Colour colour, bool glows = false) {
        solids.push_back({Solid::Type::kCylinder, c, {r, half, 0}, axis, colour, glows});
    }
    void Shell(Vec c, float r, Colour colour) { solids.push_back({Solid::Type::kShell, c, {r, 0, 0}, 0, colour, true}); }
    // A ring of n small spheres (a torus that the ray test keeps simple).
    void Ring(Vec c, int axis, float r, float thick, int n, Colour colour, bool glows = false) {
        // The axis is the one the ring turns round, and the beads are spread over the other two.
        // Whether they read as a tube or as separate lights depends on n: 22 beads of radius 0.09
        // on a ring of 0.65 lie about 0.185 apart and almost touch, while 12 of radius 0.05 on a
        // ring of 0.7 lie 0.36 apart.
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            Vec p = c;
            // Picks the two axes across the ring: y and z for axis 0, x and z for axis 1, x and y
            // for axis 2. Hit makes the same choice for cylinders.
            const int first = axis == 0 ? 1 : 0;
            const int second = axis == 2 ? 1 : 2;
            Put(p, first, Get(c, first) + r * std::cos(a));
            Put(p, second, Get(c, second) + r * std::sin(a));
            Sphere(p, thick, colour, glows);
        }
    }
};

// The colours of a kind's levels: each level a new alloy or a new light.
const Colour kMetal = FromRgb(150, 158, 175);
const Colour kDarkMetal = FromRgb(76, 82, 98);
Colour LevelColour(int level) {
    static const Colour kLevels[] = {FromRgb(90, 170, 255), FromRgb(110, 240, 130), FromRgb(255, 190, 70), FromRgb(220, 110, 255)};
    // The clamp keeps a level outside 0 to 3 from reading past the table; it takes the nearest end
    // colour instead.
    return kLevels[std::clamp(level, 0, 3)];
}

// A base platform in orbit: a flat disc with a rim of lights.
void Platform(Model& m, float y, float r, Colour light) {
    // The height y is the middle of the main disc, whose top is at y + 0.08. The smaller disc
    // spans y + 0.06 to y + 0.14, sunk a little into it so that no gap shows. Things standing on a
    // platform should therefore start at or below y + 0.14.
    m.Cylinder({0, y, 0}, 1, r, 0.08f, kDarkMetal);
    m.Cylinder({0, y + 0.1f, 0}, 1, r * 0.8f, 0.04f, kMetal);
    m.Ring({0, y, 0}, 1, r, 0.05f, 12, light, true);
}

// Takes the breech end and runs towards +x, turning that into the centre and half length that
// Cylinder wants. From x 0.1 with length 0.7 the cylinder is centred on 0.45 with half length
// 0.35, and the tip sits at 0.8.
void Barrel(Model& m, Vec at, float length, float r, Colour tip) {
    m.Cylinder({at.x + length * 0.5f, at.y, at.z}, 0, r, length * 0.5f, kMetal);
    m.Sphere({at.x + length, at.y, at.z}, r * 1.2f, tip, true);
}

void Building(Model& m, Vec at, Vec half, Colour walls, Colour windows) {
    m.Box({at.x, at.y + half.y, at.z}, half, walls);
    for (int row = 0; row < 3; ++row) {
        // The rows lie at 0.4, 0.9 and 1.4 half heights above the floor. For a floor at -0.7 and a
        // half height of 0.35 that is -0.56, -0.385 and -0.21, under a roof at 0.
        const float y = at.y + half.y * (0.4f + 0.5f * static_cast<float>(row));
        m.Box({at.x, y, at.z + half.z}, {half.x * 0.8f, 0.025f, 0.01f}, windows, true);
    }
}

// Parts are placed round the origin, because PaintModel turns the model about it and shows about
// one unit each way vertically. Long devices lie along x and flat fronts face +z. The level must
// not be negative, since several cases use it in counts and divisors; the values in kTechKinds
// meet this. The switch has no default, so a kind without a case would give an empty model.
Model Build(Kind kind, int level) {
    Model m;
    const Colour tint = LevelColour(level);
    switch (kind) {
        case Kind::kRepair:  // a repair drone: a body, two arms, a welding torch's spark
            m.Sphere({0, 0, 0}, 0.38f, FromRgb(230, 190, 60));
            m.Cylinder({0, 0, 0}, 0, 0.2f, 0.45f, kDarkMetal);
            m.Cylinder({0.55f, -0.15f, 0.2f}, 1, 0.06f, 0.3f, kMetal);
            m.Cylinder({-0.55f, -0.15f, 0.2f}, 1, 0.06f, 0.3f, kMetal);
            m.Sphere({0.55f, -0.5f, 0.2f}, 0.1f, FromRgb(255, 250, 200), true);
            m.Box({-0.55f, -0.5f, 0.2f}, {0.08f, 0.08f, 0.08f}, kDarkMetal);
            m.Sphere({0, 0.1f, 0.33f}, 0.1f, FromRgb(120, 220, 255), true);
            break;
        case Kind::kColonyPod:  // a habitat capsule, the ark with a second dome and more berths
            m.Cylinder({0, -0.1f, 0}, 1, 0.5f, 0.35f, kMetal);
            m.Sphere({0, 0.25f, 0}, 0.48f, FromRgb(150, 220, 255));
            m.Ring({0, -0.1f, 0}, 1, 0.5f, 0.05f, 14, FromRgb(255, 220, 120), true);
            m.Cylinder({0, -0.55f, 0}, 1, 0.35f, 0.1f, kDarkMetal);
            if (level > 0) {
                // The side domes are centred just outside the capsule's radius of 0.5, so each one
                // bulges from the wall instead of floating free.
                m.Sphere({0.55f, -0.2f, 0}, 0.28f, FromRgb(150, 255, 170));
                m.Sphere({-0.55f, -0.2f, 0}, 0.28f, FromRgb(150, 255, 170));
            }
            break;
        case Kind::kMineSensor:  // a dish on a mast and its sweeping emitter
            m.Cylinder({0, -0.4f, 0}, 1, 0.06f, 0.4f, kMetal);
            m.Cylinder({0, 0.1f, 0}, 2, 0.55f, 0.04f, FromRgb(200, 205, 215));
            m.Cylinder({0, 0.1f, 0.2f}, 2, 0.04f, 0.2f, kMetal);
            m.Sphere({0, 0.1f, 0.42f}, 0.08f, FromRgb(255, 90, 70), true);
            m.Box({0, -0.8f, 0}, {0.3f, 0.06f, 0.3f}, kDarkMetal);
            break;
        case Kind::kShipyard: {  // an open gantry around a hull; larger yards, longer gantries
            // This is half the length of the gantry: 0.5, 0.7 or 0.9 for levels 0 to 2.
            const float length = 0.5f + 0.2f * static_cast<float>(level);
            for (int side = -1; side <= 1; side += 2) {
                m.Box({0, 0.35f * static_cast<float>(side), 0}, {length, 0.04f, 0.04f}, FromRgb(230, 190, 60));
                m.Box({0, 0, 0.35f * static_cast<float>(side)}, {length, 0.04f, 0.04f}, FromRgb(230, 190, 60));
            }
            // There are level + 3 frames, spread evenly with one at each end. At level 1 they
            // stand at -0.7, -0.23, 0.23 and 0.7. Each is a thin solid plate, so the hull is seen
            // in the bays between them.
            for (int i = 0; i <= 2 + level; ++i) {
                const float x = -length + 2.0f * length * static_cast<float>(i) / static_cast<float>(2 + level);
                m.Box({x, 0, 0}, {0.03f, 0.38f, 0.38f}, kDarkMetal);
            }
            m.Cylinder({0, 0, 0}, 0, 0.18f, length * 0.8f, kMetal);
            m.Sphere({length * 0.8f, 0, 0}, 0.18f, kMetal);
            m.Sphere({-length, 0.35f, 0.35f}, 0.06f, tint, true);
            break;
        }
        case Kind::kTrainingBase:  // a station: a hub and a ring
            m.Sphere({0, 0, 0}, 0.3f, kMetal);
            m.Ring({0, 0, 0}, 1, 0.65f, 0.09f, 22, FromRgb(200, 205, 220));
            for (int i = 0; i < 4; ++i) {
                const float a = kPi * 0.5f * static_cast<float>(i);
                // The angle steps by quarter turns, so even spokes lie along x and odd ones along
                // z, which is all a cylinder can do. Each runs from 0.03 to 0.63 from the middle,
                // starting inside the hub and ending inside the ring's beads.
                m.Cylinder({0.33f * std::cos(a), 0, 0.33f * std::sin(a)}, i % 2 == 0 ? 0 : 2, 0.03f, 0.3f, kDarkMetal);
            }
            m.Sphere({0, 0.32f, 0}, 0.08f, FromRgb(120, 240, 140), true);
            break;
        case Kind::kMissileBase:  // a platform with a rack of missiles standing ready
            Platform(m, -0.5f, 0.7f, FromRgb(255, 120, 60));
            for (int i = 0; i < 4; ++i) {
                const float x = -0.3f + 0.2f * static_cast<float>(i);
                // The body runs from -0.4 to 0.2. Its foot is sunk into the platform, whose top is
                // at -0.36, and the nose is a ball of the same radius centred on its upper end,
                // which gives a smooth round tip.
                m.Cylinder({x, -0.1f, 0}, 1, 0.07f, 0.3f, FromRgb(220, 220, 225));
                m.Sphere({x, 0.2f, 0}, 0.07f, FromRgb(230, 60, 50));
            }
            break;
        case Kind::kGunBase:  // a platform with a twin-barrelled turret
            Platform(m, -0.5f, 0.7f, FromRgb(120, 200, 255));
            m.Sphere({0, -0.3f, 0}, 0.3f, kMetal);
            Barrel(m, {0.1f, -0.15f, 0.1f}, 0.7f, 0.05f, FromRgb(255, 200, 120));
            Barrel(m, {0.1f, -0.15f, -0.1f}, 0.7f, 0.05f, FromRgb(255, 200, 120));
            break;
        case Kind::kFighterBase:  // a platform with a hangar dome and fighters on the pad
            Platform(m, -0.5f, 0.75f, FromRgb(120, 255, 140));
            m.Sphere({0, -0.4f, 0}, 0.38f, kMetal);
            m.Box({0.3f, -0.45f, 0}, {0.06f, 0.12f, 0.16f}, FromRgb(20, 24, 36));
            for (int i = 0; i < 3; ++i) {
                // The turn of 1 radian keeps the fighters clear of the hangar door. Without it the
                // first would stand at x 0.58, straight in front of the door at x 0.3. The boxes
                // themselves stay square to the axes.
                const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f + 1.0f;
                m.Box({0.58f * std::cos(a), -0.37f, 0.58f * std::sin(a)}, {0.1f, 0.03f, 0.04f}, FromRgb(230, 80, 60));
            }
            break;
        case Kind::kMinefield:  // studded mines with warning lights
            for (int i = 0; i < 3; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f;
                // Doubling the angle in the height puts the three mines at 0, about -0.17 and
                // about 0.17, so they don't hang in one flat plane.
                const Vec c{0.45f * std::cos(a), 0.2f * std::sin(a * 2.0f), 0.45f * std::sin(a)};
                m.Sphere(c, 0.22f, kDarkMetal);
                // The three rods pass right through the ball; with a half length of 0.32 against a
                // radius of 0.22, each one sticks out 0.1 on both sides and makes two studs.
                m.Cylinder(c, 0, 0.03f, 0.32f, kMetal);
                m.Cylinder(c, 1, 0.03f, 0.32f, kMetal);
                m.Cylinder(c, 2, 0.03f, 0.32f, kMetal);
                m.Sphere(c + Vec{0, 0.2f, 0}, 0.06f, FromRgb(255, 60, 40), true);
            }
            break;
        case Kind::kFuelTank:  // tanks on a frame: more and larger tanks at each level
            for (int i = 0; i <= level; ++i) {
                // Centres the row on z 0 whatever the count: level 0 has one tank at 0, level 3
                // has four at -0.54, -0.18, 0.18 and 0.54. The step of 0.36 leaves a gap of 0.04
                // between tanks of radius 0.16.
                const float z = (static_cast<float>(i) - static_cast<float>(level) * 0.5f) * 0.36f;
                m.Cylinder({0, 0, z}, 0, 0.16f, 0.5f, Mix(kMetal, tint, 0.35f));
                m.Sphere({0.5f, 0, z}, 0.16f, Mix(kMetal, tint, 0.35f));
                m.Sphere({-0.5f, 0, z}, 0.16f, Mix(kMetal, tint, 0.35f));
                m.Cylinder({0, 0, z}, 0, 0.17f, 0.03f, tint, true);
            }
            // The half depth grows by half a tank step per level, so the frame reaches 0.04 past
            // the outer tanks at each level.
            m.Box({0, -0.22f, 0}, {0.55f, 0.04f, 0.2f + 0.18f * static_cast<float>(level)}, kDarkMetal);
            break;
        case Kind::kEngine: {  // nozzles with their glowing exhaust; one more nozzle each level
            const int nozzles = level + 1;
            m.Box({0.25f, 0, 0}, {0.35f, 0.25f, 0.25f + 0.08f * static_cast<float>(level)}, kMetal);
            for (int i = 0; i < nozzles; ++i) {
                const float z = (static_cast<float>(i) - static_cast<float>(nozzles - 1) * 0.5f) * 0.3f;
                // The nozzle's parts overlap along -x so that no gap opens between them: the body
                // ends at -0.35, the flange spans -0.34 to -0.42, the lit disc -0.41 to -0.49, and
                // the flare begins at -0.47.
                m.Cylinder({-0.2f, 0, z}, 0, 0.13f, 0.15f, kDarkMetal);
                m.Cylinder({-0.38f, 0, z}, 0, 0.15f, 0.04f, kMetal);
                m.Cylinder({-0.45f, 0, z}, 0, 0.11f, 0.04f, tint, true);
                m.Sphere({-0.55f, 0, z}, 0.08f, Mix(tint, FromRgb(255, 255, 255), 0.6f), true);
            }
            m.Ring({0.25f, 0, 0}, 0, 0.27f, 0.04f, 12, tint, true);
            break;
        }
        case Kind::kFireControl:  // a targeting computer: a console, its screen and arrays
            m.Box({0, -0.2f, 0}, {0.45f, 0.3f, 0.3f}, kMetal);
            m.Box({0, -0.15f, 0.31f}, {0.35f, 0.18f, 0.01f}, FromRgb(60, 255, 140), true);
            // The screen's front is at z 0.32 and this bar's at 0.33. The small step is needed,
            // because at equal depth the screen, added first, would hide the bar.
            m.Box({0, -0.15f, 0.32f}, {0.02f, 0.16f, 0.01f}, FromRgb(20, 60, 30));
            for (int i = 0; i <= level; ++i) {
                // Masts stand at -0.3, 0 and 0.3. A level above 2 would put the next at 0.6, off
                // the console, which is only 0.45 wide on each side.
                const float x = -0.3f + 0.3f * static_cast<float>(i);
                m.Cylinder({x, 0.3f, 0}, 1, 0.03f, 0.2f, kMetal);
                m.Sphere({x, 0.52f, 0}, 0.07f, tint, true);
            }
            break;
        case Kind::kJammer:  // emitter vanes around a glowing core
            m.Cylinder({0, -0.5f, 0}, 1, 0.4f, 0.08f, kDarkMetal);
            m.Sphere({0, 0, 0}, 0.2f, tint, true);
            // The count sets the spacing as well, so the vanes stay evenly spread: three at level
            // 0, 120 degrees apart, and five at level 2, 72 degrees apart.
            for (int i = 0; i < 3 + level; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(3 + level);
                m.Box({0.4f * std::cos(a), 0, 0.4f * std::sin(a)}, {0.05f, 0.45f, 0.05f}, kMetal);
                m.Sphere({0.4f * std::cos(a), 0.47f, 0.4f * std::sin(a)}, 0.06f, tint, true);
            }
            break;
        case Kind::kBeam: {  // a beam cannon: a long barrel with focusing rings and a lit emitter
            // Beams have their own colours here in place of the shared level tint; levels of 2 and
            // above take the last one.
            const Colour beam = level == 0 ? FromRgb(255, 80, 60) : level == 1 ? FromRgb(90, 255, 110) : FromRgb(140, 200, 255);
            m.Box({-0.45f, 0, 0}, {0.25f, 0.2f, 0.2f}, kMetal);
            m.Cylinder({0.15f, 0, 0}, 0, 0.09f, 0.45f, kDarkMetal);
            // Level 0 has two rings, at -0.05 and 0.15, and level 2 has four, the last at 0.55.
            // The barrel ends at 0.6, so a fifth ring would hang in front of it.
            for (int i = 0; i <= level + 1; ++i) m.Cylinder({-0.05f + 0.2f * static_cast<float>(i), 0, 0}, 0, 0.14f, 0.03f, beam, true);
            m.Sphere({0.62f, 0, 0}, 0.1f, Mix(beam, FromRgb(255, 255, 255), 0.5f), true);
            break;
        }
        case Kind::kMassDriver:  // twin rails with magnetic coils; each level longer, more coils
            m.Box({-0.5f, 0, 0}, {0.2f, 0.22f, 0.22f}, kMetal);
            for (int side = -1; side <= 1; side += 2) m.Box({0.15f, 0.1f * static_cast<float>(side), 0}, {0.5f, 0.03f, 0.08f}, kDarkMetal);
            // Coils start at -0.2 and step by 0.2, so the five of level 2 end at 0.6, just short
            // of the rails' end at 0.65. Only the first coil, nearest the breech, glows; the
            // others are shaded in the same tint.
            for (int i = 0; i < 3 + level; ++i) m.Ring({-0.2f + 0.2f * static_cast<float>(i), 0, 0}, 0, 0.17f, 0.035f, 10, tint, i == 0);
            m.Sphere({0.7f, 0, 0}, 0.06f, FromRgb(230, 230, 240));
            break;
        case Kind::kMissile: {  // a missile with fins; torpedoes fatter with a glowing warhead
            const float r = 0.12f + 0.05f * static_cast<float>(level);
            m.Cylinder({0, 0, 0}, 0, r, 0.45f, FromRgb(220, 222, 228));
            // The nose shares the body's radius, which rounds off the end. Only above level 0 does
            // it take the tint and glow.
            m.Sphere({0.45f, 0, 0}, r, level == 0 ? FromRgb(230, 60, 50) : tint, level > 0);
            for (int i = 0; i < 4; ++i) {
                const float a = kPi * 0.5f * static_cast<float>(i);
                // The cosine and sine choose which way each fin is broad. At angle 0 its half
                // extents are 0.1 in y and 0.02 in z, an upright fin; a quarter turn on they
                // change places. Fins reach from 0.1 to 0.3 from the axis, so they still show
                // beside the thickest body, whose radius is 0.22.
                m.Box({-0.4f, 0.2f * std::cos(a), 0.2f * std::sin(a)}, {0.1f, 0.02f + 0.08f * std::fabs(std::cos(a)), 0.02f + 0.08f * std::fabs(std::sin(a))}, kDarkMetal);
            }
            m.Sphere({-0.5f, 0, 0}, r * 0.6f, FromRgb(255, 200, 120), true);
            break;
        }
        case Kind::kPointDefence:  // a turret of many thin barrels
            m.Sphere({0, -0.2f, 0}, 0.32f, kMetal);
            // Four barrels at level 0 and six at level 1, evenly set on a circle of radius 0.09.
            // They end at x 0.65, within the lit disc that closes the bundle.
            for (int i = 0; i < 4 + 2 * level; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(4 + 2 * level);
                m.Cylinder({0.35f, -0.1f + 0.09f * std::cos(a), 0.09f * std::sin(a)}, 0, 0.025f, 0.3f, kDarkMetal);
            }
            m.Cylinder({0.66f, -0.1f, 0}, 0, 0.1f, 0.02f, tint, true);
            m.Box({0, -0.55f, 0}, {0.35f, 0.05f, 0.35f}, kDarkMetal);
            break;
        case Kind::kHeavyWeapon: {  // a lance: a great barrel round a glowing core
            const Colour core = level == 0 ? FromRgb(255, 150, 60) : FromRgb(200, 120, 255);
            m.Cylinder({0, 0, 0}, 0, 0.2f, 0.55f, kDarkMetal);
            m.Sphere({-0.45f, 0, 0}, 0.3f, kMetal);
            // This ball reaches z 0.34 and the breech only 0.3, so it shows as a small lit cap on
            // one side and passes out of sight as the model turns.
            m.Sphere({-0.45f, 0, 0.22f}, 0.12f, core, true);
            for (int i = 0; i < 3; ++i) m.Box({-0.1f + 0.25f * static_cast<float>(i), 0, 0}, {0.04f, 0.26f, 0.26f}, kMetal);
            m.Sphere({0.62f, 0, 0}, 0.15f, core, true);
            break;
        }
        case Kind::kDeflector: {  // a column raising a flat emitter screen ringed with lights
            const Colour glow = level == 0 ? FromRgb(80, 180, 255) : FromRgb(90, 255, 200);
            m.Cylinder({0, -0.5f, 0}, 1, 0.3f, 0.08f, kDarkMetal);
            m.Cylinder({0, -0.2f, 0}, 1, 0.07f, 0.3f, kMetal);
            for (int screen = 0; screen <= level; ++screen) {
                // Each further screen stands 0.2 higher and is 0.08 smaller in radius: level 1 has
                // one of 0.45 at y 0.12 and one of 0.37 at y 0.32.
                const float y = 0.12f + 0.2f * static_cast<float>(screen);
                m.Cylinder({0, y, 0}, 1, 0.45f - 0.08f * static_cast<float>(screen), 0.035f, FromRgb(200, 205, 215));
                m.Ring({0, y, 0}, 1, 0.45f - 0.08f * static_cast<float>(screen), 0.045f, 14, glow, true);
            }
            m.Shell({0, 0.1f, 0}, 0.8f, glow);
            break;
        }
        case Kind::kForceField: {  // a core held in crossed rings, inside the bubble it throws
            const Colour bubble = level == 0 ? FromRgb(160, 110, 255) : FromRgb(255, 210, 90);
            m.Cylinder({0, -0.45f, 0}, 1, 0.35f, 0.1f, kDarkMetal);
            m.Cylinder({0, -0.15f, 0}, 1, 0.12f, 0.22f, kMetal);
            m.Sphere({0, 0.15f, 0}, 0.17f, bubble, true);
            m.Ring({0, 0.15f, 0}, 1, 0.27f, 0.04f, 12, kMetal);
            m.Ring({0, 0.15f, 0}, 0, 0.27f, 0.04f, 12, kMetal);
            m.Shell({0, 0, 0}, 0.78f, bubble);
            // The light of shells adds up in PaintModel, so the inner bubble shows as a second
            // bright circle within the first.
            if (level > 0) m.Shell({0, 0, 0}, 0.66f, bubble);
            break;
        }
        case Kind::kFighter: {  // a small craft: a wedge body, wings; bombers carry a payload
            const Colour paint = level == 0 ? FromRgb(220, 225, 235) : FromRgb(200, 170, 110);
            m.Box({0, 0, 0}, {0.45f, 0.08f, 0.1f}, paint);
            m.Sphere({0.45f, 0, 0}, 0.1f, FromRgb(120, 200, 255));
            // One box passes through the body and forms both wings, 0.55 to each side.
            m.Box({-0.1f, 0, 0}, {0.18f, 0.025f, 0.55f}, kMetal);
            m.Box({-0.35f, 0.15f, 0}, {0.1f, 0.15f, 0.02f}, paint);
            m.Sphere({-0.48f, 0, 0}, 0.07f, FromRgb(255, 180, 100), true);
            if (level > 0) {
                m.Cylinder({0, -0.14f, 0.25f}, 0, 0.06f, 0.2f, FromRgb(230, 60, 50));
                m.Cylinder({0, -0.14f, -0.25f}, 0, 0.06f, 0.2f, FromRgb(230, 60, 50));
            }
            break;
        }
        case Kind::kArmour: {  // layered plates with rivets: each grade one layer more, a new alloy
            static const Colour kAlloys[] = {FromRgb(165, 170, 182), FromRgb(90, 175, 115), FromRgb(235, 205, 140), FromRgb(120, 80, 190)};
            const Colour alloy = kAlloys[std::clamp(level, 0, 3)];
            for (int layer = 0; layer <= level; ++layer) {
                // A step of 0.1 back equals a plate's full thickness, so the layers touch. The
                // shift of 0.08 left and up leaves an edge of each layer in view; the fourth is
                // centred at (-0.24, 0.24, -0.3). Rear layers are darker, which sets them apart
                // from the front one.
                const float z = -0.1f * static_cast<float>(layer);
                m.Box({-0.08f * static_cast<float>(layer), 0.08f * static_cast<float>(layer), z}, {0.5f, 0.4f, 0.05f}, layer == 0 ? alloy : alloy * 0.75f);
            }
            for (int i = 0; i < 4; ++i) {
                // The low bit of i picks left or right and i < 2 picks the lower row, giving one
                // rivet near each corner, half sunk in the front face at z 0.05.
                m.Sphere({i % 2 == 0 ? -0.4f : 0.4f, i < 2 ? -0.3f : 0.3f, 0.05f}, 0.05f, kMetal);
            }
            m.Box({0, 0, 0.05f}, {0.3f, 0.02f, 0.02f}, alloy * 0.6f);
            break;
        }
        case Kind::kRefinement: {  // a gear wheel on what it refines: weapons, drives, shields, parts
            m.Cylinder({0, 0, 0}, 2, 0.42f, 0.07f, FromRgb(200, 175, 90));
            for (int i = 0; i < 10; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
                // The teeth aren't turned to follow the rim, as boxes stay square to the axes.
                // Centred at 0.47, they overlap the wheel's edge at 0.42.
                m.Box({0.47f * std::cos(a), 0.47f * std::sin(a), 0}, {0.07f, 0.07f, 0.06f}, FromRgb(200, 175, 90));
            }
            m.Cylinder({0, 0, 0}, 2, 0.14f, 0.12f, kDarkMetal);
            // Here the level selects a different object, not a better one: a gun, a lit disc, a
            // bubble round the gear or, for any other level, a plain block.
            switch (level) {
                case 0: Barrel(m, {-0.2f, 0, 0.2f}, 0.75f, 0.06f, FromRgb(255, 90, 70)); break;
                case 1: m.Cylinder({0, 0, 0.22f}, 2, 0.16f, 0.08f, FromRgb(100, 200, 255), true); break;
                case 2: m.Shell({0, 0, 0}, 0.62f, FromRgb(110, 180, 255)); break;
                default: m.Box({0, 0, 0.22f}, {0.2f, 0.2f, 0.06f}, kMetal); break;
            }
            break;
        }
        case Kind::kAcademy:  // a domed hall behind columns
            m.Box({0, -0.55f, 0}, {0.6f, 0.06f, 0.4f}, FromRgb(200, 195, 180));
            // The columns stand at x -0.45 to 0.45, and their backs, at z 0.25, are 0.05 clear of
            // the hall's front at 0.2.
            for (int i = 0; i < 5; ++i) m.Cylinder({-0.45f + 0.225f * static_cast<float>(i), -0.25f, 0.3f}, 1, 0.05f, 0.25f, FromRgb(230, 225, 210));
            m.Box({0, -0.25f, -0.05f}, {0.5f, 0.25f, 0.25f}, FromRgb(180, 175, 160));
            m.Sphere({0, 0.05f, -0.05f}, 0.3f, FromRgb(90, 170, 255));
            break;
        case Kind::kBureau:  // a dark tower with a watching eye
            m.Box({0, -0.15f, 0}, {0.22f, 0.55f, 0.22f}, FromRgb(60, 62, 76));
            m.Sphere({0, 0.5f, 0}, 0.2f, kDarkMetal);
            m.Sphere({0, 0.5f, 0.15f}, 0.09f, FromRgb(255, 60, 60), true);
            m.Cylinder({0, 0.72f, 0}, 1, 0.02f, 0.15f, kMetal);
            break;
        case Kind::kExchange:  // stacks of coins before a trading hall
            Building(m, {0, -0.7f, -0.25f}, {0.5f, 0.35f, 0.15f}, FromRgb(190, 195, 210), FromRgb(255, 230, 140));
            for (int s = 0; s < 3; ++s) {
                // The stacks hold two, three and four coins. A coin is 0.08 thick and the step is
                // 0.1, so a thin gap keeps the coins apart to the eye.
                for (int c = 0; c <= s + 1; ++c) m.Cylinder({-0.35f + 0.35f * static_cast<float>(s), -0.62f + 0.1f * static_cast<float>(c), 0.25f}, 1, 0.14f, 0.04f, FromRgb(240, 200, 70));
            }
            break;
        case Kind::kFoundry:  // a factory hall with chimneys and a glowing furnace door
            m.Box({0, -0.4f, 0}, {0.55f, 0.25f, 0.3f}, FromRgb(150, 120, 90));
            // The chimneys start at y -0.2, a little below the roof at -0.15, so they join the
            // hall without a gap.
            for (int i = 0; i < 3; ++i) m.Cylinder({-0.35f + 0.3f * static_cast<float>(i), 0.1f, -0.1f}, 1, 0.07f, 0.3f, kDarkMetal);
            m.Box({0.2f, -0.45f, 0.31f}, {0.12f, 0.12f, 0.01f}, FromRgb(255, 140, 40), true);
            break;
        case Kind::kDomes:  // a cluster of lit habitat domes
            m.Cylinder({0, -0.6f, 0}, 1, 0.75f, 0.05f, kDarkMetal);
            // The domes are whole balls centred on the disc's top face at -0.55, so half of each
            // rises above it.
            m.Sphere({0, -0.55f, 0}, 0.4f, FromRgb(150, 230, 255));
            m.Sphere({0.48f, -0.55f, 0.2f}, 0.25f, FromRgb(150, 255, 180));
            m.Sphere({-0.45f, -0.55f, 0.25f}, 0.22f, FromRgb(150, 255, 180));
            m.Sphere({0, -0.2f, 0.3f}, 0.05f, FromRgb(255, 230, 140), true);
            break;
        case Kind::kTradePort:  // a station with docking arms and ships moored
            m.Cylinder({0, 0, 0}, 1, 0.25f, 0.3f, kMetal);
            for (int i = 0; i < 4; ++i) {
                const float a = kPi * 0.5f * static_cast<float>(i) + 0.4f;
                m.Cylinder({0.4f * std::cos(a), 0, 0.4f * std::sin(a)}, i % 2 == 0 ? 0 : 2, 0.04f, 0.2f, kDarkMetal);
                m.Box({0.68f * std::cos(a), 0, 0.68f * std::sin(a)}, {0.08f, 0.05f, 0.08f}, FromRgb(240, 200, 70));
            }
            m.Ring({0, 0.3f, 0}, 1, 0.25f, 0.04f, 10, FromRgb(255, 220, 120), true);
            break;
        case Kind::kScienceArray:  // a row of dishes on one beam, listening to the sky together
            m.Box({0, -0.6f, 0}, {0.75f, 0.06f, 0.2f}, kDarkMetal);
            for (int dish = -1; dish <= 1; ++dish) {
                const float x = 0.5f * static_cast<float>(dish);
                m.Cylinder({x, -0.35f, 0}, 1, 0.04f, 0.22f, kMetal);
                m.Cylinder({x, -0.05f, 0}, 1, 0.24f, 0.04f, FromRgb(215, 220, 230));
                m.Cylinder({x, 0.12f, 0}, 1, 0.02f, 0.14f, kMetal);
                m.Sphere({x, 0.28f, 0}, 0.05f, FromRgb(120, 220, 255), true);
            }
            break;
        case Kind::kCipher:  // a lattice mast of antennas, pulsing
            for (int i = 0; i < 4; ++i) {
                const float y = -0.6f + 0.35f * static_cast<float>(i);
                // The crossbars shorten as they rise: half widths of 0.3, 0.24, 0.18 and 0.12 at
                // heights -0.6, -0.25, 0.1 and 0.45. The lamps repeat the same formula to stay on
                // the tips.
                m.Box({0, y, 0}, {0.3f - 0.06f * static_cast<float>(i), 0.02f, 0.02f}, kMetal);
                m.Sphere({0.3f - 0.06f * static_cast<float>(i), y, 0}, 0.04f, FromRgb(120, 255, 160), true);
                m.Sphere({-0.3f + 0.06f * static_cast<float>(i), y, 0}, 0.04f, FromRgb(120, 255, 160), true);
            }
            m.Cylinder({0, -0.1f, 0}, 1, 0.04f, 0.6f, kDarkMetal);
            break;
        case Kind::kSmelter:  // a furnace drum with molten metal pouring
            m.Cylinder({0, 0, 0}, 0, 0.3f, 0.45f, FromRgb(140, 110, 90));
            m.Cylinder({0.47f, 0, 0}, 0, 0.2f, 0.03f, FromRgb(255, 150, 40), true);
            m.Cylinder({0.55f, -0.35f, 0}, 1, 0.05f, 0.3f, FromRgb(255, 190, 70), true);
            m.Box({0, -0.45f, 0}, {0.5f, 0.05f, 0.3f}, kDarkMetal);
            break;
        case Kind::kClinic: {  // a double helix of life
            for (int i = 0; i < 14; ++i) {
                // Dividing by 13, one less than the number of steps, makes t run from exactly 0 to
                // 1, so the strands fill the height from -0.7 to 0.7 in one and a half turns. The
                // second strand is the first mirrored through the axis. Rungs come at every other
                // step.
                const float t = static_cast<float>(i) / 13.0f;
                const float a = t * 2.0f * kPi * 1.5f;
                const float y = -0.7f + 1.4f * t;
                m.Sphere({0.3f * std::cos(a), y, 0.3f * std::sin(a)}, 0.07f, FromRgb(110, 240, 160));
                m.Sphere({-0.3f * std::cos(a), y, -0.3f * std::sin(a)}, 0.07f, FromRgb(120, 180, 255));
                if (i % 2 == 0) m.Cylinder({0, y, 0}, 0, 0.02f, 0.3f, FromRgb(230, 230, 240));
            }
            break;
        }
    }
    return m;
}

// The nearest hit of a ray (origin o, direction d, both in the model's frame) on a solid.
bool Hit(const Solid& s, Vec o, Vec d, float& t, Vec& normal) {
    // The direction must have unit length, since the sphere test leaves out the division by its
    // square. Only entry from outside counts: a ray that starts within a solid, or has it behind,
    // gets false. The outputs t and normal may be used only when the result is true, as the sphere
    // case writes them before it rejects a hit.
    switch (s.type) {
        case Solid::Type::kSphere:
        case Solid::Type::kShell: {
            const Vec oc = o - s.centre;
            // Solves t * t + 2 * b * t + c = 0 and takes the smaller root, the near side. A ray
            // starting 5 from the centre and aimed straight at a ball of radius 0.5 has b -5, c
            // 24.75 and disc 0.25, so t is 4.5.
            const float b = Dot(oc, d);
            const float c = Dot(oc, oc) - s.size.x * s.size.x;
            const float disc = b * b - c;
            if (disc < 0.0f) return false;
            t = -b - std::sqrt(disc);
            // The hit point lies one radius from the centre, so dividing by the radius gives a
            // unit normal without another square root.
            normal = (oc + d * t) * (1.0f / s.size.x);
            return t > 0.0f;
        }
        case Solid::Type::kBox: {
            // The box is the overlap of three pairs of planes. The ray is inside after the last
            // entry (near) and before the first exit (far), and the axis of that last entry is the
            // face that was hit.
            float near = -1e9f;
            float far = 1e9f;
            int hitAxis = 0;
            float hitSign = 1.0f;
            for (int axis = 0; axis < 3; ++axis) {
                const float dir = Get(d, axis);
                const float lo = Get(s.centre, axis) - Get(s.size, axis);
                const float hi = Get(s.centre, axis) + Get(s.size, axis);
                const float from = Get(o, axis);
                // A ray parallel to this pair of planes never crosses them, and dividing by dir
                // would break down. It either runs between them all the way, leaving near and far
                // alone, or misses the box.
                if (std::fabs(dir) < 1e-7f) {
                    if (from < lo || from > hi) return false;
                    continue;
                }
                float t0 = (lo - from) / dir;
                float t1 = (hi - from) / dir;
                // Moving in the positive direction the ray enters through the low face, whose
                // normal is negative; otherwise the times come out swapped and it enters through
                // the high one. From z 5 towards -z, planes at -0.05 and 0.05 give 5.05 and 4.95,
                // so after the swap the entry is 4.95 with normal +z.
                float sign = -1.0f;
                if (t0 > t1) {
                    std::swap(t0, t1);
                    sign = 1.0f;
                }
                if (t0 > near) {
                    near = t0;
                    hitAxis = axis;
                    hitSign = sign;
                }
                far = std::min(far, t1);
            }
            // Entry after exit means the ray passes by the box; an entry at or before 0 means the
            // box is behind the origin or surrounds it.
            if (near > far || near <= 0.0f) return false;
            t = near;
            normal = {};
            Put(normal, hitAxis, hitSign);
            return true;
        }
        case Solid::Type::kCylinder: {
            const int a = s.axis;
            // The two axes across the cylinder. In their plane the side is a circle, so the test
            // there is the sphere's in two dimensions.
            const int p = a == 0 ? 1 : 0;
            const int q = a == 2 ? 1 : 2;
            const float r = s.size.x;
            const float half = s.size.y;
            const float ox = Get(o, p) - Get(s.centre, p);
            const float oy = Get(o, q) - Get(s.centre, q);
            const float dx = Get(d, p);
            const float dy = Get(d, q);
            float best = 1e9f;
            // The side.
            const float qa = dx * dx + dy * dy;
            // This is the squared length of the direction across the axis. It isn't 1 in general,
            // so unlike in the sphere test it has to stay in the formula. Near 0 the ray runs
            // along the axis and can meet only the caps.
            if (qa > 1e-9f) {
                const float qb = ox * dx + oy * dy;
                const float qc = ox * ox + oy * oy - r * r;
                const float disc = qb * qb - qa * qc;
                if (disc >= 0.0f) {
                    const float t0 = (-qb - std::sqrt(disc)) / qa;
                    // The height of the hit above the cylinder's middle. The side formula
                    // describes an endless tube, so hits beyond half are dropped, though such a
                    // ray may still enter through a cap.
                    const float along = Get(o, a) + Get(d, a) * t0 - Get(s.centre, a);
                    if (t0 > 0.0f && std::fabs(along) <= half) {
                        best = t0;
                        normal = {};
                        Put(normal, p, (ox + dx * t0) / r);
                        Put(normal, q, (oy + dy * t0) / r);
                    }
                }
            }
            // The caps.
            const float da = Get(d, a);
            if (std::fabs(da) > 1e-7f) {
                for (int side = -1; side <= 1; side += 2) {
                    const float t0 = (Get(s.centre, a) + half * static_cast<float>(side) - Get(o, a)) / da;
                    // The shared best lets a cap replace the side or the other cap only when it is
                    // nearer. For a disc of half height 0.08 at the origin seen from y 5 straight
                    // above, the lower cap is tried first and gives 5.08, then the upper one wins
                    // with 4.92.
                    if (t0 <= 0.0f || t0 >= best) continue;
                    const float x = ox + dx * t0;
                    const float y = oy + dy * t0;
                    if (x * x + y * y > r * r) continue;
                    best = t0;
                    normal = {};
                    Put(normal, a, static_cast<float>(side));
                }
            }
            // The starting value of best doubles as the mark for no hit.
            if (best >= 1e9f) return false;
            t = best;
            return true;
        }
    }
    // Each case above returns, so this is reached only by a value outside the enum.
    return false;
}

// A holographic display: a dark blue well with a faint grid and a glowing rim.
void PaintDisplay(Canvas& canvas) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Both offsets are scaled by their own half side, so the darkening forms an oval that
            // follows the picture's shape: 0 in the middle and about 1 at the middle of each edge.
            const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f);
            const float dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            Colour c = Mix(FromRgb(14, 24, 46), FromRgb(3, 5, 12), d * 0.9f);
            if (x % 12 == 0 || y % 12 == 0) c = c + FromRgb(8, 14, 24);
            // These two checks replace the colour and must come after the grid. Dark top and left
            // edges with light bottom and right ones make the display look sunken; the second
            // check wins in the two corners where they meet.
            if (x == 0 || y == 0) c = FromRgb(6, 6, 10);
            if (x == w - 1 || y == h - 1) c = FromRgb(90, 110, 150);
            canvas.Set(x, y, c);
        }
    }
}

// The model turning on the display, seen a little from above, lit from the upper left.
void PaintModel(Canvas& canvas, const Model& model, int frame) {
    // The display must be painted first, because the model is blended over the pixels read back
    // from the canvas.
    PaintDisplay(canvas);
    const int w = canvas.Width();
    const int h = canvas.Height();
    // Pixels per model unit, taken from the shorter side so that one unit reaches its edge: 50 for
    // the 120 by 100 picture, 24 for the 58 by 48 icon.
    const float scale = static_cast<float>(std::min(w, h)) * 0.5f;
    // A full turn is split into kTechFrames equal steps. The frame after the last would equal
    // frame 0, so the pictures loop without a repeated one. The constant sets the starting pose
    // slightly off straight.
    const float turn = 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(kTechFrames) - 0.15f;
    // In radians, about 24 degrees.
    const float tilt = 0.42f;
    const float cy = std::cos(turn), sy = std::sin(turn), cx = std::cos(tilt), sx = std::sin(tilt);
    // View from model: yaw about y, then pitch about x. The inverse takes view rays into the model.
    auto toModel = [&](Vec v) {
        // A rotation is undone by its transpose, applied in the reverse order: pitch first, then
        // yaw. This must stay the exact inverse of toView, or the shading would no longer match
        // the shapes.
        const Vec p{v.x, v.y * cx + v.z * sx, -v.y * sx + v.z * cx};  // undo the pitch
        return Vec{p.x * cy - p.z * sy, p.y, p.x * sy + p.z * cy};     // undo the yaw
    };
    auto toView = [&](Vec m) {
        const Vec p{m.x * cy + m.z * sy, m.y, -m.x * sy + m.z * cy};
        return Vec{p.x, p.y * cx - p.z * sx, p.y * sx + p.z * cx};
    };
    // Given in view coordinates, so the light stays put while the model turns beneath it. That is
    // why normals go through toView before they are lit.
    const Vec light = Unit({-0.5f, 0.65f, 0.6f});
    // All rays are parallel, so there is no perspective and one direction serves the whole
    // picture. Rotation keeps its length at 1, as Hit needs.
    const Vec dir = toModel({0, 0, -1});
    // A sphere round the whole model: rays that miss it see only the display.
    float bound = 0.0f;
    for (const Solid& solid : model.solids) {
        // The furthest a solid reaches from its own centre: a box to its corner, a cylinder to the
        // edge of a cap, a ball to its radius. Adding the centre's distance from the origin gives
        // a limit that holds at each angle of turn.
        const float reach = solid.type == Solid::Type::kBox        ? std::sqrt(Dot(solid.size, solid.size))
                            : solid.type == Solid::Type::kCylinder ? std::hypot(solid.size.x, solid.size.y)
                                                                   : solid.size.x;
        bound = std::max(bound, std::sqrt(Dot(solid.centre, solid.centre)) + reach);
    }
    constexpr int kFine = 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Solid surfaces and shell light are summed apart, since surfaces cover the display
            // while shells only add to it.
            Colour sum;
            int hits = 0;
            Colour glow;
            for (int s = 0; s < kFine * kFine; ++s) {
                // The four samples sit at a quarter and three quarters of the pixel each way, s %
                // kFine choosing the column and s / kFine the row. At 50 pixels per unit, x 60 of
                // 120 gives 0.005 and 0.015.
                const float px = (static_cast<float>(x) + (static_cast<float>(s % kFine) + 0.5f) / kFine - w * 0.5f) / scale;
                // Negated because rows count downwards while the model's y points up.
                const float py = -(static_cast<float>(y) + (static_cast<float>(s / kFine) + 0.5f) / kFine - h * 0.5f) / scale;
                if (px * px + py * py > bound * bound) continue;
                // Rays start 5 units in front of the origin. The model must stay well within that
                // distance, because Hit rejects solids that surround the start or lie behind it.
                const Vec origin = toModel({px, py, 5.0f});
                float nearest = 1e9f;
                const Solid* hit = nullptr;
                Vec normal;
                for (const Solid& solid : model.solids) {
                    float t = 0.0f;
                    Vec n;
                    if (!Hit(solid, origin, dir, t, n)) continue;
                    if (solid.type == Solid::Type::kShell) {
                        // A shield's bubble: bright at its rim, faint across its face.
                        const float facing = std::fabs(toView(n).z);
                        glow = glow + solid.colour * (0.08f + 0.55f * std::pow(1.0f - facing, 2.5f));
                        continue;
                    }
                    if (t < nearest) {
                        nearest = t;
                        hit = &solid;
                        normal = n;
                    }
                }
                // Shell light met on the way is already in glow, so a sample that strikes no solid
                // still keeps it.
                if (hit == nullptr) continue;
                ++hits;
                if (hit->glows) {
                    sum = sum + hit->colour;
                    continue;
                }
                const Vec n = Unit(toView(normal));
                const float diffuse = std::max(0.0f, Dot(n, light));
                // The direction midway between the light and the viewer, who is at +z. The
                // highlight peaks where the normal points that way, and the power of 24 keeps it
                // small.
                const Vec halfway = Unit(light + Vec{0, 0, 1});
                const float spec = std::pow(std::max(0.0f, Dot(n, halfway)), 24.0f);
                // A bluish edge light: nothing where the surface faces the viewer, up to 0.35
                // where it turns away.
                const float rim = std::pow(1.0f - std::max(0.0f, n.z), 3.0f) * 0.35f;
                // The fixed 0.3 keeps sides turned from the light visible; full light brings the
                // factor to 1.1.
                sum = sum + hit->colour * (0.3f + 0.8f * diffuse) + FromRgb(255, 250, 235) * (spec * 0.55f) +
                      FromRgb(90, 150, 255) * rim;
            }
            // The covered part of the pixel, which smooths the outlines: three hits out of four
            // mix in the model at 0.75 over the display.
            const float share = static_cast<float>(hits) / (kFine * kFine);
            Colour c = canvas.At(x, y);
            // The sum is averaged over the hits alone, as the share already allows for the missed
            // samples. The check also avoids dividing by 0.
            if (hits > 0) c = Mix(c, sum * (1.0f / static_cast<float>(hits)), share);
            // Shell light is averaged over all four samples, hit or not, and added last so that it
            // lies over both the model and the display.
            c = c + glow * (1.0f / (kFine * kFine));
            canvas.Set(x, y, c);
        }
    }
}

}  // namespace

// The list follows kTechKinds, so entry 0 belongs to technology 1, in the same order in which
// PaintTechPictures numbers its pictures.
std::vector<TechDrawing> TechDrawings() {
    std::vector<TechDrawing> drawings;
    for (const TechKind& kind : kTechKinds) drawings.push_back({kKindNames[static_cast<size_t>(kind.kind)], kind.level});
    return drawings;
}

std::vector<IdPicture> PaintTechPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int tech = 1; tech <= kTechPictureSets; ++tech) {
        const TechKind& kind = kTechKinds[tech - 1];
        // Built once per technology and only read afterwards, so the icon and all frames show the
        // same solids.
        const Model model = Build(kind.kind, kind.level);
        Canvas icon(kIconWidth, kIconHeight);
        // The icon is a still of the pose of frame 4, painted anew at the smaller size and not
        // shrunk from the large picture.
        PaintModel(icon, model, 4);
        // The icon takes the number just below its technology's first frame: technology 3 has icon
        // 299 and frames from 300. The frames must therefore number fewer than 100, or frame 99
        // would take 399, the icon of technology 4.
        pictures.push_back({tech * 100 - 1, quantiser.Quantise(icon, 0.0f)});
        for (int frame = 0; frame < kTechFrames; ++frame) {
            Canvas canvas(kPictureWidth, kPictureHeight);
            PaintModel(canvas, model, frame);
            pictures.push_back({tech * 100 + frame, quantiser.Quantise(canvas, 0.0f)});
        }
    }
    return pictures;
}

}  // namespace art
