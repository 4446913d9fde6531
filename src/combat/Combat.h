// One running battle: its units in per-owner lists, the deployment grid over the 3000 x 3000
// field, the computer controllers of the owners taking part, the marker in the sector, the step
// loop with its end test, and auto-resolve for battles without a human side. Damage goes
// straight into the model, so a battle holds no result of its own and is never saved.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "combat/CombatObject.h"
#include "combat/UnitList.h"
#include "foundation/Broadcaster.h"
#include "foundation/DPoint.h"
#include "foundation/EventCodes.h"
#include "foundation/Point.h"
#include "game/RunningBattle.h"

class CombatController;
class CombatMarker;
class CombatObject;
class CombatPlanet;
class CombatShip;
class Fleet;
class Planet;
class Stream;
class UniverseObject;

class Combat : public Broadcaster, public RunningBattle {
public:
    static constexpr int32_t kOwners = 16;
    static constexpr int32_t kCellSize = 20;
    static constexpr int32_t kGridCells = 150;
    // Grid entries: free, covered by a footprint; the cell where a footprint begins holds
    // that unit's id + 1.
    static constexpr int32_t kFreeCell = 0;
    static constexpr int32_t kCoveredCell = -1;
    // Displayed steps cycle through 20 numbers; the controllers run at steps 0..15.
    static constexpr int32_t kStepCycle = 20;
    // Auto-resolve gives up after this many passes and ends as a stand-off.
    static constexpr int32_t kMaxAutoResolvePasses = 1000;
    // A shown battle in which no damage reaches the model for this many steps is a stand-off:
    // units that could hurt each other but never close (a static defence and ships that keep
    // away), or whose every hit a regenerating shield swallows, would otherwise hold the game's
    // clock for ever.
    static constexpr int32_t kMostQuietSteps = 1500;
    // Effects an unviewed battle keeps in each of its effect lists.
    static constexpr int32_t kMostUnseenEffects = 200;

    // Events the battle broadcasts.
    ORV_COMBAT_EVENTS(ORV_EVENT_MEMBER)
    struct SoundRecord {
        int32_t soundId;
        Point point;
    };

    // Deployment sides: 0 right edge, 1 bottom, 2 left, 3 top.
    enum Side : int32_t { kRightSide = 0, kBottomSide = 1, kLeftSide = 2, kTopSide = 3 };

    // Takes the next battle key.
    Combat();
    // Releases every fleet still held (a game that ends with the battle) and deletes every unit.
    ~Combat() override;

    // Deployment -----------------------------------------------------------------------------------
    // The fleet's ships become ship units placed in formation on the side; a computer owner gets
    // a controller, a human owner counts as a human side; the first fleet places the marker.
    void AddFleet(Fleet& fleet, int32_t side);
    // The formation of the owner's ship units that are not placed yet.
    void DeployShips(int32_t owner, int32_t side);
    // The planet the battle is fought at (its link is cleared when the battle ends).
    void SetPlanet(Planet* planet);
    Planet* GetPlanet() const;
    // The colony's defences join, once, after the fleets: the planet unit with its buildings,
    // a field of mines for every minefield and an orbital for every other installation. A
    // human owner adds a human side. Null, reported, without a colony or on a second call.
    CombatPlanet* AddPlanetDefences(Planet& planet);
    CombatPlanet* GetCombatPlanet() const { return planetUnit_; }
    // The owner of the defended planet's unit, -1 while the battle has none; kept when the
    // colony falls.
    int32_t GetPlanetOwnerIndex() const { return planetOwner_; }
    bool HasPlanetUnit() const { return planetOwner_ >= 0; }
    // Every mine of every owner leaves the battle (the colony is gone); no minefield is touched.
    void DeleteAllMines();
    // The fighter groups of a carrier that leaves the battle go on without it.
    void ForgetCarrier(const CombatObject& carrier);
    // The side an owner's fleets were deployed on, -1 when it has none here.
    int32_t GetSideOf(int32_t owner) const;
    bool HoldsFleet(const Fleet& fleet) const;

    // Stepping ------------------------------------------------------------------------------------
    // One displayed step, or the whole battle in auto-resolve. True when the battle is over: the
    // caller then removes and deletes it.
    bool Step() override;
    bool StepBattle();
    bool AutoResolve();
    // The end test: true when at most one side is left, or when nothing can damage an enemy any
    // more (a stand-off). It releases every fleet of the battle.
    bool CheckEnd();
    bool EndedInStandOff() const { return standOff_; }
    // Damage reached the model (structure, components, an installation past its shields, the
    // colony's improvements, a fighter group or a mine): the battle is not quiet. Hits that a
    // shield swallows whole do not count, or a shield that outlasts its attackers would hold the
    // battle open for ever.
    void NoteDamage() { quietSteps_ = 0; }

    // Registry ------------------------------------------------------------------------------------
    // The battle owns every unit; Adopt takes one in (it joins no list).
    template <class Unit>
    Unit& Adopt(std::unique_ptr<Unit> unit) {
        Unit& adopted = *unit;
        units_.push_back(std::move(unit));
        return adopted;
    }
    // Takes the unit out of whatever list holds it; it is deleted once the step is over, so a
    // pass that still holds it reads memory that is alive.
    void Discard(CombatObject& unit);
    int32_t CountUnits() const { return static_cast<int32_t>(units_.size()); }

    void AddShip(CombatShip& ship);
    void AddOrbital(CombatObject& orbital);
    void AddFighter(CombatObject& fighter);
    void AddMine(CombatObject& mine);
    // Guided or unguided, by the salvo's own answer; counted in weapons created.
    void AddWeapon(const CombatObject& shooter, CombatObject& weapon);
    void AddDestroyed(CombatObject& unit);
    // A building of the defended planet, which ships bombard once they are near; the highest
    // place is pushed last, so it leads the list.
    void AddBuilding(CombatObject& building);
    // An effect list of a battle nobody views (no listener) keeps at most kMostUnseenEffects;
    // an effect beyond them is discarded at once.
    void AddEffect(CombatObject& effect);
    void AddEffectLate(CombatObject& effect);
    // The unit's fleet is marked as escaped.
    void AddRetreated(CombatShip& ship);
    // Replacing a controller deletes the old one.
    void SetController(int32_t owner, std::unique_ptr<CombatController> controller);

    // Unlinking; false, reported, when the unit is not there.
    bool RemoveShip(CombatShip& ship);
    bool RemoveOrbital(CombatObject& orbital);
    bool RemoveMine(CombatObject& mine);
    bool RemoveFighter(CombatObject& fighter);
    bool RemoveWeapon(CombatObject& weapon);
    bool RemoveDestroyed(CombatObject& unit);
    bool RemoveEffect(CombatObject& effect);

    // State record ---------------------------------------------------------------------------------
    // The battle's counters: weapons created, units destroyed, its key, the step flag, the global
    // battle counter and the step counter. Battles are not saved with the game; the record keeps
    // a battle's place in the step cycle and the key sequence.
    Stream& WriteState(Stream& stream) const;
    // Reads the same fields into this battle and sets the global battle counter. Every field is
    // checked before anything changes: the step counter within the cycle, the flag 0 or 1, the
    // units destroyed as many as this battle's destroyed list holds, and a key below the counter
    // that no other running battle has, with the counter above every running battle's key.
    // FormatException on a bad record, and the battle is as it was.
    Stream& ReadState(Stream& stream);

    // Look-ups --------------------------------------------------------------------------------------
    // Owners 0..15 in order, each owner's ships before its orbitals.
    CombatObject* FindUnitAt(const DPoint& point) const;
    CombatShip* FindShipById(int32_t id) const;
    CombatObject* FindOrbitalById(int32_t id) const;
    // A player's order to its ship or orbital (ships are looked up first); a target that has gone
    // since the order was given leaves the order without one.
    const char* OrderUnit(int32_t unitId, int32_t sender, int32_t order, int32_t targetId, const Point& point) override;
    // The 16 lists of a kind with the owner's own entry null: every other owner is an enemy,
    // whatever their treaties.
    using EnemyLists = std::array<const UnitList*, kOwners>;
    EnemyLists GetEnemyShips(int32_t owner) const { return Enemies(ships_, owner); }
    EnemyLists GetEnemyOrbitals(int32_t owner) const { return Enemies(orbitals_, owner); }
    EnemyLists GetEnemyFighters(int32_t owner) const { return Enemies(fighters_, owner); }
    EnemyLists GetEnemyGuidedWeapons(int32_t owner) const { return Enemies(guided_, owner); }
    EnemyLists GetEnemyMines(int32_t owner) const { return Enemies(mines_, owner); }
    // The standing unit of the kinds' lists that scores highest, passing over those skip answers
    // true for; the first found wins a tie. Null when none is left.
    template <class Skip, class Score>
    static CombatObject* BestOf(std::initializer_list<EnemyLists> kinds, Skip skip, Score score) {
        CombatObject* best = nullptr;
        decltype(score(*best)) bestScore{};
        for (const EnemyLists& lists : kinds) {
            for (const UnitList* list : lists) {
                for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
                    if (unit->IsDestroyed() || skip(*unit)) continue;
                    const auto value = score(*unit);
                    if (!best || value > bestScore) {
                        best = unit;
                        bestScore = value;
                    }
                }
            }
        }
        return best;
    }
    // The standing unit of the kinds' lists nearest to the unit; the first found wins a tie.
    static CombatObject* NearestOf(std::initializer_list<EnemyLists> kinds, const CombatObject& from) {
        return BestOf(kinds, [](const CombatObject&) { return false; },
                      [&from](const CombatObject& unit) { return -from.DistanceTo(unit); });
    }

    const UnitList& GetShips(int32_t owner) const { return ships_[Slot(owner)]; }
    const UnitList& GetOrbitals(int32_t owner) const { return orbitals_[Slot(owner)]; }
    const UnitList& GetFighters(int32_t owner) const { return fighters_[Slot(owner)]; }
    const UnitList& GetMines(int32_t owner) const { return mines_[Slot(owner)]; }
    const UnitList& GetGuidedWeapons(int32_t owner) const { return guided_[Slot(owner)]; }
    const UnitList& GetUnguidedWeapons(int32_t owner) const { return unguided_[Slot(owner)]; }
    const UnitList& GetRetreated() const { return retreated_; }
    const UnitList& GetBuildings() const { return buildings_; }
    const UnitList& GetDestroyed() const { return destroyed_; }
    const UnitList& GetEffects() const { return effects_; }
    const UnitList& GetLateEffects() const { return lateEffects_; }
    CombatController* GetController(int32_t owner) const;
    CombatMarker* GetMarker() const { return marker_.get(); }

    int32_t GetKey() const override { return key_; }
    int32_t GetStepCounter() const { return stepCounter_; }
    int32_t GetHumanSides() const { return humanSides_; }
    uint8_t GetStepFlag() const { return stepFlag_; }
    int32_t GetWeaponsCreated() const { return weaponsCreated_; }
    int32_t GetUnitsDestroyed() const { return destroyed_.Count(); }

    // The deployment grid, indexed [x / 20][y / 20]; a cell outside it is reported and reads as
    // covered.
    int32_t GetGridCell(int32_t first, int32_t second) const;
    void SetGridCell(int32_t first, int32_t second, int32_t value);
    void ClearGrid();
    static bool IsOnGrid(int32_t first, int32_t second) {
        return first >= 0 && first < kGridCells && second >= 0 && second < kGridCells;
    }
    // The cells of the field square low..high: a cell counts when the square covers more than
    // half of it. Clamped to the grid.
    static void GetCellRange(const Point& low, const Point& high, Point& first, Point& last);
    void MarkCells(const Point& low, const Point& high, int32_t value);
    bool AreCellsFree(const Point& low, const Point& high) const;

    // Broadcasts the sound event; the combat screen plays it.
    void PlaySoundAt(int32_t soundId, const Point& point);

private:
    using OwnerLists = std::array<UnitList, kOwners>;
    static int32_t Slot(int32_t owner);
    static EnemyLists Enemies(const OwnerLists& lists, int32_t owner);
    static bool RemoveFrom(OwnerLists& lists, CombatObject& unit);

    void RunControllers(int32_t step);
    // The pictures of salvos, falling buildings and effects move on, once per displayed step.
    void AnimatePass();
    void SelectTargetsPass();
    void MovePass();
    void FireControlPass();
    void ActPass();
    void PostPass();
    // Whether any unit could still damage a unit of another owner.
    bool CanAnyoneHurt(bool autoResolve) const;
    bool CanHurtAnEnemy(const CombatObject& unit, bool autoResolve) const;
    // Every fleet and the planet leave the battle; after a stand-off the fleets stop hunting and
    // those not at their owner's colony escape, so the same parties do not meet again at once.
    void ReleaseAll(bool standOff);
    // Whether the fleet orbits a colony of its owner (the defenders of a planet battle): it stays.
    static bool IsAtOwnersColony(const Fleet& fleet);
    // Whether one of the fleet's orders leads to another fleet of the battle or its planet.
    bool LeadsToParty(const Fleet& fleet, const UniverseObject* planet) const;
    void ListEffect(UnitList& list, CombatObject& effect);
    void Sweep();
    bool FindFormationCell(const CombatShip& ship, int32_t side, int32_t& row, int32_t& place, int32_t& left,
                           int32_t& right, Point& cell) const;
    // The first free place from the side's edge inward; cursor keeps where the last search of
    // this hull ended, since the grid only fills up during a deployment.
    bool FindAnyFreeCell(const CombatShip& ship, int32_t side, int32_t& cursor, Point& cell) const;

    std::array<std::unique_ptr<CombatController>, kOwners> controllers_;
    OwnerLists ships_;
    OwnerLists orbitals_;
    OwnerLists fighters_;
    OwnerLists unguided_;
    OwnerLists mines_;
    OwnerLists guided_;
    UnitList destroyed_;
    UnitList effects_;
    UnitList lateEffects_;
    UnitList retreated_;
    UnitList buildings_;
    std::unique_ptr<CombatMarker> marker_;
    // Owned through units_ like every unit.
    CombatPlanet* planetUnit_ = nullptr;
    std::vector<int32_t> grid_;
    // Every unit of the battle; the destructor unlinks them all before they go.
    std::vector<std::unique_ptr<CombatObject>> units_;
    // Fleets and planet by object id: the battle looks them up, never keeps them.
    std::vector<int32_t> fleetIds_;
    std::array<int32_t, kOwners> sides_;
    int32_t planetId_ = -1;
    int32_t planetOwner_ = -1;
    int32_t weaponsCreated_ = 0;
    int32_t key_ = 0;
    int32_t stepCounter_ = 0;
    int32_t humanSides_ = 0;
    uint8_t stepFlag_ = 0;
    bool standOff_ = false;
    int32_t quietSteps_ = 0;
    bool released_ = false;
    bool sweepPending_ = false;
};
