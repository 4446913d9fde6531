// One component installed in a ship: its technology, how many identical units, the damage they
// have taken, the mounting arc and, for weapons, the reload counter and the shots left.
#pragma once

#include <cstdint>
#include <memory>

class Racetmpl;
class ResHandle;
class Stream;
class Tech;
class UniverseOwner;

class Shipsys {
public:
    // Arcs: 0 front, 1 right side, 2 left side, 3 all round; -1 for every non-weapon.
    static constexpr int32_t kNoArc = -1;
    static constexpr int32_t kLastArc = 3;
    // The reload counter of a non-weapon, and of any system before its technology is set.
    static constexpr int32_t kDefaultReload = 50;
    // Units of one system a record may hold.
    static constexpr int32_t kMaxCount = 32766;

    Shipsys();
    // A copy for a ship built from a design: same technology, units, damage and reload counter,
    // a full salvo ready.
    Shipsys(const Shipsys& other);
    Shipsys& operator=(const Shipsys&) = delete;
    ~Shipsys();

    // Technology number, or 0 for none; a number that does not resolve is reported and leaves
    // the system empty. Resets the arc, the damage, the salvo and the reload counter.
    void SetTech(int32_t techId);
    // Weapons (categories 15 to 19) take an arc 0 to 3, everything else -1; a mismatch is
    // reported and stored.
    void SetArc(int32_t arc);
    static bool IsArcAllowed(const Tech& tech, int32_t arc);

    // The record: technology number, damage as text, arc, count. A record whose technology is not
    // a ship component, or whose arc or count does not fit it, or whose damage is negative or no
    // number, throws FormatException. Damage beyond what the units hold is cut to it.
    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;

    Tech* GetTech() const { return tech_; }
    Shipsys* GetNext() const { return next_; }
    void SetNext(Shipsys* next) { next_ = next; }
    int32_t GetArc() const { return arc_; }
    int32_t GetCount() const { return count_; }
    double GetDamage() const { return damage_; }
    int32_t GetReloadCounter() const { return reloadCounter_; }
    int32_t GetReady() const { return ready_; }

    // 100 minus the damage percent, truncated: 100 only while undamaged.
    int GetOperatingLevel() const;
    // Levels scale a ship's values by level / 100 in integer division: any damage switches the
    // component's contribution off until it is repaired.
    int GetLevelFactor() const { return GetOperatingLevel() / 100; }
    // The full count while the level is above 0; none at level 0.
    int32_t GetWorkingUnits() const;
    bool IsReady() const;

    // Fires up to wanted shots of the salvo; the last shots of a salvo start the reload.
    int32_t TakeShots(int32_t wanted);
    void CountDownReload();
    // Takes what the units can still absorb; returns the points that pass through.
    int32_t TakeDamage(int32_t points);
    void Repair(double points);

    // The technology's size, cost and build points for the owner, times the count.
    int32_t GetSize(int32_t sizeReduction = 0) const;
    int32_t GetCost(int32_t costDiscount = 0) const;
    double GetBuildPoints(const Racetmpl& species) const;
    // With the owner's refinements and species; without an owner, none.
    int32_t GetSize(const UniverseOwner* owner) const;
    int32_t GetCost(const UniverseOwner* owner) const;

private:
    friend class Ship;  // the ship raises and lowers the count

    // The damage the units can hold in all.
    double GetCapacity() const;

    Tech* tech_ = nullptr;
    std::unique_ptr<ResHandle> techReference_;
    Shipsys* next_ = nullptr;
    double damage_ = 0.0;
    int32_t arc_ = kNoArc;
    int32_t reloadCounter_ = kDefaultReload;
    int32_t count_ = 1;
    int32_t ready_ = 1;
};
