// Ship units: orders, turning, steering round obstacles, target selection and retreat.
#include "combat/CombatShip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "combat/Combat.h"
#include "combat/CombatController.h"
#include "empire/T_Weapon.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "universe/UniverseOwner.h"

namespace {

constexpr std::array<int32_t, Ship::kHullKindCount> kDiameters = {35, 45, 70, 60, 85, 85};
constexpr double kBaseTurnRate = 11.25;
constexpr double kFieldSize = Combat::kFieldSize;

// Retreat: twelve directions of 30 degrees; the defended planet stands at the far corner.
constexpr int32_t kBins = 12;
constexpr double kBinWidth = 30.0;
const DPoint kPlanetPoint(kFieldSize, kFieldSize);
constexpr int32_t kPlanetThreat = 1000;
// The shared counter of retreating moves re-plans every ship's retreat after this many.
constexpr int32_t kRetreatReplanPeriod = 100;
// A ship this close to an edge (in diameters) has left the field.
constexpr double kEdgeDiameters = 1.5;

int32_t Mod20(int32_t value) { return ((value % Combat::kCellSize) + Combat::kCellSize) % Combat::kCellSize; }
int32_t CellOf(int32_t value) {
    return value >= 0 ? value / Combat::kCellSize : -((-value + Combat::kCellSize - 1) / Combat::kCellSize);
}

bool HasDamagingBand(const T_Weapon& weapon) {
    return weapon.GetDamageUnder200() > 0 || weapon.GetDamageUnder400() > 0 || weapon.GetDamageUnder600() > 0 ||
           weapon.GetDamageUnder900() > 0;
}

}  // namespace

int32_t CombatShip::DiameterOfHull(int32_t hullKind) {
    return hullKind >= 0 && hullKind < Ship::kHullKindCount ? kDiameters[hullKind] : kDiameters[0];
}

double CombatShip::TurnRateOfHull(int32_t hullKind) {
    const int32_t kind = std::clamp(hullKind, 0, Ship::kHullKindCount - 1);
    return kBaseTurnRate / (kind / 2 + 1);
}

CombatShip::CombatShip(Fleet& fleet, Ship& ship, Combat& battle)
    : CombatObject(battle), ship_(&ship), fleet_(&fleet), diameter_(DiameterOfHull(ship.GetHullKind())) {
    SetTurnRate(TurnRateOfHull(ship.GetHullKind()));
    ReadShipValues();
    SetSpeed(0.0);
    ship.BeginCombat();
}

CombatShip::~CombatShip() = default;

const Racetmpl* CombatShip::OwnerRace() const {
    UniverseOwner* owner = fleet_ ? fleet_->GetOwner() : nullptr;
    return owner ? owner->GetRace() : nullptr;
}

void CombatShip::ReadShipValues() {
    if (!ship_) return;
    SetTopSpeed(ship_->GetSpeed(OwnerRace()));
    SetCruiseSpeed(ship_->GetCombatSpeed(OwnerRace()));
    targetCapacity_ = std::clamp(ship_->GetTargetCapacity(), 0, int32_t{std::numeric_limits<uint8_t>::max()});
}

int32_t CombatShip::GetHullKind() const { return ship_ ? ship_->GetHullKind() : 0; }

int32_t CombatShip::GetOwnerIndex() const {
    UniverseOwner* owner = fleet_ ? fleet_->GetOwner() : nullptr;
    return owner ? owner->GetIndex() : -1;
}

void CombatShip::Validate() const {
    if (IsDestroyed()) return;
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
    moveTarget_ = std::move(target);
    detour_.reset();
}

void CombatShip::SetOrderedTarget(CombatObject* target) { orderedTarget_ = target; }

void CombatShip::Order(int32_t code, const DPoint& point, CombatObject* target) {
    switch (code) {
        case kTurnToPoint:
            order_ = kTurnToPoint;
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
            SetMoveTarget(target ? std::make_unique<CombatTarget>(target) : nullptr);
            break;
        case kFightersAttackOrEscort:
        case kRecallFighters:
            // Fighter groups join the battle with the carriers' bays; until then these have no
            // group to send.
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
        if (!battle.GetController(owner)) battle.SetController(owner, std::make_unique<CombatController>(battle, owner));
        computerControl_ = 1;
        return;
    }
    computerControl_ = 0;
    // The controller stays while it still has ships of a human owner to command; a computer
    // owner's controller stays for good.
    UniverseOwner* player = fleet_ ? fleet_->GetOwner() : nullptr;
    if (player && player->IsComputer()) return;
    bool others = false;
    for (CombatObject* unit = battle.GetShips(owner).GetFirst(); unit && !others; unit = unit->GetNext()) {
        others = static_cast<CombatShip*>(unit)->computerControl_ != 0;
    }
    if (!others) battle.SetController(owner, nullptr);
}

// Movement -----------------------------------------------------------------------------------

void CombatShip::FaceOrderedTarget() {
    desiredHeading_ = GetAngle(GetPosition(), orderedTarget_->GetPosition());
    if (GetHeading() != desiredHeading_) TurnToward(desiredHeading_);
}

void CombatShip::Move() {
    if (IsDestroyed()) return;
    switch (order_) {
        case kTurnToPoint:
            if (TurnToward(desiredHeading_)) order_ = kIdle;
            break;
        case kMoveToPoint:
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
            if (DistanceToPoint(moveTarget_->GetPoint()) <= kAttackDistance) {
                FaceOrderedTarget();
                SetSpeed(0.0);
            } else {
                SteerTo();
            }
            break;
        case kRetreat: {
            if (AtFieldEdge()) {
                LeaveField();
                return;
            }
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

bool CombatShip::TurnToward(double desired) {
    double heading = GetHeading();
    int32_t direction = 0;
    if (heading < 180.0) {
        direction = desired <= heading ? -1 : (desired <= heading + 180.0 ? 1 : -1);
    } else {
        direction = desired >= heading ? 1 : (desired >= heading - 180.0 ? -1 : 1);
    }
    const double step = std::min(GetTurnRate(), std::fabs(heading - desired));
    heading += direction * step;
    NormalizeAngle(heading);
    SetHeading(heading);
    return heading == desired;
}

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
    const DPoint next = PointAt(GetHeading(), GetSpeed());
    if (CanStandAt(next)) {
        blockedSteps_ = 0;
        ClearFootprint();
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
        if (!toTarget) Avoid();
        return false;
    }
    SetSpeed(0.0);
    if (blockedSteps_ < std::numeric_limits<uint8_t>::max()) ++blockedSteps_;
    // As close as it can get to a point that is taken.
    if (toTarget && !CanStandAt(point) && distance < diameter_) {
        moveTarget_.reset();
        return true;
    }
    Avoid();
    return false;
}

bool CombatShip::CanStandAt(const DPoint& point) {
    if (point.x < diameter_ || point.y < diameter_ || point.x > kFieldSize - diameter_ ||
        point.y > kFieldSize - diameter_) {
        return false;
    }
    if (placed_) ClearFootprint();
    Point first;
    Point last;
    GetFootprintCells(Point(RoundToInt(point.x), RoundToInt(point.y)), first, last);
    int32_t taken = 0;
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) {
            if (GetCombat().GetGridCell(x, y) != Combat::kFreeCell) ++taken;
        }
    }
    if (placed_) MarkFootprint();
    return taken == 0;
}

void CombatShip::Avoid() {
    if (!moveTarget_) {
        detour_.reset();
        return;
    }
    const double toward = GetAngle(GetExactPosition(), moveTarget_->GetPoint());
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
        FindOpenHeading(toward, 180.0);
        return;
    }
    if (detour_) {
        detour_->SetPoint(ahead);
    } else {
        detour_ = std::make_unique<CombatTarget>(ahead);
    }
}

bool CombatShip::FindOpenHeading(double base, double spread) {
    constexpr double kTurnStep = 5.0;
    constexpr int kLookAhead = 4;
    for (double offset = kTurnStep; offset <= spread; offset += kTurnStep) {
        for (double sign : {-1.0, 1.0}) {
            double heading = base + sign * offset;
            NormalizeAngle(heading);
            bool open = true;
            for (int steps = 1; steps <= kLookAhead && open; ++steps) open = CanStandAt(PointAt(heading, GetTopSpeed() * steps));
            if (!open) continue;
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
    const double margin = kEdgeDiameters * diameter_;
    const Point& position = GetPosition();
    return position.x < margin || position.y < margin || position.x > kFieldSize - margin ||
           position.y > kFieldSize - margin;
}

void CombatShip::LeaveField() {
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
    if (IsDestroyed() || static_cast<int32_t>(targets_.size()) >= targetCapacity_) return;
    const int32_t owner = GetOwnerIndex();
    const Combat& battle = GetCombat();
    CombatObject* best = nullptr;
    int32_t bestScore = 0;
    for (const Combat::EnemyLists& lists : {battle.GetEnemyShips(owner), battle.GetEnemyOrbitals(owner)}) {
        for (const UnitList* list : lists) {
            for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
                if (unit->IsDestroyed() || unit == orderedTarget_ || IsTargeted(*unit)) continue;
                // The nearest scores highest; the first found wins a tie.
                const int32_t score = 10000 - RoundToInt(DistanceTo(*unit));
                if (!best || score > bestScore) {
                    best = unit;
                    bestScore = score;
                }
            }
        }
    }
    if (best) targets_.insert(targets_.begin(), best);
}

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
    if (IsDestroyed()) {
        // Three post steps give every holder of a reference the time to let go.
        if (CountPostStep() >= 3) {
            Combat& battle = GetCombat();
            battle.RemoveDestroyed(*this);
            battle.Discard(*this);
        }
        return;
    }
    DropDeadTargets();
    if (ship_) ship_->RegenerateShield();
}

// Retreat ------------------------------------------------------------------------------------

void CombatShip::ChooseRetreatPoint() {
    order_ = kRetreat;
    std::array<int32_t, kBins> bins{};
    const auto addThreat = [&](double direction, int32_t weight, int32_t share) {
        const int32_t bin = static_cast<int32_t>((direction + kBinWidth / 2) / kBinWidth) % kBins;
        bins[bin] += weight;
        bins[(bin + kBins - 1) % kBins] += share;
        bins[(bin + 1) % kBins] += share;
    };
    const Combat& battle = GetCombat();
    const int32_t owner = GetOwnerIndex();
    // The defended planet threatens only those hostile to it, and only while it stands in the
    // battle.
    if (battle.HasPlanetUnit() && battle.GetPlanetOwnerIndex() != owner) {
        addThreat(GetAngle(GetExactPosition(), kPlanetPoint), kPlanetThreat, RoundToInt(kPlanetThreat / 4.0));
    }
    for (const Combat::EnemyLists& lists : {battle.GetEnemyShips(owner), battle.GetEnemyOrbitals(owner)}) {
        for (const UnitList* list : lists) {
            for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
                const int32_t weight = unit->IsDestroyed() ? 0 : unit->GetThreatWeight();
                if (weight <= 0) continue;
                addThreat(GetAngle(GetExactPosition(), unit->GetExactPosition()), weight, RoundToInt(weight / 2.0));
            }
        }
    }
    int32_t chosen = 0;
    DPoint chosenEdge = EdgePoint(0.0);
    for (int32_t bin = 1; bin < kBins; ++bin) {
        const DPoint edge = EdgePoint(bin * kBinWidth);
        if (bins[bin] < bins[chosen] ||
            (bins[bin] == bins[chosen] && DistanceToPoint(edge) < DistanceToPoint(chosenEdge))) {
            chosen = bin;
            chosenEdge = edge;
        }
    }
    SetMoveTarget(std::make_unique<CombatTarget>(Point(RoundToInt(chosenEdge.x), RoundToInt(chosenEdge.y))));
}

DPoint CombatShip::EdgePoint(double heading) const {
    const double radians = DegreesToRadians(heading);
    const double dx = std::cos(radians);
    const double dy = std::sin(radians);
    const DPoint& from = GetExactPosition();
    const auto within = [](double value) { return value >= 0.0 && value <= kFieldSize; };
    if (dx > 0.0) {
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
    return from;
}

// Ratings and the stand-off test -------------------------------------------------------------

int32_t CombatShip::GetThreatWeight() const { return GetHullKind() + 2; }

int32_t CombatShip::GetAttackRating() const { return ship_ ? ship_->GetAttackPercent(OwnerRace()) : 0; }

int32_t CombatShip::GetDefenceRating() const {
    return ship_ ? (ship_->GetEvasion(OwnerRace()) + ship_->GetSystemDefense()) / 2 : 0;
}

int32_t CombatShip::GetDamageRating() const {
    if (!ship_) return 0;
    // Weapons of the all-round arc play no part in auto-resolve.
    int64_t sum = 0;
    for (int32_t arc = 0; arc < Shipsys::kLastArc; ++arc) sum += ship_->GetBestFirepower(arc);
    return static_cast<int32_t>(std::min<int64_t>(sum / 4, std::numeric_limits<int32_t>::max()));
}

bool CombatShip::IsArmed(bool autoResolve) const {
    if (IsDestroyed() || !ship_) return false;
    if (autoResolve) return GetDamageRating() > 0;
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
    const int32_t half = (diameter_ + 1) / 2;
    int32_t left = point.x - half;
    int32_t top = point.y - half;
    int32_t right = point.x + half;
    int32_t bottom = point.y + half;
    if (Mod20(left) > 9) left += 10;
    if (Mod20(top) > 9) top += 10;
    if (Mod20(right) <= 10) right -= 10;
    if (Mod20(bottom) <= 10) bottom -= 10;
    first = Point(CellOf(left), CellOf(top));
    last = Point(CellOf(right), CellOf(bottom));
}

bool CombatShip::FootprintFitsAt(const Point& point) const {
    Point first;
    Point last;
    GetFootprintCells(point, first, last);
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
    for (int32_t x = std::max(first.x, 0); x <= std::min(last.x, Combat::kGridCells - 1); ++x) {
        for (int32_t y = std::max(first.y, 0); y <= std::min(last.y, Combat::kGridCells - 1); ++y) {
            battle.SetGridCell(x, y, Combat::kCoveredCell);
        }
    }
    const int32_t x = std::clamp(first.x, 0, Combat::kGridCells - 1);
    const int32_t y = std::clamp(first.y, 0, Combat::kGridCells - 1);
    battle.SetGridCell(x, y, GetId() + 1);
}

void CombatShip::ClearFootprint() {
    Point first;
    Point last;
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
    double heading = 180.0 - 90.0 * side;
    if (heading < 0.0) heading += 360.0;
    SetHeading(heading);
    placed_ = true;
    MarkFootprint();
}
