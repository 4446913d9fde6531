// Pushing, unlinking and walking the battle's unit lists.
#include "combat/UnitList.h"

#include "combat/CombatObject.h"
#include "foundation/Report.h"

UnitList::~UnitList() {
    // The units outlive their lists only in the battle's own teardown; none may point back here.
    while (first_) Remove(*first_);
}

bool UnitList::Holds(const CombatObject& unit) const { return unit.list_ == this; }

void UnitList::PushFront(CombatObject& unit) {
    ORV_ASSERT(unit.list_ == nullptr);
    if (unit.list_ != nullptr) return;
    unit.next_ = first_;
    unit.list_ = this;
    first_ = &unit;
    ++count_;
}

bool UnitList::Remove(CombatObject& unit) {
    if (unit.list_ != this) {
        ORV_ASSERT(!"unit is not in this list");
        return false;
    }
    CombatObject** link = &first_;
    while (*link && *link != &unit) link = &(*link)->next_;
    if (*link) *link = unit.next_;
    unit.next_ = nullptr;
    unit.list_ = nullptr;
    --count_;
    return true;
}

void UnitList::Unlink(CombatObject& unit) {
    if (unit.list_) unit.list_->Remove(unit);
}

void UnitList::Collect(std::vector<CombatObject*>& units) const {
    units.reserve(static_cast<size_t>(count_));
    for (CombatObject* unit = first_; unit; unit = unit->next_) units.push_back(unit);
}
