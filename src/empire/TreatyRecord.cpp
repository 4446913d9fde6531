// The treaty state machine between two empires and its record.
#include "empire/TreatyRecord.h"

#include <iterator>
#include <string>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/StringListId.h"

// Holds the rules by which the seven treaty states between two empires change, and stores those
// states. CanChange says whether a type is open to change at all, IsOrderly whether one particular
// new state fits, and TreatyStep makes the change and clears what it replaces. IsReachable runs
// these three over every record play can produce, and Read refuses anything outside that set. A
// new rule in one of them thus also alters which stored records load.
const StringListId TreatyRecord::kNameList{15000, TreatyRecord::kFirstEspionageAreaEntry + TreatyRecord::kEspionageAreaCount,
                                            "treaty names, espionage areas"};

Stream& TreatyRecord::Read(Stream& stream) {
    // Read into a local array first: states_ changes only after the range check, the end marker
    // and the reachability check have passed.
    std::array<int32_t, kTypeCount> states{};
    for (int32_t& state : states) {
        stream.ReadLong(state);
        if (state < 0 || state >= kStateCount) throw FormatException::OutOfBounds("treaty", "state", state, 0, kStateCount - 1);
    }
    ReadEndMarker(stream);
    TreatyRecord read;
    read.states_ = states;
    if (!read.IsReachable()) {
        std::string named = "treaty states";
        for (int32_t state : states) named.append(" ").append(std::to_string(state));
        throw FormatException::Refused(named + ", which no play reaches");
    }
    states_ = states;
    return stream;
}

Stream& TreatyRecord::Write(Stream& stream) const {
    for (int32_t state : states_) stream.WriteLong(state);
    WriteEndMarker(stream);
    return stream;
}

int32_t TreatyRecord::GetState(int32_t type) const {
    ORV_ASSERT(type >= 0 && type < kTypeCount);
    if (type < 0 || type >= kTypeCount) return kNone;
    return states_[type];
}

int32_t TreatyRecord::NameEntry(int32_t type) {
    // War, peace, supply pact, trade agreement, alliance, technology exchange, shared charts.
    constexpr int32_t kEntryOfType[] = {1, 2, 11, 12, 3, 13, 14};
    static_assert(std::size(kEntryOfType) == static_cast<size_t>(kTypeCount), "every treaty type has its entry");
    // The entries do not follow the type numbers: alliance, type 4, has entry 3. Any number
    // outside the types gets entry 0.
    return type >= 0 && type < kTypeCount ? kEntryOfType[type] : 0;
}

int32_t TreatyRecord::GetLevel() const {
    // Searches downward so that the highest type wins. With peace and supply in force and trade
    // only proposed the level is 2, since a pending proposal does not count.
    for (int32_t type = kTypeCount - 1; type >= 0; --type) {
        if (states_[type] == kInForce) return type;
    }
    return kNoContact;
}

// Supply and trade need peace itself in force, so they are closed during an alliance, which has
// replaced peace. The last two types need the alliance.
bool TreatyRecord::CanChange(int32_t type) const {
    switch (type) {
    case kWar:
        return !IsInForce(kWar);
    case kPeace:
        return !IsInForce(kPeace);
    case kSupply:
    case kTrade:
        return IsInForce(kPeace);
    case kAlliance:
        return !IsInForce(kAlliance) && IsInForce(kPeace) && IsInForce(kSupply) && IsInForce(kTrade);
    case kTechExchange:
    case kSharedCharts:
        return IsInForce(kAlliance);
    default:
        return false;
    }
}

// Both ends are included. A pending proposal counts as nonzero, so it blocks the changes that
// demand a clear range.
bool TreatyRecord::AllZero(int32_t first, int32_t last) const {
    for (int32_t type = first; type <= last; ++type) {
        if (states_[type] != kNone) return false;
    }
    return true;
}

// Indexes without a range check; IsOrderly has checked the type before it calls.
bool TreatyRecord::IsPending(int32_t type) const {
    return states_[type] == kProposedByUs || states_[type] == kProposedByThem;
}

bool TreatyRecord::IsOrderly(int32_t type, int32_t state) const {
    if (type < 0 || type >= kTypeCount || state < 0 || state >= kStateCount) return false;
    switch (type) {
    case kWar:
        return state == kInForce && states_[kWar] == kNone;
    case kPeace:
        // Dropping a peace offer during war.
        if (state == kNone) return IsInForce(kWar) && !IsInForce(kPeace) && AllZero(kSupply, kSharedCharts);
        // Ending a war takes an offer from either side first.
        if (state == kInForce && IsInForce(kWar)) return IsPending(kPeace) && AllZero(kSupply, kSharedCharts);
        // Stepping down from an alliance needs no offer, but supply and trade must still be in
        // force, as they were when the alliance was made.
        if (state == kInForce && IsInForce(kAlliance)) {
            return states_[kWar] == kNone && states_[kPeace] == kNone && IsInForce(kSupply) && IsInForce(kTrade);
        }
        if (state != kInForce) return IsInForce(kWar) && states_[kPeace] == kNone && AllZero(kSupply, kSharedCharts);
        // What is left is peace in force with neither war nor alliance, such as the first peace
        // from no contact.
        return true;
    case kSupply:
    case kTrade:
        // Once an alliance is even proposed, the two pacts beneath it are frozen: the proposal
        // rests on both being in force.
        if (!(states_[kWar] == kNone && IsInForce(kPeace) && AllZero(kAlliance, kSharedCharts))) return false;
        if (state == kInForce) return IsPending(type);
        if (state == kProposedByUs || state == kProposedByThem) return states_[type] == kNone;
        return true;
    case kAlliance:
        if (!(states_[kWar] == kNone && IsInForce(kPeace) && IsInForce(kSupply) && IsInForce(kTrade) &&
              AllZero(kTechExchange, kSharedCharts))) {
            return false;
        }
        // An alliance in force cannot simply be set to none; it ends through peace or war, which
        // also clear the two types above it.
        if (state == kNone) return !IsInForce(kAlliance);
        if (state == kInForce) return IsPending(kAlliance);
        return states_[kAlliance] == kNone;
    case kTechExchange:
    case kSharedCharts:
        // Peace must be none here, because the alliance took its place.
        if (!(states_[kWar] == kNone && states_[kPeace] == kNone && IsInForce(kSupply) && IsInForce(kTrade) &&
              IsInForce(kAlliance))) {
            return false;
        }
        if (state == kInForce) return IsPending(type);
        if (state == kProposedByUs || state == kProposedByThem) return states_[type] == kNone;
        return true;
    default:
        return false;
    }
}

bool TreatyRecord::IsReachable() const {
    // Every record as a number of kTypeCount base-kStateCount digits; the set is walked once,
    // from no contact, through every change play makes without a report.
    auto key = [](const TreatyRecord& record) {
        // War is the leading digit. War alone in force gives 1 * 4^6 = 4096; war and peace both in
        // force would give 5120, which the walk does not reach.
        size_t number = 0;
        for (int32_t state : record.states_) number = number * kStateCount + static_cast<size_t>(state);
        return number;
    };
    // Built on the first call and shared by all records afterwards. It has 4^7 = 16384 entries,
    // one for each combination of states.
    static const std::vector<bool> reachable = [&key] {
        size_t records = 1;
        for (int32_t type = 0; type < kTypeCount; ++type) records *= kStateCount;
        std::vector<bool> seen(records, false);
        std::vector<TreatyRecord> open(1);
        seen[key(open.front())] = true;
        while (!open.empty()) {
            const TreatyRecord record = open.back();
            open.pop_back();
            for (int32_t type = 0; type < kTypeCount; ++type) {
                if (!record.CanChange(type)) continue;
                for (int32_t state = 0; state < kStateCount; ++state) {
                    if (!record.IsOrderly(type, state)) continue;
                    // Works on a copy, so the remaining types and states are still tried from the
                    // same starting record.
                    TreatyRecord next = record;
                    next.TreatyStep(type, state);
                    if (seen[key(next)]) continue;
                    seen[key(next)] = true;
                    open.push_back(next);
                }
            }
        }
        return seen;
    }();
    // Must come before the key is made: a state outside its digit would yield a wrong or too large
    // index.
    for (int32_t state : states_) {
        if (state < 0 || state >= kStateCount) return false;
    }
    return reachable[key(*this)];
}

// Applying it twice gives the first state back; none and in force are the same on both sides.
int32_t TreatyRecord::MirrorState(int32_t state) {
    if (state == kProposedByUs) return kProposedByThem;
    if (state == kProposedByThem) return kProposedByUs;
    return state;
}

void TreatyRecord::TreatyStep(int32_t type, int32_t state) {
    ORV_ASSERT(type >= 0 && type < kTypeCount);
    ORV_ASSERT(state >= 0 && state < kStateCount);
    if (type < 0 || type >= kTypeCount || state < 0 || state >= kStateCount) return;
    // Reports only; the change below is made even when it is out of order.
    ORV_ASSERT(IsOrderly(type, state));

    // The clearing looks at the states before the change, so it has to precede the final store.
    switch (type) {
    case kWar:
        for (int32_t other = kPeace; other < kTypeCount; ++other) states_[other] = kNone;
        break;
    case kPeace:
        if (state == kInForce && IsInForce(kWar)) {
            states_[kWar] = kNone;
        } else if (state == kInForce && IsInForce(kAlliance)) {
            // Supply and trade are left alone, so the empires fall back to peace with both pacts.
            states_[kAlliance] = kNone;
            states_[kTechExchange] = kNone;
            states_[kSharedCharts] = kNone;
        }
        break;
    case kAlliance:
        // For example 0, 1, 1, 1, 2, 0, 0 becomes 0, 0, 1, 1, 1, 0, 0 with the store below.
        if (state == kInForce) states_[kPeace] = kNone;
        break;
    default:
        break;
    }
    states_[type] = state;
}
