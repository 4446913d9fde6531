// Looks up the entries of one type tag by id, quickly when lookups repeat or go up in order.
#include "foundation/ResTypeGroup.h"

#include <algorithm>

int ResTypeGroup::InsertionPoint(int32_t id) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const ResEntry& entry, int32_t key) { return entry.id < key; });
    return static_cast<int>(found - entries_.begin());
}

int ResTypeGroup::Find(int32_t id) const {
    const int count = static_cast<int>(entries_.size());
    if (lastHit_ >= 0 && lastHit_ < count) {
        // Only the first of several equal ids may answer, so a duplicate never hides the first.
        const ResEntry& hit = entries_[lastHit_];
        if (hit.id == id && (lastHit_ == 0 || entries_[lastHit_ - 1].id != id)) return lastHit_;
        // The next entry after id - 1 is the first of id when it holds id at all; when it does not,
        // id may still lie further on behind duplicates of id - 1, so the search decides.
        if (static_cast<int64_t>(hit.id) + 1 == id && lastHit_ + 1 < count &&
            entries_[lastHit_ + 1].id == id)
            return lastHit_ + 1;
    }
    const int index = InsertionPoint(id);
    if (index == count || entries_[index].id != id) return -1;
    return index;
}
