// The espionage manager: the mission queue, its record and the periodic payment walk.
#include "empire/EspionageMan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "empire/EspionageMission.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "empire/EmpireContext.h"

namespace {

// The smallest mission record: three bytes, two empty number texts, a byte and three ids.
constexpr int32_t kMinMissionBytes = 3 + 2 + 2 + 1 + 12;

}  // namespace

EspionageMan::EspionageMan(player& owner) : owner_(&owner) {}

EspionageMan::EspionageMan(player& owner, Stream& stream) : owner_(&owner) { EspionageMan::Read(stream); }

// The owner is going too: nobody is told.
EspionageMan::~EspionageMan() { missions_.clear(); }

Stream& EspionageMan::Read(Stream& stream) {
    const int32_t count = stream.ReadCount(kMaxMissions, kMinMissionBytes, "espionage", "mission count");
    std::vector<std::unique_ptr<EspionageMission>> read;
    for (int32_t i = 0; i < count; ++i) {
        auto mission = std::make_unique<EspionageMission>(stream);
        if (mission->GetOwnerPlayer() != owner_->GetIndex()) {
            throw FormatException::OutOfBounds("espionage mission", "owner", mission->GetOwnerPlayer(), owner_->GetIndex(),
                                               owner_->GetIndex());
        }
        read.push_back(std::move(mission));
    }
    double share = 0.0;
    stream.ReadDouble(share);
    if (!(share >= 0.0 && share <= 100.0)) throw FormatException::OutOfBounds("espionage", "share", share, 0.0, 100.0);
    RemoveAllMissions();
    missions_ = std::move(read);
    for (const auto& mission : missions_) mission->SetQueueSerial(nextSerial_++);
    Relink();
    counterOpsShare_ = share;
    return stream;
}

Stream& EspionageMan::Write(Stream& stream) const {
    stream.WriteLong(CountMissions());
    for (const auto& mission : missions_) mission->Write(stream);
    stream.WriteDouble(counterOpsShare_);
    return stream;
}

void EspionageMan::Relink() {
    for (size_t i = 0; i < missions_.size(); ++i) {
        missions_[i]->SetNext(i + 1 < missions_.size() ? missions_[i + 1].get() : nullptr);
    }
}

EspionageMission* EspionageMan::GetFirstMission() const { return missions_.empty() ? nullptr : missions_.front().get(); }

EspionageMission* EspionageMan::FindMissionBySerial(uint32_t serial) const {
    const int32_t position = FindSerial(serial);
    return position >= 0 ? missions_[static_cast<size_t>(position)].get() : nullptr;
}

int32_t EspionageMan::FindSerial(uint32_t serial) const {
    for (size_t i = 0; i < missions_.size(); ++i) {
        if (missions_[i]->GetQueueSerial() == serial) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t EspionageMan::FindMission(const EspionageMission* mission) const {
    for (size_t i = 0; i < missions_.size(); ++i) {
        if (missions_[i].get() == mission) return static_cast<int32_t>(i);
    }
    return -1;
}

bool EspionageMan::AddMission(std::unique_ptr<EspionageMission> mission) {
    if (!mission) return false;
    ORV_ASSERT(mission->GetNext() == nullptr && FindMission(mission.get()) < 0);
    const int32_t owner = owner_->GetIndex();
    const int32_t target = mission->GetTargetPlayer();
    const bool targetExists = GameExists() ? GetPlayer(target) != nullptr : target >= 0 && target < Empire::kMaxPlayers;
    // A longer queue could not be saved: the record takes at most kMaxMissions.
    if (CountMissions() >= kMaxMissions) return false;
    // A mission of another owner, against its own owner or against nobody would act on the
    // wrong player, or eliminate the player whose walk executes it.
    const bool valid = mission->GetOwnerPlayer() == owner && target != owner && target >= 0 && targetExists &&
                       EspionageMission::IsType(mission->GetType()) && EspionageMission::IsLevel(mission->GetLevel()) &&
                       mission->GetNext() == nullptr && FindMission(mission.get()) < 0;
    ORV_ASSERT(valid);
    if (!valid) return false;
    mission->SetQueueSerial(nextSerial_++);
    // Only the new head's link is new: a full queue is not walked for every mission.
    mission->SetNext(missions_.empty() ? nullptr : missions_.front().get());
    missions_.insert(missions_.begin(), std::move(mission));
    owner_->OnMissionAdded();
    return true;
}

std::unique_ptr<EspionageMission> EspionageMan::RemoveMission(EspionageMission* mission) {
    const int32_t position = FindMission(mission);
    if (!mission || position < 0) return nullptr;
    // A mission being executed finishes first; its execution destroys it.
    if (mission == executing_) {
        TakeOut(static_cast<size_t>(position), true);
        return nullptr;
    }
    std::unique_ptr<EspionageMission> removed = std::move(missions_[static_cast<size_t>(position)]);
    missions_.erase(missions_.begin() + position);
    Relink();
    removed->SetNext(nullptr);
    owner_->OnMissionRemoved();
    return removed;
}

void EspionageMan::TakeOut(size_t position, bool notify) {
    std::unique_ptr<EspionageMission> removed = std::move(missions_[position]);
    missions_.erase(missions_.begin() + static_cast<std::ptrdiff_t>(position));
    // Only the mission before the gap changes its link.
    if (position > 0) missions_[position - 1]->SetNext(position < missions_.size() ? missions_[position].get() : nullptr);
    removed->SetNext(nullptr);
    if (removed.get() == executing_) {
        executingTakenOut_ = std::move(removed);
    } else {
        removed.reset();
    }
    if (notify) owner_->OnMissionRemoved();
}

void EspionageMan::RemoveMissionsAgainst(int32_t target) {
    size_t position = 0;
    while (position < missions_.size()) {
        if (missions_[position]->GetTargetPlayer() == target) {
            TakeOut(position, true);
        } else {
            ++position;
        }
    }
}

void EspionageMan::RemoveAllMissions() {
    // From the tail: nothing moves up after each removal.
    while (!missions_.empty()) TakeOut(missions_.size() - 1, true);
}

void EspionageMan::ExecuteAllMissions() {
    while (!missions_.empty()) ExecuteAndDestroy(missions_.front().get(), true);
}

void EspionageMan::ExecuteAndDestroy(EspionageMission* mission, bool forced) {
    executing_ = mission;
    mission->Execute(forced);
    executing_ = nullptr;
    // Taken out while it ran (its target eliminated, or its owner): it waited aside until now.
    if (executingTakenOut_) {
        executingTakenOut_.reset();
        return;
    }
    const int32_t position = FindMission(mission);
    if (position >= 0) TakeOut(static_cast<size_t>(position), true);
}

double EspionageMan::GetCounterOpsStrength() const {
    const int32_t colonies = owner_->CountColonies();
    // A player without colonies has nothing to spread its agents over: it catches everything.
    if (colonies <= 0) return std::numeric_limits<double>::infinity();
    const double funds = owner_->GetFunds(player::kEspionageFunds);
    return counterOpsShare_ / 100.0 * (funds * 10.0) / (colonies * 10.0);
}

void EspionageMan::EspionageUpdate() {
    double budget = owner_->GetFunds(player::kEspionageFunds) * (1.0 - counterOpsShare_ / 100.0);
    // Newest first. Each mission's successor is noted by serial before the mission runs, since
    // an execution can take missions out of this queue (an eliminated target's, or all of them).
    int32_t position = missions_.empty() ? -1 : 0;
    while (budget > 0.0 && position >= 0) {
        EspionageMission* mission = missions_[static_cast<size_t>(position)].get();
        const bool hasSuccessor = static_cast<size_t>(position) + 1 < missions_.size();
        const uint32_t successor = hasSuccessor ? missions_[static_cast<size_t>(position) + 1]->GetQueueSerial() : 0;
        const double remaining = mission->GetRemainingCost();
        if (remaining < budget) {
            budget -= mission->PayInFull();
        } else {
            mission->AddFunds(budget);
            budget = 0.0;
        }
        if (mission->IsFunded()) ExecuteAndDestroy(mission, false);
        // A successor taken out meanwhile is gone, and the walk ends with it.
        position = hasSuccessor ? FindSerial(successor) : -1;
    }
}
