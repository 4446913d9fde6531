// Research: known technologies, projects, allocations, grants and sharing, bonus discoveries,
// the research window's orders and the category table.
#include "empire/ResearchMan.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Tech.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "foundation/Techres.h"
#include "empire/EmpireContext.h"

namespace {

constexpr int32_t kImprovementClassId = 6010;
// Improvements and refinements take the entries on either side of categories 1..23, which use
// their own number as index.
constexpr int32_t kCategoryImprovementEntry = 0;
constexpr int32_t kCategoryRefinementEntry = 24;

// Until the game fills it, every category holds nothing (the count of an empty file, plus 1).
std::array<int32_t, ResearchMan::kCategoryTableSize> gFirstTechOfCategory = [] {
    std::array<int32_t, ResearchMan::kCategoryTableSize> table{};
    table.fill(1);
    return table;
}();

// Improvements, categories 1..23, refinements; -1 for any other category.
int32_t CategoryEntry(int32_t category) {
    if (category == Tech::kCategoryImprovement) return kCategoryImprovementEntry;
    if (category == Tech::kCategoryRefinement) return kCategoryRefinementEntry;
    if (category >= 1 && category < kCategoryRefinementEntry) return category;
    return -1;
}

// Technologies by number, each looked up in the file once (program-wide, not part of a game).
// Nearly every colony, installation and ship system asks for its technology every tick; the
// objects stay loaded until some resource file drops or replaces objects, which moves the file
// generation on and empties the table.
struct TechTable {
    struct Entry {
        const Tech* tech = nullptr;
        // Tells a number not asked for yet from one that was looked up and found to hold no
        // technology, so a miss is not looked up again.
        bool looked = false;
    };
    uint64_t generation = 0;
    // Forces the first use to size the table, even if the file generation then equals the initial
    // 0.
    bool filled = false;
    std::vector<Entry> entries;
};

TechTable gTechTable;

}  // namespace

// Construction ---------------------------------------------------------------------------------

ResearchMan::ResearchMan(player& owner) : owner_(&owner) {
    for (Research& project : projects_) {
        project.Clear();
        // Start and Progress do nothing without a manager, so the link has to be set before any
        // project begins.
        project.SetManager(this);
    }
    const int32_t count = CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        const Tech* found = FindTech(tech);
        // What costs this species nothing is known from the start. The known check comes first
        // because GrantTech asserts that the technology is new.
        if (found && !IsTechKnown(tech) && ResearchCostOf(*found) == 0) GrantTech(tech);
    }
    allocations_.fill(kStartAllocation);
}

ResearchMan::ResearchMan(player& owner, Stream& stream) : owner_(&owner) {
    for (Research& project : projects_) project.SetManager(this);
    ResearchMan::Read(stream);
}

void ResearchMan::StartFirstProjects() {
    // Two passes are needed: a field without a technology shares its points among the fields that
    // have a project, and only after the first pass is it settled which those are. Releasing
    // inside the first loop would favour the fields handled earlier.
    for (int32_t field = 0; field < kFieldCount; ++field) ChooseProject(field, false);
    for (int32_t field = 0; field < kFieldCount; ++field) {
        if (!projects_[field].IsActive()) ReleaseAllocation(field);
    }
}

// Record ---------------------------------------------------------------------------------------

Stream& ResearchMan::Write(Stream& stream) const {
    // The slot and table counts are written ahead of their arrays, and Read accepts only the same
    // counts. The stoppedByRead_ flags are not saved, since each Read works them out afresh.
    stream.WriteInt(kSlotCount);
    for (const Research& project : projects_) project.Write(stream);
    stream.WriteInt(kTechTableSize);
    for (int32_t points : stoppedPoints_) stream.WriteInt(points);
    known_.Write(stream);
    for (int32_t allocation : allocations_) stream.WriteInt(allocation);
    stream.WriteInt(knownCount_);
    stream.WriteUChar(autoPick_);
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        stream.WriteInt(sizeReductions_[kind]);
        stream.WriteInt(costDiscounts_[kind]);
    }
    WriteEndMarker(stream);
    return stream;
}

Stream& ResearchMan::Read(Stream& stream) {
    // Read into a copy first, so a bad record leaves the manager as it was.
    std::array<Research, kSlotCount> projects = projects_;
    std::array<int32_t, kTechTableSize> stoppedPoints{};
    Bits known(kTechTableSize);
    std::array<int32_t, kFieldCount> allocations{};
    int32_t knownCount = 0;
    uint8_t autoPick = 0;
    std::array<int32_t, kKindCount> sizeReductions{};
    std::array<int32_t, kKindCount> costDiscounts{};

    int32_t slots = 0;
    stream.ReadInt(slots);
    if (slots != kSlotCount) throw FormatException::OutOfBounds("research", "slots", slots, kSlotCount, kSlotCount);
    for (Research& project : projects) project.Read(stream);
    int32_t entries = 0;
    stream.ReadInt(entries);
    if (entries != kTechTableSize) {
        throw FormatException::OutOfBounds("research", "stopped projects", entries, kTechTableSize, kTechTableSize);
    }
    for (int32_t& points : stoppedPoints) {
        stream.ReadInt(points);
        if (points < 0) throw FormatException::OutOfBounds("research", "stopped points", points, 0, INT32_MAX);
    }
    known.Read(stream);
    int32_t total = 0;
    for (int32_t& allocation : allocations) {
        stream.ReadInt(allocation);
        if (allocation < 0 || allocation > kFullAllocation) {
            throw FormatException::OutOfBounds("research", "allocation", allocation, 0, kFullAllocation);
        }
        // Each share is already bounded, so this sum cannot overflow. A total below the full
        // amount is accepted, because shares may be left unspent.
        total += allocation;
    }
    if (total > kFullAllocation) throw FormatException::OutOfBounds("research", "allocations' sum", total, 0, kFullAllocation);
    stream.ReadInt(knownCount);
    if (knownCount < 0 || knownCount > kTechTableSize) {
        throw FormatException::OutOfBounds("research", "known count", knownCount, 0, kTechTableSize);
    }
    stream.ReadUChar(autoPick);
    if (autoPick > 1) throw FormatException::OutOfBounds("research", "automatic choice", autoPick, 0, 1);
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        stream.ReadInt(sizeReductions[kind]);
        stream.ReadInt(costDiscounts[kind]);
        if (sizeReductions[kind] < 0 || sizeReductions[kind] > 100) {
            throw FormatException::OutOfBounds("research", "size reduction", sizeReductions[kind], 0, 100);
        }
        if (costDiscounts[kind] < 0 || costDiscounts[kind] > 100) {
            throw FormatException::OutOfBounds("research", "cost discount", costDiscounts[kind], 0, 100);
        }
    }
    ReadEndMarker(stream);
    // A project runs only as StartProject begins it: what a grant makes known leaves its slot.
    // One whose technology today's data gives a prerequisite the player lacks is stopped, as a
    // stop order stops it, its points kept for when it can start again. Its cost is what today's
    // data asks of the owner's species, as StartProject would price it now: a save outlives a
    // change of the research costs, and a cost the record made larger is not taken (never
    // reached, it would stop the field).
    std::array<bool, kFieldCount> stoppedByRead{};
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        Research& project = projects[slot];
        const int32_t tech = project.GetTechId();
        // FindTech cannot answer null here, as Research::Read has refused any technology it does
        // not find.
        if (project.IsActive() && (IsKnownIn(known, tech) || FindTech(tech)->GetField() != slot)) {
            throw FormatException::Refused("research project of technology " + std::to_string(tech) + " in slot " +
                                           std::to_string(slot) + ", where it could not have been started");
        }
        // Known technologies were refused just above, so at this point a project that is not
        // available can only lack a prerequisite.
        if (project.IsActive() && !IsAvailableIn(known, tech)) {
            stoppedPoints[tech] = project.GetPoints();
            project.Clear();
            // Remembered for TakeUpStoppedFields, which chooses a new project in a separate step
            // after the record is in place.
            stoppedByRead[FindTech(tech)->GetField()] = true;
        }
        // A slot that is empty or was just cleared holds -1, for which ProjectCostOf answers 0, so
        // it needs no case of its own.
        project.Reprice(ProjectCostOf(project.GetTechId()));
    }
    // The refinements are what the known ones give by today's data, as GrantTech gave them: a
    // save outlives a change of their percents. The record's must only have been in range.
    sizeReductions.fill(0);
    costDiscounts.fill(0);
    for (int32_t tech = 1; tech <= CountTechnologies(); ++tech) {
        const Tech* found = FindTech(tech);
        if (found && IsKnownIn(known, tech)) TakeRefinement(*found, sizeReductions, costDiscounts);
    }

    // Every check of the record is behind this point, so the manager takes over all the values
    // together.
    projects_ = projects;
    for (Research& project : projects_) project.SetManager(this);
    stoppedPoints_ = stoppedPoints;
    known_ = known;
    allocations_ = allocations;
    knownCount_ = knownCount;
    autoPick_ = autoPick;
    sizeReductions_ = sizeReductions;
    costDiscounts_ = costDiscounts;
    stoppedByRead_ = stoppedByRead;
    return stream;
}

// Queries --------------------------------------------------------------------------------------

const Research& ResearchMan::GetProject(int32_t slot) const {
    ORV_ASSERT(IsSlot(slot));
    if (!IsSlot(slot)) {
        // A bad slot gets a shared empty project, so callers always receive a valid reference.
        static const Research kNone;
        return kNone;
    }
    return projects_[slot];
}

Research& ResearchMan::GetProject(int32_t slot) {
    ORV_ASSERT(IsSlot(slot));
    if (!IsSlot(slot)) {
        outOfRange_.Clear();
        return outOfRange_;
    }
    return projects_[slot];
}

bool ResearchMan::IsKnownIn(const Bits& known, int32_t tech) {
    if (tech == -1) return false;
    // Number 0 counts as known, so a prerequisite of 0 is met at once. A prerequisite of -1 or
    // beyond the valid numbers is never met and keeps its technology unavailable.
    if (tech == 0) return true;
    if (!IsTechNumber(tech)) return false;
    return known.Test(tech) != 0;
}

// A technology is available when it exists, is not known yet and has all four prerequisites known.
// Working on a given bit set lets Read judge a record before the manager takes it over.
bool ResearchMan::IsAvailableIn(const Bits& known, int32_t tech) {
    const Tech* found = FindTech(tech);
    if (!found || IsKnownIn(known, tech)) return false;
    return IsKnownIn(known, found->GetPrerequisite1()) && IsKnownIn(known, found->GetPrerequisite2()) &&
           IsKnownIn(known, found->GetPrerequisite3()) && IsKnownIn(known, found->GetPrerequisite4());
}

// Slots and fields share one numbering: the project of field 2 belongs in slot 2.
bool ResearchMan::IsProjectInPlace(const Bits& known, int32_t tech, int32_t slot) {
    const Tech* found = FindTech(tech);
    return found != nullptr && found->GetField() == slot && IsAvailableIn(known, tech);
}

bool ResearchMan::IsTechKnown(int32_t tech) const { return IsKnownIn(known_, tech); }

bool ResearchMan::IsResearching(int32_t tech) const {
    return std::any_of(projects_.begin(), projects_.end(),
                       [tech](const Research& project) { return project.IsActive() && project.GetTechId() == tech; });
}

bool ResearchMan::IsTechAvailable(int32_t tech) const { return IsAvailableIn(known_, tech); }

bool ResearchMan::AnyTechAvailable() const {
    const int32_t count = CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        if (IsTechAvailable(tech)) return true;
    }
    return false;
}

// Counts down from the highest number, so the best is the known technology with the highest number
// in the category, whatever its cost. The answer is -1 when none is known.
int32_t ResearchMan::FindBestTechOfCategory(int32_t category) const {
    for (int32_t tech = CountTechnologies(); tech >= 1; --tech) {
        const Tech* found = FindTech(tech);
        if (found && found->GetCategory() == category && IsTechKnown(tech)) return tech;
    }
    return -1;
}

int32_t ResearchMan::GetAllocation(int32_t field) const {
    ORV_ASSERT(IsField(field));
    return IsField(field) ? allocations_[field] : 0;
}

int32_t ResearchMan::GetTotalAllocation() const {
    int32_t total = 0;
    for (int32_t allocation : allocations_) total += allocation;
    return total;
}

double ResearchMan::GetFieldOutput(int32_t field) const {
    // The allocation is a percentage of ten times the research funds. With funds of 50 and an
    // allocation of 20 the output is 20 * 500 / 100 = 100, of which Research::Progress turns a
    // tenth, 10, into points.
    return GetAllocation(field) * (owner_->GetFunds(player::kResearchFunds) * 10.0) / 100.0;
}

int32_t ResearchMan::GetSizeReduction(int32_t kind) const {
    ORV_ASSERT(kind >= 0 && kind < kKindCount);
    return kind >= 0 && kind < kKindCount ? sizeReductions_[kind] : 0;
}

int32_t ResearchMan::GetCostDiscount(int32_t kind) const {
    ORV_ASSERT(kind >= 0 && kind < kKindCount);
    return kind >= 0 && kind < kKindCount ? costDiscounts_[kind] : 0;
}

int32_t ResearchMan::GetStoppedPoints(int32_t tech) const {
    return IsTechNumber(tech) ? stoppedPoints_[tech] : 0;
}

int32_t ResearchMan::ResearchCostOf(const Tech& tech) const {
    // The cast drops any fraction, so a cost below 1 becomes 0 and the constructor grants the
    // technology at the start.
    return static_cast<int32_t>(tech.ResearchCost(*owner_->GetRace()));
}

int32_t ResearchMan::ProjectCostOf(int32_t tech) const {
    const Tech* found = FindTech(tech);
    return found ? ResearchCostOf(*found) : 0;
}

// Projects and allocations ---------------------------------------------------------------------

bool ResearchMan::StartProject(int32_t tech, int32_t slot) {
    if (!IsSlot(slot)) {
        ReportError("research slot out of range", __FILE__, __LINE__);
        return false;
    }
    if (!IsTechAvailable(tech)) {
        ReportError("technology is not available for research", __FILE__, __LINE__);
        return false;
    }
    // Every project of a field earns the field's whole output, so one project per field, in
    // the field's own slot, as the research window and the automatic choice start them.
    if (!IsProjectInPlace(known_, tech, slot)) {
        ReportError("a technology is researched in its field's slot", __FILE__, __LINE__);
        return false;
    }
    Research& project = projects_[slot];
    // Ordering the project that already runs in this slot is allowed. It is stopped and started
    // again: 40 points are stored by StopProject and set again below, and only the carried
    // fraction is lost.
    const bool sameSlot = project.IsActive() && project.GetTechId() == tech;
    if (!sameSlot && IsResearching(tech)) {
        ReportError("technology is researched in another slot", __FILE__, __LINE__);
        return false;
    }
    // The replaced project keeps its work, as a stopped one does.
    if (project.IsActive()) StopProject(slot);
    project.Start(tech, 0);
    // The stored points are not erased here; the next stop of this technology overwrites them.
    project.SetPoints(stoppedPoints_[tech]);
    owner_->OnProjectStarted(slot);
    return true;
}

// Only whole points are kept, the carried fraction goes with Clear. The field's allocation is left
// as it is, so an empty field may still hold a share.
bool ResearchMan::StopProject(int32_t slot) {
    if (!IsSlot(slot) || !projects_[slot].IsActive()) return false;
    Research& project = projects_[slot];
    stoppedPoints_[project.GetTechId()] = project.GetPoints();
    project.Clear();
    return true;
}

bool ResearchMan::SetAllocation(int32_t field, int32_t percent) {
    if (!IsField(field) || percent < 0 || percent > kFullAllocation) {
        ReportError("research allocation out of range", __FILE__, __LINE__);
        return false;
    }
    // The field's old share is taken out before the new one is added. With shares of 60 and 40,
    // lowering the first to 50 tests 40 + 50 = 90. Because a total above the full amount is
    // refused, shares must be lowered before others are raised.
    if (GetTotalAllocation() - allocations_[field] + percent > kFullAllocation) {
        ReportError("research allocations would pass 100", __FILE__, __LINE__);
        return false;
    }
    allocations_[field] = percent;
    owner_->OnAllocationChanged();
    return true;
}

// Points are handed out one at a time in field order, so the lower fields get the remainder: 7
// points among three running projects become 3, 2 and 2. The points are added to what the array
// already holds.
bool ResearchMan::DealPoints(std::array<int32_t, kFieldCount>& allocations, int32_t points) const {
    bool anyReceiver = false;
    for (int32_t field = 0; field < kFieldCount; ++field) anyReceiver = anyReceiver || projects_[field].IsActive();
    // Without a running project the loop below would never use up a point and would not end.
    if (!anyReceiver) return false;
    while (points > 0) {
        for (int32_t field = 0; field < kFieldCount && points > 0; ++field) {
            if (!projects_[field].IsActive()) continue;
            ++allocations[field];
            --points;
        }
    }
    return true;
}

// Meant for a field whose slot is empty: its share passes to the fields with running projects. A
// share of 10 among three of them adds 4, 3 and 3. If the field itself had a project, it would
// take part in the deal too.
void ResearchMan::ReleaseAllocation(int32_t field) {
    ORV_ASSERT(IsField(field));
    if (!IsField(field)) return;
    const int32_t freed = allocations_[field];
    if (!AnyTechAvailable()) {
        // Nothing left to research anywhere: the points are dropped.
        allocations_[field] = 0;
        owner_->OnAllocationChanged();
        return;
    }
    // Dealt in a copy, so that the shares stay as they were when nobody can take the points.
    std::array<int32_t, kFieldCount> dealt = allocations_;
    dealt[field] = 0;
    // With no project in any field's slot nobody can take the points: the field keeps them. The
    // sliders may leave part of the hundred unspent, so what holds is that no point is lost.
    const int32_t total = GetTotalAllocation();
    if (DealPoints(dealt, freed)) {
        allocations_ = dealt;
        ORV_ASSERT(GetTotalAllocation() == total);
    }
    owner_->OnAllocationChanged();
}

// Picks the cheapest available technology of the field for this species. On equal cost the lower
// number stays, because only a strictly smaller cost replaces the best so far.
void ResearchMan::ChooseProject(int32_t field, bool release) {
    ORV_ASSERT(IsField(field));
    if (!IsField(field)) return;
    int32_t best = -1;
    int32_t bestCost = 0;
    const int32_t count = CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        const Tech* found = FindTech(tech);
        if (!found || found->GetField() != field || IsResearching(tech) || !IsTechAvailable(tech)) continue;
        const int32_t cost = ResearchCostOf(*found);
        if (best == -1 || cost < bestCost) {
            best = tech;
            bestCost = cost;
        }
    }
    if (best != -1) {
        StartProject(best, field);
    } else if (release) {
        // A caller that passes false must see to the share of a field left empty itself, as
        // StartFirstProjects does.
        ReleaseAllocation(field);
    }
}

void ResearchMan::ChooseNextProject(int32_t field) {
    // With the automatic choice off the field stays empty and keeps its share until an order
    // arrives.
    if (GetAutoPick()) ChooseProject(field, true);
}

void ResearchMan::TakeUpEmptyFields() {
    // A human's field waits for the player's order; an eliminated player researches nothing.
    if (!owner_->IsComputer() || owner_->IsEliminated()) return;
    for (int32_t field = 0; field < kFieldCount; ++field) {
        if (!projects_[field].IsActive()) ChooseNextProject(field);
    }
    // Comes after all fields were filled, because a project just started may be in a field whose
    // share is 0.
    ShareAmongProjects();
}

// Acts only when some running project has no share at all; uneven shares that are all above 0 are
// left alone.
void ResearchMan::ShareAmongProjects() {
    bool starved = false;
    for (int32_t field = 0; field < kFieldCount; ++field) {
        starved = starved || (projects_[field].IsActive() && allocations_[field] == 0);
    }
    if (!starved) return;
    // Starting from zeros makes Rebalance deal the full hundred afresh and ignore the old shares:
    // three running projects get 34, 33 and 33. The result replaces the shares at once, since
    // changing them one by one through SetAllocation could pass 100 on the way.
    std::array<int32_t, kFieldCount> allocations{};
    if (!Rebalance(allocations)) return;
    allocations_ = allocations;
    owner_->OnAllocationChanged();
}

void ResearchMan::TakeUpStoppedFields() {
    for (int32_t field = 0; field < kFieldCount; ++field) {
        if (!stoppedByRead_[field]) continue;
        // The flag is cleared whether or not a project is found, so each stopped field is taken up
        // once per load.
        stoppedByRead_[field] = false;
        ChooseNextProject(field);
    }
}

// Grants ---------------------------------------------------------------------------------------

void ResearchMan::GrantTech(int32_t tech) {
    const Tech* found = FindTech(tech);
    ORV_ASSERT(found != nullptr);
    ORV_ASSERT(!IsTechKnown(tech));
    // Granting twice would count the technology twice and share it again.
    if (!found || IsTechKnown(tech)) return;
    // The bit must be set before the technology is shared. Sharing calls back through the
    // partners, and when A passes it to B and B offers it back to A, A has to find it known
    // already or the calls would never end.
    known_.Set(tech);
    ++knownCount_;
    // Improvements get a record in the owner's colonies, so that they can be built there.
    if (found->GetClassType() == kImprovementClassId) owner_->StartImprovementInColonies(tech);

    // Technology exchange passes it on, and each partner on to its own partners: a partner
    // that knows it already stops the chain.
    for (int32_t other = 0; other < CountPlayers(); ++other) {
        if (other == owner_->GetIndex()) continue;
        if (owner_->Empire::GetTreatyState(other, TreatyRecord::kTechExchange) != TreatyRecord::kInForce) continue;
        player* partner = GetPlayer(other);
        // AcquireTech is used rather than GrantTech because the partner may be researching this
        // very technology and then has a slot to empty. A player without a research manager is
        // passed over.
        if (partner && partner->GetResearchMan()) partner->GetResearchMan()->AcquireTech(tech);
    }

    // A refinement makes what the player owns cheaper today, and its upkeep with it.
    if (found->GetCategory() == Tech::kCategoryRefinement) {
        // The new percentages are handed over as a callable, so ChangePrices determines the moment
        // they take effect among its own steps.
        owner_->ChangePrices([this, found] { TakeRefinement(*found, sizeReductions_, costDiscounts_); });
    }

    if (WarningReportsEnabled()) {
        StringC name;
        try {
            GetStringNamedByData(name, found->GetTextListId(), 0);
        } catch (const ResourceNotFoundException&) {
            // A technology without texts is traced without its name.
        }
        std::string line(name.Chars());
        line += "discovered by player ";
        line += std::to_string(owner_->GetIndex());
        DebugReport(ReportType::Warning, line);
    }
}

// Refinements of one kind do not add up; the largest percentage counts. Discounts of 10 and 25
// give 25, not 35. The order of the grants therefore does not matter, which lets Read rebuild the
// arrays by ascending number. Only the arrays passed in are changed.
void ResearchMan::TakeRefinement(const Tech& tech, std::array<int32_t, kKindCount>& sizeReductions,
                                 std::array<int32_t, kKindCount>& costDiscounts) {
    if (tech.GetCategory() != Tech::kCategoryRefinement) return;
    const int kind = tech.GetKind();
    // A refinement of a kind outside the table has no effect on sizes or prices.
    if (kind < 0 || kind >= kKindCount) return;
    sizeReductions[kind] = std::max(sizeReductions[kind], tech.GetSizeReduction());
    costDiscounts[kind] = std::max(costDiscounts[kind], tech.GetCostDiscount());
}

// The points are not stored, as a technology that has become known cannot be started again.
void ResearchMan::ClearSlotsHolding(int32_t tech, bool notify) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        if (!projects_[slot].IsActive() || projects_[slot].GetTechId() != tech) continue;
        projects_[slot].Clear();
        if (notify) owner_->OnTechAcquired(slot, tech);
    }
}

// Used when a technology arrives from outside the player's own projects. One already known is
// ignored, which is what ends a chain of exchanges.
void ResearchMan::AcquireTech(int32_t tech) {
    if (IsTechKnown(tech)) return;
    const Tech* found = FindTech(tech);
    ORV_ASSERT(found != nullptr);
    if (!found) return;
    // Granted before anything is chosen, so that the choice below skips this technology and can
    // already take those that depend on it.
    GrantTech(tech);
    // GrantTech leaves the project slots alone, so a project on this technology is still found
    // here and has to be cleared.
    if (IsResearching(tech)) {
        ClearSlotsHolding(tech, true);
        ChooseNextProject(found->GetField());
    }
    // The new technology may have opened work in other fields that stood empty.
    TakeUpEmptyFields();
}

void ResearchMan::ResearchTurn() {
    // Whatever became available since the last turn (a save of a build that left fields empty
    // included) is taken up before the points are spent.
    TakeUpEmptyFields();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        Research& project = projects_[slot];
        if (!project.IsActive()) continue;
        project.Progress();
        // A project completes in the turn its points reach the cost; points beyond the cost are
        // not passed on to the next project.
        if (!project.IsComplete()) {
            owner_->OnResearchProgress(slot);
            continue;
        }
        // Read before Clear, which sets the slot's technology to -1.
        const int32_t tech = project.GetTechId();
        const Tech* found = FindTech(tech);
        GrantTech(tech);
        project.Clear();
        owner_->OnTechAcquired(slot, tech);
        // The bonus comes before the next choice, so that the field does not start on a technology
        // the bonus has just granted.
        if (owner_->GetRace()->CheckTrait1()) BonusDiscovery(tech, slot);
        if (found) ChooseNextProject(found->GetField());
        // A field with a higher number that is filled here is still reached by this loop and earns
        // points in this same turn. The new project in the current slot waits for the next turn.
        TakeUpEmptyFields();
    }
}

void ResearchMan::BonusDiscovery(int32_t tech, int32_t slot) {
    // One roll in kBonusChance succeeds. It is made before candidates are sought, so it is used up
    // even when none exist; the second roll happens only when there is something to choose from.
    if (LOGGED_ROLL(kBonusChance) != 0) return;
    // The first ten that qualify, in ascending number.
    std::array<int32_t, kMaxBonusCandidates> candidates{};
    int32_t found = 0;
    const int32_t count = CountTechnologies();
    for (int32_t candidate = 1; candidate <= count && found < kMaxBonusCandidates; ++candidate) {
        const Tech* entry = FindTech(candidate);
        if (!entry || IsTechKnown(candidate) || !IsTechAvailable(candidate)) continue;
        const bool needsIt = entry->GetPrerequisite1() == tech || entry->GetPrerequisite2() == tech ||
                             entry->GetPrerequisite3() == tech || entry->GetPrerequisite4() == tech;
        // Being available means all prerequisites are known, so a candidate is a technology that
        // names the one just discovered and lacks nothing else.
        if (needsIt) candidates[found++] = candidate;
    }
    if (found == 0) return;
    const int32_t chosen = candidates[LOGGED_ROLL(found)];
    GrantTech(chosen);
    owner_->OnBonusTech(slot, chosen);
}

void ResearchMan::GrantAllTechs() {
    // Running projects go first, so their slots are empty when the second loop asserts that
    // nothing it grants is being researched. The slot is reported as -1 because these technologies
    // were not finished in one.
    for (Research& project : projects_) {
        if (!project.IsActive()) continue;
        const int32_t tech = project.GetTechId();
        GrantTech(tech);
        owner_->OnTechAcquired(-1, tech);
        project.Clear();
    }
    const int32_t count = CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        // Prerequisites are not asked for; each number that holds a technology is granted.
        // GrantTech starts no new projects for this player, so the slots stay empty.
        if (IsTechKnown(tech) || !FindTech(tech)) continue;
        ORV_ASSERT(!IsResearching(tech));
        GrantTech(tech);
        owner_->OnTechAcquired(-1, tech);
    }
}

// The work done is dropped, whereas StopProject would store the points for a later start.
void ResearchMan::ClearAllProjects() {
    for (Research& project : projects_) {
        if (project.IsActive()) project.Clear();
    }
}

// Orders ---------------------------------------------------------------------------------------

void ResearchMan::SendStartProject(int32_t tech, int32_t slot) const {
    // The order functions change nothing in this manager; they only send. Which order is meant
    // shows in the filled fields: a technology starts a project, a percentage sets a share, and
    // with both left at kNoOrderField the slot is stopped.
    SendResearchOrder(owner_->GetIndex(), slot, tech, kNoOrderField);
}

void ResearchMan::SendSetAllocation(int32_t field, int32_t percent) const {
    SendResearchOrder(owner_->GetIndex(), field, kNoOrderField, percent);
}

void ResearchMan::SendStopProject(int32_t slot) const {
    SendResearchOrder(owner_->GetIndex(), slot, kNoOrderField, kNoOrderField);
}

// Fields without a project lose their share, and whatever is missing to the full hundred is dealt
// among the others. Shares of 40, 30 and 30 with the second field empty keep 70, and the free 30
// makes them 55, 0 and 45. When no project runs, the caller's array is left unchanged.
bool ResearchMan::Rebalance(std::array<int32_t, kFieldCount>& allocations) const {
    std::array<int32_t, kFieldCount> dealt{};
    int32_t used = 0;
    for (int32_t field = 0; field < kFieldCount; ++field) {
        dealt[field] = projects_[field].IsActive() ? allocations[field] : 0;
        used += dealt[field];
    }
    if (!DealPoints(dealt, kFullAllocation - used)) return false;
    allocations = dealt;
    return true;
}

void ResearchMan::RebalanceAllocation() const {
    if (owner_->IsEliminated() || !AnyTechAvailable()) return;
    // Works on a copy, since the real shares change only through the orders sent below.
    std::array<int32_t, kFieldCount> allocations = allocations_;
    if (!Rebalance(allocations)) return;
    // Lowered shares are sent first because SetAllocation refuses a total above 100. Going from
    // 40, 30, 30 to 55, 0, 45, an early 55 would make 115 and be refused; after the 0 it makes 85.
    for (int32_t field = 0; field < kFieldCount; ++field) {
        if (allocations[field] < allocations_[field]) SendSetAllocation(field, allocations[field]);
    }
    for (int32_t field = 0; field < kFieldCount; ++field) {
        if (allocations[field] > allocations_[field]) SendSetAllocation(field, allocations[field]);
    }
}

// Category table and technology look-ups -------------------------------------------------------

void ResearchMan::BuildCategoryTable() {
    const int32_t count = CountTechnologies();
    // A category without technologies points one past the last number, so a loop from there to the
    // last technology does not run.
    gFirstTechOfCategory.fill(count + 1);
    // Ascending, so the first technology of a category is the lowest number.
    for (int32_t tech = count; tech >= 1; --tech) {
        const Tech* found = FindTech(tech);
        if (!found) continue;
        const int32_t entry = CategoryEntry(found->GetCategory());
        // Categories outside the table answer -1 from CategoryEntry and are left out.
        if (entry >= 0 && entry < kCategoryTableSize) gFirstTechOfCategory[entry] = tech;
    }
}

// The answer comes from the table as BuildCategoryTable last filled it. Unlike FindTech, it does
// not follow the file generation, so the table has to be built again after the technologies
// change.
int32_t ResearchMan::GetFirstTechOfCategory(int32_t category) {
    const int32_t entry = CategoryEntry(category);
    ORV_ASSERT(entry >= 0 && entry < kCategoryTableSize);
    if (entry < 0 || entry >= kCategoryTableSize) return CountTechnologies() + 1;
    return gFirstTechOfCategory[entry];
}

const Tech* ResearchMan::FindTech(int32_t tech) {
    TechTable& table = gTechTable;
    // A changed generation means the stored pointers may belong to objects that were dropped, so
    // all entries are discarded. For the same reason a pointer from here must not be kept across a
    // change of the resource files.
    if (!table.filled || table.generation != ResFile::GetGeneration()) {
        // One entry more than the count lets the technology number serve as the index; entry 0
        // stays unused.
        table.entries.assign(static_cast<size_t>(CountTechnologies()) + 1, {});
        table.generation = ResFile::GetGeneration();
        table.filled = true;
    }
    // The sign is tested before the cast, as a negative number would turn into a huge index.
    if (tech < 1 || static_cast<size_t>(tech) >= table.entries.size()) return nullptr;
    TechTable::Entry& entry = table.entries[static_cast<size_t>(tech)];
    if (!entry.looked) {
        // An object that is not a Tech gives null, and that answer is remembered like any other.
        entry.tech = dynamic_cast<const Tech*>(GetTech(tech));
        entry.looked = true;
    }
    return entry.tech;
}

int32_t ResearchMan::CountTechnologies() {
    // Without a technology file there is nothing to know or research.
    if (!Techres::GetFile()) return 0;
    // The cap keeps loops over the technologies within the numbers the manager can hold, however
    // many the file contains.
    return std::min<int32_t>(CountTechs(), kMaxTechNumber);
}
