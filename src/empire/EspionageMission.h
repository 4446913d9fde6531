// One espionage mission a player has launched against another: what it aims at, what it costs
// and what has been paid into it so far.
#pragma once

#include <cstdint>

#include "foundation/Persistent.h"

class StringListId;

class StringC;
class player;

class EspionageMission : public Persistent {
public:
    enum Type : int32_t {
        kStealShip = 0,
        kSabotageShip = 1,
        kSabotagePlanet = 2,
        kFomentRebellion = 3,
        kSubvertAdvisor = 4,
        kSubvertGovernor = 5,
        kAssassinateAdvisor = 6,
        kToppleEmpire = 7,
        kStealTech = 8,
    };
    static constexpr int32_t kTypeCount = kStealTech + 1;
    static constexpr int32_t kLevelCount = 3;
    static constexpr int32_t kNoSubject = -1;
    // Entry 4 of the officer kinds' list names a governor.
    static const StringListId kOfficerKindList;
    static constexpr int32_t kGovernorEntry = 4;

    static bool IsType(int32_t type) { return type >= 0 && type < kTypeCount; }
    static bool IsLevel(int32_t level) { return level >= 0 && level < kLevelCount; }
    // Base cost x the level's factor (1, 2, 4); 0 outside the tables. A mission's cost is
    // always its kind's: nothing prices it again.
    static double CostOf(int32_t type, int32_t level);
    // The funds paid into a mission never pass its cost: it is executed once paid in full.
    static bool IsMissionFunds(double funds, double cost) { return funds >= 0.0 && funds <= cost; }
    // Base chance x the level's factor (1, 1.5, 2), doubled for a species with trait 3.
    static double FailureChanceOf(int32_t type, int32_t level, bool trait3);
    // The same chance in hundredths of a percent, exact: a roll of 1..100 fails when the chance
    // reaches roll x 100.
    static int32_t FailureHundredthsOf(int32_t type, int32_t level, bool trait3);

    // A type or level outside its table is reported; such a mission costs nothing, is refused
    // by EspionageMan::AddMission and executes nothing.
    EspionageMission(int32_t owner, int32_t target, int32_t type, int32_t planetId, int32_t officerId,
                     int32_t fleetId, int32_t level);
    // A mission read from its record.
    explicit EspionageMission(Stream& stream);
    EspionageMission(const EspionageMission&) = delete;
    EspionageMission& operator=(const EspionageMission&) = delete;

    // Target, owner, type, cost, funds, level and the three subject ids; no end marker. A type,
    // level or player index outside its range, a cost other than CostOf, or funds that
    // IsMissionFunds refuses throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int32_t GetOwnerPlayer() const { return owner_; }
    int32_t GetTargetPlayer() const { return target_; }
    int32_t GetType() const { return type_; }
    int32_t GetLevel() const { return level_; }
    int32_t GetPlanetId() const { return planetId_; }
    int32_t GetOfficerId() const { return officerId_; }
    int32_t GetFleetId() const { return fleetId_; }
    double GetCost() const { return cost_; }
    double GetFunds() const { return funds_; }
    double GetRemainingCost() const { return cost_ - funds_; }
    EspionageMission* GetNext() const { return next_; }
    void SetNext(EspionageMission* next) { next_ = next; }
    // Numbers the missions of a queue while they are in it; not saved.
    uint32_t GetQueueSerial() const { return queueSerial_; }
    void SetQueueSerial(uint32_t serial) { queueSerial_ = serial; }

    // A payment must be above 0; what it brings beyond the cost is not taken.
    void AddFunds(double amount);
    // Funds up to the cost; answers what that took.
    double PayInFull();
    bool IsFunded() const { return funds_ >= cost_; }
    // 0..100, truncated; 100 for a mission that costs nothing.
    int32_t GetProgressPercent() const;
    // "Steal Ship:" ... "Steal Tech:".
    void GetTypeName(StringC& out) const;
    // The same of a type; empty for a type outside the table.
    static const char* TitleOf(int32_t type);

    // The failure roll, the target's counter-operations and the type's action, with the texts
    // both sides receive. A forced execution draws both rolls but heeds neither. Answers whether
    // the action ran and found a subject.
    bool Execute(bool forced);

private:
    // The type's action on the target; out gets the text of what it did. False when there was
    // nothing to act on.
    bool Act(player& owner, player& target, StringC& out);
    bool StealShip(player& owner, player& target, StringC& out);
    bool SabotageShip(player& target, StringC& out);
    bool SabotagePlanet(player& target, StringC& out);
    bool FomentRebellion(player& target, StringC& out);
    bool TurnOfficer(player& owner, player& target, StringC& out);
    bool AssassinateAdvisor(player& target, StringC& out);
    bool StealTech(player& owner, player& target, StringC& out);

    EspionageMission* next_ = nullptr;
    uint32_t queueSerial_ = 0;
    int32_t target_ = 0;
    int32_t owner_ = 0;
    int32_t type_ = 0;
    double cost_ = 0.0;
    double funds_ = 0.0;
    int32_t level_ = 0;
    int32_t planetId_ = kNoSubject;
    int32_t officerId_ = kNoSubject;
    int32_t fleetId_ = kNoSubject;
};
