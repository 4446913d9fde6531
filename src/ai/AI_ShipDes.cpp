// The design builder: the best known components in each group's share of the hull's space.
#include "ai/AI_ShipDes.h"

#include <algorithm>
#include <array>
#include <memory>

#include "empire/ResearchMan.h"
#include "rules/T_Range.h"
#include "rules/T_Weapon.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "universe/Ship.h"
#include "foundation/StringListId.h"


namespace {

// Share of the hull's space by hull kind (rows) and group (columns): engine, fire control,
// defence, shield (heavy, else light), short-range weapons (arc 3), weapons of arc 1 and of arc 2,
// fighters, colony module.
constexpr std::array<double, AI_ShipDes::kGroupCount> kDesignBudgetTable[] = {
    {0.3, 0.05, 0.05, 0.1, 0.05, 0.05, 0.05, 0.0, 0.0},
    {0.3, 0.05, 0.05, 0.1, 0.05, 0.05, 0.05, 0.0, 0.0},
    {0.1, 0.03, 0.02, 0.05, 0.05, 0.05, 0.05, 0.0, 0.5},
    {0.3, 0.05, 0.05, 0.1, 0.05, 0.05, 0.05, 0.0, 0.0},
    {0.3, 0.05, 0.05, 0.1, 0.05, 0.05, 0.05, 0.0, 0.0},
    {0.25, 0.02, 0.05, 0.05, 0.05, 0.0, 0.0, 0.43, 0.0},
};
// The hull kind is used directly as the row index, so a hull kind added without a row has to stop
// the build.
static_assert(HasRowPerHullKind(kDesignBudgetTable), "a budget for every hull kind");

// The order decides ties: FindBestWeapon takes a later weapon of equal score, so a category
// further along the list wins over an earlier one.
constexpr std::array<int32_t, 4> kWeaponCategories = {15, 16, 17, 19};
// A new technology of another category leaves the designs as they are; see RedesignForTech.
constexpr int32_t kRedesignCategories[] = {2, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};

// Guards the row index into the budget table, so it has to pass before a hull kind is used there.
bool IsHullKind(int32_t hullKind) { return hullKind >= 0 && hullKind < kHullKindCount; }

// The size is asked of the player, not read from the technology, so the fitting works with the
// sizes that hold for this owner.
int32_t SizeFor(const Tech& tech, const ResearchMan& research) { return research.GetOwner().GetTechSize(tech); }

// Whether the range component's largest-hull byte is made for the hull kind: byte 2 serves
// hulls 0 to 2, byte 3 hull 3, byte 5 hulls 4 and 5.
bool RangeServesHull(int32_t largestHull, int32_t hullKind) {
    switch (largestHull) {
        case 2: return hullKind <= 2;
        case 3: return hullKind == 3;
        case 5: return hullKind >= 4;
        default: return false;
    }
}

// A budget is the hull's space times its share, truncated.
int32_t Budget(int32_t capacity, int32_t group, int32_t hullKind) {
    // The share is of the whole hull, not of what armour and earlier groups have left: a capacity
    // of 250 at 0.05 gives 12.5, so 12.
    return static_cast<int32_t>(capacity * AI_ShipDes::GetBudgetShare(group, hullKind));
}

// Keeps the count of free space while a design is filled. Components go in through Add alone,
// which is what keeps the remaining space from falling below zero. It holds references, so the
// design and the research must outlive it.
class Fitter {
public:
    Fitter(Ship& design, const ResearchMan& research, int32_t remaining)
        : design_(design), research_(research), remaining_(remaining) {}

    int32_t Remaining() const { return remaining_; }

    // A found component goes in when it takes space and fits what is left.
    bool Add(int32_t tech, int32_t size, int32_t arc) {
        // A size of 0 or less is refused because such a component would fit again and again, and
        // AddWhileFits would not end.
        if (tech == -1 || size <= 0 || size > remaining_) return false;
        design_.AddSystem(tech, arc);
        remaining_ -= size;
        return true;
    }

    // Adds one component at most. The budget is cut to the space left, since earlier groups may
    // have used more than this group's share leaves free.
    void AddAffordable(int32_t budget, int32_t category) {
        int32_t size = 0;
        const int32_t tech = AI_ShipDes::FindAffordableTech(research_, std::min(budget, remaining_), category, size);
        Add(tech, size, AI_ShipDes::kNoArc);
    }

    // Repeats the search in the budget until nothing fits; a budget of -1 is the space left.
    template <class Search>
    void AddWhileFits(int32_t budget, int32_t arc, Search search) {
        // With a budget of 20 and a best weapon of size 8, two go in and 4 is left; the next
        // search sees only 4, so a smaller weapon can still fill the gap. The first search that
        // finds nothing ends the loop.
        for (;;) {
            const int32_t space = budget < 0 ? remaining_ : std::min(budget, remaining_);
            int32_t size = 0;
            const int32_t tech = search(space, size);
            if (!Add(tech, size, arc)) return;
            // A budget of -1 must stay as it is, because a negative value is the mark for using
            // all the space left.
            if (budget >= 0) budget -= size;
        }
    }

private:
    Ship& design_;
    const ResearchMan& research_;
    int32_t remaining_;
};

// The design of the hull kind, not yet added to the player.
std::unique_ptr<Ship> FitDesign(int32_t hullKind, player& owner) {
    // Fills the hull in a fixed order, in which each group sees only the space the earlier ones
    // left: the range component, then engine, fire control, defence and shield, then weapons and
    // fighters. Returns null for an unknown hull kind or an owner without research.
    const ResearchMan* research = owner.GetResearchMan();
    ORV_ASSERT(research != nullptr);
    if (research == nullptr || !IsHullKind(hullKind)) return nullptr;
    HullResource* hull = GetHull(Ship::kHullIdBase + hullKind);
    auto design = std::make_unique<Ship>();
    design->SetHull(hullKind);

    StringC name;
    StringC hullName;
    GetString(hullName, Ship::kDesignTexts, Ship::kHullNameEntry + hullKind);
    // A computer player's design is named by hull, separator and version number, so the version
    // must be raised before a replacement is built. Another player's gets a prefix and the hull's
    // name.
    if (owner.IsComputer()) {
        StringC separator;
        GetString(separator, Ship::kDesignTexts, Ship::kVersionSeparatorEntry);
        name.AppendString(hullName).AppendString(separator);
        name.AppendCommaNumber(CommaNumber(owner.GetDesignVersion(hullKind)));
    } else {
        GetString(name, Ship::kDesignTexts, Ship::kNewDesignPrefixEntry);
        name.AppendString(hullName);
    }
    design->SetName(name);

    ORV_ASSERT(design->GetSizeUsed() == 0);
    const int32_t capacity = hull->GetCapacity();
    // The player's armour goes into every design it adds, so its space is kept back.
    int32_t remaining = capacity;
    if (const Tech* armour = ResearchMan::FindTech(owner.GetArmorTech())) {
        // Armour larger than the hull leaves 0, not a negative space, and then nothing is fitted.
        remaining = std::max(0, remaining - SizeFor(*armour, *research));
    }
    Fitter fitter(*design, *research, remaining);

    int32_t rangeSize = 0;
    // The range component has no share of its own. It may take any space left, and goes first so
    // that the budgeted groups cannot crowd it out.
    const int32_t range = AI_ShipDes::FindRangeComponent(*research, hullKind, fitter.Remaining(), rangeSize);
    fitter.Add(range, rangeSize, AI_ShipDes::kNoArc);

    fitter.AddAffordable(Budget(capacity, AI_ShipDes::kEngineGroup, hullKind), AI_ShipDes::kEngineCategory);
    fitter.AddAffordable(Budget(capacity, AI_ShipDes::kFireControlGroup, hullKind), AI_ShipDes::kFireControlCategory);
    fitter.AddAffordable(Budget(capacity, AI_ShipDes::kDefenseGroup, hullKind), AI_ShipDes::kDefenseCategory);

    const int32_t shieldBudget = std::min(Budget(capacity, AI_ShipDes::kShieldGroup, hullKind), fitter.Remaining());
    int32_t shieldSize = 0;
    int32_t shield = AI_ShipDes::FindAffordableTech(*research, shieldBudget, AI_ShipDes::kHeavyShieldCategory, shieldSize);
    // The light shield is only a fallback: it is tried when no known heavy one fits the budget,
    // even if a light one would be the larger.
    if (shield == -1) {
        shield = AI_ShipDes::FindAffordableTech(*research, shieldBudget, AI_ShipDes::kLightShieldCategory, shieldSize);
    }
    fitter.Add(shield, shieldSize, AI_ShipDes::kNoArc);

    design->SetOption(AI_ShipDes::kHeavyOption);

    // Wraps the weapon search in the form AddWhileFits calls, with the kind of scoring fixed in
    // advance. It refers to the local research pointer, so it must not outlive this function.
    auto weapons = [&research](bool shortRange) {
        return [&research, shortRange](int32_t space, int32_t& size) {
            return AI_ShipDes::FindBestWeapon(*research, space, shortRange, size);
        };
    };
    fitter.AddWhileFits(Budget(capacity, AI_ShipDes::kShortRangeGroup, hullKind), 3, weapons(true));
    fitter.AddWhileFits(Budget(capacity, AI_ShipDes::kArc1Group, hullKind), 1, weapons(false));
    fitter.AddWhileFits(Budget(capacity, AI_ShipDes::kArc2Group, hullKind), 2, weapons(false));
    // Most hull kinds have a fighter share of 0. The search then gets no space, and Add refuses
    // whatever has no size, so nothing goes in.
    fitter.AddWhileFits(Budget(capacity, AI_ShipDes::kFighterGroup, hullKind), AI_ShipDes::kNoArc,
                        [&research](int32_t space, int32_t& size) {
                            return AI_ShipDes::FindAffordableTech(*research, space, AI_ShipDes::kFighterCategory, size);
                        });
    if (hullKind == AI_ShipDes::kColonyHull) {
        // The best colony module that fits its share; without one the transport cannot settle.
        fitter.AddAffordable(Budget(capacity, AI_ShipDes::kColonyGroup, hullKind), Tech::kCategoryColonyModule);
    }
    // Shares that were not used up are spent here. The first row of the table adds up to 0.65, so
    // whatever armour and the range component leave of the other 0.35, and of the groups' own
    // shares, goes into weapons of arc 0.
    fitter.AddWhileFits(-1, 0, weapons(false));
    ORV_ASSERT(fitter.Remaining() >= 0);

    // Only a computer player's design is marked finished at once.
    design->SetDesignFinished(owner.IsComputer() ? 1 : 0);
    return design;
}

}  // namespace

double AI_ShipDes::GetBudgetShare(int32_t group, int32_t hullKind) {
    // An unknown group or hull kind gets no share, so its budget is 0 and nothing is fitted for
    // it.
    if (group < 0 || group >= kGroupCount || !IsHullKind(hullKind)) return 0.0;
    return kDesignBudgetTable[hullKind][group];
}

// Rebuilds the designs in all filled slots when a technology could change them. With -1 for the
// technology the category check is skipped and they are rebuilt in any case.
void AI_ShipDes::RedesignForTech(int32_t tech, player& owner) {
    ORV_ASSERT(owner.IsComputer());
    if (!owner.IsComputer()) return;
    if (tech != -1) {
        const Tech* found = ResearchMan::FindTech(tech);
        ORV_ASSERT(found != nullptr);
        if (found == nullptr) return;
        if (std::find(std::begin(kRedesignCategories), std::end(kRedesignCategories), found->GetCategory()) ==
            std::end(kRedesignCategories)) {
            return;
        }
    }
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        const Ship* old = owner.GetDesign(slot);
        if (old == nullptr) continue;
        // Read before the removal, after which the old design is no longer used.
        const int32_t hullKind = old->GetHullKind();
        owner.RemoveDesign(slot, false);
        // Must come before FitDesign, which writes the version into the new design's name.
        owner.IncrementDesignVersion(hullKind);
        // The replacement goes into the slot just emptied, so a hull's design keeps its slot
        // number.
        const int32_t added = owner.AddDesignAt(slot, FitDesign(hullKind, owner));
        ORV_ASSERT(added == slot);
    }
}

// Hands the design to the caller without adding it to the player; null for an unknown hull kind or
// without research.
std::unique_ptr<Ship> AI_ShipDes::BuildDesign(int32_t hullKind, player& owner) { return FitDesign(hullKind, owner); }

// Builds a design and gives it to the player. The no-slot value stands both for a design that
// could not be built and for one that AddDesign did not place.
int32_t AI_ShipDes::CreateDesign(int32_t hullKind, player& owner) {
    ORV_ASSERT(IsHullKind(hullKind));
    std::unique_ptr<Ship> design = FitDesign(hullKind, owner);
    if (design == nullptr) return player::kNoDesignSlot;
    const int32_t slot = owner.AddDesign(std::move(design));
    ORV_ASSERT(slot == player::kNoDesignSlot || owner.GetDesign(slot)->GetHullKind() == hullKind);
    return slot;
}

// Takes the highest-numbered known component that serves the hull and fits; the ranges themselves
// are not compared. When nothing fits, the result is -1 and size is left untouched.
int32_t AI_ShipDes::FindRangeComponent(const ResearchMan& research, int32_t hullKind, int32_t space, int32_t& size) {
    int32_t found = -1;
    const int32_t count = ResearchMan::CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        // The cast also gives null for a number without a technology, so one test covers both
        // cases.
        const auto* range = dynamic_cast<const T_Range*>(ResearchMan::FindTech(tech));
        if (range == nullptr || range->GetCategory() != kRangeCategory || !research.IsTechKnown(tech)) continue;
        const int32_t largest = range->GetLargestHullFitted();
        ORV_ASSERT(largest == 2 || largest == 3 || largest == 5);
        const int32_t rangeSize = SizeFor(*range, research);
        if (RangeServesHull(largest, hullKind) && rangeSize <= space) {
            found = tech;
            size = rangeSize;
        }
    }
    return found;
}

// Later numbers overwrite earlier ones, so the highest-numbered known technology that fits wins,
// not the largest or the cheapest. With known sizes 10, 25 and 40 in number order and a space of
// 30, the second is returned. The size is set only when something is found.
int32_t AI_ShipDes::FindAffordableTech(const ResearchMan& research, int32_t space, int32_t category, int32_t& size) {
    int32_t found = -1;
    const int32_t count = ResearchMan::CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        const Tech* candidate = ResearchMan::FindTech(tech);
        if (candidate == nullptr || candidate->GetCategory() != category || !research.IsTechKnown(tech)) continue;
        const int32_t candidateSize = SizeFor(*candidate, research);
        if (candidateSize <= space) {
            found = tech;
            size = candidateSize;
        }
    }
    return found;
}

int32_t AI_ShipDes::FindBestWeapon(const ResearchMan& research, int32_t space, bool shortRange, int32_t& size) {
    double best = 0.0;
    int32_t found = -1;
    for (int32_t category : kWeaponCategories) {
        // The best score, the weapon and its size are passed on from one category to the next, so
        // the categories compete with each other.
        FindBestWeaponOfCategory(research, space, category, shortRange, best, found, size);
    }
    return found;
}

// Improves on the best weapon handed in, and returns that one unchanged when this category has
// nothing as good.
int32_t AI_ShipDes::FindBestWeaponOfCategory(const ResearchMan& research, int32_t space, int32_t category,
                                             bool shortRange, double& best, int32_t& tech, int32_t& size) {
    const int32_t count = ResearchMan::CountTechnologies();
    for (int32_t number = ResearchMan::GetFirstTechOfCategory(category); number >= 1 && number <= count; ++number) {
        const Tech* candidate = ResearchMan::FindTech(number);
        // Stops at the first number of another category, so the technologies of a category must be
        // numbered in one unbroken run.
        if (candidate == nullptr || candidate->GetCategory() != category) break;
        const auto* weapon = dynamic_cast<const T_Weapon*>(candidate);
        if (weapon == nullptr || !research.IsTechKnown(number)) continue;
        const int32_t weaponSize = SizeFor(*weapon, research);
        if (weaponSize > space) continue;
        double score = 0.0;
        if (shortRange) {
            // A weapon that never reloads cannot be scored by its rate of fire.
            if (weapon->GetReloadTime() <= 0) continue;
            // Damage per unit of reload time: 24 damage at a reload of 2 scores 12 and beats 30 at
            // a reload of 3, which scores 10.
            score = static_cast<double>(weapon->GetDamageUnder200()) / weapon->GetReloadTime();
        } else {
            // For the other arcs, reach counts through the sum: 40, 25 and 10 at the three
            // distances score 75 and beat a weapon with 60 at the nearest alone. Reload time plays
            // no part.
            score = static_cast<double>(weapon->GetDamageUnder400()) + weapon->GetDamageUnder600() +
                    weapon->GetDamageUnder900();
        }
        // Equal scores go to the later weapon. As the best score starts at 0, even a weapon that
        // scores 0 is taken when there is nothing better.
        if (score >= best) {
            best = score;
            tech = number;
            size = weaponSize;
        }
    }
    return tech;
}
