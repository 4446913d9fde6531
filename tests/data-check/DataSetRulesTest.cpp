// The data set keeps the rules the game's code takes for granted: technologies numbered without
// gaps, ten consecutive improvements, each weapon category in one run, what every species knows
// from the start, six hulls, one premade design per hull kind and sound species.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "empire/Installation.h"
#include "rules/RaceResource.h"
#include "empire/ResearchMan.h"
#include "rules/T_Armor.h"
#include "rules/T_Fighter.h"
#include "rules/T_Improvement.h"
#include "rules/T_Range.h"
#include "rules/T_Weapon.h"
#include "rules/Tech.h"
#include "foundation/Gameres.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/ShipRes.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "foundation/TextSpan.h"
#include "combat/CombatShip.h"
#include "universe/Ship.h"
#include "universe/ShipResource.h"
#include "universe/Shipsys.h"

namespace {

constexpr int kHullKinds = 6;
// The technology categories installations equip their units from.
constexpr int32_t kMissileCategory = 17;
constexpr int32_t kFighterCategory = 22;
constexpr int kFirstHullId = 2000;
constexpr int kFirstDesignId = 1000;
constexpr int kColonyHull = 2;
// The computer players give a colony module half of a colony transport's space.
constexpr double kColonyModuleShare = 0.5;

// The class every technology of a category must have: the installations, the computer players'
// designer and the combat code pick components by category and read them as that class.
const std::map<int32_t, int32_t> kClassOfCategory = {
    {-2, 6010}, {2, 6009},  {3, 6009},  {5, 6009},  {6, 6009},  {7, 6009},  {8, 6009},  {9, 6009},
    {10, 6009}, {11, 6001}, {12, 6002}, {13, 6003}, {14, 6004}, {15, 6005}, {16, 6005}, {17, 6005},
    {18, 6005}, {19, 6005}, {20, 6006}, {21, 6006}, {22, 6007}, {23, 6008},
};

std::string ListText(int32_t listId, int index) {
    Strlist* list = GetStringList(listId);
    TextSpan span;
    if (list == nullptr || !list->GetString(span, index)) return {};
    return std::string(span.Chars());
}

class DataSetRulesTest : public RunFolderTest {
protected:
    void SetUp() override {
        RunFolderTest::SetUp();
        for (int n = 1; n <= CountTechs(); ++n) {
            techs_.push_back(dynamic_cast<Tech*>(GetTech(n)));
        }
    }

    const Tech* TechNumber(int n) const {
        return n >= 1 && n <= static_cast<int>(techs_.size()) ? techs_[n - 1] : nullptr;
    }
    std::vector<const Tech*> OfCategory(int32_t category) const {
        std::vector<const Tech*> found;
        for (const Tech* tech : techs_) {
            if (tech != nullptr && tech->GetCategory() == category) found.push_back(tech);
        }
        return found;
    }
    std::vector<const Tech*> KnownFromTheStart() const {
        std::vector<const Tech*> found;
        for (const Tech* tech : techs_) {
            // A research cost of 0 is 0 for every species' aptitude.
            if (tech != nullptr && tech->ResearchCost(Racetmpl()) == 0.0) found.push_back(tech);
        }
        return found;
    }

    std::vector<const Tech*> techs_;
};

TEST_F(DataSetRulesTest, TechnologiesAreNumberedFromOneWithoutGaps) {
    ASSERT_GE(techs_.size(), 36u) << "a real tree has several dozen technologies";
    ASSERT_LE(techs_.size(), 899u);
    std::set<int32_t> classes;
    for (size_t i = 0; i < techs_.size(); ++i) {
        const Tech* tech = techs_[i];
        ASSERT_NE(tech, nullptr) << "technology " << i + 1 << " is no technology";
        EXPECT_EQ(tech->GetId(), static_cast<int32_t>(i + 1)) << "the n-th record must be technology n";
        EXPECT_EQ(Techres::GetFile()->GetResource(kTagTech, static_cast<int32_t>(i + 1), false), tech);
        classes.insert(tech->GetClassType());
        // Its name and description.
        EXPECT_FALSE(ListText(tech->GetTextListId(), 0).empty()) << tech->GetId();
        EXPECT_FALSE(ListText(tech->GetTextListId(), 1).empty()) << tech->GetId();
    }
    EXPECT_EQ(classes.size(), 10u) << "every one of the ten kinds";
}

TEST_F(DataSetRulesTest, CategoriesHoldTheClassesTheCodeReadsThemAs) {
    for (const Tech* tech : techs_) {
        if (tech->GetCategory() == Tech::kCategoryRefinement) {
            // A refinement's class names the kind it refines; improvements have no kind.
            EXPECT_NE(tech->GetClassType(), 6010) << tech->GetId();
            continue;
        }
        auto expected = kClassOfCategory.find(tech->GetCategory());
        if (expected != kClassOfCategory.end()) {
            EXPECT_EQ(tech->GetClassType(), expected->second) << "technology " << tech->GetId();
        }
        if (tech->GetCategory() == Tech::kCategoryRepairSystem) {
            EXPECT_EQ(tech->GetClassType(), 6009);
        }
    }
}

TEST_F(DataSetRulesTest, TenConsecutiveImprovementsCoverEveryOutput) {
    std::vector<const Tech*> improvements = OfCategory(Tech::kCategoryImprovement);
    ASSERT_EQ(improvements.size(), 10u);
    std::set<int> mainCategories;
    for (size_t i = 0; i < improvements.size(); ++i) {
        EXPECT_EQ(improvements[i]->GetId(), improvements[0]->GetId() + static_cast<int32_t>(i));
        auto* improvement = dynamic_cast<const T_Improvement*>(improvements[i]);
        ASSERT_NE(improvement, nullptr);
        mainCategories.insert(improvement->GetMainCategory());
        EXPECT_GT(improvements[i]->GetStructure(), 0) << "the points an improvement needs";
    }
    // Every standard build list puts some improvement first.
    EXPECT_EQ(mainCategories.size(), 5u);
}

TEST_F(DataSetRulesTest, ColonyBuildingsHaveBuildPointsAndStructure) {
    // Production builds improvements and installations at the rate of their build points, and
    // their structure is what it builds up: neither may be 0.
    for (const Tech* tech : techs_) {
        const int32_t category = tech->GetCategory();
        if (category != Tech::kCategoryImprovement && (category < 5 || category > 10)) continue;
        EXPECT_GT(tech->GetBuildPoints(Racetmpl()), 0.0) << "technology " << tech->GetId();
        EXPECT_GT(tech->GetStructure(), 0) << "technology " << tech->GetId();
    }
}

TEST_F(DataSetRulesTest, EachWeaponCategoryIsOneRunOfNumbers) {
    for (int32_t category = Tech::kFirstWeaponCategory; category <= Tech::kLastWeaponCategory; ++category) {
        std::vector<const Tech*> weapons = OfCategory(category);
        ASSERT_FALSE(weapons.empty()) << "category " << category;
        for (size_t i = 0; i < weapons.size(); ++i) {
            EXPECT_EQ(weapons[i]->GetId(), weapons[0]->GetId() + static_cast<int32_t>(i)) << "category " << category;
        }
    }
}

// A mine is seen by a detector of at least its rank, and ranks count from the first technology of
// each category: a gap or a stray record in either run would skew every rank after it.
TEST_F(DataSetRulesTest, MineDetectorsAndMinefieldsRankInOneRunEach) {
    ResearchMan::BuildCategoryTable();
    for (int32_t category : {Tech::kCategoryMineDetector, Installation::kMinefieldCategory}) {
        std::vector<const Tech*> run = OfCategory(category);
        ASSERT_FALSE(run.empty()) << "category " << category;
        EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(category), run[0]->GetId()) << "category " << category;
        for (size_t i = 0; i < run.size(); ++i) {
            EXPECT_EQ(run[i]->GetId(), run[0]->GetId() + static_cast<int32_t>(i)) << "category " << category;
        }
    }
    // The best detector sees the best minefield, or a minefield would be invisible to everyone.
    EXPECT_GE(OfCategory(Tech::kCategoryMineDetector).size(), OfCategory(Installation::kMinefieldCategory).size());
}

// A planet's defences become units from these: weapon bases fire the best gun or missile, fighter
// bases launch the best fighter, whose two weapons are weapon technologies or none.
TEST_F(DataSetRulesTest, BasesHaveTheComponentsTheirUnitsFightWith) {
    for (int32_t category : {Installation::kMissileBaseCategory, Installation::kGunBaseCategory,
                             Installation::kFighterBaseCategory}) {
        EXPECT_FALSE(OfCategory(category).empty()) << "installation category " << category;
    }
    EXPECT_FALSE(OfCategory(Tech::kFirstWeaponCategory).empty());
    EXPECT_FALSE(OfCategory(kMissileCategory).empty());
    const std::vector<const Tech*> fighters = OfCategory(kFighterCategory);
    ASSERT_FALSE(fighters.empty());
    for (const Tech* tech : fighters) {
        const auto* fighter = dynamic_cast<const T_Fighter*>(tech);
        ASSERT_NE(fighter, nullptr) << tech->GetId();
        EXPECT_GT(fighter->GetStructure() / 3, 0) << "a group of fighter " << tech->GetId() << " has no structure";
        EXPECT_GT(fighter->GetSpeed(), 0) << tech->GetId();
        int32_t weapons = 0;
        for (int32_t weapon : {static_cast<int32_t>(fighter->GetWeapon1()), static_cast<int32_t>(fighter->GetWeapon2())}) {
            if (weapon == 0) continue;
            ++weapons;
            EXPECT_NE(dynamic_cast<const T_Weapon*>(TechNumber(weapon)), nullptr)
                << "fighter " << tech->GetId() << " names weapon " << weapon;
        }
        EXPECT_GT(weapons, 0) << "fighter " << tech->GetId() << " cannot hurt anything";
    }
}

TEST_F(DataSetRulesTest, SizesAndReloadTimesAreAboveZero) {
    for (const Tech* tech : techs_) {
        EXPECT_GT(tech->GetSize(), 0) << "technology " << tech->GetId();
        if (auto* weapon = dynamic_cast<const T_Weapon*>(tech)) {
            EXPECT_GT(weapon->GetReloadTime(), 0) << "technology " << tech->GetId();
        }
    }
}

TEST_F(DataSetRulesTest, ComponentsTakeSpaceAfterEveryRefinement) {
    // The designer fills a hull by taking components until none fits: one that takes no space
    // would never run out. Research keeps the largest reduction per component kind.
    std::map<int, int32_t> largestReduction;
    for (const Tech* tech : OfCategory(Tech::kCategoryRefinement)) {
        EXPECT_LT(tech->GetSizeReduction(), 100) << "technology " << tech->GetId();
        int32_t& largest = largestReduction[tech->GetKind()];
        largest = std::max(largest, tech->GetSizeReduction());
    }
    for (const Tech* tech : techs_) {
        const int32_t category = tech->GetCategory();
        if (category == Tech::kCategoryRefinement || category == Tech::kCategoryImprovement) continue;
        EXPECT_GE(tech->GetSize(largestReduction[tech->GetKind()]), 1) << "technology " << tech->GetId();
    }
}

TEST_F(DataSetRulesTest, RangeComponentsServeEveryHullSize) {
    // The designer fits range components by their largest-hull byte: 2 for hulls 0 to 2, 3 for
    // hull 3, 5 for hulls 4 and 5.
    std::set<int> bytes;
    for (const Tech* tech : OfCategory(11)) {
        if (auto* range = dynamic_cast<const T_Range*>(tech)) bytes.insert(range->GetLargestHullFitted());
    }
    EXPECT_EQ(bytes, (std::set<int>{2, 3, 5}));
}

// A range component's description names its jumps and the hulls the computer players' designer
// fits it to (by its byte: 2 small hulls, 3 cruisers, 5 the heaviest), and nothing it does not do.
// Scouts and colony ships must be able to research more range than they start with, or computers
// never explore beyond one jump out of supply.
TEST_F(DataSetRulesTest, RangeComponentsDoWhatTheirDescriptionsSay) {
    const std::map<int, std::string> bandWord = {{2, "small"}, {3, "cruiser"}, {5, "heaviest"}};
    const char* const jumpWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    int32_t smallStart = 0;
    int32_t smallBest = 0;
    for (const Tech* tech : OfCategory(11)) {
        auto* range = dynamic_cast<const T_Range*>(tech);
        ASSERT_NE(range, nullptr) << tech->GetId();
        const std::string text = ListText(tech->GetTextListId(), 1);
        SCOPED_TRACE(ListText(tech->GetTextListId(), 0) + ": " + text);
        ASSERT_GE(range->GetRange(), 1);
        ASSERT_LE(range->GetRange(), 10);
        EXPECT_NE(text.find(std::string(jumpWords[range->GetRange()]) + " "), std::string::npos) << "its jumps";
        EXPECT_NE(text.find("jump"), std::string::npos);
        const auto band = bandWord.find(range->GetLargestHullFitted());
        ASSERT_NE(band, bandWord.end());
        EXPECT_NE(text.find(band->second), std::string::npos) << "the hulls it serves";
        for (const auto& [byte, word] : bandWord) {
            if (byte != band->first) {
                EXPECT_EQ(text.find(word), std::string::npos) << "hulls it does not serve";
            }
        }
        EXPECT_EQ(text.find("any hull"), std::string::npos) << "no component serves every hull";
        if (range->GetLargestHullFitted() == kColonyHull) {
            smallBest = std::max(smallBest, range->GetRange());
            if (tech->ResearchCost(Racetmpl()) == 0.0) smallStart = std::max(smallStart, range->GetRange());
        }
    }
    EXPECT_GT(smallStart, 0);
    EXPECT_GT(smallBest, smallStart);
}

// A shot hits a ship only from within half its diameter; one that flew farther in a step than
// the smallest hull is wide could pass over it between two steps.
TEST_F(DataSetRulesTest, NoShotOutrunsTheSmallestHull) {
    int32_t smallest = CombatShip::DiameterOfHull(0);
    for (int32_t hull = 1; hull < kHullKindCount; ++hull) smallest = std::min(smallest, CombatShip::DiameterOfHull(hull));
    for (const Tech* tech : techs_) {
        if (auto* weapon = dynamic_cast<const T_Weapon*>(tech)) {
            EXPECT_LE(weapon->GetShotSpeed(), smallest) << "technology " << tech->GetId();
            EXPECT_GT(weapon->GetShotSpeed(), 0) << "technology " << tech->GetId();
        }
    }
}

TEST_F(DataSetRulesTest, ComponentsFitWhatTheComputerPlayersExpect) {
    for (const Tech* tech : techs_) {
        if (auto* range = dynamic_cast<const T_Range*>(tech); range && tech->GetCategory() == 11) {
            // The designer knows the bytes 2 (hulls 0-2), 3 (hull 3) and 5 (hulls 4 and 5).
            const int hull = range->GetLargestHullFitted();
            EXPECT_TRUE(hull == 2 || hull == 3 || hull == 5) << "technology " << tech->GetId();
        }
        if (auto* fighter = dynamic_cast<const T_Fighter*>(tech)) {
            EXPECT_NE(dynamic_cast<const T_Weapon*>(TechNumber(fighter->GetWeapon1())), nullptr) << tech->GetId();
            if (fighter->GetWeapon2() != 0) {
                EXPECT_NE(dynamic_cast<const T_Weapon*>(TechNumber(fighter->GetWeapon2())), nullptr) << tech->GetId();
            }
        }
        if (auto* armour = dynamic_cast<const T_Armor*>(tech)) {
            EXPECT_LT(armour->GetLargestHull(), kHullKinds);
            EXPECT_GT(armour->GetStructureFactor(), 0.0);
        }
    }
    auto* colonyHull = GetHull(kFirstHullId + kColonyHull);
    ASSERT_NE(colonyHull, nullptr);
    for (const Tech* module : OfCategory(Tech::kCategoryColonyModule)) {
        EXPECT_LE(module->GetSize(), static_cast<int32_t>(colonyHull->GetCapacity() * kColonyModuleShare));
    }
}

TEST_F(DataSetRulesTest, EverySpeciesStartsWithAShipyardArmourColonyModuleAndSmallHullRange) {
    bool shipyard = false, armour = false, colonyModule = false, smallRange = false;
    for (const Tech* tech : KnownFromTheStart()) {
        shipyard |= tech->GetCategory() == Tech::kCategoryShipyard;
        armour |= dynamic_cast<const T_Armor*>(tech) != nullptr;
        colonyModule |= tech->GetCategory() == Tech::kCategoryColonyModule;
        if (auto* range = dynamic_cast<const T_Range*>(tech)) smallRange |= range->GetLargestHullFitted() >= kColonyHull;
    }
    EXPECT_TRUE(shipyard);
    EXPECT_TRUE(armour);
    EXPECT_TRUE(colonyModule);
    EXPECT_TRUE(smallRange);
}

TEST_F(DataSetRulesTest, EveryTechnologyCanBeReachedByResearch) {
    std::set<int32_t> known;
    for (const Tech* tech : KnownFromTheStart()) known.insert(tech->GetId());
    auto isMet = [&](int32_t prerequisite) {
        return prerequisite == 0 || (prerequisite > 0 && known.count(prerequisite) > 0);
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const Tech* tech : techs_) {
            if (known.count(tech->GetId()) > 0) continue;
            if (isMet(tech->GetPrerequisite1()) && isMet(tech->GetPrerequisite2()) &&
                isMet(tech->GetPrerequisite3()) && isMet(tech->GetPrerequisite4())) {
                known.insert(tech->GetId());
                grew = true;
            }
        }
    }
    for (const Tech* tech : techs_) {
        EXPECT_EQ(known.count(tech->GetId()), 1u) << "technology " << tech->GetId() << " can never be researched";
    }
}

TEST_F(DataSetRulesTest, SixHullsFromId2000) {
    ASSERT_EQ(HullRes::GetFile()->CountResources(kTagHull), kHullKinds);
    for (int kind = 0; kind < kHullKinds; ++kind) {
        HullResource* hull = GetHull(kFirstHullId + kind);
        ASSERT_NE(hull, nullptr);
        EXPECT_GT(hull->GetStructure(), 0);
        EXPECT_GT(hull->GetCapacity(), 0);
    }
}

TEST_F(DataSetRulesTest, DesignIHasHullKindIAndFitsIt) {
    const int count = CountShipDesigns();
    ASSERT_GE(count, 3) << "slots 0 and 2 make the home fleets";
    ASSERT_LE(count, kHullKinds);
    for (int slot = 0; slot < count; ++slot) {
        auto* resource = dynamic_cast<ShipResource*>(GetShipDesign(kFirstDesignId + slot));
        ASSERT_NE(resource, nullptr);
        const Ship& design = *resource->GetShip();
        EXPECT_EQ(design.GetHullKind(), slot);
        EXPECT_TRUE(design.IsDesignFinished()) << slot;
        int32_t space = 0;
        bool rangeServesHull = false;
        bool engine = false;
        for (int kind = 0; kind < Ship::kSystemKindCount; ++kind) {
            for (const Shipsys* system = design.GetSystems(kind); system != nullptr; system = system->GetNext()) {
                space += system->GetTech()->GetSize() * system->GetCount();
                if (auto* range = dynamic_cast<const T_Range*>(system->GetTech())) {
                    rangeServesHull = range->GetLargestHullFitted() >= slot;
                }
                engine |= kind == 1;
            }
        }
        EXPECT_LE(space, design.GetHull()->GetCapacity()) << "design " << slot;
        EXPECT_TRUE(rangeServesHull) << "design " << slot << " cannot leave supply";
        EXPECT_TRUE(engine) << "design " << slot << " cannot move";
    }
    auto* colonyShip = dynamic_cast<ShipResource*>(GetShipDesign(kFirstDesignId + kColonyHull));
    EXPECT_TRUE(colonyShip->GetShip()->CanColonize());
}

TEST_F(DataSetRulesTest, EightDistinctSoundSpecies) {
    ASSERT_EQ(CountRaces(), 8);
    std::set<std::string> names;
    std::set<std::vector<int>> gifts;
    for (uint16_t index = 0; index < CountRaces(); ++index) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(index));
        ASSERT_NE(resource, nullptr);
        const Racetmpl& race = resource->GetRace();
        EXPECT_EQ(Gameres::GetFile()->GetResource(kTagRace, race.GetRaceId(), false), resource);
        names.insert(std::string(race.GetName().Chars()));
        EXPECT_GT(race.GetDescription().GetLength(), 0);
        std::vector<int> gift;
        bool livesSomewhere = race.GetAbility(0) != 0;
        for (int i = 0; i < 4; ++i) livesSomewhere |= race.GetAtmosphereFlag(i) != 0;
        EXPECT_TRUE(livesSomewhere) << std::string(race.GetName().Chars());
        for (int i = 0; i < 5; ++i) gift.push_back(race.GetAbility(i));
        for (int i = 0; i < 7; ++i) gift.push_back(race.GetTrait(i));
        gifts.insert(gift);
    }
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(gifts.size(), 8u) << "each species has traits of its own";
}

TEST_F(DataSetRulesTest, StarNamesAreEnoughAndDistinct) {
    Strlist* stars = GetStringList(1000);
    ASSERT_GE(stars->GetCount(), 102);
    std::set<std::string> names;
    for (int i = 0; i < stars->GetCount(); ++i) {
        std::string name = ListText(1000, i);
        EXPECT_FALSE(name.empty());
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(stars->GetCount()));
}

}  // namespace
