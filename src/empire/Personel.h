// One officer of a player: an advisor of an area (research, espionage, production, ship
// building) or the governor of a sector, with the skills that add to the economy. Enemy
// espionage can turn an officer, whose skills then count against its owner.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Persistent.h"

class Sector;
class Universe;
class player;

class Personel : public Persistent {
public:
    // Types 0..3 are the advisors of those areas; 4 does not occur.
    enum Type : int32_t { kResearchAdvisor = 0, kEspionageAdvisor = 1, kProductionAdvisor = 2, kShipAdvisor = 3, kGovernor = 5 };
    static constexpr int32_t kAreaCount = 4;
    static constexpr int32_t kPortraitCount = 17;
    static constexpr int32_t kNoIndex = -1;
    // Training stops raising a skill once it has reached this.
    static constexpr double kTrainingLimit = 0.97;

    // A new officer: the next object id, then the draws for its portrait and skills.
    Personel(int32_t type, Sector* sector, player& owner);
    // An officer read from the player record; its sector and turning player wait for ResolveIds.
    Personel(Stream& stream, player& owner);
    Personel(const Personel&) = delete;
    Personel& operator=(const Personel&) = delete;

    // Four skills as text, sector index, type, portrait, turning player's index, id, end marker.
    // A type other than 0..3 or 5, a governor without a sector or an advisor with one, a skill
    // outside 0..1, a portrait outside 1..17 or a player index outside 0..15 throws
    // FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The saved sector and player indices become links; a sector the universe lacks throws
    // FormatException.
    void ResolveIds(Universe& universe);

    int32_t GetType() const { return type_; }
    bool IsAdvisor() const { return type_ != kGovernor; }
    Sector* GetSector() const { return sector_; }
    int32_t GetSectorIndex() const { return sectorIndex_; }
    Personel* GetNext() const { return next_; }
    void SetNext(Personel* next) { next_ = next; }
    player* GetTurnedBy() const { return turnedBy_; }
    void SetTurnedBy(player* turnedBy);
    int32_t GetId() const { return id_; }
    int32_t GetPortrait() const { return portrait_; }
    player& GetOwner() const { return *owner_; }

    // An advisor's skill in its own area (0 in the others), a governor's in every area;
    // negative while the officer is turned.
    double GetSkill(int32_t area) const;
    void SetSkill(int32_t area, double skill);
    // The governor becomes the advisor of the area, keeping that area's skill only.
    void MakeAdvisor(int32_t type);
    // Every 2000 ticks: a governor draws an area and gains in it; the owner hears of it.
    void Train();

private:
    static bool IsArea(int32_t area) { return area >= 0 && area < kAreaCount; }
    static bool IsType(int32_t type) { return IsArea(type) || type == kGovernor; }

    std::array<double, kAreaCount> skills_{};
    Personel* next_ = nullptr;
    Sector* sector_ = nullptr;
    int32_t type_ = kGovernor;
    int32_t portrait_ = 1;
    player* owner_;
    player* turnedBy_ = nullptr;
    int32_t id_ = 0;
    // Saved indices, held until ResolveIds.
    int32_t sectorIndex_ = kNoIndex;
    int32_t turnedByIndex_ = kNoIndex;
};
