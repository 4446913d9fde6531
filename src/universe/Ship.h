// One ship of a fleet, and with the same class one ship design of a player: a hull, a design
// option and nine lists of installed components, from which it derives every value the game asks
// for, and the damage model that battles drive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/HullResource.h"
#include "foundation/StringC.h"
#include "universe/Shipsys.h"
#include "universe/UniverseOwner.h"

class Fleet;
class Racetmpl;
class StringListId;
class ResHandle;
class Stream;
class player;

class Ship {
public:
    static constexpr int kOptionCount = 5;
    static constexpr int kCrewLevelCount = 7;
    static constexpr int32_t kHullIdBase = 2000;
    static constexpr int32_t kNoDesignSlot = -1;
    static constexpr int32_t kDesignSlotCount = 100;
    static constexpr int32_t kNoSerial = -1;
    static constexpr int32_t kNoCombatGroup = -1;
    static constexpr int32_t kMaxSystems = 32766;
    // The design texts (list 26000), which the design screen and the computer's naming read: a
    // name a hull kind, a name a design option, a new design's prefix and the word before a
    // computer design's version.
    static const StringListId kDesignTexts;
    static constexpr int32_t kHullNameEntry = 27;
    static constexpr int32_t kOptionNameEntry = 48;
    static constexpr int32_t kNewDesignPrefixEntry = 54;
    static constexpr int32_t kVersionSeparatorEntry = 55;

    // System kinds: the list index, and Tech::GetKind of the component's technology. Kinds
    // below kFirstListKind hold at most one system.
    enum SystemKind {
        kRange = 0,
        kEngine = 1,
        kFireControl = 2,
        kDefense = 3,
        kArmor = 4,
        kShield = 5,
        kWeapons = 6,
        kFighters = 7,
        kSpecials = 8,
        kSystemKindCount = 9,
        kFirstListKind = kWeapons,
    };

    // A blank design: a fresh id, hull 0, option 0, no systems, "No Name Ship".
    Ship();
    // A ship built from a design: a fresh id, the design's names, option, hull, slot, serial,
    // combat group and copies of its systems; its structure is the full maximum, armour included.
    explicit Ship(const Ship& design);
    // A ship or design read from its record, for the given owner.
    Ship(UniverseOwner* owner, Stream& stream);
    Ship& operator=(const Ship&) = delete;
    ~Ship();

    // The record: no class id and no end marker; the owner, structure, shield, combat group,
    // fleet and totals are not stored. A record with a value out of range (option, hull, crew,
    // slot, system count, a system that does not fit) throws FormatException and changes nothing.
    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;

    const StringC& GetName() const { return name_; }
    void SetName(const StringC& name) { name_ = name; }
    const StringC& GetSecondName() const { return secondName_; }
    void SetSecondName(const StringC& name) { secondName_ = name; }
    int32_t GetHullKind() const { return hullKind_; }
    HullResource* GetHull() const { return hull_; }
    int32_t GetOption() const { return option_; }
    Ship* GetNext() const { return next_; }
    void SetNext(Ship* next) { next_ = next; }
    player* GetOwner() const { return owner_ ? owner_->AsPlayer() : nullptr; }
    void SetOwner(UniverseOwner* owner) { owner_ = owner; }
    int32_t GetId() const { return id_; }
    int32_t GetDesignIndex() const { return designSlot_; }
    void SetDesignIndex(int32_t slot) { designSlot_ = slot; }
    int32_t GetDesignSerial() const { return designSerial_; }
    void SetDesignSerial(int32_t serial) { designSerial_ = serial; }
    uint8_t IsDesignFinished() const { return finished_; }
    void SetDesignFinished(uint8_t finished) { finished_ = finished; }
    int32_t GetCombatGroup() const { return combatGroup_; }
    void SetCombatGroup(int32_t group) { combatGroup_ = group; }
    uint8_t GetExperienceLevel() const { return crewLevel_; }
    // A level outside 0 to 6 is reported and ignored.
    void SetExperienceLevel(int32_t level);
    int32_t GetExperience() const { return experience_; }
    void SetExperience(int32_t experience) { experience_ = experience; }
    double GetStructure() const { return structure_; }
    double GetMaxStructure() const { return maxStructure_; }
    int32_t GetSizeUsed() const { return sizeUsed_; }
    int32_t GetBaseSize() const { return baseSize_; }
    int32_t GetCostTotal() const { return cost_; }
    int32_t GetHeldShieldDamage() const { return heldShieldDamage_; }
    Fleet* GetFleet() const { return fleet_; }
    // A fleet whose owner's species has trait 0 gives a green crew level 2 (experience 101).
    void SetFleet(Fleet* fleet);
    void ClearFleet() { fleet_ = nullptr; }
    // The head of the list of that kind (reported and null for a bad kind); Shipsys::GetNext
    // walks it.
    Shipsys* GetSystems(int kind) const;
    Shipsys* GetWeapons() const { return GetSystems(kWeapons); }
    int CountSystems() const;

    // Fitting. The hull is 'HULL' 2000 + kind; a missing one throws ResourceNotFoundException.
    void SetHull(int32_t kind);
    void SetOption(int32_t option);
    void RecalcStructure();
    // Installs one unit. The single kinds replace their system; in the list kinds a unit of the
    // same technology and arc raises that system's count.
    void AddSystem(int32_t techId, int32_t arc);
    // Installs an existing system (a copy or a record) without merging.
    void AddSystemRecord(std::unique_ptr<Shipsys> system);
    // Removes one unit; the last unit takes the system out. Nothing happens when it is absent.
    void RemoveSystem(int32_t techId, int32_t arc);
    void RemoveSystemRecord(const Shipsys* system);
    Shipsys* FindSystem(int32_t techId, int32_t arc) const;
    void IncrementSystemCount(Shipsys* system);
    void DecrementSystemCount(Shipsys* system);
    // Cost, space used and base space, summed over the systems while a game runs; cost and
    // space used with the owner's refinements, base space without.
    void RecalcTotals();

    // Values derived from the components. Each scales a component's share by its level factor;
    // ownerSpecies is the owner's species, null for a ship without owner (no bonuses).
    double GetSpeed(const Racetmpl* ownerSpecies) const;
    int32_t GetRange() const;
    double GetCombatSpeed(const Racetmpl* ownerSpecies) const;
    int32_t GetEvasion(const Racetmpl* ownerSpecies) const;
    int32_t GetSystemDefense() const;
    int32_t GetAttackPercent(const Racetmpl* ownerSpecies) const;
    // The one value that falls in proportion to the fire control's level.
    int32_t GetTargetCapacity() const;
    int32_t GetFirepowerShort(int32_t arc) const;
    int32_t GetFirepowerMedium(int32_t arc) const;
    int32_t GetFirepowerLong(int32_t arc) const;
    int32_t GetBestFirepower(int32_t arc) const;
    bool HasReadyWeaponInArc(int32_t arc) const;
    double GetCost(const Racetmpl& ownerSpecies) const;
    int32_t GetBuildPoints(const Racetmpl& ownerSpecies) const;
    // What a finished design must be: its components, as the owner builds them now, within the
    // hull's space, and a build cost above nothing, so no ship of it is overfilled or free.
    bool CanFinish() const;
    bool CanColonize() const;
    int32_t GetColonyClass() const;
    int32_t GetMineDetectorTech() const;
    double GetHullPercent() const;
    double GetFullBarPercent() const { return 100.0; }

    // The same values for the ship's own owner (no bonuses without one); cost and build points
    // need an owner, which is reported when missing.
    double GetSpeed() const { return GetSpeed(OwnerSpecies()); }
    double GetCombatSpeed() const { return GetCombatSpeed(OwnerSpecies()); }
    int32_t GetEvasion() const { return GetEvasion(OwnerSpecies()); }
    int32_t GetAttackPercent() const { return GetAttackPercent(OwnerSpecies()); }
    double GetCost() const;
    int32_t GetBuildPoints() const;

    // Crew: effective experience sets the crew level; species trait 0 counts 20% more.
    void AddExperience(int32_t points, const Racetmpl* ownerSpecies);
    void AddExperience(int32_t points) { AddExperience(points, OwnerSpecies()); }
    static uint8_t CrewLevelForExperience(int64_t experience);

    // Damage. Every battle starts with a fresh shield.
    void BeginCombat() { heldShieldDamage_ = 0; }
    // Returns the points that pass the shield.
    int32_t AbsorbDamage(int32_t points);
    void RegenerateShield();
    // True while the ship survives.
    bool TakeDamage(double points);
    // One component drawn at random (armour excepted) takes the points; returns what it did
    // not absorb.
    int32_t DamageRandomSystem(int32_t points);
    int32_t GetRepairPoints(const Racetmpl* ownerSpecies) const;
    int32_t GetRepairPoints() const { return GetRepairPoints(OwnerSpecies()); }
    // Half the points heal the hull, an eighteenth each damaged component.
    void Repair(double points);

private:
    struct Record;

    // The owner's species, null without an owner.
    const Racetmpl* OwnerSpecies() const;

    // The one system of a single kind, or null.
    Shipsys* GetSingle(int kind) const;
    // Kind of the system's technology; -1 for a system that cannot go into a ship.
    static int KindOf(const Shipsys& system);
    void Link(int kind);
    void RemoveAt(int kind, size_t index);
    int32_t GetFirepower(int32_t arc, int band) const;
    void CopySystemsFrom(const Ship& design);

    StringC name_;
    StringC secondName_;
    int32_t option_ = 0;
    int32_t hullKind_ = 0;
    HullResource* hull_ = nullptr;
    std::unique_ptr<ResHandle> hullReference_;
    std::array<std::vector<std::unique_ptr<Shipsys>>, kSystemKindCount> systems_;
    int32_t sizeUsed_ = 0;
    int32_t baseSize_ = 0;
    Ship* next_ = nullptr;
    int32_t combatGroup_ = kNoCombatGroup;
    double maxStructure_ = 0.0;
    double structure_ = 0.0;
    int32_t heldShieldDamage_ = 0;
    uint8_t crewLevel_ = 0;
    int32_t experience_ = 0;
    Fleet* fleet_ = nullptr;
    UniverseOwner* owner_ = nullptr;
    int32_t cost_ = 0;
    int32_t id_ = 0;
    uint8_t finished_ = 0;
    int32_t designSlot_ = kNoDesignSlot;
    int32_t designSerial_ = kNoSerial;
};
