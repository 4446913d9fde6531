// What one empire has agreed with one other empire: the state of each of the seven treaty types.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Persistent.h"

class StringListId;

class TreatyRecord : public Persistent {
public:
    // Treaty types; the number is what is stored and sent.
    enum Type : int32_t {
        kWar = 0,
        kPeace = 1,
        kSupply = 2,
        kTrade = 3,
        kAlliance = 4,
        kTechExchange = 5,
        kSharedCharts = 6,
    };
    static constexpr int32_t kTypeCount = kSharedCharts + 1;

    // States of one type: a proposal is recorded on both sides, "ours" at the proposer.
    enum State : int32_t {
        kNone = 0,
        kInForce = 1,
        kProposedByUs = 2,
        kProposedByThem = 3,
    };
    static constexpr int32_t kStateCount = kProposedByThem + 1;

    // The level of two empires that have never met.
    static constexpr int32_t kNoContact = 200;

    // The string list of treaty names, and the entry that names a type ("No Treaty" for any
    // other value). The screens read the four espionage areas' names from the same list.
    static const StringListId kNameList;
    static constexpr int32_t kFirstEspionageAreaEntry = 38;
    static constexpr int32_t kEspionageAreaCount = 4;
    static int32_t NameEntry(int32_t type);

    TreatyRecord() = default;
    TreatyRecord(const TreatyRecord&) = default;
    TreatyRecord& operator=(const TreatyRecord&) = default;

    // Seven int32 states, then the end marker. A state outside 0..3, or states play cannot
    // reach (IsReachable), are a bad file.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // A type outside 0..6 is reported and reads as none.
    int32_t GetState(int32_t type) const;
    bool IsInForce(int32_t type) const { return GetState(type) == kInForce; }
    // The highest type in force, or kNoContact.
    int32_t GetLevel() const;

    // Whether a change of the type may be made in the present state.
    bool CanChange(int32_t type) const;

    // Whether the change keeps the usual order of the relation: war declared only from no war,
    // peace made only at war or to step down from an alliance, a treaty accepted only while it
    // is pending, each higher treaty only on top of the ones beneath it.
    bool IsOrderly(int32_t type, int32_t state) const;

    // Whether the states are ones play can reach from two empires that never met, by changes
    // CanChange allows and IsOrderly keeps in order (the ones SetTreaty makes without a report).
    // A record that loads is one of these, so no later change of it is reported.
    bool IsReachable() const;
    // The state the other empire records for this one: a proposal is ours on one side, theirs on
    // the other.
    static int32_t MirrorState(int32_t state);

    // Stores the new state of the type and clears what the change supersedes: war clears every
    // other type, peace in force ends a war or an alliance, an alliance in force replaces peace.
    // A change that breaks the usual order of the relation is reported but made.
    void TreatyStep(int32_t type, int32_t state);

private:
    bool AllZero(int32_t first, int32_t last) const;
    bool IsPending(int32_t type) const;

    std::array<int32_t, kTypeCount> states_{};
};
