// A player's research: which technologies it knows, the eight project slots, the five field
// allocations that share the period's research points, the refinements per component kind, and
// the orders the research window sends. One table for the whole program gives the first
// technology of every category.
#pragma once

#include <array>
#include <cstdint>

#include "empire/Research.h"
#include "foundation/Bits.h"
#include "foundation/Persistent.h"

class Tech;
class player;

class ResearchMan : public Persistent {
public:
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kFieldCount = 5;
    // Technology numbers run from 1 to at most 899; tables and bits are indexed by number.
    static constexpr int32_t kTechTableSize = 900;
    static constexpr int32_t kMaxTechNumber = kTechTableSize - 1;
    static constexpr int32_t kKindCount = 9;
    static constexpr int32_t kCategoryTableSize = 25;
    static constexpr int32_t kStartAllocation = 20;
    static constexpr int32_t kFullAllocation = 100;
    // One completed project in this many grants a trait-1 species a bonus technology.
    static constexpr int32_t kBonusChance = 10;
    static constexpr int32_t kMaxBonusCandidates = 10;

    // A new game's manager: eight empty slots, the technologies of research cost 0 known, every
    // allocation 20. The first projects wait for the owner's species (StartFirstProjects).
    explicit ResearchMan(player& owner);
    // A manager read from the player record.
    ResearchMan(player& owner, Stream& stream);
    ResearchMan(const ResearchMan&) = delete;
    ResearchMan& operator=(const ResearchMan&) = delete;

    // Projects, stopped points, known technologies, allocations, known count, auto-pick flag,
    // the refinements and the end marker. A record with a slot count other than 8, a
    // technology the file does not hold, a project of a known technology or outside its field's
    // slot, allocations outside 0..100 or summing above 100, or a flag or percent out of range
    // throws FormatException. What today's data derives is taken from it, whatever the record
    // says: a project's cost is ProjectCostOf, its points stay (Research::Reprice); a project
    // whose technology now needs a prerequisite the player lacks is stopped, its points kept
    // (TakeUpStoppedFields); the refinements are those of the known refinement technologies.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Each field's cheapest available technology starts in the field's slot; a field with none
    // deals its allocation to the others. Called once the owner's species is in place, which
    // prices the projects.
    void StartFirstProjects();

    // Queries -----------------------------------------------------------------------------------
    player& GetOwner() const { return *owner_; }
    // Slot 0..7; a bad slot is reported and answers an empty project.
    const Research& GetProject(int32_t slot) const;
    Research& GetProject(int32_t slot);
    // False for -1, true for 0 (the prerequisite that is always met), else the known bit.
    bool IsTechKnown(int32_t tech) const;
    bool IsResearching(int32_t tech) const;
    // Not known, and all four prerequisites known (so a prerequisite -1 is never met).
    bool IsTechAvailable(int32_t tech) const;
    bool AnyTechAvailable() const;
    // The highest-numbered known technology of the category, -1 when none.
    int32_t FindBestTechOfCategory(int32_t category) const;
    bool HasTechOfCategory(int32_t category) const { return FindBestTechOfCategory(category) != -1; }
    int32_t GetAllocation(int32_t field) const;
    int32_t GetTotalAllocation() const;
    // allocation x (research points of the period x 10) / 100.
    double GetFieldOutput(int32_t field) const;
    int32_t GetKnownCount() const { return knownCount_; }
    bool GetAutoPick() const { return autoPick_ != 0; }
    void SetAutoPick(bool autoPick) { autoPick_ = autoPick ? 1 : 0; }
    // Percent refinements of component kind 0..8 (Tech::GetKind); 0 for a bad kind.
    int32_t GetSizeReduction(int32_t kind) const;
    int32_t GetCostDiscount(int32_t kind) const;
    // The points a stopped project of the technology had earned.
    int32_t GetStoppedPoints(int32_t tech) const;
    // The research points the technology costs the owner, truncated.
    int32_t ResearchCostOf(const Tech& tech) const;
    // What a project of the technology costs: its research cost for the owner's species, taken
    // when the project starts (nothing in play prices research again) and again at a load, from
    // the data of the day; 0 for an empty slot (Research::kNoTech) and for a number the file
    // does not hold.
    int32_t ProjectCostOf(int32_t tech) const;

    // Changes, the same on every machine ------------------------------------------------------
    // Refused (false, reported, nothing changed) unless the technology is available, not under
    // research in another slot, and the slot is its field's (0..4): a field's output is counted
    // once. A project the slot held is stopped first, so its points wait in the stopped table.
    bool StartProject(int32_t tech, int32_t slot);
    // The project's points go to the stopped table and the slot empties. An empty slot, or one
    // outside 0..7, is left alone (false).
    bool StopProject(int32_t slot);
    // Refused (false) unless the field is 0..4, the percent 0..100 and the five still sum to at
    // most 100.
    bool SetAllocation(int32_t field, int32_t percent);
    // Known at once; shared on with the players this one exchanges technology with.
    void GrantTech(int32_t tech);
    // A technology from outside research (treaty, trade, theft): nothing when known; projects
    // on it end as if completed.
    void AcquireTech(int32_t tech);
    // Every 40 ticks: each active project progresses; a completed one is granted.
    void ResearchTurn();
    // The field's cheapest available technology that nobody researches, into the field's slot;
    // none: with release, the field's allocation goes to the others.
    void ChooseProject(int32_t field, bool release);
    // The fields whose project the last Read stopped take their next project as a field does
    // when its project completes. A computer does it at once after its load; a human's field
    // waits for the player, the points kept for the stopped project.
    void TakeUpStoppedFields();
    // The field's allocation is dealt one point at a time to the fields whose slot holds a
    // project. With no such field the field keeps its points.
    void ReleaseAllocation(int32_t field);
    // Developer order: every technology known at once.
    void GrantAllTechs();
    void ClearAllProjects();
    // One chance in ten of a technology that needs the one just completed.
    void BonusDiscovery(int32_t tech, int32_t slot);

    // Orders of the research window, as packets ----------------------------------------------
    void SendStartProject(int32_t tech, int32_t slot) const;
    void SendSetAllocation(int32_t field, int32_t percent) const;
    void SendStopProject(int32_t slot) const;
    // When the window closes: the allocations of fields without a project go to those with
    // one. Lowered fields are sent first, so the sum never passes 100 between the orders.
    void RebalanceAllocation() const;
    // The rebalance's rule, which the window's orders and a computer's own share-out both
    // follow: a field without a project holds nothing, and what the hundred has left over is
    // dealt one point at a time over the fields with one, in field order. False, the
    // allocations untouched, when no field has a project.
    bool Rebalance(std::array<int32_t, kFieldCount>& allocations) const;

    // The category table ----------------------------------------------------------------------
    // Fills the table from the open technology file: the first number of every category, or
    // the count + 1 when the category has none. The game fills it when the file is open.
    static void BuildCategoryTable();
    // Category -2 (improvements), 1..23 or -1; any other is reported and answers count + 1.
    static int32_t GetFirstTechOfCategory(int32_t category);

    // The technology with the number, or null; and the count of the open technology file (0
    // while none is open).
    static const Tech* FindTech(int32_t tech);
    static int32_t CountTechnologies();

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    static bool IsField(int32_t field) { return field >= 0 && field < kFieldCount; }
    static bool IsTechNumber(int32_t tech) { return tech >= 1 && tech <= kMaxTechNumber; }
    // The rules over a set of known technologies, shared by play and the reader.
    static bool IsKnownIn(const Bits& known, int32_t tech);
    static bool IsAvailableIn(const Bits& known, int32_t tech);
    // Where StartProject may begin a project: an available technology in its field's slot.
    static bool IsProjectInPlace(const Bits& known, int32_t tech, int32_t slot);
    // Deals points one at a time, cycling over the fields whose slot holds a project; answers
    // false when no field can receive them.
    bool DealPoints(std::array<int32_t, kFieldCount>& allocations, int32_t points) const;
    void ClearSlotsHolding(int32_t tech, bool notify);
    // What follows a project that ended (completed, acquired, stopped at a load): with the
    // automatic choice the field's next project, the allocation released when there is none.
    void ChooseNextProject(int32_t field);
    // A computer's empty fields make that choice again whenever a technology may have become
    // available to them (a grant of any kind, the research turn): a field that found nothing
    // once takes what a prerequisite learnt in another field opens. A human's wait for orders.
    void TakeUpEmptyFields();
    // A computer never moves its sliders, and a field that emptied gave its points away: once
    // such a field holds a project again, the computer deals all its points anew over the
    // fields with one (Rebalance from nothing), so no project waits at 0 %.
    void ShareAmongProjects();
    // A refinement raises its kind's percents to its own; any other technology changes nothing.
    static void TakeRefinement(const Tech& tech, std::array<int32_t, kKindCount>& sizeReductions,
                               std::array<int32_t, kKindCount>& costDiscounts);

    std::array<Research, kSlotCount> projects_;
    // What a slot out of range answers, emptied each time; never saved.
    Research outOfRange_;
    std::array<int32_t, kTechTableSize> stoppedPoints_{};
    player* owner_;
    Bits known_{kTechTableSize};
    std::array<int32_t, kFieldCount> allocations_{};
    int32_t knownCount_ = 0;
    uint8_t autoPick_ = 1;
    std::array<int32_t, kKindCount> sizeReductions_{};
    std::array<int32_t, kKindCount> costDiscounts_{};
    // Not saved: the fields whose project the last Read stopped, until TakeUpStoppedFields.
    std::array<bool, kFieldCount> stoppedByRead_{};
};
