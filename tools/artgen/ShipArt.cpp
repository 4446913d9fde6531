// Ships as relief: each hull kind is a layout of parts (spine, pods, wings, turrets, deck, tower,
// engines) that says what the ship is for; each style's family draws those parts in its own
// shapes (wedges, teardrops, discs, boxes, needles, crescents, segments, crystals, hammerheads,
// rays, rings, twin hulls, tridents, spiked spheres, strings of beads, chevrons). A height
// field of the parts, lit from the upper left, gives the picture its light and shade.
#include "ShipArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Noise.h"

namespace art {
namespace {

// Turns a style and a hull number into a small lit picture of a ship. LookOf picks the style's
// family and colours, BuildShip asks a Builder for hull parts, and the Builder emits them in that
// family's shapes, so hull layout and style shape stay independent. Probe then evaluates the parts
// as a height field in ship coordinates, where the highest part at a point wins. PaintShip samples
// that field on a fine grid, derives slopes and shadows from it, and averages the result down to
// pixels. The Builder also records engine nozzles, which PaintShip reads afterwards to draw flames
// in the moving frame.
constexpr float kPi = 3.14159265f;
// Default size in pixels for each hull number, in the order of BuildShip's cases: scout 35,
// frigate 45, colony transport 70, cruiser 60, battleship 85, carrier 85.
constexpr int kShipDiameters[kShipHulls] = {35, 45, 70, 60, 85, 85};

// Relief reads a and b differently by shape. For a ring they are the outer radii, for an arc a is
// the radius of the middle line and b the greatest half thickness, and for a wing b is the whole
// span measured from the root.
enum class Shape { kEllipse, kBox, kWedge, kDiamond, kRing, kWing, kArc };
// Picks the base colour in PaintShip. Engines and lit windows are painted at full brightness,
// while everything else goes through light and shadow.
enum class Material { kHull, kPlate, kAccent, kWindows, kEngine, kDeck, kDark };

// Lengths are in ship radii, so one layout serves any diameter. The height at a point is z0 + zh *
// relief with relief from 0 to 1, so a turret with z0 0.85 and zh 0.35 tops out at 1.2. Parts are
// written as positional aggregates, so reordering or inserting a field silently shifts the values
// in the lists below.
struct Part {
    Shape shape;
    float u, v;    // centre in radii, u toward the nose; wings: the root's centre
    float a, b;    // half length and half width; wings: half chord and span
    float z0, zh;  // where the relief starts and how high it rises
    Material material;
    bool mirror;        // also on the other side
    float taper = 0.0f; // share of the width lost toward the nose (< 0: toward the tail)
    float sweep = 0.0f; // wings: how far the tip lies behind the root (< 0: ahead)
};

// A style's shape language and colours, one family per style.
enum class Family {
    kAngular, kOrganic, kSaucer, kBlocky, kNeedle, kCrescent, kInsect, kCrystal,
    kHammer,   // a T-shaped bow on a narrow spine
    kManta,    // a broad flat ray with a whip tail
    kRing,     // the body runs through a ring
    kTwin,     // two parallel hulls joined by a bridge
    kTrident,  // a forked, three-pronged bow
    kUrchin,   // a round body bristling with spikes
    kBeads,    // a string of spheres
    kChevron,  // a thin forward-pointing V
};

// The four colours a ship is painted from. Hull is also the fallback base, used for the walls
// around lit windows.
struct Look {
    Family family;
    Colour hull, plate, accent, engine;
};

// Colours come from a table of two rows of eight, and the family is the style number cast to the
// enum, so table order and enum order must stay in step. Style 10 reads row 1, column 2 and
// becomes kRing. Styles out of range are clamped to the nearest end.
Look LookOf(int style) {
    struct Colours {
        Colour hull, plate, accent, engine;
    };
    static const Colours kColours[2][8] = {
        {{FromRgb(150, 158, 174), FromRgb(92, 98, 116), FromRgb(225, 60, 50), FromRgb(120, 200, 255)},
         {FromRgb(118, 150, 88), FromRgb(78, 96, 58), FromRgb(245, 220, 90), FromRgb(200, 255, 120)},
         {FromRgb(205, 210, 220), FromRgb(135, 145, 168), FromRgb(80, 220, 255), FromRgb(160, 230, 255)},
         {FromRgb(176, 150, 96), FromRgb(104, 92, 76), FromRgb(255, 150, 40), FromRgb(255, 180, 90)},
         {FromRgb(228, 222, 205), FromRgb(176, 150, 88), FromRgb(90, 140, 255), FromRgb(200, 200, 255)},
         {FromRgb(118, 104, 178), FromRgb(64, 58, 116), FromRgb(255, 110, 200), FromRgb(255, 140, 220)},
         {FromRgb(170, 96, 64), FromRgb(100, 56, 44), FromRgb(255, 190, 60), FromRgb(255, 120, 60)},
         {FromRgb(150, 212, 224), FromRgb(106, 136, 204), FromRgb(240, 255, 255), FromRgb(180, 255, 240)}},
        {{FromRgb(174, 162, 140), FromRgb(108, 100, 86), FromRgb(60, 205, 90), FromRgb(150, 255, 170)},
         {FromRgb(184, 70, 64), FromRgb(112, 40, 40), FromRgb(120, 255, 200), FromRgb(150, 255, 220)},
         {FromRgb(212, 190, 140), FromRgb(150, 120, 80), FromRgb(255, 90, 70), FromRgb(255, 200, 140)},
         {FromRgb(150, 168, 128), FromRgb(96, 110, 84), FromRgb(240, 230, 80), FromRgb(255, 240, 140)},
         {FromRgb(200, 208, 228), FromRgb(120, 140, 182), FromRgb(255, 200, 60), FromRgb(255, 230, 160)},
         {FromRgb(72, 132, 152), FromRgb(40, 76, 96), FromRgb(255, 220, 120), FromRgb(255, 230, 170)},
         {FromRgb(96, 132, 84), FromRgb(58, 80, 52), FromRgb(200, 255, 80), FromRgb(220, 255, 120)},
         {FromRgb(212, 152, 222), FromRgb(150, 100, 180), FromRgb(255, 255, 200), FromRgb(255, 220, 255)}},
    };
    // The table holds 16 entries, so kShipStyles may not grow past 16 without more colours and
    // more families.
    const int family = std::clamp(style, 0, kShipStyles - 1);
    const Colours& c = kColours[family / 8][family % 8];
    return {static_cast<Family>(family), c.hull, c.plate, c.accent, c.engine};
}

// Builds a hull kind's parts in a family's shapes.
class Builder {
public:
    // Keeps a reference to the look rather than a copy, so the look has to outlive the builder.
    explicit Builder(const Look& look) : look_(look) {}

    // Order matters where two parts reach the same height, because Probe gives a tie to the later
    // one.
    std::vector<Part> parts;

    // The ship's spine along its axis.
    void Core(float u, float a, float b, Material material = Material::kHull, float zh = 1.0f) {
        // Remembers where this call's parts begin, so the height scale at the end leaves earlier
        // parts alone, such as a saucer disc added before the spine.
        const size_t first = parts.size();
        switch (look_.family) {
            case Family::kAngular: Add({Shape::kWedge, u, 0, a, b, 0, 1, material, false}); break;
            case Family::kOrganic: Add({Shape::kEllipse, u, 0, a, b, 0, 1, material, false, 0.45f}); break;
            case Family::kSaucer: Add({Shape::kEllipse, u, 0, a, b * 0.8f, 0, 0.9f, material, false, 0.2f}); break;
            case Family::kBlocky: Add({Shape::kBox, u, 0, a, b, 0, 1, material, false, 0.25f}); break;
            case Family::kNeedle: Add({Shape::kEllipse, u, 0, a * 1.04f, b * 0.6f, 0, 1, material, false, 0.55f}); break;
            case Family::kCrescent: Add({Shape::kEllipse, u, 0, a, b * 0.85f, 0, 1, material, false, 0.3f}); break;
            case Family::kInsect:
                // Head, thorax and abdomen, the abdomen the broadest.
                Add({Shape::kEllipse, u + a * 0.72f, 0, a * 0.25f, b * 0.6f, 0, 0.9f, material, false});
                Add({Shape::kEllipse, u + a * 0.25f, 0, a * 0.3f, b * 0.8f, 0, 1, material, false});
                Add({Shape::kEllipse, u - a * 0.42f, 0, a * 0.55f, b, 0, 1, Material::kPlate, false, -0.3f});
                break;
            case Family::kCrystal: Add({Shape::kDiamond, u, 0, a, b * 1.2f, 0, 1, material, false}); break;
            case Family::kHammer:
                Add({Shape::kBox, u - a * 0.1f, 0, a * 0.9f, b * 0.5f, 0, 0.9f, material, false});
                // The hammer head is 2.4 times the spine's width but capped at 0.6. A scout with b
                // 0.17 gets 0.408, while a battleship with b 0.4 would get 0.96 and is held at
                // 0.6.
                Add({Shape::kBox, u + a * 0.72f, 0, a * 0.13f, std::min(0.6f, b * 2.4f), 0, 1, material, false, 0.0f});
                break;
            case Family::kManta:
                // One mirrored wing rooted on the axis gives both halves of the ray. The sweep is
                // 0.55 of the span, so the leading edge rakes back at the same angle whatever the
                // hull's width.
                Add({Shape::kWing, u + a * 0.2f, 0, a * 0.75f, std::min(0.95f, b * 2.8f), 0, 0.75f, material, true, 0,
                     std::min(0.95f, b * 2.8f) * 0.55f});
                Add({Shape::kEllipse, u, 0, a * 0.8f, b * 0.55f, 0, 1, material, false, 0.2f});
                break;
            case Family::kRing: {
                // The ring grows with the hull's width, from 0.46 for a scout with b 0.17 up to
                // the cap of 0.9, which keeps it inside the ship's circle.
                const float r = std::min(0.9f, b * 2.0f + 0.12f);
                Add({Shape::kEllipse, u, 0, a, b * 0.7f, 0, 1, material, false, 0.3f});
                Add({Shape::kRing, u - a * 0.15f, 0, r, r, 0, 0.75f, Material::kPlate, false});
                // The spokes are centred at 0.55 r with a half width of 0.45 r, so they run from
                // 0.1 r, under the body, out to r at the ring.
                Add({Shape::kBox, u - a * 0.15f, r * 0.55f, 0.03f, r * 0.45f, 0, 0.5f, Material::kPlate, true});
                break;
            }
            case Family::kTwin:
                // The mirrored hull is centred at 0.95 b with a half width of 0.45 b, leaving a
                // gap from the axis to 0.5 b. The box in the next part bridges that gap amidships.
                Add({Shape::kEllipse, u, b * 0.95f, a, b * 0.45f, 0, 1, material, true, 0.4f});
                Add({Shape::kBox, u - a * 0.1f, 0, a * 0.28f, b * 0.95f, 0, 0.8f, Material::kPlate, false});
                break;
            case Family::kTrident:
                Add({Shape::kEllipse, u - a * 0.3f, 0, a * 0.7f, b * 0.8f, 0, 1, material, false, 0.2f});
                // The floor of 0.035 keeps the prongs from vanishing on slim hulls. With b 0.17
                // the width would be 0.031, and at the scout's radius of 17.5 pixels even the
                // floor is only about 0.6 pixel each way.
                Add({Shape::kBox, u + a * 0.45f, b * 0.75f, a * 0.5f, std::max(0.035f, b * 0.18f), 0, 0.7f, material, true, 0.5f});
                Add({Shape::kBox, u + a * 0.55f, 0, a * 0.45f, std::max(0.035f, b * 0.2f), 0, 0.8f, material, false, 0.5f});
                Add({Shape::kBox, u + a * 0.05f, 0, a * 0.08f, b * 0.95f, 0, 0.75f, Material::kPlate, false});
                break;
            case Family::kUrchin: {
                // The body is round, so the length a is ignored and only the width b sets its
                // radius. A scout's 0.17 * 1.3 = 0.22 is raised to 0.3, and a battleship's 0.4
                // gives 0.52.
                const float r = std::min(0.62f, std::max(0.3f, b * 1.3f));
                Add({Shape::kEllipse, u, 0, r, r, 0, 1, material, false});
                for (int spike = 0; spike < 3; ++spike) {
                    // The three spikes on each side get sweeps of -0.6, 0 and 0.6 times r, so one
                    // leans forward, one stands straight out and one leans back.
                    const float sweep = (static_cast<float>(spike) - 1.0f) * 0.6f;
                    // Spikes root inside the body at 0.6 r, so no gap shows at the joint, and the
                    // span is limited so that the tip stays within 0.98 of the ship's radius.
                    Add({Shape::kWing, u, r * 0.6f, 0.07f, std::min(0.98f - r * 0.6f, r * 1.1f), 0, 0.7f, Material::kPlate, true,
                         0, sweep * r});
                }
                Add({Shape::kDiamond, u + r, 0, r * 0.6f, 0.06f, 0, 0.7f, Material::kPlate, false});
                break;
            }
            case Family::kBeads:
                Add({Shape::kBox, u, 0, a, 0.03f, 0, 0.4f, Material::kPlate, false});
                for (int bead = 0; bead < 4; ++bead) {
                    // The beads shrink from bow to stern: radius 1.1 b at u + 0.7 a for the first,
                    // down to 0.5 b at u - 0.74 a for the fourth.
                    const float r = b * (1.1f - 0.2f * static_cast<float>(bead));
                    Add({Shape::kEllipse, u + a * (0.7f - 0.48f * static_cast<float>(bead)), 0, r * 0.9f, r, 0, 1, material, false});
                }
                break;
            case Family::kChevron: {
                const float span = std::min(0.95f, b * 2.6f);
                // The sweep is 1.1 times the span, so the arms trail back a little more than 45
                // degrees from the point of the V.
                Add({Shape::kWing, u + a * 0.75f, 0, a * 0.3f, span, 0, 0.8f, material, true, 0, span * 1.1f});
                Add({Shape::kWedge, u, 0, a * 0.8f, b * 0.5f, 0, 1, material, false});
                break;
            }
        }
        // Scales only how high the parts rise, not their z0. The carrier passes 0.45 so that its
        // spine stays below the flight deck, which starts at 0.5.
        for (size_t i = first; i < parts.size(); ++i) parts[i].zh *= zh;
    }

    // A pod, a module or a side hull.
    void Pod(float u, float v, float a, float b, Material material, bool mirror, float z0 = 0.0f, float zh = 0.8f) {
        // Families without a case of their own fall through to a plain ellipse with no taper,
        // which suits the rounder styles.
        Shape shape = Shape::kEllipse;
        float taper = 0.0f;
        switch (look_.family) {
            case Family::kAngular: shape = Shape::kBox; taper = 0.35f; break;
            case Family::kBlocky: shape = Shape::kBox; break;
            case Family::kCrystal: shape = Shape::kDiamond; break;
            case Family::kOrganic: taper = 0.3f; break;
            // The width is narrowed in the local parameter, so only the pod itself gets slimmer
            // and the caller's own measurements are unaffected.
            case Family::kNeedle: b *= 0.8f; taper = 0.4f; break;
            case Family::kHammer:
            case Family::kTwin:
            case Family::kChevron: shape = Shape::kBox; taper = 0.15f; break;
            case Family::kTrident: shape = Shape::kBox; taper = 0.5f; break;
            default: break;
        }
        Add({shape, u, v, a, b, z0, zh, material, mirror, taper});
    }

    // A pair of wings, fins, struts or legs from the root at (u, root).
    void Wings(float u, float root, float span, float chord) {
        // The hull gives a root, a span and a chord as a rough request, and each family is free to
        // spend them differently. Chord is a half length here, and nearly all parts are mirrored,
        // so one call fills both sides.
        switch (look_.family) {
            case Family::kAngular:
                Add({Shape::kWing, u, root, chord, span, 0, 0.35f, Material::kPlate, true, 0, 0.5f * span});
                // The wing above has a sweep of half the span, so its tip is centred at u - 0.5 *
                // span. The accent block uses the same offset and must move with the sweep to stay
                // on the tip.
                Add({Shape::kBox, u - 0.5f * span, root + span * 0.95f, chord * 0.5f, 0.03f, 0.05f, 0.3f, Material::kAccent, true});
                break;
            case Family::kOrganic:
                Add({Shape::kWing, u - 0.05f, root, chord * 1.3f, span * 1.1f, 0, 0.45f, Material::kPlate, true, 0, 0.9f * span});
                break;
            case Family::kSaucer:
                // Round outrigger pods on short pylons.
                Add({Shape::kWing, u, root, chord * 0.3f, span * 0.8f, 0, 0.3f, Material::kPlate, true, 0, 0});
                Add({Shape::kEllipse, u, root + span * 0.85f, chord * 0.75f, chord * 0.75f, 0, 0.6f, Material::kAccent, true});
                break;
            case Family::kBlocky:
                Add({Shape::kBox, u, root + span * 0.5f, chord * 0.8f, span * 0.5f, 0, 0.3f, Material::kPlate, true});
                Add({Shape::kBox, u, root + span * 0.96f, chord, 0.04f, 0, 0.55f, Material::kHull, true});
                break;
            case Family::kNeedle:
                // A thin strut out to a long outrigger boom.
                Add({Shape::kWing, u, root, 0.04f, span, 0, 0.3f, Material::kPlate, true, 0, 0});
                Add({Shape::kEllipse, u + 0.05f, root + span, chord * 2.2f, 0.05f, 0, 0.6f, Material::kPlate, true, 0.5f});
                break;
            case Family::kCrescent:
                // A crescent wrapped round the body, horns forward.
                Add({Shape::kArc, u - 0.1f, 0, root + span * 0.7f, chord * 0.55f, 0, 0.5f, Material::kPlate, true, 0.0f});
                break;
            case Family::kInsect:
                // Three pairs of jointed legs.
                for (int leg = 0; leg < 3; ++leg) {
                    const float at = u + 0.25f - 0.3f * static_cast<float>(leg);
                    // Sweeps work out at -0.28, 0.07 and 0.42 times the span for the three legs,
                    // so the front pair reaches forward, the middle pair stands nearly straight
                    // and the hind pair trails.
                    Add({Shape::kWing, at, root * 0.7f, 0.035f, span * 1.2f, 0, 0.3f, Material::kPlate, true, 0,
                         (static_cast<float>(leg) - 0.8f) * 0.35f * span});
                }
                break;
            case Family::kCrystal:
                Add({Shape::kDiamond, u - 0.1f, root + span * 0.5f, chord * 1.1f, span * 0.55f, 0, 0.55f, Material::kAccent, true});
                break;
            case Family::kHammer:
                // Short square fins at the tail.
                Add({Shape::kBox, u - 0.2f, root + span * 0.35f, chord * 0.7f, span * 0.35f, 0, 0.4f, Material::kAccent, true});
                break;
            case Family::kManta:
                // The whip tail.
                Add({Shape::kBox, u - 0.3f, 0, 0.45f, 0.025f, 0, 0.35f, Material::kPlate, false, -0.6f});
                break;
            case Family::kRing:
                // Small rings on the ends of short spokes.
                Add({Shape::kBox, u, root + span * 0.4f, 0.025f, span * 0.4f, 0, 0.35f, Material::kPlate, true});
                Add({Shape::kRing, u, root + span * 0.85f, chord * 0.8f, chord * 0.8f, 0, 0.5f, Material::kAccent, true});
                break;
            case Family::kTwin:
                // Straight fins off the outer sides of the two hulls.
                Add({Shape::kWing, u - 0.15f, root + 0.1f, chord * 0.7f, span * 0.6f, 0, 0.35f, Material::kAccent, true, 0, 0});
                break;
            case Family::kTrident:
                // Narrow fins raked far back.
                Add({Shape::kWing, u - 0.1f, root, chord * 0.5f, span * 0.9f, 0, 0.35f, Material::kPlate, true, 0, span * 1.2f});
                break;
            case Family::kUrchin:
                // Two more spikes astern.
                Add({Shape::kWing, u - 0.1f, root, 0.06f, span, 0, 0.5f, Material::kAccent, true, 0, span * 0.9f});
                break;
            case Family::kBeads:
                // A sphere out on a strut each side.
                Add({Shape::kBox, u, root + span * 0.4f, 0.02f, span * 0.4f, 0, 0.3f, Material::kPlate, true});
                Add({Shape::kEllipse, u, root + span * 0.85f, chord * 0.65f, chord * 0.65f, 0, 0.7f, Material::kAccent, true});
                break;
            case Family::kChevron:
                // Fins standing on the chevron's arms.
                Add({Shape::kBox, u - 0.15f, root + span * 0.5f, chord * 0.6f, 0.035f, 0.3f, 0.45f, Material::kAccent, true});
                break;
        }
    }

    // A gun turret: a dome (or block, or shard) with its barrel pointing forward.
    void Turret(float u, float v, bool mirror, float z0 = 0.85f) {
        // Fixed in ship radii, so turrets grow with the ship's diameter but not with the hull's
        // width. The default z0 of 0.85 sinks the base slightly into a spine of height 1, and only
        // what rises above the spine is seen.
        const float r = 0.075f;
        Shape shape = Shape::kEllipse;
        if (look_.family == Family::kBlocky || look_.family == Family::kAngular) shape = Shape::kBox;
        if (look_.family == Family::kCrystal) shape = Shape::kDiamond;
        Add({shape, u, v, r, r, z0, 0.35f, Material::kPlate, mirror});
        // Starts 0.03 ahead of the turret's centre and ends at 0.21, well clear of the 0.075
        // block.
        Add({Shape::kBox, u + r * 1.6f, v, r * 1.2f, 0.018f, z0, 0.25f, Material::kDark, mirror});
    }

    // The bridge or command tower, standing above the decks.
    void Tower(float u, float v, float a, float b, bool mirror = false) {
        // Going through Pod gives the tower the family's own shape. It starts at 0.8 and reaches
        // 1.9, higher than the turrets at 1.2, so it also casts the longest shadows.
        Pod(u, v, a, b, Material::kHull, mirror, 0.8f, 1.1f);
        Add({Shape::kBox, u + a * 0.5f, v, a * 0.3f, b * 0.65f, 1.5f, 0.4f, Material::kWindows, mirror});
    }

    // A sensor dish at the nose.
    void Dish(float u, float r) {
        // A round dish would break the crystal family's language, so one raised shard replaces the
        // bowl, rim and feed.
        if (look_.family == Family::kCrystal) {
            Add({Shape::kDiamond, u, 0, r * 1.3f, r, 0.2f, 0.9f, Material::kAccent, false});
            return;
        }
        Add({Shape::kEllipse, u, 0, r, r, 0.1f, 0.5f, Material::kPlate, false});
        Add({Shape::kRing, u, 0, r, r, 0.15f, 0.45f, Material::kHull, false});
        // The feed reaches 0.9 while the bowl and rim stop at 0.6, so it stands up out of the
        // middle.
        Add({Shape::kEllipse, u, 0, r * 0.3f, r * 0.3f, 0.5f, 0.4f, Material::kAccent, false});
    }

    // Adds a housing, a glowing exhaust and the matching flame origin together, so they cannot
    // drift apart when a hull moves its engines.
    void Engine(float u, float v, float b, bool mirror) {
        Add({Shape::kBox, u, v, 0.09f, b, 0.0f, 0.7f, Material::kPlate, mirror});
        // The glow tops out at 0.65, under the housing's 0.7, so it shows at the rear, where the
        // housing's bevel drops away, and stays hidden further forward.
        Add({Shape::kEllipse, u - 0.06f, v, 0.05f, b * 0.75f, 0.05f, 0.6f, Material::kEngine, mirror});
        nozzles.push_back({u - 0.1f, v, b * 0.8f});
        // The parts are mirrored by Relief, but nozzles are plain points, so the other side needs
        // its own entry with v negated.
        if (mirror) nozzles.push_back({u - 0.1f, -v, b * 0.8f});
    }

    void Add(const Part& part) { parts.push_back(part); }

    struct Nozzle {
        float u, v, halfWidth;
    };
    // In ship coordinates like the parts, with halfWidth setting both the width and the length of
    // the flame.
    std::vector<Nozzle> nozzles;

private:
    const Look& look_;
};

// The saucer family carries its disc under every hull.
void SaucerDisc(Builder& b, float u, float r) {
    // The rim's ridge lies at 0.84 of the disc's radius, where the dome has fallen to about 0.38,
    // so the ring's 0.65 stands clear of it.
    b.Add({Shape::kEllipse, u, 0, r, r, 0, 0.7f, Material::kHull, false});
    b.Add({Shape::kRing, u, 0, r * 0.98f, r * 0.98f, 0.1f, 0.55f, Material::kAccent, false});
}

// Hull numbers 0 to 4 have their own layouts and any other number builds the carrier. The result
// still refers to the look passed in, so that look must stay alive as long as the builder is used.
Builder BuildShip(const Look& look, int hull) {
    Builder b(look);
    const bool saucer = look.family == Family::kSaucer;
    switch (hull) {
        case 0:  // scout: a slender spine, a big sensor dish at the nose, small fins, one engine
            if (saucer) SaucerDisc(b, -0.25f, 0.38f);
            b.Core(0.0f, 0.72f, 0.17f);
            b.Dish(0.66f, 0.2f);
            b.Wings(-0.35f, 0.1f, 0.42f, 0.16f);
            b.Engine(-0.74f, 0.0f, 0.1f, false);
            break;
        case 1:  // frigate: a compact warship with twin gun prongs forward and one turret
            if (saucer) SaucerDisc(b, -0.2f, 0.45f);
            b.Core(-0.05f, 0.72f, 0.3f);
            b.Pod(0.42f, 0.24f, 0.45f, 0.075f, Material::kPlate, true, 0.0f, 0.6f);
            b.Add({Shape::kBox, 0.86f, 0.24f, 0.05f, 0.03f, 0.0f, 0.5f, Material::kDark, true});
            b.Wings(-0.35f, 0.26f, 0.42f, 0.22f);
            b.Turret(0.05f, 0.0f, false);
            b.Engine(-0.76f, 0.13f, 0.09f, true);
            break;
        case 2:  // colony transport: a thin spine carrying six lit habitat pods, no weapons
            if (saucer) SaucerDisc(b, 0.0f, 0.3f);
            b.Core(0.0f, 0.86f, 0.12f, Material::kPlate);
            for (int row = 0; row < 3; ++row) {
                // The pods are 0.38 long on a pitch of 0.42, at -0.44, -0.02 and 0.40, which
                // leaves a gap of 0.04 showing the spine between them.
                b.Pod(-0.44f + 0.42f * static_cast<float>(row), 0.27f, 0.19f, 0.19f, Material::kWindows, true, 0.0f, 0.95f);
            }
            b.Wings(-0.74f, 0.1f, 0.34f, 0.13f);  // the style's fins behind the pods
            b.Pod(0.8f, 0.0f, 0.15f, 0.14f, Material::kHull, false, 0.1f, 0.8f);
            b.Add({Shape::kEllipse, 0.86f, 0.0f, 0.06f, 0.08f, 0.5f, 0.4f, Material::kDark, false});
            b.Engine(-0.86f, 0.13f, 0.11f, true);
            break;
        case 3:  // cruiser: a long hull with side sponsons, turrets along the spine, a tower aft
            if (saucer) SaucerDisc(b, -0.1f, 0.5f);
            b.Core(0.05f, 0.92f, 0.22f);
            b.Wings(-0.2f, 0.16f, 0.2f, 0.14f);
            b.Pod(-0.2f, 0.37f, 0.46f, 0.1f, Material::kPlate, true, 0.0f, 0.7f);
            b.Turret(0.42f, 0.0f, false);
            b.Turret(0.12f, 0.0f, false);
            b.Tower(-0.32f, 0.0f, 0.16f, 0.1f);
            b.Engine(-0.9f, 0.0f, 0.1f, false);
            b.Engine(-0.7f, 0.37f, 0.08f, true);
            break;
        case 4:  // battleship: a massive armoured hull, six turrets, a high tower, four engines
            if (saucer) SaucerDisc(b, -0.15f, 0.62f);
            b.Core(0.0f, 0.95f, 0.4f);
            b.Pod(0.5f, 0.0f, 0.36f, 0.22f, Material::kPlate, false, 0.2f, 0.9f);
            b.Wings(-0.5f, 0.34f, 0.26f, 0.2f);
            b.Tower(-0.28f, 0.0f, 0.26f, 0.13f);
            b.Turret(0.3f, 0.2f, true);
            b.Turret(0.02f, 0.26f, true);
            b.Turret(-0.55f, 0.2f, true);
            b.Engine(-0.9f, 0.12f, 0.09f, true);
            b.Engine(-0.78f, 0.33f, 0.08f, true);
            break;
        default: {  // carrier: a long flat flight deck with an island off to one side
            if (saucer) SaucerDisc(b, -0.3f, 0.55f);
            b.Core(-0.08f, 0.82f, 0.42f, Material::kPlate, 0.45f);
            const Shape deck = look.family == Family::kCrystal ? Shape::kDiamond
                               : (look.family == Family::kOrganic || look.family == Family::kCrescent) ? Shape::kEllipse
                                                                                                          : Shape::kBox;
            // The deck lies between 0.5 and 0.75, above the flattened spine. The taper narrows
            // only the box version, since an ellipse and a diamond already close toward the nose.
            b.Add({deck, 0.04f, 0.0f, 0.92f, 0.33f, 0.5f, 0.25f, Material::kDeck, false, deck == Shape::kBox ? 0.25f : 0.0f});
            b.Wings(-0.5f, 0.28f, 0.32f, 0.18f);  // the style's own fins, clear of the deck
            // A negative v works only because mirror is off: the relief then uses the signed v.
            // This puts the island on the side opposite the parked fighters.
            b.Tower(-0.22f, -0.27f, 0.26f, 0.1f);
            b.Add({Shape::kBox, 0.7f, 0.14f, 0.08f, 0.07f, 0.55f, 0.15f, Material::kDark, true});
            for (int fighter = 0; fighter < 3; ++fighter) {
                // Starting at 0.75, exactly the deck's top, keeps the whole outline of a fighter
                // visible, as ties go to the later part.
                b.Add({Shape::kWedge, -0.45f + 0.22f * static_cast<float>(fighter), 0.12f, 0.06f, 0.05f, 0.75f, 0.2f,
                       Material::kAccent, false});
            }
            b.Engine(-0.9f, 0.0f, 0.1f, false);
            b.Engine(-0.86f, 0.25f, 0.09f, true);
            break;
        }
    }
    return b;
}

// A part's relief at (u, v): 0..1 inside, below 0 outside.
float Relief(const Part& p, float u, float v) {
    // Folding v onto its absolute value makes one part cover both sides. A mirrored part therefore
    // needs a v of zero or more, because folded points never reach a negative centre.
    const float side = p.mirror ? std::fabs(v) : v;
    float du = (u - p.u) / p.a;
    float dv = (side - p.v) / p.b;
    switch (p.shape) {
        case Shape::kEllipse:
        case Shape::kBox: {
            float width = 1.0f;
            // Runs from full width at the tail (du -1) to 1 - taper at the nose (du 1). A taper of
            // 0.45 leaves 0.55 of the width at the nose and 0.775 in the middle.
            if (p.taper > 0.0f) width = 1.0f - p.taper * (du + 1.0f) * 0.5f;
            if (p.taper < 0.0f) width = 1.0f + p.taper * (1.0f - du) * 0.5f;
            // Points far ahead of the part can bring the width to zero or below, so the floor
            // keeps the division sound. Those points are then rejected by their du.
            dv /= std::max(0.05f, width);
            if (p.shape == Shape::kEllipse) {
                const float r2 = du * du + dv * dv;
                return r2 < 1.0f ? std::sqrt(1.0f - r2) : -1.0f;
            }
            const float m = std::max(std::fabs(du), std::fabs(dv));
            // A flat top with a bevel: the height is 1 up to 0.8 of the way out and falls to 0
            // over the last fifth. That bevel is what catches the light in PaintShip.
            return m < 1.0f ? std::min(1.0f, (1.0f - m) * 5.0f) : -1.0f;
        }
        case Shape::kWedge: {
            if (std::fabs(du) >= 1.0f) return -1.0f;
            // Full width from the tail to du -1/3, then a straight narrowing to a point: 0.75 at
            // the middle, 0.375 at du 0.5 and 0 at the nose.
            const float half = std::min(1.0f, (1.0f - du) * 0.75f);
            const float across = std::fabs(dv) / std::max(0.01f, half);
            if (across >= 1.0f) return -1.0f;
            // The top is flat across the inner 35 percent and drops to 0.35 at the sides, leaving
            // a visible step there. The second factor ramps the tail up over the first sixth of
            // the half length.
            return std::min(1.0f, 0.35f + (1.0f - across)) * std::min(1.0f, (du + 1.0f) * 6.0f);
        }
        case Shape::kDiamond: {
            const float d = std::fabs(du) + std::fabs(dv);
            return d < 1.0f ? std::min(1.0f, (1.0f - d) * 1.6f) : -1.0f;
        }
        case Shape::kRing: {
            const float r = std::sqrt(du * du + dv * dv);
            // The band runs from 0.72 to 1 of the outer radius with its crest at 0.86, and its
            // cross-section is a half circle.
            const float t = (r - 0.86f) / 0.14f;
            return std::fabs(t) < 1.0f ? std::sqrt(1.0f - t * t) : -1.0f;
        }
        case Shape::kWing: {
            const float s = (side - p.v) / p.b;  // 0 at the root, 1 at the tip
            if (s < 0.0f || s > 1.0f) return -1.0f;
            // The chord's centre slides back with distance from the root, which is why this case
            // measures from u itself and not from du. A frigate's angular wing at u -0.35 with
            // sweep 0.21 ends centred at -0.56.
            const float centre = p.u - p.sweep * s;
            // The half chord shrinks to 45 percent at the tip and the height to half, so wings
            // look thinner toward the end as well as narrower.
            const float half = p.a * (1.0f - 0.55f * s);
            const float t = std::fabs(u - centre) / half;
            return t < 1.0f ? (1.0f - 0.5f * s) * std::min(1.0f, (1.0f - t) * 4.0f) : -1.0f;
        }
        case Shape::kArc: {
            // Horns reach forward; p.taper opens the crescent further.
            const float du0 = u - p.u;
            const float r = std::sqrt(du0 * du0 + v * v);
            const float angle = std::atan2(std::fabs(v), du0);  // 0 ahead, pi behind
            // About 31 degrees either side of the nose are left empty when taper is 0, and a
            // larger taper widens the gap.
            const float open = 0.55f + p.taper;
            if (angle < open) return -1.0f;
            // The thickness grows from nothing at the horns to b directly behind. It is exactly
            // zero at the opening angle, so the division below uses a small floor.
            const float thick = p.b * std::pow((angle - open) / (kPi - open), 0.6f);
            const float t = (r - p.a) / std::max(0.001f, thick);
            return std::fabs(t) < 1.0f ? std::sqrt(1.0f - t * t) : -1.0f;
        }
    }
    return -1.0f;
}

// A part of -1 marks empty space, and callers test that rather than the height.
struct Sample {
    float height = -1.0f;  // below 0: empty space
    int part = -1;
};

// Overlapping parts do not add up: the highest surface at the point wins and supplies its
// material. An empty result keeps height -1 and part -1.
Sample Probe(const std::vector<Part>& parts, float u, float v) {
    Sample best;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        const float h = Relief(parts[static_cast<size_t>(i)], u, v);
        if (h < 0.0f) continue;
        const Part& p = parts[static_cast<size_t>(i)];
        const float z = p.z0 + p.zh * h;
        // The test accepts equality on purpose, so details added after a surface of the same
        // height show on top of it.
        if (z >= best.height) best = {z, i};
    }
    return best;
}

// Scrambles a cell's coordinates into a repeatable number. Negative cells are cast to unsigned
// first, so the multiplications wrap in a defined way.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

}  // namespace

// Numbers out of range are clamped to the first or last hull.
int ShipDiameter(int hull) { return kShipDiameters[std::clamp(hull, 0, kShipHulls - 1)]; }

// Paints the frigate hull for every style, standing still, at diameter 17. That picture is 23
// pixels square, so the crop to 21 drops one pixel on each side and pixel (10, 10) comes from (11,
// 11).
Canvas PaintMapShip(int style, int heading) {
    constexpr int kSize = 21;
    const Canvas ship = PaintShip(style, 1, heading % kShipHeadings, 17).standing;
    const int left = (ship.Width() - kSize) / 2;
    const int top = (ship.Height() - kSize) / 2;
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int sx = x + left;
            const int sy = y + top;
            if (sx >= 0 && sy >= 0 && sx < ship.Width() && sy < ship.Height() && ship.IsCovered(sx, sy)) {
                canvas.Set(x, y, ship.At(sx, sy));
            }
        }
    }
    return canvas;
}

// Shared covered pixels divided by pixels covered in either picture: 30 shared out of 40 gives
// 0.75. Two empty pictures count as identical. The loops follow a's size and read b at the same
// places, so pass pictures of equal size.
float OutlineOverlap(const Canvas& a, const Canvas& b) {
    int both = 0;
    int either = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            both += a.IsCovered(x, y) && b.IsCovered(x, y);
            either += a.IsCovered(x, y) || b.IsCovered(x, y);
        }
    }
    return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

// Marks empty pixels that touch the ship on one of four sides, so the line lies outside the ship
// and never covers it. Diagonal contact does not count. A ship reaching the picture's edge would
// have no outline there, which is one reason for PaintShip's margin.
Canvas Outline(const Canvas& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    Canvas outline(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (picture.IsCovered(x, y)) continue;
            bool touches = false;
            for (int d = 0; d < 4 && !touches; ++d) {
                // Directions 0 to 3 step right, left, down and up, with the comparisons acting as
                // 0 or 1.
                const int nx = x + (d == 0) - (d == 1);
                const int ny = y + (d == 2) - (d == 3);
                touches = nx >= 0 && ny >= 0 && nx < w && ny < h && picture.IsCovered(nx, ny);
            }
            if (touches) outline.Set(x, y, FromRgb(255, 255, 255));
        }
    }
    return outline;
}

// Heading 0 points the nose to the right, and higher headings turn it clockwise on screen. A
// diameter of 0 or less selects the hull's own size.
ShipFrames PaintShip(int style, int hull, int heading, int diameter) {
    if (diameter <= 0) diameter = ShipDiameter(hull);
    // Leaves three pixels beyond the nominal circle on each side for the outline and for parts
    // that stick out.
    const int size = diameter + 6;
    const float radius = static_cast<float>(diameter) * 0.5f;
    const float centre = static_cast<float>(size) * 0.5f;
    const Look look = LookOf(style);
    const Builder ship = BuildShip(look, hull);
    const std::vector<Part>& parts = ship.parts;
    // Hull numbers stay below 10, so each pair of style and hull gets its own grain. The heading
    // is left out, so the texture stays fixed to the ship as it turns.
    const Noise grain(static_cast<uint32_t>(1000 + style * 10 + hull));
    const float angle = static_cast<float>(heading) * 2.0f * kPi / kShipHeadings;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    // The battle is seen at a slant: the field's depth is squashed.
    auto toShip = [&](float sx, float sy, float& u, float& v) {
        const float dx = (sx - centre) / radius;
        // Dividing by 0.85 squashes the picture: at heading 0, a wing tip at v 1 lands 0.85 of a
        // radius from the centre. The squash is undone before the rotation, so it stays along the
        // screen's vertical at every heading.
        const float dy = (sy - centre) / radius / 0.85f;
        u = dx * ca + dy * sa;
        v = -dx * sa + dy * ca;
    };
    // The relief on a grid twice as fine as the pixels, with a border for the slopes.
    constexpr int kFine = 2;
    // One extra cell on each side lets the slope code read its neighbours without range checks. At
    // diameter 35 the size is 41 and the grid is 84 cells square.
    const int grid = size * kFine + 2;
    std::vector<Sample> field(static_cast<size_t>(grid * grid));
    for (int gy = 0; gy < grid; ++gy) {
        for (int gx = 0; gx < grid; ++gx) {
            float u = 0.0f;
            float v = 0.0f;
            // Takes out the border cell and aims at the cell's centre, so cells 1 and 2 sample
            // pixel 0 at 0.25 and 0.75.
            toShip((static_cast<float>(gx - 1) + 0.5f) / kFine, (static_cast<float>(gy - 1) + 0.5f) / kFine, u, v);
            field[static_cast<size_t>(gy * grid + gx)] = Probe(parts, u, v);
        }
    }
    auto at = [&](int gx, int gy) -> const Sample& { return field[static_cast<size_t>(gy * grid + gx)]; };
    // Relief in pixels per unit of height: big ships stand higher.
    const float lift = radius * 0.22f;
    const float lightX = -0.55f;
    const float lightY = -0.62f;
    const float lightZ = 0.56f;
    // Higher parts cast their shadows on lower ones, away from the light.
    auto Shadow = [&](int gx, int gy, float height) {
        constexpr float kRise = 0.67f / kFine;  // the light's rise in pixels of height per grid step
        // Walks toward the light, up and to the left, and asks whether anything there rises above
        // the ray. At radius 17.5 the lift is 3.85 pixels, so a part 0.5 higher shades up to five
        // steps, since 1.925 / 0.335 is about 5.7. Ten steps bound the cost and the longest
        // shadow.
        for (int step = 1; step <= 10; ++step) {
            const int sx = gx - static_cast<int>(std::lround(0.66f * static_cast<float>(step)));
            const int sy = gy - static_cast<int>(std::lround(0.75f * static_cast<float>(step)));
            // Both indices only ever decrease, so the lower bounds are the only ones that need a
            // test.
            if (sx < 0 || sy < 0) break;
            const Sample& n = at(sx, sy);
            if (n.part >= 0 && (n.height - height) * lift > kRise * static_cast<float>(step)) return 0.6f;
        }
        return 1.0f;
    };
    // Panel seams about every seven pixels, once a ship is big enough to show them.
    const bool seams = radius > 16.0f;
    // Seven pixels converted to ship radii, so the spacing looks alike on all sizes: 0.4 at radius
    // 17.5.
    const float seamStep = 7.0f / radius;
    const bool mechanical = look.family == Family::kAngular || look.family == Family::kBlocky ||
                            look.family == Family::kSaucer || look.family == Family::kNeedle ||
                            look.family == Family::kHammer || look.family == Family::kRing ||
                            look.family == Family::kTwin || look.family == Family::kTrident ||
                            look.family == Family::kChevron;
    ShipFrames frames{Canvas(size, size), Canvas(size, size), Canvas(size, size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum;
            int inside = 0;
            for (int sy = 0; sy < kFine; ++sy) {
                for (int sx = 0; sx < kFine; ++sx) {
                    const int gx = x * kFine + sx + 1;
                    const int gy = y * kFine + sy + 1;
                    const Sample& s = at(gx, gy);
                    if (s.part < 0) continue;
                    ++inside;
                    auto heightAt = [&](int ax, int ay) {
                        const Sample& n = at(ax, ay);
                        // Empty space counts as a fixed drop of 0.6 below this point instead of
                        // its marker height of -1, so the rim shading does not depend on how high
                        // the edge stands.
                        return n.part < 0 ? s.height - 0.6f : n.height;
                    };
                    // The two neighbours are two grid steps, or one pixel, apart. Multiplying by
                    // kFine and a half turns their difference into a rise per pixel, in the same
                    // unit as lift.
                    const float slopeX = (heightAt(gx + 1, gy) - heightAt(gx - 1, gy)) * lift * kFine * 0.5f;
                    const float slopeY = (heightAt(gx, gy + 1) - heightAt(gx, gy - 1)) * lift * kFine * 0.5f;
                    const float nl = 1.0f / std::sqrt(slopeX * slopeX + slopeY * slopeY + 1.0f);
                    const float nx = -slopeX * nl;
                    const float ny = -slopeY * nl;
                    const float nz = nl;
                    const float diffuse = std::max(0.0f, nx * lightX + ny * lightY + nz * lightZ);
                    // A narrow highlight: a level surface gets only 0.82 to the 18th power, about
                    // 0.03, so the gloss stays on slopes facing up and to the left.
                    const float spec = std::pow(std::max(0.0f, nx * -0.35f + ny * -0.45f + nz * 0.82f), 18.0f);
                    const Part& p = parts[static_cast<size_t>(s.part)];
                    float u = 0.0f;
                    float v = 0.0f;
                    toShip((static_cast<float>(gx - 1) + 0.5f) / kFine, (static_cast<float>(gy - 1) + 0.5f) / kFine, u, v);
                    Colour base = look.hull;
                    bool glows = false;
                    switch (p.material) {
                        case Material::kHull: break;
                        case Material::kPlate: base = look.plate; break;
                        case Material::kAccent: base = look.accent; break;
                        case Material::kDark: base = FromRgb(18, 22, 34); break;
                        case Material::kEngine: base = look.engine; glows = true; break;
                        case Material::kDeck: {
                            base = FromRgb(84, 88, 98);
                            // Landing stripes: the centre line and dashes across the deck's ends.
                            const float along = (u - p.u) / p.a;
                            // The quarter pixel added to the half width keeps the line from
                            // thinning out on small ships. The dashes fill 0.12 of every 0.2 along
                            // the deck, and adding 2 keeps fmod's argument positive.
                            if (std::fabs(v - p.v) < 0.018f + 0.25f / radius && std::fmod(along + 2.0f, 0.2f) < 0.12f) base = FromRgb(230, 220, 170);
                            if (std::fabs(along) > 0.82f && std::fmod(std::fabs(v) + 1.0f, 0.1f) < 0.05f) base = look.accent;
                            break;
                        }
                        case Material::kWindows: {
                            // Rows of lit windows, a few dark.
                            const float step = std::max(0.07f, 2.6f / radius);
                            // Floor rather than a plain cast, which would round toward zero and
                            // merge the cells on both sides of the axis into one double-sized
                            // cell.
                            const int cu = static_cast<int>(std::floor(u / step));
                            const int cv = static_cast<int>(std::floor(v / step));
                            const float fu = u / step - static_cast<float>(cu);
                            const float fv = v / step - static_cast<float>(cv);
                            // A window fills the middle half of its cell, and about one in five
                            // stays dark. The pattern depends on ship coordinates and a fixed
                            // seed, so the same windows are lit at every heading.
                            if (fu > 0.3f && fu < 0.8f && fv > 0.3f && fv < 0.8f && Hash(cu, cv, 7u) % 5u != 0u) {
                                base = FromRgb(255, 226, 140);
                                glows = true;
                            }
                            break;
                        }
                    }
                    Colour c;
                    // Glowing samples skip the light, shadow, seams and grain, so engines and
                    // windows stay bright on the side turned away from the light.
                    if (glows) {
                        c = base;
                    } else {
                        // The 0.36 is ambient light. A level surface has diffuse 0.56 and so a
                        // shade of 0.86, while one facing the light squarely reaches 1.26.
                        float shade = (0.36f + 0.9f * diffuse) * Shadow(gx, gy, s.height);
                        if (mechanical && seams && p.material != Material::kDeck) {
                            // Adding 4 keeps fmod's argument positive across the ship, so the
                            // seams stay evenly spaced through the axis. A seam is 0.12 of seven
                            // pixels wide, a little under one pixel.
                            const float fu = std::fmod(u + 4.0f, seamStep) / seamStep;
                            const float fv = std::fmod(v + 4.0f, seamStep * 1.6f) / (seamStep * 1.6f);
                            if (fu < 0.12f || fv < 0.08f) shade *= 0.82f;
                        } else if (!mechanical) {
                            shade *= 0.88f + 0.22f * grain.Fractal(u * 5.0f, v * 5.0f, 0.5f, 3);
                        }
                        c = base * shade + FromRgb(255, 250, 235) * (spec * 0.45f);
                    }
                    sum = sum + c;
                }
            }
            // A pixel needs at least two of its four samples on the ship. This gives a hard edge
            // with no half-transparent pixels.
            if (inside * 2 < kFine * kFine) continue;
            // Averages over the covered samples only, so empty ones do not darken the rim.
            const Colour c = sum * (1.0f / static_cast<float>(inside));
            frames.standing.Set(x, y, c);
            frames.moving.Set(x, y, c);
        }
    }
    // The engines' flames behind a moving ship, over the empty space only.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (frames.moving.IsCovered(x, y)) continue;
            float u = 0.0f;
            float v = 0.0f;
            toShip(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, u, v);
            // The first nozzle whose flame reaches the pixel wins, so overlapping flames do not
            // add up.
            for (const Builder::Nozzle& n : ship.nozzles) {
                const float behind = n.u - u;
                // A scout's nozzle has a half width of 0.08, which gives a flame of 0.4 radii,
                // starting at -0.84 and ending at -1.24. Whatever falls beyond the picture is cut
                // off.
                const float length = 0.2f + n.halfWidth * 2.5f;
                if (behind < 0.0f || behind > length) continue;
                const float t = behind / length;
                // The flame narrows to 30 percent at its end, but never below half a pixel each
                // way, so it does not break up at small sizes.
                const float half = std::max(0.5f / radius, n.halfWidth * (1.0f - 0.7f * t));
                if (std::fabs(v - n.v) > half) continue;
                const Colour hot = Mix(FromRgb(255, 255, 240), look.engine, 0.3f);
                frames.moving.Set(x, y, Mix(hot, look.engine * 0.5f, t));
                break;
            }
        }
    }
    // Taken from the standing frame, so the flames are left out of the outline.
    frames.outline = Outline(frames.standing);
    return frames;
}

}  // namespace art
