// What one empire knows of the others (treaties, attitudes, trade income received) and its own
// name, emblem, spending rates and upkeep bases: the base of every player.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "empire/TreatyRecord.h"
#include "foundation/Broadcaster.h"
#include "foundation/EventCodes.h"
#include "foundation/Persistent.h"
#include "foundation/PlayerLimit.h"
#include "foundation/StringC.h"

class Empire : public Persistent, public Broadcaster {
public:
    static constexpr int32_t kMaxPlayers = kPlayerLimit;
    // The index of an empire no player kind has claimed yet.
    static constexpr int32_t kNoIndex = 99;
    static constexpr int32_t kMinAttitude = -250;
    static constexpr int32_t kMaxAttitude = 250;
    static constexpr int32_t kRateCount = 3;
    static constexpr int32_t kCategoryCount = 5;
    // Any sum of money a record holds (a treasury, an income, an upkeep, a funding): play holds
    // each within it and a load refuses one beyond it, so the sums and products of play stay
    // finite.
    static constexpr double kMaxMoney = 1e15;
    // Screens listen for this after every treaty change, on every machine.
    ORV_EMPIRE_EVENTS(ORV_EVENT_MEMBER)
    static constexpr int32_t kHumanClassId = 7103;
    static constexpr int32_t kComputerClassId = 7102;

    // A new empire: index 99, no contact with anyone, rates 100, everything else 0.
    Empire();
    ~Empire() override = default;
    Empire(const Empire&) = delete;
    Empire& operator=(const Empire&) = delete;

    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int32_t GetIndex() const { return index_; }
    const StringC& GetName() const { return name_; }
    int32_t GetFlag() const { return flag_; }
    int32_t GetShipStyle() const { return shipStyle_; }

    // Attitudes toward another player, always within -250..250.
    int32_t GetAttitude(int32_t other) const;
    void AddAttitude(int32_t other, int32_t delta);
    void SetAttitude(int32_t other, int32_t value);

    double GetTradeIncome(int32_t other) const;
    void SetTradeIncome(int32_t other, double income);

    // Categories 1..3 (research, espionage, production) have upkeep bases, each within
    // 0..kMaxMoney: a base grows by an improvement's cost when it is built and shrinks by its
    // cost when it is lost, a cost that only falls as discounts grow, so play keeps it at 0 or
    // above (sharing out a short treasury relies on that); one a loaded record set too low
    // stops at 0, as one at the top stops there.
    static bool IsUpkeepBase(double value) { return value >= 0.0 && value <= kMaxMoney; }
    static double ToUpkeepBase(double value) { return value > kMaxMoney ? kMaxMoney : value > 0.0 ? value : 0.0; }
    double GetUpkeepBase(int32_t category) const;
    void SetUpkeepBase(int32_t category, double value);
    // Rates 0..2 scale research, espionage and production; stored as whole numbers.
    double GetRate(int32_t rate) const;
    void SetRate(int32_t rate, double value);

    double GetIncome() const { return income_; }
    void SetIncome(double income) { income_ = std::clamp(income, -kMaxMoney, kMaxMoney); }
    bool IsEliminated() const { return eliminated_ != 0; }
    void SetEliminated(uint8_t eliminated);

    bool IsHuman() const { return GetClassType() == kHumanClassId; }
    bool IsComputer() const { return GetClassType() == kComputerClassId; }

    int32_t GetTreatyState(int32_t other, int32_t type) const;
    // The highest treaty type in force with the other, or 200 when the two have never met.
    int32_t TreatyLevelWith(int32_t other) const;
    bool CanSetTreaty(int32_t other, int32_t type) const;
    // CanSetTreaty, and the new state keeps the usual order of the relation (TreatyRecord):
    // what a command from outside may ask for.
    bool IsOrderlyTreatyChange(int32_t other, int32_t type, int32_t state) const;
    // The one way a treaty changes, on this side only: callers that change a treaty between two
    // empires call it on both. A change CanSetTreaty refuses is reported and not made.
    // Returns whether the change was made.
    bool SetTreaty(int32_t other, int32_t type, int32_t state);

    // kChangedEvent, on every machine.
    virtual void NotifyChanged();

protected:
    // A treaty just came into force with the other empire: the player shares what the treaty
    // shares. Nothing for a bare empire.
    virtual void OnTreatyInForce(int32_t other, int32_t type);

    void SetIndex(int32_t index) { index_ = index; }
    void SetName(const StringC& name) { name_ = name; }
    void SetFlag(int32_t flag) { flag_ = flag; }
    void SetShipStyle(int32_t style) { shipStyle_ = style; }

    // Another player's index: 0..15 and not this empire's own.
    bool IsOtherIndex(int32_t other) const;

private:
    std::array<TreatyRecord, kMaxPlayers> treaties_;
    std::array<int32_t, kMaxPlayers> attitudes_{};
    StringC name_;
    int32_t flag_ = 0;
    int32_t shipStyle_ = 0;
    int32_t index_ = kNoIndex;
    std::array<double, kRateCount> rates_{100.0, 100.0, 100.0};
    std::array<double, kCategoryCount> upkeepBases_{};
    double income_ = 0.0;
    std::array<double, kMaxPlayers> tradeIncomes_{};
    uint8_t eliminated_ = 0;
};
