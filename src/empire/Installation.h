// One kind of orbital or ground facility of a colony (shipyard, training base, weapon bases,
// fighter base, minefield) with its stacked units, its build progress, the ship its shipyard
// builds, the components that arm it and the shield and damage state battles use.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Persistent.h"

class Pcontrol;
class Planet;
class Ship;
class Tech;
class Universe;
class player;

class Installation : public Persistent {
public:
    static constexpr int32_t kNoTech = -1;
    static constexpr int32_t kNoShip = -1;
    // Categories of the installation technologies.
    static constexpr int32_t kShipyardCategory = 5;
    static constexpr int32_t kTrainingCategory = 6;
    static constexpr int32_t kMissileBaseCategory = 7;
    static constexpr int32_t kGunBaseCategory = 8;
    static constexpr int32_t kFighterBaseCategory = 9;
    static constexpr int32_t kMinefieldCategory = 10;
    // A new installation stands, but is not built.
    static constexpr double kNewStructure = 1e-8;
    // Without a shield component each unit shields itself this much.
    static constexpr int32_t kBareShieldStrength = 250;
    static constexpr int32_t kBareStepCapacity = 5;
    static constexpr int32_t kBareRegeneration = 25;
    // Each battle starts with this much damage held and the step layer this full.
    static constexpr int32_t kStartHeldDamage = 20;
    static constexpr int32_t kStartStepLoad = 5;
    // No record stacks more units than this.
    static constexpr int32_t kMaxUnits = 100000;

    // A new installation of the owner's best technology of the ordered one's category, with
    // a fresh id; armed kinds take the best components known.
    Installation(player& owner, Planet& planet, int32_t tech);
    // An installation read from its colony's record.
    Installation(player& owner, Stream& stream);
    ~Installation() override;
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // A record with a technology the file does not hold or of the wrong category, a unit
    // count out of range, a negative structure or ship points, a ship on a non-shipyard or a
    // bad design slot throws FormatException. The maximum structure and the ship's cost are
    // today's data's (MaxStructureOf, ShipCostOf), not the record's; the structure and the
    // ship points stay, cut to them.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // After loading: the planet from its saved id (FormatException when it names no planet).
    void ResolveIds(Universe& universe);

    // Stable for the installation's life and kept in its record; battles find it again by it.
    int32_t GetId() const { return id_; }
    player* GetOwner() const { return owner_; }
    Planet* GetPlanet() const { return planet_; }
    // The colony on the installation's planet.
    Pcontrol* GetColony() const;
    int32_t GetTechNumber() const { return tech_; }
    const Tech* GetTech() const;
    int32_t GetCategory() const;
    Installation* GetNext() const { return next_; }
    void SetNext(Installation* next) { next_ = next; }
    int32_t GetCount() const { return count_; }
    double GetStructure() const { return structure_; }
    double GetMaxStructure() const { return maxStructure_; }
    // structure / maximum x 100; complete at 100.
    double GetConditionPercent() const;
    bool IsComplete() const { return GetConditionPercent() >= 100.0; }
    int32_t GetDeployedCount() const { return deployedCount_; }
    void SetDeployedCount(int32_t count) { deployedCount_ = count; }

    // Kinds, by the category of the technology.
    bool IsShipyard() const { return GetCategory() == kShipyardCategory; }
    bool IsKind6() const { return GetCategory() == kTrainingCategory; }
    bool IsKind7() const { return GetCategory() == kMissileBaseCategory; }
    bool IsKind8() const { return GetCategory() == kGunBaseCategory; }
    bool IsFighterBase() const { return GetCategory() == kFighterBaseCategory; }
    bool IsMinefield() const { return GetCategory() == kMinefieldCategory; }
    bool IsArmed() const { return IsKind7() || IsKind8() || IsFighterBase(); }

    // Components (technology numbers, kNoTech for none).
    int32_t GetShieldComponent() const { return shield_; }
    int32_t GetDefenseComponent() const { return defense_; }
    int32_t GetFireControlComponent() const { return fireControl_; }
    int32_t GetFighterComponent() const;
    int32_t GetWeaponComponent() const { return weapon_; }

    // Units and technology -------------------------------------------------------------------
    // A unit more to build: the maximum grows, the structure stays.
    // False, and nothing changes, once the installation has its most units.
    bool AddUnit();
    void RemoveUnit();
    // Maximum structure follows the technology; the structure stays.
    void SetTech(int32_t tech);
    // The maximum structure: its technology's structure for each unit. Play sets nothing
    // else, and the loader sets it again from the data of the day.
    static double MaxStructureOf(const Tech& tech, int32_t count);
    // The owner's best known technology of this kind's category, kNoTech when none.
    int32_t FindBestOwnTech() const;
    // The owner's best known weapon (or fighter) for an armed kind, kNoTech otherwise.
    int32_t FindBestWeaponTech() const;
    // Takes up a technology the owner gained, where it is better than what is fitted; a new
    // technology of its own moves the owner's upkeep by the change of its cost.
    void UpgradeComponents(int32_t tech);
    // What its units cost the owner today, which their share of its upkeep always is.
    double GetCost() const;

    // Construction ---------------------------------------------------------------------------
    // Production points in, the points not needed out; finishing raises the owner's hook when
    // notify is set.
    double AddConstruction(double points, bool notify);

    // Shipyard ---------------------------------------------------------------------------------
    Ship* GetShipUnderConstruction() const { return ship_.get(); }
    // The ship to build from now on; a ship under construction before it is destroyed.
    void SetShipUnderConstruction(std::unique_ptr<Ship> ship);
    std::unique_ptr<Ship> TakeShipUnderConstruction();
    double GetShipPoints() const { return shipPoints_; }
    double GetShipCost() const { return shipCost_; }
    double GetShipProgressPercent() const;
    // The points put into a ship never pass its cost: a ship is launched when they reach it.
    static bool IsShipProgress(double points, double cost) { return points >= 0.0 && points <= cost; }
    // What a shipyard's ship costs: its build points, which its components' technologies and
    // its owner's species fix; 0 without a ship. Taken again at a load.
    static double ShipCostOf(const Ship* ship);
    // Part of the ship counted as built, 0..1.
    void SetShipProgress(double fraction);
    // Production points in, the production points not needed out; a finished ship is launched.
    double AddShipPoints(double points);
    // Into a fleet orbiting the planet (a human's first one there, else a new fleet).
    void LaunchShip();

    // Battle state ----------------------------------------------------------------------------
    int32_t GetShieldStrength() const { return shieldStrength_; }
    int32_t GetHeldDamage() const { return heldDamage_; }
    int32_t GetStepCapacity() const { return stepCapacity_; }
    int32_t GetStepLoad() const { return stepLoad_; }
    int32_t GetRegeneration() const { return regeneration_; }
    int32_t GetReloadCountdown() const { return reloadCountdown_; }
    uint8_t GetShieldFlag() const { return shieldFlag_; }
    double GetTally(int32_t index) const;
    // Before each battle: shields from the shield component (or the bare values) per unit.
    void ResetCombatState();
    // The part of the damage that passes both shield layers.
    int32_t AbsorbDamage(int32_t damage);
    // End of a combat step: the main layer sheds its regeneration, the step layer empties.
    void RegenerateShield();
    void StartReload();
    void CountDownReload();
    // Structure damage; answers the units still standing. At structure 0 every unit is removed
    // through the colony and this record is deleted: the caller must not use it again.
    int32_t TakeDamage(double damage);
    // TakeDamage, and when nothing stands the colony's population shrinks with its buildings.
    // False when the installation is gone (deleted; do not use it again).
    bool ApplyCombatDamage(int32_t damage);

    // Test and developer access to the structure.
    void SetStructure(double structure);

private:
    static const Tech* FindTech(int32_t tech);
    static bool IsTechOfCategory(int32_t tech, int32_t category);
    void ReadComponent(Stream& stream, const char* field, int32_t& component, int32_t firstCategory,
                       int32_t lastCategory);
    void UpgradeShield(int32_t tech, int32_t category);

    int32_t id_ = 0;  // the record's first field
    int32_t shieldStrength_ = 0;
    int32_t heldDamage_ = 0;
    int32_t stepCapacity_ = 0;
    int32_t stepLoad_ = 0;
    int32_t regeneration_ = 0;
    int32_t reloadCountdown_ = 0;
    uint8_t shieldFlag_ = 1;
    double structure_ = kNewStructure;
    double maxStructure_ = 0.0;
    double tallies_[3] = {};
    int32_t shield_ = kNoTech;
    int32_t defense_ = kNoTech;      // category 14
    int32_t fireControl_ = kNoTech;  // category 13
    int32_t fighter_ = kNoTech;
    int32_t weapon_ = kNoTech;
    int32_t count_ = 1;
    int32_t tech_ = kNoTech;
    int32_t deployedCount_ = 0;
    Installation* next_ = nullptr;
    player* owner_ = nullptr;
    Planet* planet_ = nullptr;
    int32_t planetId_ = -1;
    std::unique_ptr<Ship> ship_;
    double shipPoints_ = 0.0;
    double shipCost_ = 0.0;
};
