// An ordering of the ten colony improvements that tells a colony which to build next: six
// standard lists sorted by fixed rules, and the lists a player copies and arranges.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Persistent.h"
#include "foundation/StringC.h"

class StringListId;

class player;

class BuildList : public Persistent {
public:
    static constexpr int32_t kEntryCount = 10;
    static constexpr int32_t kStandardTypeCount = 6;
    // 'STR#' list of the standard lists' names, by type.
    static const StringListId kNameList;

    // Types 0..5: the standard list of that rule, named and sorted. Any other type: a user
    // list, unnamed, every entry 0.
    BuildList(int32_t type, player& owner);
    BuildList(Stream& stream, player& owner);

    // A name longer than a string holds, or an entry that is neither 0 nor an improvement
    // technology of the open file, throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int32_t GetType() const { return type_; }
    const StringC& GetName() const { return name_; }
    void SetName(const StringC& name) { name_ = name; }
    // Position 0..9 (reported; 0 outside).
    int32_t GetEntry(int32_t position) const;
    void SetEntry(int32_t position, int32_t tech);
    // The improvements of the technology file in the order of the list's rule. User lists
    // are never sorted.
    void SortByType();
    // The entry at from (0..9) goes just before the one at to (0..10; 10 is last). False, and
    // nothing moved, for positions out of range or equal.
    bool MoveEntry(int32_t from, int32_t to);

private:
    StringC name_;
    std::array<int32_t, kEntryCount> entries_{};
    int32_t type_ = 0;
    player* owner_;
};
