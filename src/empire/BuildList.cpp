// Build lists: the standard sort rules, moving entries and the record.
#include "empire/BuildList.h"

#include <algorithm>
#include <queue>
#include <string>
#include <vector>

#include "empire/ResearchMan.h"
#include "rules/T_Improvement.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "foundation/StringListId.h"

// Keeps ten technology ids in building order. A standard type gets its name and order when
// constructed, by sorting the improvements with build points taken for the owner's race, so two
// players' lists of one type can differ. Type numbers outside the standard range mark lists that
// SortByType leaves alone. A saved list is read back in its stored order and is not sorted again.
const StringListId BuildList::kNameList{103, BuildList::kStandardTypeCount, "standard build list names"};

namespace {

struct Row {
    int32_t buildPoints = 0;
    int32_t tech = 0;
    int32_t category = 0;
};

// Type 0 breaks a tie of build points by main category: population, production, research,
// espionage, money.
constexpr int32_t kTieRank[T_Improvement::kCategoryCount] = {4, 2, 3, 1, 0};
// Types 1..5 put this main category first.
constexpr int32_t kFirstCategoryOfType[BuildList::kStandardTypeCount] = {-1, 4, 3, 1, 2, 0};

// False for an id that FindTech does not find, as well as for a technology of another category.
bool IsImprovement(int32_t tech) {
    const Tech* found = ResearchMan::FindTech(tech);
    return found && found->GetCategory() == Tech::kCategoryImprovement;
}

}  // namespace

BuildList::BuildList(int32_t type, player& owner) : type_(type), owner_(&owner) {
    if (type < 0 || type >= kStandardTypeCount) return;
    GetString(name_, kNameList, type);
    SortByType();
}

BuildList::BuildList(Stream& stream, player& owner) : owner_(&owner) { BuildList::Read(stream); }

int32_t BuildList::GetEntry(int32_t position) const {
    ORV_ASSERT(position >= 0 && position < kEntryCount);
    return position >= 0 && position < kEntryCount ? entries_[position] : 0;
}

void BuildList::SetEntry(int32_t position, int32_t tech) {
    ORV_ASSERT(position >= 0 && position < kEntryCount);
    if (position >= 0 && position < kEntryCount) entries_[position] = tech;
}

// Collects the improvements in technology order, sorts them by the type's rule and stores the ids.
// Both steps matter, since the collecting order decides the ties that the rule leaves.
void BuildList::SortByType() {
    if (type_ < 0 || type_ >= kStandardTypeCount) return;
    std::vector<Row> rows;
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (!found || found->GetCategory() != Tech::kCategoryImprovement) continue;
        const auto* improvement = dynamic_cast<const T_Improvement*>(found);
        ORV_ASSERT(improvement != nullptr);
        if (!improvement) continue;
        rows.push_back({static_cast<int32_t>(improvement->GetBuildPoints(*owner_->GetRace())), tech, improvement->GetMainCategory()});
    }
    ORV_ASSERT(rows.size() == kEntryCount);
    const int32_t first = kFirstCategoryOfType[type_];
    // Stable, so rows the rule holds equal stay in technology order.
    std::stable_sort(rows.begin(), rows.end(), [first](const Row& a, const Row& b) {
        // Only rows on different sides of the preferred category are decided here; two rows inside
        // it, or two outside, go on to build points. For type 1, a category 4 row costing 90 comes
        // before a category 3 row costing 20.
        if (first >= 0 && (a.category == first) != (b.category == first)) return a.category == first;
        if (a.buildPoints != b.buildPoints) return a.buildPoints < b.buildPoints;
        if (first < 0) return kTieRank[a.category] < kTieRank[b.category];
        return false;
    });
    // Slots beyond the rows found stay 0, which Read accepts as an empty entry.
    entries_.fill(0);
    for (size_t i = 0; i < rows.size() && i < entries_.size(); ++i) entries_[i] = rows[i].tech;
}

// Rebuilds the whole list through a queue: the nine other entries keep their order and the moved
// one is slipped in before the entry at to. Moving 1 to 4 gives 0, 2, 3, 1, 4 and so on, so the
// entry ends at position 3. Moving 4 to 1 gives 0, 4, 1, 2, 3, 5. Moving an entry to the position
// just after its own changes nothing, yet returns true.
bool BuildList::MoveEntry(int32_t from, int32_t to) {
    ORV_ASSERT(from >= 0 && from < kEntryCount && to >= 0 && to <= kEntryCount && from != to);
    if (from < 0 || from >= kEntryCount || to < 0 || to > kEntryCount || from == to) return false;
    std::queue<int32_t> queue;
    for (int32_t i = 0; i < kEntryCount; ++i) {
        if (i == to) queue.push(entries_[from]);
        if (i != from) queue.push(entries_[i]);
    }
    if (to == kEntryCount) queue.push(entries_[from]);
    for (int32_t& entry : entries_) {
        entry = queue.front();
        queue.pop();
    }
    ORV_ASSERT(queue.empty());
    return true;
}

Stream& BuildList::Read(Stream& stream) {
    stream.ReadString(name_);
    // Entries are stored as they are read, so a refused one leaves the list partly overwritten.
    // The order of name, entries, type and end marker must match Write.
    for (int32_t& entry : entries_) {
        stream.ReadLong(entry);
        if (entry != 0 && !IsImprovement(entry)) {
            throw FormatException::Refused("build list entry of technology " + std::to_string(entry) +
                                           ", which the data holds no improvement of");
        }
    }
    stream.ReadLong(type_);
    ReadEndMarker(stream);
    return stream;
}

Stream& BuildList::Write(Stream& stream) const {
    stream.WriteString(name_);
    for (int32_t entry : entries_) stream.WriteLong(entry);
    stream.WriteLong(type_);
    WriteEndMarker(stream);
    return stream;
}
