// Empires: attitudes, treaties, rates and their record.
#include "empire/Empire.h"

#include <algorithm>
#include <cmath>

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

// Keeps one empire's view of the others in arrays indexed by player number, next to its own rates,
// upkeep bases and income. The accessors report a bad index, then give a neutral answer or do
// nothing, so it does not reach the arrays. Attitudes and money are clamped to the same ranges
// that Read holds a record to. A treaty change goes through SetTreaty, which steps the record,
// runs the in-force hook and then broadcasts. Write and Read must keep the same field order.
bool IsUpkeepCategory(int32_t category) { return category >= 1 && category <= 3; }

}  // namespace

Empire::Empire() = default;

// While index_ is still kNoIndex (99) no slot is excluded, so every index below kMaxPlayers counts
// as another player.
bool Empire::IsOtherIndex(int32_t other) const {
    return other >= 0 && other < kMaxPlayers && other != index_;
}

int32_t Empire::GetAttitude(int32_t other) const {
    ORV_ASSERT(IsOtherIndex(other));
    // This guard is wider than the check above: the empire's own index is reported but still
    // answered, since its slot exists in the array.
    if (other < 0 || other >= kMaxPlayers) return 0;
    return attitudes_[other];
}

void Empire::AddAttitude(int32_t other, int32_t delta) {
    ORV_ASSERT(IsOtherIndex(other));
    if (other < 0 || other >= kMaxPlayers) return;
    // Widened so that no delta can overflow before the clamp.
    int64_t sum = static_cast<int64_t>(attitudes_[other]) + delta;
    // From 240, a delta of 30 gives 270 and is stored as 250. The excess is lost, so a later -30
    // leads to 220, not back to 240.
    attitudes_[other] = static_cast<int32_t>(std::clamp<int64_t>(sum, kMinAttitude, kMaxAttitude));
}

void Empire::SetAttitude(int32_t other, int32_t value) {
    ORV_ASSERT(IsOtherIndex(other));
    if (other < 0 || other >= kMaxPlayers) return;
    attitudes_[other] = std::clamp(value, kMinAttitude, kMaxAttitude);
}

double Empire::GetTradeIncome(int32_t other) const {
    ORV_ASSERT(IsOtherIndex(other));
    if (other < 0 || other >= kMaxPlayers) return 0.0;
    return tradeIncomes_[other];
}

void Empire::SetTradeIncome(int32_t other, double income) {
    ORV_ASSERT(IsOtherIndex(other));
    if (other < 0 || other >= kMaxPlayers) return;
    tradeIncomes_[other] = std::clamp(income, -kMaxMoney, kMaxMoney);
}

double Empire::GetUpkeepBase(int32_t category) const {
    ORV_ASSERT(IsUpkeepCategory(category));
    if (category < 0 || category >= kCategoryCount) return 0.0;
    return upkeepBases_[category];
}

void Empire::SetUpkeepBase(int32_t category, double value) {
    ORV_ASSERT(IsUpkeepCategory(category));
    if (category < 0 || category >= kCategoryCount) return;
    // NaN fails both comparisons in ToUpkeepBase and becomes 0, so whatever is stored here passes
    // IsUpkeepBase when the record is loaded again.
    upkeepBases_[category] = ToUpkeepBase(value);
}

double Empire::GetRate(int32_t rate) const {
    ORV_ASSERT(rate >= 0 && rate < kRateCount);
    if (rate < 0 || rate >= kRateCount) return 0.0;
    return rates_[rate];
}

void Empire::SetRate(int32_t rate, double value) {
    ORV_ASSERT(rate >= 0 && rate < kRateCount);
    ORV_ASSERT(value >= 0.0 && value <= 100.0);
    if (rate < 0 || rate >= kRateCount) return;
    // The fraction is dropped, not rounded: 66.7 is stored as 66.
    rates_[rate] = std::trunc(value);
}

void Empire::SetEliminated(uint8_t eliminated) {
    // Elimination is for good.
    ORV_ASSERT(eliminated != 0 || eliminated_ == 0);
    // The first nonzero value stays; a repeated call changes nothing.
    if (eliminated_ != 0) return;
    eliminated_ = eliminated;
}

int32_t Empire::GetTreatyState(int32_t other, int32_t type) const {
    ORV_ASSERT(IsOtherIndex(other));
    if (other < 0 || other >= kMaxPlayers) return TreatyRecord::kNone;
    return treaties_[other].GetState(type);
}

int32_t Empire::TreatyLevelWith(int32_t other) const {
    ORV_ASSERT(IsOtherIndex(other));
    if (other < 0 || other >= kMaxPlayers) return TreatyRecord::kNoContact;
    return treaties_[other].GetLevel();
}

bool Empire::CanSetTreaty(int32_t other, int32_t type) const {
    // A bad index is a plain no here, without a report, so callers can ask before they try.
    if (!IsOtherIndex(other)) return false;
    return treaties_[other].CanChange(type);
}

bool Empire::IsOrderlyTreatyChange(int32_t other, int32_t type, int32_t state) const {
    // CanSetTreaty has to come first: it vets the index before treaties_ is subscripted with it.
    return CanSetTreaty(other, type) && treaties_[other].IsOrderly(type, state);
}

bool Empire::SetTreaty(int32_t other, int32_t type, int32_t state) {
    ORV_ASSERT(IsOtherIndex(other));
    ORV_ASSERT(state >= 0 && state < TreatyRecord::kStateCount);
    // The state needs its own range test because CanSetTreaty is given only the player and the
    // type.
    bool allowed = CanSetTreaty(other, type) && state >= 0 && state < TreatyRecord::kStateCount;
    ORV_ASSERT(allowed);
    if (!allowed) return false;
    treaties_[other].TreatyStep(type, state);
    // The hook runs after the step, so an override already finds the treaty in force, and before
    // the broadcast, so listeners see its effects too.
    if (state == TreatyRecord::kInForce) OnTreatyInForce(other, type);
    NotifyChanged();
    return true;
}

void Empire::OnTreatyInForce(int32_t /*other*/, int32_t /*type*/) {}

void Empire::NotifyChanged() { Broadcast(kChangedEvent, nullptr); }

Stream& Empire::Write(Stream& stream) const {
    stream.WriteString(name_);
    stream.WriteLong(flag_);
    stream.WriteLong(shipStyle_);
    stream.WriteLong(index_);
    // Every slot is written, including the empire's own, so the record needs no count and Read
    // loops the same fixed number of times.
    for (int32_t other = 0; other < kMaxPlayers; ++other) {
        treaties_[other].Write(stream);
        stream.WriteLong(attitudes_[other]);
        stream.WriteDouble(tradeIncomes_[other]);
    }
    for (double rate : rates_) stream.WriteDouble(rate);
    for (double base : upkeepBases_) stream.WriteDouble(base);
    stream.WriteDouble(income_);
    stream.WriteUChar(eliminated_);
    WriteEndMarker(stream);
    return stream;
}

Stream& Empire::Read(Stream& stream) {
    stream.ReadString(name_);
    stream.ReadLong(flag_);
    stream.ReadLong(shipStyle_);
    // Read into a local first, so that index_ takes the value only once it has passed the range
    // check.
    int32_t index = 0;
    stream.ReadLong(index);
    // A player's index picks its table entries everywhere: one out of range is a bad file.
    if (index < 0 || index >= kMaxPlayers) throw FormatException::OutOfBounds("empire", "index", index, 0, kMaxPlayers - 1);
    index_ = index;
    for (int32_t other = 0; other < kMaxPlayers; ++other) {
        treaties_[other].Read(stream);
        int32_t attitude = 0;
        stream.ReadLong(attitude);
        // An attitude out of range is pulled in, not refused: 300 loads as 250.
        attitudes_[other] = std::clamp(attitude, kMinAttitude, kMaxAttitude);
        tradeIncomes_[other] = stream.ReadFinite("empire", "trade income", -kMaxMoney, kMaxMoney);
    }
    for (double& rate : rates_) rate = stream.ReadFinite("empire", "rate", 0.0, 100.0);
    for (double& base : upkeepBases_) {
        stream.ReadDouble(base);
        // Written as a negated test so that NaN, which fails every comparison, is refused too.
        if (!IsUpkeepBase(base)) throw FormatException::OutOfBounds("empire", "upkeep base", base, 0.0, kMaxMoney);
    }
    income_ = stream.ReadFinite("empire", "income", -kMaxMoney, kMaxMoney);
    stream.ReadUChar(eliminated_);
    ReadEndMarker(stream);
    return stream;
}
