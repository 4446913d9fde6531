// Ship units: orders, turning, steering round obstacles, target selection and retreat.
#include "combat/CombatShip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "combat/Combat.h"
#include "combat/CombatController.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatFighter.h"
#include "combat/CombatWeapon.h"
#include "rules/T_Fighter.h"
#include "empire/Empire.h"
#include "rules/T_Shield.h"
#include "empire/player.h"
#include "foundation/HullResource.h"
#include "foundation/Random.h"
#include "universe/OwnerRoster.h"
#include "rules/T_Weapon.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "universe/UniverseOwner.h"

namespace {

// Indexed by hull kind. The diameter sets the grid footprint, the margin kept from the field's
// edges, and the reach within which weapons and mines touch the ship, so changing a row changes
// steering and hits alike.
constexpr std::array kDiameters = std::to_array<int32_t>({35, 45, 70, 60, 85, 85});
static_assert(HasRowPerHullKind(kDiameters), "a diameter for every hull kind");
constexpr double kBaseTurnRate = 11.25;
constexpr double kFieldSize = Combat::kFieldSize;

// Retreat: twelve directions of 30 degrees; the defended planet stands at the far corner.
constexpr int32_t kBins = 12;
constexpr double kBinWidth = 30.0;
// Retreating ships weigh this fixed point as the planet's position rather than looking up a unit's
// own place.
constexpr DPoint kPlanetPoint(kFieldSize, kFieldSize);
constexpr int32_t kPlanetThreat = 1000;
// The shared counter of retreating moves re-plans every ship's retreat after this many.
constexpr int32_t kRetreatReplanPeriod = 100;
// A ship this close to an edge (in diameters) has left the field.
constexpr double kEdgeDiameters = 1.5;

// In C++ the remainder of a negative number is negative or zero, so the cell size is added and the
// remainder taken again. With 20-unit cells, -3 gives 17, not -3.
int32_t Mod20(int32_t value) { return ((value % Combat::kCellSize) + Combat::kCellSize) % Combat::kCellSize; }
// Rounds down on both sides of zero, where plain division would put small negative values into
// cell 0. With 20-unit cells, 20 gives 1, -1 and -20 give -1, and -21 gives -2.
int32_t CellOf(int32_t value) {
    return value >= 0 ? value / Combat::kCellSize : -((-value + Combat::kCellSize - 1) / Combat::kCellSize);
}

// Salvos deal nothing from 600 units on, so the farthest band does not count.
bool HasDamagingBand(const T_Weapon& weapon) {
    return weapon.GetDamageUnder200() > 0 || weapon.GetDamageUnder400() > 0 || weapon.GetDamageUnder600() > 0;
}

}  // namespace

// A hull kind outside the table gets the diameter of kind 0 instead of reading past the array.
int32_t CombatShip::DiameterOfHull(int32_t hullKind) {
    return hullKind >= 0 && hullKind < kHullKindCount ? kDiameters[hullKind] : kDiameters[0];
}

// The integer division makes hull kinds share rates in pairs: kinds 0 and 1 turn 11.25 degrees, 2
// and 3 turn 5.625, 4 and 5 turn 3.75. Kinds out of range are clamped to the nearest end.
double CombatShip::TurnRateOfHull(int32_t hullKind) {
    const int32_t kind = std::clamp(hullKind, 0, kHullKindCount - 1);
    return kBaseTurnRate / (kind / 2 + 1);
}

// Reads the fleet's owner first, since speeds and sprite depend on the owner's race and style. The
// ship and fleet are held by plain pointer; Destroy() clears the ship pointer once the fleet has
// removed the ship.
CombatShip::CombatShip(Fleet& fleet, Ship& ship, Combat& battle)
    : CombatObject(battle), ship_(&ship), fleet_(&fleet), diameter_(DiameterOfHull(ship.GetHullKind())) {
    UniverseOwner* owner = fleet.GetOwner();
    // An index of -1 marks a ship without an owner; ToggleComputerControl() refuses such a ship.
    owner_ = owner ? owner->GetIndex() : -1;
    SetTurnRate(TurnRateOfHull(ship.GetHullKind()));
    ReadShipValues();
    SetSpeed(0.0);
    ChooseSprite();
    ship.BeginCombat();
    // One fighter group for every working unit of each fighter bay.
    for (Shipsys* bay = ship.GetSystems(Ship::kFighters); bay; bay = bay->GetNext()) {
        const auto* fighter = dynamic_cast<const T_Fighter*>(bay->GetTech());
        if (!fighter) continue;
        for (int32_t group = bay->GetWorkingUnits(); group > 0; --group) CombatFighter::Create(battle, bay, *fighter, *this);
    }
}

CombatShip::~CombatShip() = default;

const Racetmpl* CombatShip::OwnerRace() const {
    UniverseOwner* owner = fleet_ ? fleet_->GetOwner() : nullptr;
    return owner ? owner->GetRace() : nullptr;
}

// Speeds and target capacity are copies of what the model ship reports, so this has to run again
// after each call to DamageRandomSystem(); otherwise the unit would go on moving and aiming with
// the old values.
void CombatShip::ReadShipValues() {
    if (!ship_) return;
    SetTopSpeed(ship_->GetSpeed(OwnerRace()));
    SetCruiseSpeed(ship_->GetCombatSpeed(OwnerRace()));
    // Capped to 0..255, so a negative capacity means no targets at all and SelectTargets() returns
    // at once.
    targetCapacity_ = std::clamp(ship_->GetTargetCapacity(), 0, int32_t{std::numeric_limits<uint8_t>::max()});
}

int32_t CombatShip::GetHullKind() const { return ship_ ? ship_->GetHullKind() : 0; }

int32_t CombatShip::GetOwnerIndex() const { return owner_; }

void CombatShip::Validate() const {
    if (IsDestroyed()) return;
    // Only a unit still in the battle must have its ship, fleet and owner. Destroy() sets the ship
    // pointer to null, which is why destroyed units are let through above.
    ORV_ASSERT(ship_ && fleet_ && fleet_->GetOwner());
}

bool CombatShip::Contains(const DPoint& point) const {
    return !IsDestroyed() && DistanceToPoint(point) < diameter_ / 2;
}

void CombatShip::GetSelectionRect(const Point& point, Rect& rect) const {
    const int32_t half = diameter_ / 2;
    rect.Set(point.x - half, point.y - half, point.x + half, point.y + half);
}

// Orders -------------------------------------------------------------------------------------

void CombatShip::SetMoveTarget(std::unique_ptr<CombatTarget> target) {
    // Takes ownership of the new destination; null means there is nowhere to go. The detour was
    // planned for the old destination, so it must go too, or SteerTo() would still head for it
    // first.
    moveTarget_ = std::move(target);
    detour_.reset();
}

// The pointer is not owned. DropDeadTargets() clears it in the post step once the unit counts as
// destroyed.
void CombatShip::SetOrderedTarget(CombatObject* target) { orderedTarget_ = target; }

// Orders to turn, move, face, attack or retreat replace order_, and Move() carries them out step
// by step. The fighter orders and the two toggles act at once and leave order_ as it is, so a ship
// can launch fighters without stopping. Unknown codes are ignored.
void CombatShip::Order(int32_t code, const DPoint& point, CombatObject* target) {
    switch (code) {
        case kTurnToPoint:
            order_ = kTurnToPoint;
            // The heading is worked out once, here. Move() then turns to this fixed value, even if
            // the ship's position changes later.
            desiredHeading_ = GetAngle(GetPosition(), Point(RoundToInt(point.x), RoundToInt(point.y)));
            break;
        case kMoveToPoint:
            order_ = kMoveToPoint;
            SetMoveTarget(std::make_unique<CombatTarget>(point));
            break;
        case kFaceUnit:
            order_ = kFaceUnit;
            SetOrderedTarget(target);
            break;
        case kAttackUnit:
            order_ = kAttackUnit;
            SetOrderedTarget(target);
            // Without a target there is no destination either, and the next Move() finds no
            // ordered target and falls back to idle.
            SetMoveTarget(target ? std::make_unique<CombatTarget>(target) : nullptr);
            break;
        case kFightersAttackOrEscort:
            if (!target || target->IsDestroyed()) break;
            if (target->GetOwnerIndex() != GetOwnerIndex()) {
                LaunchFighters(*target);
                break;
            }
            // A friend gets the first group aboard as its escort.
            if (CombatFighter* group = CombatFighter::FirstOf(*this, true)) group->Escort(*target);
            break;
        case kRecallFighters:
            for (CombatObject* unit = GetCombat().GetFighters(GetOwnerIndex()).GetFirst(); unit; unit = unit->GetNext()) {
                auto* group = static_cast<CombatFighter*>(unit);
                // Groups of other carriers, docked groups and those already on their way back are
                // passed over, and the loop stops after the first recall. Each order therefore
                // brings home one group, and repeating it brings home the next.
                if (group->GetCarrier() != this || group->IsDocked() || group->GetState() == CombatFighter::kReturning) continue;
                group->Recall();
                break;
            }
            break;
        case kToggleFighterLaunch:
            fighterLaunch_ = fighterLaunch_ ? 0 : 1;
            break;
        case kRetreat:
            ChooseRetreatPoint();
            break;
        case kToggleComputerControl:
            ToggleComputerControl();
            break;
        default:
            break;
    }
}

void CombatShip::ToggleComputerControl() {
    Combat& battle = GetCombat();
    const int32_t owner = GetOwnerIndex();
    if (owner < 0) return;
    if (!computerControl_) {
        // One controller serves all ships of an owner, so a second ship switched to computer
        // control uses the one already there.
        if (!battle.GetController(owner)) battle.SetController(owner, std::make_unique<CombatController>(battle, owner));
        computerControl_ = 1;
        return;
    }
    computerControl_ = 0;
    // The controller stays while it still has ships of a human owner to command; a computer
    // owner's controller stays for good.
    UniverseOwner* player = fleet_ ? fleet_->GetOwner() : nullptr;
    if (player && player->IsComputer()) return;
    // This ship's own flag was cleared before the scan, so it does not count itself, and the
    // controller goes when the last flagged ship of a human owner is switched back.
    bool others = false;
    for (CombatObject* unit = battle.GetShips(owner).GetFirst(); unit && !others; unit = unit->GetNext()) {
        others = static_cast<CombatShip*>(unit)->computerControl_ != 0;
    }
    if (!others) battle.SetController(owner, nullptr);
}

// Movement -----------------------------------------------------------------------------------

void CombatShip::FaceOrderedTarget() {
    // The caller must have checked that there is an ordered target; both callers in Move() do so.
    // The heading is worked out anew on each call, so the ship keeps turning after a moving
    // target.
    desiredHeading_ = GetAngle(GetPosition(), orderedTarget_->GetPosition());
    if (GetHeading() != desiredHeading_) TurnToward(desiredHeading_);
}

// Carries out one step of the current order. SteerTo() lifts the footprint when it moves the ship,
// and the MarkFootprint() at the end puts it down at the new position, so any new path that moves
// the ship must reach that last line.
void CombatShip::Move() {
    if (IsDestroyed()) return;
    switch (order_) {
        case kTurnToPoint:
            if (TurnToward(desiredHeading_)) order_ = kIdle;
            break;
        case kMoveToPoint:
            // True covers arrival, having no destination, and getting as near as possible to a
            // taken point; each of them ends the order.
            if (SteerTo()) order_ = kIdle;
            break;
        case kFaceUnit:
            if (!orderedTarget_) {
                order_ = kIdle;
                return;
            }
            FaceOrderedTarget();
            break;
        case kAttackUnit:
            if (!orderedTarget_) {
                order_ = kIdle;
                return;
            }
            // A ship that got as close as it could still follows its target.
            if (!moveTarget_) moveTarget_ = std::make_unique<CombatTarget>(orderedTarget_);
            // The line above guarantees a destination here. Within attack distance the ship stops
            // and only keeps its bow on the target; beyond it, it steers closer.
            if (DistanceToPoint(moveTarget_->GetPoint()) <= kAttackDistance) {
                FaceOrderedTarget();
                SetSpeed(0.0);
            } else {
                SteerTo();
            }
            break;
        case kRetreat: {
            // Tested before steering, so a ship that reaches the edge in one move leaves at the
            // start of its next one. It returns without marking the footprint, because
            // LeaveField() has just freed those cells.
            if (AtFieldEdge()) {
                LeaveField();
                return;
            }
            // Runs from 1 to 100 and then wraps to 0. The ship whose move makes it wrap chooses
            // its retreat point anew, as the enemies may have moved since.
            int32_t counter = GetRetreatCounter() + 1;
            if (counter > kRetreatReplanPeriod) counter = 0;
            SetRetreatCounter(counter);
            if (counter == 0) ChooseRetreatPoint();
            SteerTo();
            break;
        }
        default:
            break;
    }
    MarkFootprint();
}

// One step towards the detour if there is one, else towards the destination. Returns true when
// there is nothing left to steer for, false while the trip goes on. Turning, moving and being
// blocked are separate outcomes of a call: a ship that has not finished its turn does not move.
bool CombatShip::SteerTo() {
    CombatTarget* waypoint = detour_ ? detour_.get() : moveTarget_.get();
    if (!waypoint) return true;
    const bool toTarget = waypoint == moveTarget_.get();
    const DPoint point = waypoint->GetPoint();
    desiredHeading_ = GetAngle(GetExactPosition(), point);
    // A ship turns in place before it moves.
    if (!TurnToward(desiredHeading_)) return false;
    SetSpeed(GetTopSpeed());
    const double distance = DistanceToPoint(point);
    // The place one step at top speed ahead. It is tested before the ship is moved, so a blocked
    // ship stays exactly where it was.
    const DPoint next = PointAt(GetHeading(), GetSpeed());
    if (CanStandAt(next)) {
        blockedSteps_ = 0;
        // Must come before the position changes, because ClearFootprint() works out the cells from
        // the current position. Done afterwards, the old cells would stay taken.
        ClearFootprint();
        // Less than one step remains, so the ship is set on the point itself instead of running
        // past it: with speed 8 and 5 units to go it moves 5. At a detour point the trip is not
        // over, and Avoid() plans the next leg.
        if (distance < GetSpeed()) {
            SetExactPosition(point);
            if (toTarget) {
                SetSpeed(0.0);
                moveTarget_.reset();
                return true;
            }
            Avoid();
            return false;
        }
        SetExactPosition(next);
        // On a detour the direct way is tested again after every step, so the ship turns back to
        // its destination as soon as the way opens.
        if (!toTarget) Avoid();
        return false;
    }
    SetSpeed(0.0);
    // Stops at the top of its 8-bit range, since one more would wrap round to 0 and look like a
    // ship that is not blocked.
    if (blockedSteps_ < std::numeric_limits<uint8_t>::max()) ++blockedSteps_;
    // As close as it can get to a point that is taken.
    if (toTarget && !CanStandAt(point) && distance < diameter_) {
        moveTarget_.reset();
        return true;
    }
    Avoid();
    return false;
}

// Tells whether the ship could stand with its centre here: a full diameter away from every edge
// and with each cell of its footprint free. The margin also keeps the first cells from being
// negative, as half a diameter is less than the margin.
bool CombatShip::CanStandAt(const DPoint& point) {
    if (point.x < diameter_ || point.y < diameter_ || point.x > kFieldSize - diameter_ ||
        point.y > kFieldSize - diameter_) {
        return false;
    }
    // The ship's own cells are taken too, and a step is often shorter than the ship, so without
    // lifting them it would block itself. Before PlaceOnGrid() there is nothing to lift.
    if (placed_) ClearFootprint();
    Point first;
    Point last;
    GetFootprintCells(Point(RoundToInt(point.x), RoundToInt(point.y)), first, last);
    // The loops count instead of returning at the first taken cell, because the ship's own
    // footprint has to be marked again before the method ends.
    int32_t taken = 0;
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) {
            if (GetCombat().GetGridCell(x, y) != Combat::kFreeCell) ++taken;
        }
    }
    if (placed_) MarkFootprint();
    return taken == 0;
}

// Plans the next leg when the way was blocked or a detour is under way. It tries the direct line
// first, then a heading within 40 degrees of it, then going on straight ahead, and only if that is
// blocked too, any heading at all.
void CombatShip::Avoid() {
    if (!moveTarget_) {
        detour_.reset();
        return;
    }
    const double toward = GetAngle(GetExactPosition(), moveTarget_->GetPoint());
    // Three points on the direct line must be free: one step, half a diameter and a full diameter
    // out. Dropping the detour makes the next SteerTo() turn to the destination, and the ship
    // stands still until then.
    if (CanStandAt(PointAt(toward, GetTopSpeed())) && CanStandAt(PointAt(toward, diameter_ / 2)) &&
        CanStandAt(PointAt(toward, diameter_))) {
        // The way is clear again.
        detour_.reset();
        SetSpeed(0.0);
        return;
    }
    if (FindOpenHeading(toward, 40.0)) return;
    const DPoint ahead = PointAt(GetHeading(), GetTopSpeed());
    if (!CanStandAt(ahead)) {
        // If the whole circle offers nothing, the detour stays as it was and the search is made
        // again when Avoid() is next called.
        FindOpenHeading(toward, 180.0);
        return;
    }
    if (detour_) {
        detour_->SetPoint(ahead);
    } else {
        detour_ = std::make_unique<CombatTarget>(ahead);
    }
}

// Tries headings ever farther from the base, the lower side first: from 90 it tests 85, 95, 80,
// 100 and so on up to the spread. The first open one wins, so the ship strays as little as it can.
// The base itself is not tested here.
bool CombatShip::FindOpenHeading(double base, double spread) {
    constexpr double kTurnStep = 5.0;
    constexpr int kLookAhead = 4;
    for (double offset = kTurnStep; offset <= spread; offset += kTurnStep) {
        for (double sign : {-1.0, 1.0}) {
            double heading = base + sign * offset;
            NormalizeAngle(heading);
            bool open = true;
            // Open means free at one, two, three and four steps of top speed. With a speed of 10
            // these are the points 10, 20, 30 and 40 units out.
            for (int steps = 1; steps <= kLookAhead && open; ++steps) open = CanStandAt(PointAt(heading, GetTopSpeed() * steps));
            if (!open) continue;
            // The detour point lies one diameter away, whatever the distance just tested, so the
            // route is soon looked at again.
            const DPoint point = PointAt(heading, diameter_);
            if (detour_) {
                detour_->SetPoint(point);
            } else {
                detour_ = std::make_unique<CombatTarget>(point);
            }
            return true;
        }
    }
    return false;
}

bool CombatShip::AtFieldEdge() const {
    // Wider than the one diameter that CanStandAt() keeps from the edge. A ship of diameter 60
    // counts as at the edge below 90 units but may stand down to 60, so it can get into the
    // leaving zone before it is refused.
    const double margin = kEdgeDiameters * diameter_;
    const Point& position = GetPosition();
    return position.x < margin || position.y < margin || position.x > kFieldSize - margin ||
           position.y > kFieldSize - margin;
}

void CombatShip::LeaveField() {
    // Needs the position the ship was last marked at. Cells left taken would block other ships
    // with a unit that is no longer there.
    ClearFootprint();
    Combat& battle = GetCombat();
    battle.RemoveShip(*this);
    battle.AddRetreated(*this);
    // Others let go of it as of a destroyed unit; it keeps its model ship.
    MarkDestroyed();
}

// Targets ------------------------------------------------------------------------------------

bool CombatShip::IsTargeted(const CombatObject& unit) const {
    return std::find(targets_.begin(), targets_.end(), &unit) != targets_.end();
}

void CombatShip::SelectTargets() {
    // A call adds one target at most, so a ship with room for several fills its list over several
    // calls.
    if (IsDestroyed() || static_cast<int32_t>(targets_.size()) >= targetCapacity_) return;
    const int32_t owner = GetOwnerIndex();
    const Combat& battle = GetCombat();
    // The nearest scores highest.
    CombatObject* best = Combat::BestOf(
        {battle.GetEnemyShips(owner), battle.GetEnemyOrbitals(owner)},
        [this](const CombatObject& unit) { return &unit == orderedTarget_ || IsTargeted(unit); },
        [this](const CombatObject& unit) { return 10000 - RoundToInt(DistanceTo(unit)); });
    // The newest target goes to the front, which matters to FireControl(): fighters go to the
    // first listed target in range, and an arc keeps the earlier one when two are equally near.
    if (best) targets_.insert(targets_.begin(), best);
}

// Removes the plain pointers to units that were destroyed or have left the field. Losing the unit
// it steers for also ends the ship's order and stops it; a ship bound for a mere point carries on.
void CombatShip::DropDeadTargets() {
    std::erase_if(targets_, [](const CombatObject* unit) { return unit->IsDestroyed(); });
    if (orderedTarget_ && orderedTarget_->IsDestroyed()) orderedTarget_ = nullptr;
    if (moveTarget_ && moveTarget_->IsUnit() && moveTarget_->GetUnit()->IsDestroyed()) {
        moveTarget_.reset();
        detour_.reset();
        order_ = kIdle;
        SetSpeed(0.0);
    }
}

void CombatShip::PostStep() {
    // A true result ends the post step here, so neither the target clean-up nor the shield
    // regeneration below runs for that unit.
    if (PassDestroyedPostStep()) return;
    DropDeadTargets();
    if (ship_) ship_->RegenerateShield();
}

// Retreat ------------------------------------------------------------------------------------

void CombatShip::ChooseRetreatPoint() {
    order_ = kRetreat;
    // Each bin adds up the threat from one direction as seen from the ship, and the retreat goes
    // to the bin with the least.
    std::array<int32_t, kBins> bins{};
    const auto addThreat = [&](double direction, int32_t weight, int32_t share) {
        // Adding half a bin centres bin 0 on heading 0, so it covers 345 to 15 degrees. A
        // direction of 20 gives 35 / 30 = 1, and 350 gives 365 / 30 = 12, which the remainder
        // brings back to 0.
        const int32_t bin = static_cast<int32_t>((direction + kBinWidth / 2) / kBinWidth) % kBins;
        bins[bin] += weight;
        // The neighbours get a share so that the ship does not slip out right beside a threat.
        // Adding kBins - 1 steps back by one without going negative: bin 0 has bin 11 as its
        // neighbour.
        bins[(bin + kBins - 1) % kBins] += share;
        bins[(bin + 1) % kBins] += share;
    };
    const Combat& battle = GetCombat();
    const int32_t owner = GetOwnerIndex();
    // The defended planet threatens only those hostile to it, and only while it stands in the
    // battle.
    if (battle.HasPlanetUnit() && battle.GetPlanetOwnerIndex() != owner) {
        // The planet puts 1000 in its own direction and 250 in the two beside it, while a ship
        // weighs only its hull kind plus 2. A few ships will not make the planet's side look
        // better.
        addThreat(GetAngle(GetExactPosition(), kPlanetPoint), kPlanetThreat, RoundToInt(kPlanetThreat / 4.0));
    }
    for (const Combat::EnemyLists& lists : {battle.GetEnemyShips(owner), battle.GetEnemyOrbitals(owner)}) {
        for (const UnitList* list : lists) {
            for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
                const int32_t weight = unit->IsDestroyed() ? 0 : unit->GetThreatWeight();
                if (weight <= 0) continue;
                // A ship of hull kind 2 weighs 4, and so adds 4 to its own direction and 2 to each
                // neighbour.
                addThreat(GetAngle(GetExactPosition(), unit->GetExactPosition()), weight, RoundToInt(weight / 2.0));
            }
        }
    }
    int32_t chosen = 0;
    DPoint chosenEdge = EdgePoint(0.0);
    for (int32_t bin = 1; bin < kBins; ++bin) {
        const DPoint edge = EdgePoint(bin * kBinWidth);
        // The least threatened direction wins, and between equals the one whose edge is nearer.
        // With no threats at all every bin is 0 and the ship takes the shortest of the twelve ways
        // out.
        if (bins[bin] < bins[chosen] ||
            (bins[bin] == bins[chosen] && DistanceToPoint(edge) < DistanceToPoint(chosenEdge))) {
            chosen = bin;
            chosenEdge = edge;
        }
    }
    // The point lies on the very edge, where CanStandAt() would refuse the ship. It is not meant
    // to arrive: Move() takes it off the field once AtFieldEdge() is true.
    SetMoveTarget(std::make_unique<CombatTarget>(Point(RoundToInt(chosenEdge.x), RoundToInt(chosenEdge.y))));
}

// Follows a ray from the ship to the border of the field. Heading 0 points along growing x and 90
// along growing y. From (100, 200) at heading 180 the ray meets the left edge at about (0, 200).
DPoint CombatShip::EdgePoint(double heading) const {
    const double radians = DegreesToRadians(heading);
    const double dx = std::cos(radians);
    const double dy = std::sin(radians);
    const DPoint& from = GetExactPosition();
    const auto within = [](double value) { return value >= 0.0 && value <= kFieldSize; };
    if (dx > 0.0) {
        // Where the ray crosses the line of the right edge. At 90 degrees the cosine comes out
        // tiny rather than zero, so this y is normally far outside the field, the test below fails
        // and the y edges are tried instead.
        const double y = from.y + (kFieldSize - from.x) / dx * dy;
        if (within(y)) return DPoint(kFieldSize, y);
    }
    if (dx < 0.0) {
        const double y = from.y + (0.0 - from.x) / dx * dy;
        if (within(y)) return DPoint(0.0, y);
    }
    if (dy > 0.0) {
        const double x = from.x + (kFieldSize - from.y) / dy * dx;
        if (within(x)) return DPoint(x, kFieldSize);
    }
    if (dy < 0.0) {
        const double x = from.x + (0.0 - from.y) / dy * dx;
        if (within(x)) return DPoint(x, 0.0);
    }
    // Reached when no crossing lies on the border, for instance from a position outside the field
    // with the ray pointing away.
    return from;
}

// Ratings and the stand-off test -------------------------------------------------------------

int32_t CombatShip::GetThreatWeight() const { return GetHullKind() + 2; }

int32_t CombatShip::GetAttackRating() const { return ship_ ? ship_->GetAttackPercent(OwnerRace()) : 0; }

int32_t CombatShip::GetDefenceRating() const {
    // The mean of evasion and system defence, rounded towards zero: 30 and 21 give 25.
    return ship_ ? (ship_->GetEvasion(OwnerRace()) + ship_->GetSystemDefense()) / 2 : 0;
}

int32_t CombatShip::GetDamageRating() const {
    if (!ship_) return 0;
    // Weapons of the all-round arc play no part in auto-resolve.
    int64_t sum = 0;
    // Added up in 64 bits, so several large arcs cannot overflow before the result is capped. A
    // sum of 80 gives 20; a sum of 3 gives 0, and IsArmed() then treats the ship as unarmed in
    // auto-resolve.
    for (int32_t arc = 0; arc < Shipsys::kLastArc; ++arc) sum += ship_->GetBestFirepower(arc);
    return static_cast<int32_t>(std::min<int64_t>(sum / 4, std::numeric_limits<int32_t>::max()));
}

bool CombatShip::IsArmed(bool autoResolve) const {
    if (IsDestroyed() || !ship_) return false;
    if (autoResolve) return GetDamageRating() > 0;
    // In a battle that is fought out, one working weapon with damage in a band that counts is
    // enough, and so is one working fighter bay. Auto-resolve asks for firepower alone, so a pure
    // carrier is unarmed there.
    for (Shipsys* system = ship_->GetWeapons(); system; system = system->GetNext()) {
        const auto* weapon = dynamic_cast<const T_Weapon*>(system->GetTech());
        if (weapon && system->GetWorkingUnits() > 0 && HasDamagingBand(*weapon)) return true;
    }
    for (Shipsys* bay = ship_->GetSystems(Ship::kFighters); bay; bay = bay->GetNext()) {
        if (bay->GetWorkingUnits() > 0) return true;
    }
    return false;
}

bool CombatShip::CanHurt(const CombatObject& enemy, bool autoResolve) const {
    if (!enemy.IsVulnerable()) return false;
    // Auto-resolve hits when a roll of 0..99 falls below attack - defence + 50.
    if (autoResolve) return GetAttackRating() - enemy.GetDefenceRating() + 50 > 0;
    return true;
}

// The grid -----------------------------------------------------------------------------------

void CombatShip::GetFootprintCells(const Point& point, Point& first, Point& last) const {
    // Half the diameter, rounded up. With 20-unit cells a ship of diameter 35 at x = 100 spans 82
    // to 118 and takes cells 4 and 5.
    const int32_t half = (diameter_ + 1) / 2;
    int32_t left = point.x - half;
    int32_t top = point.y - half;
    int32_t right = point.x + half;
    int32_t bottom = point.y + half;
    // The edges are shifted so that a cell only grazed by the ship is left out. With 20-unit cells
    // a left edge at 29 still takes cell 1, but one at 30 moves to 40 and starts at cell 2. A
    // right edge at 49 moves to 39 and ends at cell 1, while 50 moves to 40 and keeps cell 2.
    if (Mod20(left) > 9) left += 10;
    if (Mod20(top) > 9) top += 10;
    if (Mod20(right) <= 10) right -= 10;
    if (Mod20(bottom) <= 10) bottom -= 10;
    first = Point(CellOf(left), CellOf(top));
    last = Point(CellOf(right), CellOf(bottom));
}

// Unlike CanStandAt() it neither lifts the ship's own footprint nor keeps a margin from the edge.
// A ship already on the grid would find its own cells taken.
bool CombatShip::FootprintFitsAt(const Point& point) const {
    Point first;
    Point last;
    GetFootprintCells(point, first, last);
    // The cells form a rectangle, so if both corners are on the grid all cells between them are
    // too.
    if (!Combat::IsOnGrid(first.x, first.y) || !Combat::IsOnGrid(last.x, last.y)) return false;
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) {
            if (GetCombat().GetGridCell(x, y) != Combat::kFreeCell) return false;
        }
    }
    return true;
}

void CombatShip::MarkFootprint() {
    Point first;
    Point last;
    GetFootprintCells(GetPosition(), first, last);
    Combat& battle = GetCombat();
    // The range is cut to the grid, as a ship near the edge may have cells outside it.
    for (int32_t x = std::max(first.x, 0); x <= std::min(last.x, Combat::kGridCells - 1); ++x) {
        for (int32_t y = std::max(first.y, 0); y <= std::min(last.y, Combat::kGridCells - 1); ++y) {
            battle.SetGridCell(x, y, Combat::kCoveredCell);
        }
    }
    // The first corner cell holds the ship's id plus one instead of the plain covered mark, so the
    // grid can tell which ship stands there. It is written last, because the loop above has just
    // covered that cell.
    const int32_t x = std::clamp(first.x, 0, Combat::kGridCells - 1);
    const int32_t y = std::clamp(first.y, 0, Combat::kGridCells - 1);
    battle.SetGridCell(x, y, GetId() + 1);
}

void CombatShip::ClearFootprint() {
    Point first;
    Point last;
    // The cells follow from the current position, so this must be called before the ship is moved.
    // It frees them without checking whose they are.
    GetFootprintCells(GetPosition(), first, last);
    Combat& battle = GetCombat();
    for (int32_t x = std::max(first.x, 0); x <= std::min(last.x, Combat::kGridCells - 1); ++x) {
        for (int32_t y = std::max(first.y, 0); y <= std::min(last.y, Combat::kGridCells - 1); ++y) {
            battle.SetGridCell(x, y, Combat::kFreeCell);
        }
    }
}

void CombatShip::PlaceOnGrid(const Point& cell, int32_t side) {
    SetPosition(Point(cell.x * Combat::kCellSize, cell.y * Combat::kCellSize));
    // Side 0 faces 180 degrees, side 1 faces 90, side 2 faces 0, and side 3 gives -90, which
    // becomes 270.
    double heading = 180.0 - 90.0 * side;
    if (heading < 0.0) heading += 360.0;
    SetHeading(heading);
    // From here on CanStandAt() lifts and restores the ship's footprint.
    placed_ = true;
    MarkFootprint();
}

// Fire control -------------------------------------------------------------------------------

namespace {

// Bar widths under a selected ship, by hull kind.
constexpr std::array kBarWidths = std::to_array<int32_t>({31, 41, 31, 61, 71, 51});
static_assert(HasRowPerHullKind(kBarWidths), "a bar width for every hull kind");
constexpr int32_t kBarPicture = 20002;
constexpr int32_t kBarFillPicture = 20003;
constexpr int32_t kFullBarColour = 25;
constexpr int32_t kBarGap = 3;
constexpr int32_t kOwnOutlineColour = 30;
constexpr int32_t kOtherOutlineColour = 40;
constexpr int32_t kOutlineOffset = 100000;
constexpr int32_t kMovingOffset = 50;
// 32 frames of 11.25 degrees make up the full circle.
constexpr int32_t kSpriteFrames = 32;
constexpr double kSpriteFrameWidth = 11.25;

// Buildings are bombarded from this close, and at the full level from nearer than the short band.
constexpr double kPlanetTargetRange = 400.0;
constexpr int32_t kBombardLevel = 10;
constexpr double kPointDefenceRange = 200.0;
constexpr double kFighterLaunchRange = 1800.0;
constexpr int32_t kLaunchCooldown = 5;
constexpr int32_t kFightersPerLaunch = 2;
constexpr double kLaunchSpread = 75.0;
constexpr int32_t kComponentHitChance = 20;

const T_Weapon* WeaponOf(const Shipsys& system) { return dynamic_cast<const T_Weapon*>(system.GetTech()); }

}  // namespace

int32_t CombatShip::FireArc(const CombatObject& unit) const {
    // The difference may be negative and is brought into the circle: a target at 10 degrees seen
    // from a heading of 350 gives -340, then 20, which is dead ahead.
    double bearing = GetAngle(GetPosition(), unit.GetPosition()) - GetHeading();
    while (bearing < 0.0) bearing += 360.0;
    // Ahead 60 degrees, right 120, left 90; the rear 90 only for the all-round arc.
    if (bearing <= 30.0 || bearing >= 330.0) return 0;
    if (bearing <= 150.0) return 1;
    if (bearing >= 240.0) return 2;
    return kAllRoundArc;
}

CombatObject* CombatShip::FindPlanetTarget() const {
    for (CombatObject* building = GetCombat().GetBuildings().GetFirst(); building; building = building->GetNext()) {
        if (building->IsDestroyed()) continue;
        // Only the first standing building counts.
        if (DistanceTo(*building) < kPlanetTargetRange && building->GetOwnerIndex() != GetOwnerIndex()) return building;
        // An own or distant building ends the search; the ones behind it in the list are not
        // looked at.
        return nullptr;
    }
    return nullptr;
}

CombatObject* CombatShip::FindPointDefenceTarget() const {
    const Combat& battle = GetCombat();
    const int32_t owner = GetOwnerIndex();
    // The incoming missile that would hurt most; the first found wins a tie.
    CombatObject* best = nullptr;
    int32_t bestDamage = 0;
    for (const UnitList* list : battle.GetEnemyGuidedWeapons(owner)) {
        for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
            if (unit->IsDestroyed() || DistanceTo(*unit) > kPointDefenceRange) continue;
            // The cast relies on the guided weapon lists holding nothing but CombatWeapon objects.
            const int32_t damage = static_cast<CombatWeapon*>(unit)->Damage();
            if (!best || damage > bestDamage) {
                best = unit;
                bestDamage = damage;
            }
        }
    }
    if (best) return best;
    // Else the last mine found that the owner can see, else the last fighter group in flight.
    for (const UnitList* list : battle.GetEnemyMines(owner)) {
        for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
            if (!unit->IsDestroyed() && DistanceTo(*unit) <= kPointDefenceRange && unit->IsVisibleTo(owner)) best = unit;
        }
    }
    if (best) return best;
    for (const UnitList* list : battle.GetEnemyFighters(owner)) {
        for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
            if (!unit->IsDestroyed() && DistanceTo(*unit) <= kPointDefenceRange && !unit->IsDocked()) best = unit;
        }
    }
    return best;
}

void CombatShip::ChooseArcTargets(std::array<CombatObject*, kArcs>& targets) const {
    targets.fill(nullptr);
    // A target that left the field this step is still listed until the post pass.
    if (orderedTarget_ && !orderedTarget_->IsDestroyed() && !orderedTarget_->IsPlanetUnit()) {
        // The ordered target is offered only to the arc it lies in, and before the listed targets,
        // so it beats a nearer one there. A target astern falls to the all-round arc.
        const int32_t arc = FireArc(*orderedTarget_);
        if (readyArcs_[arc] && DistanceTo(*orderedTarget_) <= RangeOfArc(arc)) targets[arc] = orderedTarget_;
    }
    for (int32_t arc = 0; arc < kArcs; ++arc) {
        if (!readyArcs_[arc] || targets[arc]) continue;
        // The nearest in range and in the arc's sector; the all-round arc takes any bearing.
        int32_t bestScore = 0;
        for (CombatObject* unit : targets_) {
            if (unit->IsDestroyed() || DistanceTo(*unit) > RangeOfArc(arc)) continue;
            if (arc != kAllRoundArc && FireArc(*unit) != arc) continue;
            const int32_t score = 10000 - RoundToInt(DistanceTo(*unit));
            if (!targets[arc] || score > bestScore) {
                targets[arc] = unit;
                bestScore = score;
            }
        }
    }
}

void CombatShip::FireControl() {
    if (IsDestroyed() || !ship_) return;
    // Must come first: ChooseArcTargets() reads these flags, and the search for incoming missiles
    // is skipped when no all-round weapon is ready.
    for (int32_t arc = 0; arc < kArcs; ++arc) readyArcs_[arc] = ship_->HasReadyWeaponInArc(arc) ? 1 : 0;
    CombatObject* planetTarget = FindPlanetTarget();
    CombatObject* pointDefenceTarget = readyArcs_[kAllRoundArc] ? FindPointDefenceTarget() : nullptr;
    std::array<CombatObject*, kArcs> arcTargets{};
    ChooseArcTargets(arcTargets);

    for (Shipsys* system = ship_->GetWeapons(); system; system = system->GetNext()) {
        const T_Weapon* weapon = WeaponOf(*system);
        if (weapon && system->IsReady()) {
            const int32_t arc = std::clamp(system->GetArc(), 0, kArcs - 1);
            // Point defence comes first for weapons able to do it. With nothing to shoot down,
            // such a weapon may still fire at ships unless it is for point defence only.
            if (weapon->IsPointDefense() && pointDefenceTarget) {
                Fire(*system, *pointDefenceTarget, -1);
            } else if (weapon->IsNotPointDefenseOnly()) {
                CombatObject* target = arcTargets[arc];
                // The arc's range need not be this weapon's range, so each weapon checks the
                // distance again. If the target is too far for it, it may still bombard the
                // planet.
                if (target && DistanceTo(*target) < weapon->GetMaxRange()) {
                    Fire(*system, *target, -1);
                } else if (planetTarget && (DistanceTo(*planetTarget) < CombatWeapon::kShortBand ||
                                            weapon->GetDamageUnder400() > 0 || weapon->GetDamageUnder600() > 0)) {
                    Fire(*system, *planetTarget, kBombardLevel);
                }
            }
        }
        // Runs for each weapon system in every step, whether it has just fired, had no target or
        // was not ready.
        system->CountDownReload();
    }

    if (!fighterLaunch_) return;
    if (launchCooldown_ > 0) {
        --launchCooldown_;
        return;
    }
    for (CombatObject* unit : targets_) {
        if (!unit->IsDestroyed() && DistanceTo(*unit) < kFighterLaunchRange) {
            LaunchFighters(*unit);
            break;
        }
    }
    // The wait starts even when no target was in range. Five calls count it down to 0 and the
    // sixth tries to launch again.
    launchCooldown_ = kLaunchCooldown;
}

// Turns one weapon system's shots into a salvo owned by the battle. A level of -1 means the
// system's own operating level; FireControl() passes a fixed level for buildings.
void CombatShip::Fire(Shipsys& system, CombatObject& target, int32_t level) {
    const T_Weapon* weapon = WeaponOf(system);
    if (!weapon || !ship_) return;
    const int32_t shots = system.TakeShots(GetShotsPerRequest());
    if (shots <= 0) return;
    const int32_t strength = level >= 0 ? level : system.GetOperatingLevel();
    const int32_t attack = ship_->GetAttackPercent(OwnerRace());
    Combat& battle = GetCombat();
    CombatWeapon* salvo = nullptr;
    if (target.IsPlanetUnit()) {
        // Buildings take the salvo as one heavy shot.
        salvo = &battle.Adopt(std::make_unique<CombatWeapon>(battle, *weapon, this, 1, attack < 0 ? attack : attack * shots,
                                                             GetExactPosition(), target, shots * strength, false));
    } else {
        salvo = &battle.Adopt(std::make_unique<CombatWeapon>(battle, *weapon, this, shots, attack, GetExactPosition(), target,
                                                             strength, system.GetArc() == kAllRoundArc));
    }
    battle.AddWeapon(*this, *salvo);
}

void CombatShip::LaunchFighters(CombatObject& target) {
    int32_t launched = 0;
    GetCombat().GetFighters(GetOwnerIndex()).ForEach([&](CombatObject& group) {
        // ForEach() visits every group, so once two have been launched the rest are simply
        // skipped.
        if (launched >= kFightersPerLaunch || group.GetCarrier() != this || !group.IsDocked()) return;
        group.Attack(target);
        // The groups peel off to either side of the carrier.
        group.SetHeading(launched == 0 ? GetHeading() + kLaunchSpread : GetHeading() - kLaunchSpread + 360.0);
        ++launched;
    });
}

// Hits ---------------------------------------------------------------------------------------

int16_t CombatShip::HitsFrom(CombatObject& weapon) {
    // The result has three meanings: 0 says the weapon has not reached the ship, -1 that it
    // reached it without a hit, and a positive number how many shots hit.
    if (DistanceToPoint(DPoint(weapon.GetPosition())) >= diameter_ / 2) return 0;
    if (!ship_ || !weapon.IsWeapon()) return -1;
    const auto& salvo = static_cast<const CombatWeapon&>(weapon);
    // Guided weapons are countered by system defence, all others by evasion. Accuracy 60 against
    // evasion 30 gives 80, so rolls of 0 to 79 hit; each shot rolls on its own.
    const int32_t chance = salvo.IsGuidedWeapon() ? 100 - ship_->GetSystemDefense() + salvo.GetHoming()
                                                  : salvo.GetAccuracy() - ship_->GetEvasion(OwnerRace()) + 50;
    int16_t hits = 0;
    for (int32_t shot = 0; shot < salvo.GetCount(); ++shot) {
        if (LOGGED_ROLL(100) < chance) ++hits;
    }
    return hits > 0 ? hits : -1;
}

// Works through the salvos queued against the ship, then checks for mines. Each salvo leaves the
// queue before it is handled, and the queue is emptied even if the ship dies halfway, so the
// remaining salvos are still used up.
void CombatShip::Act() {
    if (IsDestroyed()) return;
    UnitList& hits = IncomingHits();
    while (CombatObject* first = hits.GetFirst()) {
        hits.Remove(*first);
        auto& salvo = static_cast<CombatWeapon&>(*first);
        if (!IsDestroyed() && ship_) {
            const int32_t damage = salvo.Damage();
            int32_t points = damage;
            // Missiles pass the shield.
            if (!salvo.IsGuidedWeapon()) {
                // What comes back is the part the shield let through. If it is less than the
                // damage, the shield took some, and only then does it flash.
                points = ship_->AbsorbDamage(points);
                if (points < damage) ShieldFlash(salvo);
            }
            if (points > 0) {
                GetCombat().NoteDamage();
                // One hit in twenty also damages a system, on top of the hull damage below. The
                // ship's values are read again at once, as that system may have been an engine.
                if (LOGGED_ROLL(kComponentHitChance) == 0) {
                    ship_->DamageRandomSystem(points);
                    ReadShipValues();
                }
                ship_->TakeDamage(points);
                if (!(ship_->GetStructure() > 0.0)) {
                    // The credit is a tenth of the full structure, cut to a whole number: 250
                    // gives 25. It must come before Destroy(), which sets the ship pointer to
                    // null.
                    salvo.CreditShooter(static_cast<int32_t>(std::trunc(ship_->GetMaxStructure() / 10.0)));
                    Destroy();
                }
                HitFlash(salvo);
            }
            salvo.SetSpeed(0.0);
        }
        salvo.Destroy();
    }
    TouchMines();
}

void CombatShip::TouchMines() {
    const Combat& battle = GetCombat();
    // Three quarters of the diameter, so mines reach farther than the half within which weapons
    // touch: 45 units for a ship of diameter 60.
    const double contact = diameter_ * 3 / 4;
    for (const UnitList* list : battle.GetEnemyMines(GetOwnerIndex())) {
        if (!list) continue;
        list->ForEach([&](CombatObject& mine) {
            // Tested for each mine, since an earlier one in the same list may have destroyed the
            // ship or cleared its pointer.
            if (IsDestroyed() || !ship_ || mine.IsDestroyed() || DistanceTo(mine) >= contact) return;
            std::erase(targets_, &mine);
            mine.Explode();
            GetCombat().NoteDamage();
            // Mine damage goes straight to the hull: no shield, no roll for a damaged system and
            // no credit to anyone.
            if (!ship_->TakeDamage(kMineDamage)) Destroy();
        });
        if (IsDestroyed()) return;
    }
}

void CombatShip::AwardExperience(int32_t points) {
    if (IsDestroyed()) return;
    ORV_ASSERT(ship_ != nullptr);
    if (ship_) ship_->AddExperience(points, OwnerRace());
}

// Destruction --------------------------------------------------------------------------------

void CombatShip::Destroy() {
    if (IsDestroyed()) return;
    // Comes first because the size of the explosion depends on the hull kind, and GetHullKind()
    // returns 0 once the ship pointer is null.
    ShowExplosion();
    ClearFootprint();
    MarkDestroyed();
    Combat& battle = GetCombat();
    // The fleet deletes the model ship and tells its owner; an emptied fleet leaves the battle.
    if (fleet_ && ship_) fleet_->RemoveShip(ship_, true);
    // The fleet has deleted the ship, so the pointer must not be used again. The null checks on
    // ship_ throughout the class rely on this line.
    ship_ = nullptr;
    battle.RemoveShip(*this);
    battle.AddDestroyed(*this);
}

void CombatShip::ShowExplosion() {
    const int32_t hull = GetHullKind();
    const int32_t kind = hull <= 1 ? 6 : hull <= 3 ? 3 : 0;
    Combat& battle = GetCombat();
    battle.AddEffectLate(battle.Adopt(std::make_unique<CombatEffect>(battle, kind, 0.0, 0.0, GetExactPosition(), nullptr,
                                                                     CombatEffect::kExplosionLooks)));
}

void CombatShip::ShieldFlash(const CombatWeapon& salvo) {
    const Shipsys* shield = ship_ ? ship_->GetSystems(Ship::kShield) : nullptr;
    const auto* tech = shield ? dynamic_cast<const T_Shield*>(shield->GetTech()) : nullptr;
    // Wraps the value into 0..4, also when it is negative, so it always picks one of five looks.
    const int32_t look = tech ? ((tech->GetReserved() % 5) + 5) % 5 : 0;
    const int32_t hull = GetHullKind();
    const int32_t size = hull <= 1 ? 0 : hull == 2 ? 1 : 2;
    // Turns the salvo's course round to the side it came from, and adds half of a 45 degree sector
    // so that each direction is centred on its picture.
    double side = salvo.GetHeading() - 180.0 + 22.5;
    NormalizeAngle(side);
    const int32_t direction = std::clamp(static_cast<int32_t>(side / 45.0), 0, 7);
    Combat& battle = GetCombat();
    // Each look has 24 pictures, three sizes of eight directions. Look 1, size 2 and direction 3
    // give 24 + 16 + 3 = 43 past the first.
    auto& flash = battle.Adopt(std::make_unique<CombatEffect>(
        battle, CombatEffect::kFirstShieldFlash + look * 24 + size * 8 + direction, 0.0, 0.0, DPoint(0.0, 0.0), this));
    // The flashes on the far side of the ship lie beneath it.
    if (direction <= 4) {
        battle.AddEffect(flash);
    } else {
        battle.AddEffectLate(flash);
    }
}

void CombatShip::HitFlash(const CombatWeapon& salvo) {
    Combat& battle = GetCombat();
    // Relative to the ship, since the effect is attached to it.
    const DPoint offset(salvo.GetPosition().x - GetPosition().x, salvo.GetPosition().y - GetPosition().y);
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, CombatEffect::kHullHit, 0.0, 0.0, offset, this)));
}

// Drawing ------------------------------------------------------------------------------------

void CombatShip::ChooseSprite() {
    int32_t style = 0;
    UniverseOwner* owner = fleet_ ? fleet_->GetOwner() : nullptr;
    if (player* who = owner ? owner->AsPlayer() : nullptr) style = who->GetShipStyle();
    // Style 2 with hull kind 3 gives 3300. A hull's block of 100 has room for the still frames 1
    // to 32 and the moving ones 51 to 82. Owners that are not players use style 0.
    SetPictureBase((style + 1) * 1000 + GetHullKind() * 100);
}

int32_t CombatShip::GetSpriteFrame() const {
    // Rounds to the nearest frame: heading 0 gives frame 1 and 90 gives 9. Heading 355 gives 33,
    // which the next line turns back into 1.
    int32_t frame = static_cast<int32_t>((GetHeading() + kSpriteFrameWidth / 2) / kSpriteFrameWidth) + 1;
    if (frame > kSpriteFrames) frame -= kSpriteFrames;
    return GetPictureBase() + frame;
}

void CombatShip::DrawBar(CombatDrawPort& port, const Point& corner, int32_t width, int32_t fill, int32_t colour) const {
    port.DrawPicture(kBarPicture, corner, CombatDrawPort::kOwnColours, width);
    // The fill is the same shape cut off at the given width, and limited to the bar even if the
    // percentage runs past 0 or 100.
    port.DrawPicture(kBarFillPicture, corner, colour, std::clamp(fill, 0, width));
}

void CombatShip::Draw(CombatDrawPort& port, const Point& at, bool selected) {
    const int32_t frame = GetSpriteFrame();
    const int32_t picture = GetSpeed() > 0.0 ? frame + kMovingOffset : frame;
    int32_t width = 0;
    int32_t height = 0;
    if (!port.GetPictureSize(picture, width, height)) {
        ORV_ASSERT(!"ship picture missing");
        return;
    }
    const Point corner(at.x - width / 2, at.y - height / 2);
    port.DrawPicture(picture, corner);
    if (!selected) return;
    UniverseOwner* local = GetLocalOwner();
    const bool mine = local && local->GetIndex() == GetOwnerIndex();
    // Built from the still frame, so a moving ship is outlined with the same picture as one at
    // rest.
    port.DrawPicture(frame + kOutlineOffset, corner, mine ? kOwnOutlineColour : kOtherOutlineColour,
                     CombatDrawPort::kWholeWidth);
    if (!ship_) return;
    const int32_t barWidth = kBarWidths[std::clamp(GetHullKind(), 0, kHullKindCount - 1)];
    // Just under the picture: the diameter is measured on the field, not in the picture's pixels.
    const Point first(at.x - barWidth / 2, corner.y + height + kBarGap);
    // Cut to whole pixels: half of a 31 wide bar is 15.
    DrawBar(port, first, barWidth, static_cast<int32_t>(ship_->GetHullPercent() / 100.0 * barWidth),
            CombatDrawPort::kOwnColours);
    DrawBar(port, Point(first.x, first.y + 5), barWidth,
            static_cast<int32_t>(ship_->GetFullBarPercent() / 100.0 * barWidth), kFullBarColour);
}

// Auto-resolve -------------------------------------------------------------------------------

void CombatShip::AutoFire() {
    if (IsDestroyed() || !orderedTarget_ || orderedTarget_->IsDestroyed()) return;
    const int32_t attack = GetAttackRating();
    const int32_t defence = orderedTarget_->GetDefenceRating();
    const int32_t damage = GetDamageRating();
    // Attack 60 against defence 45 gives 65, so rolls of 0 to 64 hit. A hit deals the full damage
    // rating; a miss deals nothing.
    if (LOGGED_ROLL(100) < attack - defence + 50) orderedTarget_->AutoTakeDamage(damage);
}

void CombatShip::AutoTakeDamage(int32_t points) {
    // Shields play no part; the last chunk is what is left over.
    const int32_t chunks = points / kDamageChunk;
    // Runs once more than the number of full chunks, the extra pass being for the remainder. That
    // may be 0, in which case the pass still makes its roll.
    for (int32_t chunk = 0; chunk <= chunks && !IsDestroyed() && ship_; ++chunk) {
        const int32_t size = chunk < chunks ? kDamageChunk : points % kDamageChunk;
        // A chunk damages either a system or the hull, not both as in Act(). Large damage is split
        // so that it is spread over many such rolls, and the loop stops as soon as the ship is
        // destroyed.
        if (LOGGED_ROLL(kComponentHitChance) == 0) {
            ship_->DamageRandomSystem(size);
            ReadShipValues();
        } else if (!ship_->TakeDamage(size)) {
            Destroy();
        }
    }
}
