// The battle record: registry, deployment, the step loop, the end test and auto-resolve.
#include "combat/Combat.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>

#include "combat/CombatController.h"
#include "combat/CombatFighter.h"
#include "combat/CombatInfra.h"
#include "combat/CombatMarker.h"
#include "combat/CombatMine.h"
#include "combat/CombatObject.h"
#include "combat/CombatOrbital.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatShip.h"
#include "combat/GameCombats.h"
#include "empire/ComputerSeat.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"

namespace {

// Formation: hull kinds in the order they are placed, their lateral spacing in cells, and the
// ships of a row.
constexpr std::array kPlacementOrder = std::to_array<int32_t>({2, 5, 4, 3, 1, 0});
// DeployShips walks this order once per hull kind, so ships of a kind left out would stay in their
// list without a place on the grid.
static_assert(IsHullKindOrder(kPlacementOrder), "ships of every hull kind are placed");
// Indexed by the hull kind, not by its position in the placement order above.
constexpr std::array kSpacing = std::to_array<int32_t>({4, 4, 4, 6, 6, 6});
static_assert(HasRowPerHullKind(kSpacing), "a spacing for every hull kind");
// Places 0 to 6 of a row; the even ones go to one side of the centre and the odd ones to the
// other.
constexpr int32_t kShipsPerRow = 7;
constexpr int32_t kCentreCell = 75;
// Depth is counted in cells from the side's own edge. Row 0 starts at 20 and row 1 at 25, and each
// pair of places stands one cell nearer the edge than the pair before.
constexpr int32_t kFirstRowDepth = 20;
constexpr int32_t kRowDepth = 5;
constexpr int32_t kHullOfFirstRows = 2;

// Limits the step that RunControllers uses as an index into the controllers; later steps of the
// cycle start none.
constexpr int32_t kControllerSteps = 16;
// Mines creep toward ships within this.
constexpr double kMineRange = 75.0;

// Where the orbital of an installation category stands, near the planet's corner.
Point OrbitalStartPoint(const Installation& installation) {
    // These are field positions, not cells. The point depends on the category alone, so two
    // installations of one category are given the same one.
    switch (installation.GetCategory()) {
        case Installation::kMissileBaseCategory: return Point(2500, 2530);
        case Installation::kGunBaseCategory: return Point(2708, 2330);
        case Installation::kFighterBaseCategory: return Point(2658, 2530);
        case Installation::kTrainingCategory: return Point(2900, 2350);
        default: return Point(2458, 2870);
    }
}
// This and the next interval are tested against a step counter that starts again at 0 after each
// cycle. They should divide the cycle length, or the gap across the restart would differ from the
// others.
constexpr int32_t kTargetSelectionEvery = 10;
constexpr int32_t kFireControlEvery = 5;

bool FacesFromFarEdge(int32_t side) { return side == Combat::kRightSide || side == Combat::kBottomSide; }

// Depth runs along x for the left and right sides and along y for the other two: depth 20 and
// lateral 75 give (20, 75) on the left side and (75, 20) on the top side.
Point CellFor(int32_t side, int32_t depth, int32_t lateral) {
    return side == Combat::kRightSide || side == Combat::kLeftSide ? Point(depth, lateral) : Point(lateral, depth);
}

Point CellPosition(const Point& cell) { return Point(cell.x * Combat::kCellSize, cell.y * Combat::kCellSize); }

// The footprint is a rectangle of cells, so its first and last cell being on the grid puts the
// rest there too.
bool FootprintOnGrid(const CombatShip& ship, const Point& cell) {
    Point first;
    Point last;
    ship.GetFootprintCells(CellPosition(cell), first, last);
    return Combat::IsOnGrid(first.x, first.y) && Combat::IsOnGrid(last.x, last.y);
}

}  // namespace

Combat::Combat() : grid_(static_cast<size_t>(kGridCells) * kGridCells, kFreeCell), key_(TakeBattleKey()) {
    // -1 marks an owner who has not joined; AddFleet and GetSideOf rely on it.
    sides_.fill(-1);
}

Combat::~Combat() {
    // A colony whose population the battle brought to nothing is lost now.
    if (planetUnit_ && IsGameRunning()) {
        // The value written is the one just read. The call is made for what SetOutput does with a
        // population of zero, not to change the number.
        if (Pcontrol* colony = planetUnit_->GetColony()) colony->SetOutput(Pcontrol::kPopulation, colony->GetOutput(Pcontrol::kPopulation));
    }
    // A battle destroyed before its end still has fleets and perhaps a planet pointing at it. They
    // are let go here without the stand-off measures.
    if (!released_) ReleaseAll(false);
    for (auto& controller : controllers_) controller.reset();
    marker_.reset();
    // Every link goes before any unit does, so no unit is deleted while a list still holds it.
    for (OwnerLists* lists : {&ships_, &orbitals_, &fighters_, &unguided_, &mines_, &guided_}) {
        for (UnitList& list : *lists) {
            while (CombatObject* unit = list.GetFirst()) list.Remove(*unit);
        }
    }
    for (UnitList* list : {&destroyed_, &effects_, &lateEffects_, &retreated_, &buildings_}) {
        while (CombatObject* unit = list->GetFirst()) list->Remove(*unit);
    }
    // Each unit's own hits_ list links other units as well. All of these are emptied first,
    // because units_ destroys its units one after another.
    for (auto& unit : units_) {
        while (CombatObject* weapon = unit->hits_.GetFirst()) unit->hits_.Remove(*weapon);
    }
    // units_ owns every unit; the other lists only link them.
    units_.clear();
}

// Turns an owner into an index that is valid for the per-owner arrays. Past the assertion, -1 is
// filed under owner 0 instead of reaching outside the array.
int32_t Combat::Slot(int32_t owner) {
    ORV_ASSERT(owner >= 0 && owner < kOwners);
    return std::clamp(owner, 0, kOwners - 1);
}

// Deployment ---------------------------------------------------------------------------------

void Combat::AddFleet(Fleet& fleet, int32_t side) {
    UniverseOwner* player = fleet.GetOwner();
    const int32_t owner = player ? player->GetIndex() : -1;
    // A fleet needs an owner and a known side, and joins once: a second call would adopt all its
    // ships again.
    if (owner < 0 || owner >= kOwners || side < kRightSide || side > kTopSide || HoldsFleet(fleet)) {
        ORV_ASSERT(!"fleet cannot join the battle");
        return;
    }
    for (Ship* ship = fleet.GetFirstShip(); ship; ship = ship->GetNext()) {
        // Pushing to the front leaves the ships in the reverse of their order in the fleet.
        ships_[owner].PushFront(Adopt(std::make_unique<CombatShip>(fleet, *ship, *this)));
    }
    // One controller serves all fleets of a computer owner; it is made with the first of them.
    if (!controllers_[owner] && player->IsComputer()) {
        controllers_[owner] = std::make_unique<CombatController>(*this, owner);
    }
    // Counts fleets, and later the colony, not players. Step asks only whether it is zero, which
    // sends the battle to AutoResolve.
    if (player->IsHuman()) ++humanSides_;
    // The side of the owner's first fleet is the one GetSideOf reports. A later fleet is still
    // placed by the side passed with it.
    if (sides_[owner] < 0) sides_[owner] = side;
    // Ids are kept instead of pointers, so a fleet that is gone by the end of the battle is simply
    // not found in ReleaseAll.
    fleetIds_.push_back(fleet.GetId());
    // Safe to repeat for every fleet of an owner, since ships already placed are passed over.
    DeployShips(owner, side);

    if (!marker_) {
        Universe* universe = GetUniverse();
        marker_ = std::make_unique<CombatMarker>(fleet.GetPosition(), universe ? universe->FindSectorOf(&fleet) : nullptr,
                                                 *this);
    }
    // The marker circles with the first fleet that orbits something.
    if (fleet.GetParent() && !marker_->GetParent() && fleet.GetOrbitRadius() > 0) {
        marker_->SetOrbit(fleet.GetOrbitRadius(), fleet.GetParent());
        marker_->SetOrbitSpeed(fleet.GetOrbitSpeed());
        marker_->SetOrbitAngle(fleet.GetOrbitAngle());
    }
}

bool Combat::HoldsFleet(const Fleet& fleet) const {
    return std::find(fleetIds_.begin(), fleetIds_.end(), fleet.GetId()) != fleetIds_.end();
}

int32_t Combat::GetSideOf(int32_t owner) const { return owner >= 0 && owner < kOwners ? sides_[owner] : -1; }

void Combat::SetPlanet(Planet* planet) { planetId_ = planet ? planet->GetId() : -1; }

// Looks the planet up by its id on each call, so the answer is null once the universe no longer
// has it. The type is checked before the cast because an id can name another kind of object.
Planet* Combat::GetPlanet() const {
    Universe* universe = GetUniverse();
    UniverseObject* object = universe && planetId_ >= 0 ? universe->FindObject(planetId_) : nullptr;
    return object && object->IsPlanet() ? static_cast<Planet*>(object) : nullptr;
}

// Turns the colony's installations into units: a minefield becomes many mines, and any other
// installation one orbital. The colony can join once, and a human owner makes the battle run step
// by step even if all fleets belong to computers.
CombatPlanet* Combat::AddPlanetDefences(Planet& planet) {
    Pcontrol* colony = CombatPlanet::FindColony(&planet);
    if (planetUnit_ || !colony || !colony->GetOwner()) {
        ORV_ASSERT(!"planet defences need a colony and join once");
        return nullptr;
    }
    SetPlanet(&planet);
    planetUnit_ = &Adopt(std::make_unique<CombatPlanet>(planet, *this));
    planetOwner_ = planetUnit_->GetOwnerIndex();
    if (colony->GetOwner()->IsHuman()) ++humanSides_;
    const int32_t owner = Slot(planetOwner_);
    for (Installation* installation = colony->GetFirstInstallation(); installation; installation = installation->GetNext()) {
        if (installation->IsMinefield()) {
            // One more than the installation's count is multiplied: a count of 0 still lays
            // kMinesPerUnit mines, and a count of 2 lays three times as many.
            const int32_t count = CombatMine::kMinesPerUnit * (installation->GetCount() + 1);
            for (int32_t i = 0; i < count; ++i) {
                mines_[owner].PushFront(Adopt(std::make_unique<CombatMine>(planet, *installation, *this, kMineRange)));
            }
            installation->ResetCombatState();
            installation->SetDeployedCount(count);
        } else {
            orbitals_[owner].PushFront(
                Adopt(std::make_unique<CombatOrbital>(planet, *installation, *this, OrbitalStartPoint(*installation))));
        }
    }
    return planetUnit_;
}

void Combat::DeleteAllMines() {
    ORV_ASSERT(planetUnit_ != nullptr);
    // Takes the head of each list until the list is empty, so it depends on Vanish removing the
    // mine from its list.
    for (UnitList& list : mines_) {
        while (CombatObject* mine = list.GetFirst()) static_cast<CombatMine*>(mine)->Vanish();
    }
}

// Fighter groups hold a plain pointer to their carrier. This has to run whenever a ship or orbital
// leaves its list, before a sweep can delete it, or the groups would point at a deleted unit.
void Combat::ForgetCarrier(const CombatObject& carrier) {
    for (UnitList& list : fighters_) {
        for (CombatObject* unit = list.GetFirst(); unit; unit = unit->GetNext()) {
            auto& group = static_cast<CombatFighter&>(*unit);
            if (group.GetCarrier() == &carrier) group.ForgetCarrier();
        }
    }
    // Destroyed groups still wait on the destroyed list and may still be asked.
    for (CombatObject* unit = destroyed_.GetFirst(); unit; unit = unit->GetNext()) {
        // The destroyed list mixes unit kinds; having this carrier is what shows the unit to be a
        // fighter group and allows the cast.
        if (unit->GetCarrier() == &carrier) static_cast<CombatFighter&>(*unit).ForgetCarrier();
    }
}

// Places the owner's unplaced ships hull kind by hull kind. The formation starts afresh on each
// call, and cells held by an earlier fleet are stepped over by the fit test.
void Combat::DeployShips(int32_t owner, int32_t side) {
    if (owner < 0 || owner >= kOwners) return;
    int32_t place = 0;
    int32_t row = 0;
    int32_t left = kCentreCell;
    int32_t right = kCentreCell;
    bool first = true;
    // One search position per hull kind. Cells that did not fit one ship of a kind are not tried
    // again for the next, while another kind still searches from the start.
    std::array<int32_t, kHullKindCount> cursors{};
    for (int32_t hull : kPlacementOrder) {
        ships_[owner].ForEach([&](CombatObject& unit) {
            auto& ship = static_cast<CombatShip&>(unit);
            if (ship.IsPlaced() || ship.GetHullKind() != hull) return;
            // The ships of hull 2 form the first rows; the other hulls start on a fresh row.
            if (first && hull != kHullOfFirstRows) {
                // Done once per call, at the first ship of another hull. The row advances even if
                // no ship of hull 2 was placed, so such a fleet starts in row 1 at depth 25. The
                // remaining hull kinds carry on in the same row.
                first = false;
                place = 0;
                left = right = kCentreCell;
                ++row;
            }
            Point cell;
            if (FindFormationCell(ship, side, row, place, left, right, cell) || FindAnyFreeCell(ship, side, cursors[hull], cell)) {
                ship.PlaceOnGrid(cell, side);
                return;
            }
            // The field is full: the ship stays out of the battle, and its fighter groups go on
            // without it, as after a retreat.
            ORV_ASSERT(!"no room on the field for a ship");
            ships_[owner].Remove(ship);
            ForgetCarrier(ship);
            // The unit is only marked and unlinked here; the object itself lives until the next
            // sweep.
            Discard(ship);
        });
    }
}

// The row, the place and both lateral cursors belong to the caller and carry on from ship to ship.
// With spacing 4 and footprints that clear it, place 0 takes lateral 75. Place 1 first tries 75 as
// well, finds it taken and moves to 79. Places 2 and 3 then take 71 and 83, one cell nearer the
// edge.
bool Combat::FindFormationCell(const CombatShip& ship, int32_t side, int32_t& row, int32_t& place, int32_t& left,
                               int32_t& right, Point& cell) const {
    const int32_t spacing = kSpacing[std::clamp(ship.GetHullKind(), 0, kHullKindCount - 1)];
    for (;;) {
        if (place >= kShipsPerRow) {
            place = 0;
            left = right = kCentreCell;
            ++row;
        }
        // Row 1 and place 5 give 5 + 20 - 2 = 23.
        int32_t depth = row * kRowDepth + kFirstRowDepth - place / 2;
        if (FacesFromFarEdge(side)) depth = kGridCells - depth;
        // Rows have reached the far side of the field.
        if (depth < 0 || depth >= kGridCells) return false;
        int32_t lateral = 0;
        if (place % 2 == 0) {
            lateral = left;
            // The cursor moves before the cell is tested, so every retry looks further out. This
            // is what ends the loop: the cursor runs off the grid, the places are used up, and
            // finally the rows are.
            left -= spacing;
        } else {
            lateral = right;
            right += spacing;
        }
        cell = CellFor(side, depth, lateral);
        // A place whose footprint would leave the grid is skipped; the cursor has run off it.
        if (!IsOnGrid(cell.x, cell.y) || !FootprintOnGrid(ship, cell)) {
            ++place;
            continue;
        }
        // A taken place is tried again one spacing further out.
        if (!ship.FootprintFitsAt(CellPosition(cell))) continue;
        ++place;
        return true;
    }
}

// Scans the field line by line from the side's own edge: a cursor of kGridCells + 3 means depth 1
// and lateral 3. The cursor stays on the cell it returns; the next search tests that cell again
// and passes on if it is taken by then.
bool Combat::FindAnyFreeCell(const CombatShip& ship, int32_t side, int32_t& cursor, Point& cell) const {
    for (; cursor < kGridCells * kGridCells; ++cursor) {
        const int32_t step = cursor / kGridCells;
        const int32_t depth = FacesFromFarEdge(side) ? kGridCells - 1 - step : step;
        cell = CellFor(side, depth, cursor % kGridCells);
        if (FootprintOnGrid(ship, cell) && ship.FootprintFitsAt(CellPosition(cell))) return true;
    }
    return false;
}

// Stepping -----------------------------------------------------------------------------------

bool Combat::Step() {
    // With a human in the battle one call makes one step; otherwise one call fights the battle to
    // its end. The sweep waits until the passes are over, so no unit is deleted while a pass may
    // still be working with it.
    const bool ended = humanSides_ != 0 ? StepBattle() : AutoResolve();
    Sweep();
    return ended;
}

bool Combat::StepBattle() {
    // All passes use the number from before the advance, so they agree on which step this is.
    const int32_t step = stepCounter_;
    // First, so what the last step made is shown on its first frame once.
    AnimatePass();
    RunControllers(step);
    if (step % kTargetSelectionEvery == 0) SelectTargetsPass();
    MovePass();
    if (step % kFireControlEvery == 0) FireControlPass();
    ActPass();
    PostPass();
    stepFlag_ = 1;
    // Keeps the counter below kStepCycle, the range ReadState accepts.
    stepCounter_ = (step + 1) % kStepCycle;
    // Asked before the quiet steps are counted, so a battle decided in this very step does not end
    // as a stand-off.
    if (CheckEnd()) return true;
    if (++quietSteps_ < kMostQuietSteps) return false;
    standOff_ = true;
    ReleaseAll(true);
    return true;
}

// Resolves the battle without movement: in each pass the ships and orbitals fire by AutoFire, and
// PostPass settles the results. Mines and fighters do not fire of their own accord here, though
// PostPass still reaches them.
bool Combat::AutoResolve() {
    for (int32_t pass = 0; pass < kMaxAutoResolvePasses; ++pass) {
        for (auto& controller : controllers_) {
            // All controllers work in every pass, unlike in StepBattle, where they take turns.
            if (controller) controller->AssignNow();
        }
        for (int32_t owner = 0; owner < kOwners; ++owner) {
            ships_[owner].ForEach([](CombatObject& unit) { unit.AutoFire(); });
            orbitals_[owner].ForEach([](CombatObject& unit) { unit.AutoFire(); });
        }
        PostPass();
        if (CheckEnd()) return true;
        // Step sweeps only after the whole battle, so discarded units are cleared here between
        // passes.
        Sweep();
    }
    // Nobody wins a battle that will not end.
    standOff_ = true;
    ReleaseAll(true);
    return true;
}

// The step doubles as the owner index, so the limit has to be tested before the array is read.
void Combat::RunControllers(int32_t step) {
    // Each controller runs once in 20 steps, at the step of its owner's index.
    if (step < kControllerSteps && controllers_[step]) controllers_[step]->AssignTargets();
}

void Combat::AnimatePass() {
    const auto animate = [](CombatObject& unit) { unit.Animate(); };
    for (OwnerLists* lists : {&unguided_, &guided_}) {
        for (UnitList& list : *lists) list.ForEach(animate);
    }
    buildings_.ForEach(animate);
    effects_.ForEach(animate);
    lateEffects_.ForEach(animate);
}

void Combat::SelectTargetsPass() {
    for (int32_t owner = 0; owner < kOwners; ++owner) {
        ships_[owner].ForEach([](CombatObject& unit) { unit.SelectTargets(); });
        orbitals_[owner].ForEach([](CombatObject& unit) { unit.SelectTargets(); });
        mines_[owner].ForEach([](CombatObject& unit) { unit.SelectTargets(); });
    }
}

// Weapons in flight move before the ships, so in each step they meet ships where the last step
// left them. Orbitals have no place in this pass.
void Combat::MovePass() {
    const auto move = [](CombatObject& unit) { unit.Move(); };
    for (OwnerLists* lists : {&unguided_, &guided_, &ships_, &mines_, &fighters_}) {
        for (UnitList& list : *lists) list.ForEach(move);
    }
    effects_.ForEach(move);
}

void Combat::FireControlPass() {
    const auto fire = [](CombatObject& unit) { unit.FireControl(); };
    for (int32_t owner = 0; owner < kOwners; ++owner) {
        ships_[owner].ForEach(fire);
        orbitals_[owner].ForEach(fire);
        fighters_[owner].ForEach(fire);
    }
}

void Combat::ActPass() {
    const auto act = [](CombatObject& unit) { unit.Act(); };
    for (OwnerLists* lists : {&ships_, &orbitals_, &guided_, &mines_, &fighters_}) {
        for (UnitList& list : *lists) list.ForEach(act);
    }
    buildings_.ForEach(act);
}

void Combat::PostPass() {
    const auto post = [](CombatObject& unit) { unit.PostStep(); };
    for (int32_t owner = 0; owner < kOwners; ++owner) {
        for (OwnerLists* lists : {&ships_, &orbitals_, &unguided_, &guided_, &mines_, &fighters_}) {
            (*lists)[owner].ForEach(post);
        }
    }
    if (planetUnit_) planetUnit_->PostStep();
    // Comes last, so a unit that was put on the destroyed list earlier in this pass is reached in
    // the same pass.
    destroyed_.ForEach(post);
}

// Counts the owners still present. With one or none left the battle is over; with more it goes on
// only while some armed unit can hurt an enemy. A true answer means the fleets and the planet have
// already been released.
bool Combat::CheckEnd() {
    // Guided weapons in flight, mines and fighters do not keep a side in the battle.
    int32_t sides = 0;
    // A colony with a building standing holds its owner's side on its own.
    const bool planetStands = planetUnit_ && planetUnit_->GetColony() && planetUnit_->GetLevel() >= 0;
    for (int32_t owner = 0; owner < kOwners; ++owner) {
        // The conditions are joined so that an owner with a colony, ships and orbitals counts as
        // one side. Unguided shots count: an owner whose last ship is gone stays in the battle
        // until its shots are.
        if ((planetStands && owner == planetOwner_) || !ships_[owner].IsEmpty() || !orbitals_[owner].IsEmpty() ||
            !unguided_[owner].IsEmpty()) {
            ++sides;
        }
    }
    if (sides > 1) {
        // Two sides that can no longer hurt each other end in a stand-off at once, instead of
        // waiting for the limit on quiet steps or passes.
        if (CanAnyoneHurt(humanSides_ == 0)) return false;
        standOff_ = true;
        ReleaseAll(true);
        return true;
    }
    ReleaseAll(false);
    return true;
}

// Fighters, guided weapons and mines are asked here although they do not count as a side, because
// they can still decide the battle. The first unit that can do harm settles the answer.
bool Combat::CanAnyoneHurt(bool autoResolve) const {
    for (const OwnerLists* lists : {&ships_, &orbitals_, &fighters_, &unguided_, &guided_, &mines_}) {
        for (const UnitList& list : *lists) {
            for (const CombatObject* unit = list.GetFirst(); unit; unit = unit->GetNext()) {
                if (unit->IsArmed(autoResolve) && CanHurtAnEnemy(*unit, autoResolve)) return true;
            }
        }
    }
    return false;
}

// Every other owner counts as an enemy. Weapons in flight are not looked at as targets. Buildings
// share one list for all owners, so each has its owner checked.
bool Combat::CanHurtAnEnemy(const CombatObject& unit, bool autoResolve) const {
    const int32_t owner = unit.GetOwnerIndex();
    for (const OwnerLists* lists : {&ships_, &orbitals_, &fighters_, &mines_}) {
        for (int32_t other = 0; other < kOwners; ++other) {
            if (other == owner) continue;
            for (const CombatObject* enemy = (*lists)[other].GetFirst(); enemy; enemy = enemy->GetNext()) {
                if (unit.CanHurt(*enemy, autoResolve)) return true;
            }
        }
    }
    for (const CombatObject* building = buildings_.GetFirst(); building; building = building->GetNext()) {
        if (building->GetOwnerIndex() != owner && unit.CanHurt(*building, autoResolve)) return true;
    }
    return false;
}

// Cuts the ties between the battle and its fleets and planet. The end test, the step limits and
// the destructor can all come here; the flag lets the first call do the work, so a stand-off is
// not undone by the later release.
void Combat::ReleaseAll(bool standOff) {
    if (released_) return;
    released_ = true;
    Universe* universe = GetUniverse();
    if (!universe) return;
    const bool running = IsGameRunning();
    UniverseObject* planet = planetId_ >= 0 ? universe->FindObject(planetId_) : nullptr;
    for (int32_t id : fleetIds_) {
        Fleet* fleet = universe->FindFleet(id);
        // A fleet that is gone, or that no longer points at this battle, is left as it is.
        if (!fleet || fleet->GetCombat() != this) continue;
        // Parties that could not settle it would meet again at the next tick: they stop hunting,
        // whatever order still leads to the other party is dropped, and a fleet that is not at
        // its owner's colony leaves the system as a retreat does. A computer would turn the hunt
        // on again at its next turn, and a fleet at its own colony, or with no range left to
        // leave, stays: the computer holds off in that sector for a while.
        if (standOff) {
            fleet->SetAutoEngage(0);
            if (auto* computer = dynamic_cast<ComputerSeat*>(fleet->GetOwner())) {
                if (const Sector* sector = universe->FindSectorOf(fleet)) computer->NoteStandOff(*sector);
            }
            // Orders to follow a fleet or visit a planet outside this battle are kept, unless
            // another order of the same fleet leads to a party; then the whole list goes.
            if (LeadsToParty(*fleet, planet)) fleet->RemoveAllOrders(true);
            if (running && !IsAtOwnersColony(*fleet)) fleet->SetEscaped(1);
        }
        // A game being torn down sends nobody on a retreat.
        if (!running) fleet->SetEscaped(0);
        fleet->SetCombat(nullptr);
    }
    // The planet may not be tied to this battle, so its pointer is cleared only if it is this one.
    if (planet && planet->GetCombat() == this) planet->SetCombat(nullptr);
}

bool Combat::IsAtOwnersColony(const Fleet& fleet) {
    const UniverseObject* centre = fleet.GetParent();
    const Planet* planet = centre && centre->IsPlanet() ? static_cast<const Planet*>(centre) : nullptr;
    // The owner is tested first, because an unowned planet and a fleet without an owner would
    // otherwise match as two nulls.
    return planet && planet->GetOwner() && planet->GetOwner() == fleet.GetOwner();
}

bool Combat::LeadsToParty(const Fleet& fleet, const UniverseObject* planet) const {
    for (const CourseNode* order = fleet.GetFirstOrder(); order; order = order->GetNext()) {
        const UniverseObject* target = order->GetTarget();
        // Skipping orders without a target also keeps a missing planet, passed as null, from
        // matching them.
        if (!target) continue;
        if (target == planet) return true;
        // The fleet itself is one of the parties, so an order naming it must not count as leading
        // to another.
        if (target->IsFleet() && static_cast<const Fleet*>(target) != &fleet &&
            HoldsFleet(static_cast<const Fleet&>(*target))) {
            return true;
        }
    }
    return false;
}

// Registry -----------------------------------------------------------------------------------

void Combat::Discard(CombatObject& unit) {
    // Deletion is put off to the sweep, so a unit can be discarded from within its own methods or
    // during a pass. It is out of its list at once.
    UnitList::Unlink(unit);
    unit.discarded_ = true;
    sweepPending_ = true;
}

void Combat::Sweep() {
    // A unit's destructor may discard the salvos still waiting in it; they go in the next round.
    while (sweepPending_) {
        // Cleared before any destructor runs, so that a discard made by one sets it again and
        // brings another round.
        sweepPending_ = false;
        // A stable partition keeps the surviving units in the order in which they were adopted.
        auto kept = std::stable_partition(units_.begin(), units_.end(),
                                          [](const std::unique_ptr<CombatObject>& unit) { return !unit->discarded_; });
        // The discarded units are moved out and units_ is shortened before the first destructor
        // runs. A destructor that comes back to the battle then finds units_ complete, without
        // emptied entries.
        std::vector<std::unique_ptr<CombatObject>> gone(std::make_move_iterator(kept),
                                                        std::make_move_iterator(units_.end()));
        units_.erase(kept, units_.end());
        gone.clear();
    }
}

void Combat::AddShip(CombatShip& ship) { ships_[Slot(ship.GetOwnerIndex())].PushFront(ship); }
void Combat::AddOrbital(CombatObject& orbital) { orbitals_[Slot(orbital.GetOwnerIndex())].PushFront(orbital); }
void Combat::AddFighter(CombatObject& fighter) { fighters_[Slot(fighter.GetOwnerIndex())].PushFront(fighter); }
void Combat::AddMine(CombatObject& mine) { mines_[Slot(mine.GetOwnerIndex())].PushFront(mine); }

// Filed under the shooter's owner, not the weapon's own. CheckEnd later reads the unguided lists
// as a sign that this owner is still present.
void Combat::AddWeapon(const CombatObject& shooter, CombatObject& weapon) {
    (weapon.IsGuidedWeapon() ? guided_ : unguided_)[Slot(shooter.GetOwnerIndex())].PushFront(weapon);
    ++weaponsCreated_;
}

void Combat::AddDestroyed(CombatObject& unit) { destroyed_.PushFront(unit); }
void Combat::AddBuilding(CombatObject& building) { buildings_.PushFront(building); }
void Combat::AddEffect(CombatObject& effect) { ListEffect(effects_, effect); }
void Combat::AddEffectLate(CombatObject& effect) { ListEffect(lateEffects_, effect); }

void Combat::ListEffect(UnitList& list, CombatObject& effect) {
    // Effects advance only with displayed steps, so in a battle resolved unseen they would pile
    // up until its end; they never change the battle, and the ones past the cap are dropped.
    if (CountListeners() == 0 && list.Count() >= kMostUnseenEffects) {
        // The cap holds for each of the two effect lists separately. The battle already owns the
        // effect, so it is discarded, not just left out of the list.
        Discard(effect);
        return;
    }
    list.PushFront(effect);
}

void Combat::AddRetreated(CombatShip& ship) {
    retreated_.PushFront(ship);
    // One ship's retreat marks its whole fleet as escaped.
    if (Fleet* fleet = ship.GetFleet()) fleet->SetEscaped(1);
}

void Combat::SetController(int32_t owner, std::unique_ptr<CombatController> controller) {
    // An earlier controller of that owner is destroyed by the assignment.
    controllers_[Slot(owner)] = std::move(controller);
}

CombatController* Combat::GetController(int32_t owner) const {
    return owner >= 0 && owner < kOwners ? controllers_[owner].get() : nullptr;
}

// Searches the lists of all owners instead of trusting the unit's owner index, since a weapon is
// filed under its shooter. The unit is only unlinked; units_ still owns it.
bool Combat::RemoveFrom(OwnerLists& lists, CombatObject& unit) {
    for (UnitList& list : lists) {
        if (list.Holds(unit)) return list.Remove(unit);
    }
    ORV_ASSERT(!"unit is not in its battle list");
    return false;
}

bool Combat::RemoveShip(CombatShip& ship) {
    if (!RemoveFrom(ships_, ship)) return false;
    ForgetCarrier(ship);
    // Sent last, so listeners find the ship already out of the list and its fighter groups without
    // a carrier.
    Broadcast(kShipRemovedEvent, nullptr);
    return true;
}

bool Combat::RemoveOrbital(CombatObject& orbital) {
    if (!RemoveFrom(orbitals_, orbital)) return false;
    ForgetCarrier(orbital);
    Broadcast(kOrbitalRemovedEvent, nullptr);
    return true;
}

bool Combat::RemoveMine(CombatObject& mine) {
    if (!RemoveFrom(mines_, mine)) return false;
    Broadcast(kMineRemovedEvent, nullptr);
    return true;
}

bool Combat::RemoveFighter(CombatObject& fighter) { return RemoveFrom(fighters_, fighter); }

bool Combat::RemoveWeapon(CombatObject& weapon) {
    if (!RemoveFrom(weapon.IsGuidedWeapon() ? guided_ : unguided_, weapon)) return false;
    // The counter goes down again on removal, so it is not a running total of the shots fired.
    --weaponsCreated_;
    return true;
}

bool Combat::RemoveDestroyed(CombatObject& unit) { return destroyed_.Remove(unit); }

bool Combat::RemoveEffect(CombatObject& effect) {
    if (effects_.Holds(effect)) return effects_.Remove(effect);
    return lateEffects_.Remove(effect);
}

// State record -------------------------------------------------------------------------------

Stream& Combat::WriteState(Stream& stream) const {
    // The order and widths of these fields have to match ReadState exactly.
    stream.WriteInt(weaponsCreated_);
    stream.WriteInt(GetUnitsDestroyed());
    stream.WriteInt(key_);
    stream.WriteUChar(stepFlag_);
    stream.WriteInt(GetBattleCounter());
    stream.WriteInt(stepCounter_);
    return stream;
}

// Reads everything into locals and checks it before the first member is set, so a refused record
// leaves the battle and the shared counter unchanged. The number of destroyed units is compared,
// not stored: it has to match what the battle already reports.
Stream& Combat::ReadState(Stream& stream) {
    int32_t weaponsCreated = 0;
    int32_t unitsDestroyed = 0;
    int32_t key = 0;
    uint8_t stepFlag = 0;
    int32_t counter = 0;
    int32_t stepCounter = 0;
    stream.ReadInt(weaponsCreated).ReadInt(unitsDestroyed).ReadInt(key).ReadUChar(stepFlag).ReadInt(counter).ReadInt(
        stepCounter);
    // The counters play can reach, with room to grow; a key the counter has handed out already.
    bool valid = weaponsCreated >= 0 && weaponsCreated < INT32_MAX && unitsDestroyed == GetUnitsDestroyed() &&
                 key >= 0 && key < counter && counter < INT32_MAX && stepFlag <= 1 && stepCounter >= 0 &&
                 stepCounter < kStepCycle;
    // Keys stay unique: no other running battle has this one, and the counter hands out none of
    // theirs again.
    if (const Game* game = GetGame(); valid && game) {
        for (const auto& other : GetCombats(*game)) {
            if (other == this) continue;
            // With a counter of 8 and a key of 5, another battle may hold key 6, but a 5 would
            // clash now and an 8 would be handed out again later.
            valid = valid && other->key_ != key && other->key_ < counter;
        }
    }
    if (!valid) throw FormatException();
    weaponsCreated_ = weaponsCreated;
    key_ = key;
    stepFlag_ = stepFlag;
    SetBattleCounter(counter);
    stepCounter_ = stepCounter;
    return stream;
}

// Look-ups -----------------------------------------------------------------------------------

CombatObject* Combat::FindUnitAt(const DPoint& point) const {
    // Where units overlap, the lowest owner index wins, and among one owner's units a ship wins
    // over an orbital.
    for (int32_t owner = 0; owner < kOwners; ++owner) {
        for (const UnitList* list : {&ships_[owner], &orbitals_[owner]}) {
            for (CombatObject* unit = list->GetFirst(); unit; unit = unit->GetNext()) {
                if (unit->Contains(point)) return unit;
            }
        }
    }
    return nullptr;
}

CombatShip* Combat::FindShipById(int32_t id) const {
    for (const UnitList& list : ships_) {
        for (CombatObject* unit = list.GetFirst(); unit; unit = unit->GetNext()) {
            if (unit->GetId() == id) return static_cast<CombatShip*>(unit);
        }
    }
    return nullptr;
}

CombatObject* Combat::FindOrbitalById(int32_t id) const {
    for (const UnitList& list : orbitals_) {
        for (CombatObject* unit = list.GetFirst(); unit; unit = unit->GetNext()) {
            if (unit->GetId() == id) return unit;
        }
    }
    return nullptr;
}

const char* Combat::OrderUnit(int32_t unitId, int32_t sender, int32_t order, int32_t targetId, const Point& point) {
    // Ships first, then orbitals; a destroyed or retreated unit is in neither list.
    CombatShip* ship = FindShipById(unitId);
    CombatObject* unit = ship ? ship : FindOrbitalById(unitId);
    if (!unit) return "unit id names no unit of the battle";
    // Keeps a player from giving orders to units of another. The text returned is the reason for
    // the refusal; null means the order was passed on.
    if (unit->GetOwnerIndex() != sender) return "unit does not belong to the sender";
    CombatObject* target = nullptr;
    if (targetId >= 0) {
        target = FindShipById(targetId);
        // A target id that names no ship or orbital, like a negative one, leaves the target null,
        // and the order is still given.
        if (!target) target = FindOrbitalById(targetId);
    }
    unit->Order(order, DPoint(point), target);
    return nullptr;
}

// The owner's own entry is null, so whoever walks the result has to skip it. The entries point at
// the battle's own lists and hold no copies.
Combat::EnemyLists Combat::Enemies(const OwnerLists& lists, int32_t owner) {
    EnemyLists enemies{};
    for (int32_t other = 0; other < kOwners; ++other) enemies[other] = other == owner ? nullptr : &lists[other];
    return enemies;
}

// The grid -----------------------------------------------------------------------------------

int32_t Combat::GetGridCell(int32_t first, int32_t second) const {
    if (!IsOnGrid(first, second)) {
        ORV_ASSERT(!"grid cell off the field");
        // A cell off the field reads as covered, so a caller looking for free space does not take
        // it.
        return kCoveredCell;
    }
    return grid_[static_cast<size_t>(first) * kGridCells + second];
}

void Combat::SetGridCell(int32_t first, int32_t second, int32_t value) {
    ORV_ASSERT(IsOnGrid(first, second));
    if (IsOnGrid(first, second)) grid_[static_cast<size_t>(first) * kGridCells + second] = value;
}

// Finds the cells a rectangle covers well enough, leaving out a cell it only grazes. If a cell
// were 20 wide, a low edge at 29 would still start in cell 1 but one at 30 in cell 2, and a high
// edge at 30 would end in cell 1 but one at 29 in cell 0.
void Combat::GetCellRange(const Point& low, const Point& high, Point& first, Point& last) {
    // In C++ the remainder of a negative number is negative or zero; adding the cell size and
    // taking it again gives a position from 0 up to the size.
    const auto mod = [](int32_t value) { return ((value % kCellSize) + kCellSize) % kCellSize; };
    int32_t left = low.x;
    int32_t top = low.y;
    int32_t right = high.x;
    int32_t bottom = high.y;
    if (mod(left) > 9) left += 10;
    if (mod(top) > 9) top += 10;
    if (mod(right) < 11) right -= 10;
    if (mod(bottom) < 11) bottom -= 10;
    const auto cell = [](int32_t value) { return std::clamp(value / kCellSize, 0, kGridCells - 1); };
    first = Point(cell(std::max(left, 0)), cell(std::max(top, 0)));
    last = Point(cell(right), cell(bottom));
    // A square that covers no cell whole enough marks nothing.
    if (right < 0 || bottom < 0) last = Point(-1, -1);
}

void Combat::MarkCells(const Point& low, const Point& high, int32_t value) {
    Point first;
    Point last;
    GetCellRange(low, high, first, last);
    // When the first cell lies past the last, as for a rectangle too small to cover any cell, the
    // loops do not run and nothing is marked.
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) SetGridCell(x, y, value);
    }
}

bool Combat::AreCellsFree(const Point& low, const Point& high) const {
    Point first;
    Point last;
    GetCellRange(low, high, first, last);
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) {
            if (GetGridCell(x, y) != kFreeCell) return false;
        }
    }
    // An empty range also counts as free.
    return true;
}

void Combat::ClearGrid() { std::fill(grid_.begin(), grid_.end(), kFreeCell); }

void Combat::PlaySoundAt(int32_t soundId, const Point& point) {
    // The record is a local, so the pointer handed to listeners is valid only until this call
    // returns.
    SoundRecord record{soundId, point};
    Broadcast(kSoundEvent, &record);
}
