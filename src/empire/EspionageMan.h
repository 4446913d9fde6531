// A player's espionage: the queue of missions it has launched (newest first) and the share of its
// espionage funds it keeps back to intercept missions aimed at itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Persistent.h"

class EspionageMission;
class player;

class EspionageMan : public Persistent {
public:
    // A new player keeps everything back, so it launches nothing until it lowers the share.
    static constexpr double kStartCounterOpsShare = 100.0;
    // Missions of one owner against fifteen others; more than a queue ever needs.
    static constexpr int32_t kMaxMissions = 10000;

    explicit EspionageMan(player& owner);
    // A manager read from its record; the missions keep their saved order.
    EspionageMan(player& owner, Stream& stream);
    ~EspionageMan() override;
    EspionageMan(const EspionageMan&) = delete;
    EspionageMan& operator=(const EspionageMan&) = delete;

    // Mission count, the missions from the head, the share. A mission of another owner, a count
    // out of range or a share outside 0..100 throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Queues the mission at the head and tells the owner. Refused (reported, and the mission
    // goes with the call): a mission of another owner, one aimed at its own owner or at no player
    // of the game, a type or level outside its table; without a report, any mission while
    // kMaxMissions are queued. Answers whether it was queued.
    bool AddMission(std::unique_ptr<EspionageMission> mission);
    // Unlinks the mission and tells the owner; the caller owns it afterwards. Null for a mission
    // not in the queue, and for the one being executed, which is unlinked but destroyed by its
    // execution when that ends.
    std::unique_ptr<EspionageMission> RemoveMission(EspionageMission* mission);
    // Takes every mission aimed at the player out of the queue and destroys it; one being executed
    // finishes its execution first and is destroyed after.
    void RemoveMissionsAgainst(int32_t target);
    // Every mission goes (elimination, and the end of the manager).
    void RemoveAllMissions();
    // From the head, every mission is executed forced and destroyed, whatever its funds.
    void ExecuteAllMissions();

    EspionageMission* GetFirstMission() const;
    // The queued mission with that queue number; null once it has left the queue.
    EspionageMission* FindMissionBySerial(uint32_t serial) const;
    int32_t CountMissions() const { return static_cast<int32_t>(missions_.size()); }
    double GetCounterOpsShare() const { return counterOpsShare_; }
    // Stored unchanged; callers keep it within 0..100.
    void SetCounterOpsShare(double share) { counterOpsShare_ = share; }
    // share / 100 x espionage funds / colonies; unlimited (infinity) without colonies.
    double GetCounterOpsStrength() const;

    // The period's espionage funds, less the share kept back, pay the missions from the head;
    // each that is paid in full is executed and destroyed.
    void EspionageUpdate();

private:
    void Relink();
    // The queue position of the mission with that serial, or of that mission; -1 when it has
    // left the queue.
    int32_t FindSerial(uint32_t serial) const;
    int32_t FindMission(const EspionageMission* mission) const;
    // Executes the queued mission, then takes it out (when it is still in) and destroys it.
    void ExecuteAndDestroy(EspionageMission* mission, bool forced);
    // Unlinks and destroys the mission at the position, or keeps it aside while it is being
    // executed.
    void TakeOut(size_t position, bool notify);

    // Newest first; each mission's next link follows this order.
    std::vector<std::unique_ptr<EspionageMission>> missions_;
    // Each queued mission gets the next serial, so a walk finds its noted successor again, or
    // learns that it left the queue, whatever happened meanwhile. Not saved.
    uint32_t nextSerial_ = 0;
    // The mission being executed, and where it waits when it was taken out meanwhile.
    EspionageMission* executing_ = nullptr;
    std::unique_ptr<EspionageMission> executingTakenOut_;
    player* owner_;
    double counterOpsShare_ = kStartCounterOpsShare;
};
