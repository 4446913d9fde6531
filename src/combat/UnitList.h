// A list of the battle's units, newest first, linked through the units' own next links. The
// battle owns the units; a list only orders them.
#pragma once

#include <cstdint>
#include <vector>

class CombatObject;

class UnitList {
public:
    UnitList() = default;
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;
    ~UnitList();

    CombatObject* GetFirst() const { return first_; }
    int32_t Count() const { return count_; }
    bool IsEmpty() const { return first_ == nullptr; }
    bool Holds(const CombatObject& unit) const;

    // A unit is in at most one list: one that is listed elsewhere is reported and not pushed.
    void PushFront(CombatObject& unit);
    // False, reported, when the unit is not in this list.
    bool Remove(CombatObject& unit);
    // Takes the unit out of whichever list holds it, if any.
    static void Unlink(CombatObject& unit);

    // Calls visit for every unit in list order. A unit may leave the list, or take others out
    // of it, during its own call: the walk goes over the units listed when it began and skips
    // those that have left since. Units pushed meanwhile wait for the next walk.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        if (!first_) return;
        std::vector<CombatObject*> units;
        Collect(units);
        for (CombatObject* unit : units) {
            if (Holds(*unit)) visit(*unit);
        }
    }

private:
    void Collect(std::vector<CombatObject*>& units) const;

    CombatObject* first_ = nullptr;
    int32_t count_ = 0;
};
