// The looks of the universe objects.
#include "screens/UniverseObjectPainter.h"

#include "combat/CombatMarker.h"
#include "empire/player.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "screens/MapCanvas.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/PlanetColony.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace {

// Cycle lengths handed to StepFrame, which wraps an object's frame at them: a star's frame runs 0
// to 14 and is added to its picture number, so changing a length means having pictures for every
// frame in it.
constexpr int32_t kStarFrames = 15;
constexpr int32_t kPlanetFrames = 20;
constexpr int32_t kWormholeFrames = 45;
// Added to a system icon or fleet overlay number for its lit picture, so 20030 becomes 20130.
constexpr int32_t kHighlight = 100;
constexpr uint8_t kOwnColour = 22;
constexpr uint8_t kForeignColour = 18;
constexpr uint8_t kNeutralColour = 25;
constexpr int kLabelFont = 0;
constexpr uint8_t kCentreText = 1;

// Inside a draw the map's clock asked for.
int gClockedDraws = 0;

// True when the object moved on a frame: animations follow the clock, never the number of draws.
bool StepFrame(UniverseObject& object, int32_t frames) {
    // Outside a ClockedDraw, or while the world stands still, the frame is held, so a repaint for
    // another reason shows the same picture again. The object's own timer is asked last, only once
    // the other two conditions hold.
    if (gClockedDraws == 0 || !UniverseObjectPainter::IsWorldMoving() || !object.GetFrameTimer().IsDue()) return false;
    object.SetFrame((object.GetFrame() + 1) % frames);
    return true;
}

// A marker by relation: own, then hostile (0 or below), peaceful (1..3), allied (4..6); no contact
// (level 200) keeps the neutral one.
int32_t RelationMarker(const UniverseOwner* owner, int32_t neutral, int32_t own, int32_t allied, int32_t peaceful,
                       int32_t hostile) {
    player* local = GetLocalPlayer();
    if (owner == nullptr || local == nullptr) return neutral;
    if (owner == static_cast<const UniverseOwner*>(local)) return own;
    // The level is the owner's towards the local player, not the other way round.
    const int32_t level = owner->TreatyLevelWith(local->GetIndex());
    if (level <= 0) return hostile;
    if (level <= 3) return peaceful;
    if (level <= 6) return allied;
    return neutral;
}

}  // namespace

int32_t UniverseObjectPainter::FlagOf(const UniverseOwner* owner) {
    // No owner and an owner that is not a player both give flag 0, so callers can add the result
    // to a base picture number without a check.
    const player* p = owner != nullptr ? const_cast<UniverseOwner*>(owner)->AsPlayer() : nullptr;
    return p != nullptr ? p->GetFlag() : 0;
}

// A count rather than a switch lets these scopes nest: when an inner one ends the count falls from
// 2 to 1, and animations keep stepping until the outer one ends too.
UniverseObjectPainter::ClockedDraw::ClockedDraw() { ++gClockedDraws; }

UniverseObjectPainter::ClockedDraw::~ClockedDraw() { --gClockedDraws; }

bool UniverseObjectPainter::IsWorldMoving() {
    const GameTimer* timer = GetGameTimer();
    return timer != nullptr && timer->IsRegistered();
}

void UniverseObjectPainter::DrawStar(MapCanvas& canvas, Star& star, int mode, int32_t x, int32_t y, bool highlight) {
    // These modes show the star itself and differ only in the picture set: at frame 7, mode 1
    // draws the star's picture number plus 7, modes 0 and 3 that number plus 1007. The highlight
    // has no effect here.
    if (mode == 0 || mode == 3 || mode == 1) {
        StepFrame(star, kStarFrames);
        const int32_t id = star.GetPicture() + star.GetFrame() + (mode == 1 ? 0 : 1000);
        canvas.Picture(kUniverseFile, id, x, y, kCentred);
        return;
    }
    if (mode != 2) return;
    Universe* universe = GetUniverse();
    Sector* sector = universe != nullptr ? universe->FindSectorOf(&star) : nullptr;
    if (sector == nullptr) return;
    const int32_t lit = highlight ? kHighlight : 0;
    // A battle replaces the system's icon and its fleet overlays, and shows whether or not the
    // local player has explored the system.
    if (!sector->GetCombatMarkers().empty()) {
        canvas.Picture(kUniverseFile, 20001 + lit, x, y, kCentred);
        return;
    }
    canvas.Picture(kUniverseFile, sector->GetMapIcon() + lit, x, y, kCentred);
    player* local = GetLocalPlayer();
    // An unexplored system shows its bare icon; the fleets in it stay hidden from the local
    // player.
    if (local == nullptr || !sector->IsExploredBy(local->GetIndex())) return;
    // The overlays share one position and are not exclusive: with own and hostile fleets both
    // present, 20030 is drawn first and 20033 over it.
    if (sector->HasOwnFleet()) canvas.Picture(kUniverseFile, 20030 + lit, x, y, kCentred);
    if (sector->HasAlliedFleet()) canvas.Picture(kUniverseFile, 20031 + lit, x, y, kCentred);
    if (sector->HasPeacefulFleet()) canvas.Picture(kUniverseFile, 20032 + lit, x, y, kCentred);
    if (sector->HasHostileFleet()) canvas.Picture(kUniverseFile, 20033 + lit, x, y, kCentred);
}

int32_t UniverseObjectPainter::PlanetMarker(const Planet& planet) {
    // The numbers follow RelationMarker's order: neutral, own, allied, peaceful, hostile.
    return RelationMarker(planet.GetOwner(), 20054, 20055, 20056, 20057, 20058);
}

int32_t UniverseObjectPainter::FleetMarker(const Fleet& fleet) {
    // Neutral and allied fleets share 20061, so an owner at level 5 and one at level 200 give the
    // same marker.
    return RelationMarker(fleet.GetOwner(), 20061, 20060, 20061, 20062, 20063);
}

void UniverseObjectPainter::DrawPlanet(MapCanvas& canvas, Planet& planet, int mode, int32_t x, int32_t y, bool label) {
    if (mode == 0) {
        canvas.Picture(kUniverseFile, PlanetMarker(planet), x, y, kCentred);
        return;
    }
    if (mode != 1) return;
    // The step first, then its picture: what shows is always the frame held.
    if (StepFrame(planet, kPlanetFrames)) planet.AdvanceSatellites();
    // Adding 5 makes the division by 10 round to the nearest direction: an orbit angle of 47
    // becomes 52 and gives direction 5. The sum is normalized first because an angle near the full
    // turn, such as 357, would otherwise pass it.
    double heading = planet.GetOrbitAngle() + 5;
    NormalizeAngle(heading);
    const int32_t direction = static_cast<int32_t>(heading / 10);
    // Each direction has 20 pictures, one a frame, so direction 5 at frame 3 adds 103. That stride
    // must stay equal to kPlanetFrames.
    canvas.Picture(kPlanetFile, planet.GetPicture() + 20 * direction + planet.GetFrame(), x, y, kCentred);
    const PlanetColony* colony = planet.GetColony();
    if (colony != nullptr) {
        canvas.Picture(kEmpireFile, 6000 + FlagOf(planet.GetOwner()), x - 15, y - 15, kTopLeft);
        if (colony->HasShipyard()) canvas.Picture(kMainFile, 1100, x - 15, y + 15, kBottomLeft);
    }
    planet.CountOrbitals();
    const Point centre(x, y);
    for (int32_t i = 0; i < planet.CountSatellites(); ++i) {
        const Point at = planet.GetSatellitePosition(i, centre);
        // Satellites of neither kind tested below keep picture 28.
        int32_t picture = 28;
        if (planet.GetSatelliteKind(i) == Planet::SatelliteKind::Installation) picture = 29;
        if (planet.GetSatelliteKind(i) == Planet::SatelliteKind::Mine) picture = 30;
        canvas.Picture(kUniverseFile, picture, at.x, at.y, kCentred);
    }
    if (label) {
        const UniverseOwner* owner = planet.GetOwner();
        const UniverseOwner* local = GetLocalPlayer();
        // Unlike the map marker, the label ignores treaties: every owner other than the local
        // player gets the foreign colour.
        const uint8_t colour = owner == nullptr ? kNeutralColour : owner == local ? kOwnColour : kForeignColour;
        StringC word;
        GetNumberWord(word, planet.GetOrbitNumber());
        // The label hangs 10 below the planet's edge, so a diameter of 40 puts it 30 below the
        // centre.
        canvas.FittedText(kLabelFont, 0, colour, x, y + planet.GetDiameter() / 2 + 10, word.GetCString(), kCentreText);
    }
}

void UniverseObjectPainter::DrawWormhole(MapCanvas& canvas, Wormhole& wormhole, int mode, int32_t x, int32_t y,
                                         bool label) {
    if (mode == 0) {
        canvas.Picture(kUniverseFile, 20059, x, y, kCentred);
        return;
    }
    if (mode != 1) return;
    StepFrame(wormhole, kWormholeFrames);
    canvas.Picture(kUniverseFile, wormhole.GetPicture() + wormhole.GetFrame(), x, y, kCentred);
    Sector* twin = wormhole.GetTwinSector();
    if (label && twin != nullptr) {
        player* local = GetLocalPlayer();
        // Exploration only changes the colour: the name of the system at the other end is written
        // either way.
        const bool explored = local != nullptr && twin->IsExploredBy(local->GetIndex());
        canvas.FittedText(kLabelFont, 0, explored ? kOwnColour : kNeutralColour, x, y + 22,
                          twin->GetStar().GetName().GetCString(), kCentreText);
    }
}

// Turns the angle from the fleet to its first order's target into a picture step of 11.25 degrees,
// 32 to the circle; later orders play no part. An angle of 90 gives 96.625 / 11.25, which is cut
// to 8. Without orders the step is 0.
int32_t UniverseObjectPainter::FleetHeading(const Fleet& fleet) {
    const CourseNode* order = fleet.GetFirstOrder();
    if (order == nullptr) return 0;
    double heading = (GetAngle(fleet.GetPosition(), order->GetTargetPoint()) + 6.625) / 11.25;
    if (heading < 0) heading += 32;
    if (heading > 32) heading -= 32;
    return static_cast<int32_t>(heading);
}

void UniverseObjectPainter::DrawFleet(MapCanvas& canvas, const Fleet& fleet, int mode, int32_t x, int32_t y) {
    if (mode == 0) {
        ORV_ASSERT(fleet.GetOwner() != nullptr);
        canvas.Picture(kUniverseFile, FleetMarker(fleet), x, y, kCentred);
        return;
    }
    if (mode != 1) return;
    const player* owner = fleet.GetOwner() != nullptr ? fleet.GetOwner()->AsPlayer() : nullptr;
    const int32_t style = owner != nullptr ? owner->GetShipStyle() : 0;
    // Ship styles lie 50 pictures apart, starting at 50: style 2 with heading 8 draws 158. An
    // owner that is not a player, or none, uses style 0. Fleets have no animation, so StepFrame is
    // not called.
    canvas.Picture(kInfraFile, 50 * style + 50 + FleetHeading(fleet), x, y, kCentred);
    canvas.Picture(kEmpireFile, 6000 + FlagOf(fleet.GetOwner()), x - 15, y - 15, kTopLeft);
    if (fleet.GetAutoEngage() != 0) canvas.Picture(kMainFile, 1101, x, y - 15, kTopLeft);
}

void UniverseObjectPainter::DrawCombatMarker(MapCanvas& canvas, UniverseObject& marker, int mode, int32_t x,
                                             int32_t y) {
    if (mode == 0) {
        canvas.Picture(kUniverseFile, CombatMarker::kMapPicture, x, y, kCentred);
    } else if (mode == 1) {
        // The step comes before the picture number is read, so the frame drawn is the one the
        // marker now holds.
        StepFrame(marker, CombatMarker::kFrames);
        canvas.Picture(kUniverseFile, CombatMarker::kFirstFramePicture + marker.GetFrame(), x, y, kCentred);
    }
}

// Passes the mode on unchanged, though its meaning depends on the object: mode 0 is a still marker
// for everything but a star, which animates in it. The flag is the label for planets and wormholes
// and the highlight for stars; fleets and battle markers ignore it. Each cast relies on the type
// test just before it.
void UniverseObjectPainter::DrawObject(MapCanvas& canvas, UniverseObject& object, int mode, int32_t x, int32_t y,
                                       bool flag) {
    if (object.IsFleet()) {
        DrawFleet(canvas, static_cast<const Fleet&>(object), mode, x, y);
    } else if (object.IsPlanet()) {
        DrawPlanet(canvas, static_cast<Planet&>(object), mode, x, y, flag);
    } else if (object.IsWormhole()) {
        DrawWormhole(canvas, static_cast<Wormhole&>(object), mode, x, y, flag);
    } else if (object.IsStar()) {
        DrawStar(canvas, static_cast<Star&>(object), mode, x, y, flag);
    } else if (object.IsCombatMarker()) {
        DrawCombatMarker(canvas, object, mode, x, y);
    }
}
