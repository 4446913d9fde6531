// The entries of one type tag of a resource file, in id order, with the entry last looked up.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ResEntry.h"

class ResTypeGroup {
public:
    explicit ResTypeGroup(int32_t tag = 0) : tag_(tag) {}

    int32_t GetTag() const { return tag_; }
    std::vector<ResEntry>& Entries() { return entries_; }
    const std::vector<ResEntry>& Entries() const { return entries_; }

    // Index of the first entry holding id, or -1. Repeated and ascending lookups skip the search
    // through the entry last looked up.
    int Find(int32_t id) const;
    // Where a new entry of id goes: after every smaller id, in front of an equal one.
    int InsertionPoint(int32_t id) const;

    int GetLastHit() const { return lastHit_; }
    void SetLastHit(int index) { lastHit_ = index; }

private:
    int32_t tag_;
    std::vector<ResEntry> entries_;
    int lastHit_ = -1;
};
