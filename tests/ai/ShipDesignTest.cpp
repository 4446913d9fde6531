// The designer: what goes into each hull from the technologies known, names, versions and slots,
// what makes computers redesign, and the guards against components that take no space or never
// reload.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "AIWorld.h"
#include "ai/AI_ShipDes.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

namespace aitest {
namespace {

// Units of each (technology, arc) in the design.
std::map<std::pair<int32_t, int32_t>, int32_t> Contents(const Ship& design) {
    std::map<std::pair<int32_t, int32_t>, int32_t> units;
    for (int kind = 0; kind < Ship::kSystemKindCount; ++kind) {
        for (const Shipsys* system = design.GetSystems(kind); system != nullptr; system = system->GetNext()) {
            units[{system->GetTech()->GetId(), system->GetArc()}] += system->GetCount();
        }
    }
    return units;
}

int32_t Units(const Ship& design, int32_t tech, int32_t arc = -1) {
    auto units = Contents(design);
    auto found = units.find({tech, arc});
    return found == units.end() ? 0 : found->second;
}

int32_t Capacity(int32_t hullKind) { return GetHull(Ship::kHullIdBase + hullKind)->GetCapacity(); }

class ShipDesignTest : public AIWorld {};

TEST_F(ShipDesignTest, AComputerStartsWithADesignOfEveryHullFromWhatItKnows) {
    // Known from the start: armour [2], the small range component [3], the ion drive [5] and
    // the laser [4]. Hull k has 50 (k + 1) of space.
    struct Row {
        int32_t hull;
        const char* name;
        bool range;
        int32_t arc3, arc1, arc2, arc0;
    };
    const Row rows[] = {
        {0, "Scout Mk 1", true, 0, 0, 0, 10},          // weapon budgets of 2 hold no laser
        {1, "Frigate Mk 1", true, 1, 1, 1, 19},
        {2, "Colony Transport Mk 1", true, 1, 1, 1, 32},
        {3, "Cruiser Mk 1", false, 2, 2, 2, 42},        // no range component made for a cruiser yet
        {4, "Battleship Mk 1", false, 3, 3, 3, 51},
        {5, "Carrier Mk 1", false, 3, 0, 0, 70},        // a carrier has no arc 1 or 2 weapons
    };
    Computer& computer = ComputerPlayer(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hull);
        const Ship* design = computer.GetDesign(row.hull);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->GetHullKind(), row.hull);
        EXPECT_EQ(std::string(design->GetName().Chars()), row.name);
        EXPECT_EQ(computer.GetDesignVersion(row.hull), 1);
        EXPECT_EQ(design->IsDesignFinished(), 1);
        EXPECT_EQ(design->GetOption(), AI_ShipDes::kHeavyOption);
        EXPECT_EQ(Units(*design, kArmor), 1);
        EXPECT_EQ(Units(*design, kSmallRange), row.range ? 1 : 0);
        EXPECT_EQ(Units(*design, kIonDrive), 1);
        EXPECT_EQ(Units(*design, kLaser, 3), row.arc3);
        EXPECT_EQ(Units(*design, kLaser, 1), row.arc1);
        EXPECT_EQ(Units(*design, kLaser, 2), row.arc2);
        EXPECT_EQ(Units(*design, kLaser, 0), row.arc0);
        EXPECT_FALSE(design->CanColonize()) << "no colony module is known yet";
        EXPECT_LE(design->GetSizeUsed(), Capacity(row.hull));
        EXPECT_GT(design->GetSizeUsed(), Capacity(row.hull) - 4) << "the fill leaves less than a laser";
    }
    // The starting fleets are built from these designs.
    EXPECT_EQ(computer.GetFirstFleet()->GetFirstShip()->GetHullKind(), 0);
}

TEST_F(ShipDesignTest, EveryGroupTakesTheBestThatFitsItsShare) {
    for (int32_t tech : {kColonyPod, kArkPod, kCruiserRange, kLargeRange, kFusionDrive, kFireControl, kDefense,
                         kLightShield, kHeavyShield, kPulse, kMassDriver, kMissile, kFlak, kLance, kFighterWing}) {
        Learn(1, tech);
    }
    Computer& computer = ComputerPlayer(1);
    // A frigate of 100: range 3, drive 8, fire control 3, defence 3, the heavy shield 9 (the
    // light one only when no heavy one fits), the best short-range weapon (mass driver, 10 a
    // salvo every 5 steps) in arc 3, the best long-range one (pulse laser) in arcs 1 and 2 with
    // budgets of 5, then the lance and a missile fill the rest.
    const Ship& frigate = *computer.GetDesign(1);
    const std::map<std::pair<int32_t, int32_t>, int32_t> expected = {
        {{kArmor, -1}, 1},     {{kSmallRange, -1}, 1}, {{kFusionDrive, -1}, 1}, {{kFireControl, -1}, 1},
        {{kDefense, -1}, 1},   {{kHeavyShield, -1}, 1}, {{kMassDriver, 3}, 1},   {{kPulse, 1}, 1},
        {{kPulse, 2}, 1},      {{kLance, 0}, 5},        {{kMissile, 0}, 1},
    };
    EXPECT_EQ(Contents(frigate), expected);
    EXPECT_EQ(frigate.GetSizeUsed(), 99);
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        SCOPED_TRACE(hull);
        const Ship& design = *computer.GetDesign(hull);
        EXPECT_EQ(design.CanColonize(), hull == 2);
        EXPECT_EQ(Units(design, kFighterWing) > 0, hull == 5) << "only carriers carry fighters";
        EXPECT_EQ(Units(design, kFlak, 0) + Units(design, kFlak, 1) + Units(design, kFlak, 2) + Units(design, kFlak, 3), 0);
        EXPECT_LE(design.GetSizeUsed(), Capacity(hull));
    }
    // The transport takes the larger pod, which fits half its space; range by hull size.
    EXPECT_EQ(Units(*computer.GetDesign(2), kArkPod), 1);
    EXPECT_EQ(Units(*computer.GetDesign(3), kCruiserRange), 1);
    EXPECT_EQ(Units(*computer.GetDesign(4), kLargeRange), 1);
    EXPECT_EQ(Units(*computer.GetDesign(0), kLargeRange), 0);
    // 129 of fighter budget: eight wings of 15.
    EXPECT_EQ(Units(*computer.GetDesign(5), kFighterWing), 8);
    EXPECT_EQ(Units(*computer.GetDesign(5), kPulse, 1) + Units(*computer.GetDesign(5), kLance, 1), 0);
}

TEST_F(ShipDesignTest, OnlyComponentCategoriesMakeAComputerRedesign) {
    Computer& computer = ComputerPlayer(2);
    auto versions = [&computer] {
        std::vector<int32_t> result;
        for (int32_t hull = 0; hull < kHullKindCount; ++hull) result.push_back(computer.GetDesignVersion(hull));
        return result;
    };
    const int32_t serial = computer.GetDesign(3)->GetDesignSerial();
    const std::vector<int32_t> before = versions();
    Learn(2, kFlak);  // point defence is never designed in
    EXPECT_EQ(versions(), before);
    EXPECT_EQ(computer.GetDesign(3)->GetDesignSerial(), serial);

    Learn(2, kFusionDrive);
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        EXPECT_EQ(computer.GetDesignVersion(hull), before[hull] + 1);
        EXPECT_EQ(Units(*computer.GetDesign(hull), kFusionDrive), 1);
    }
    EXPECT_GT(computer.GetDesign(3)->GetDesignSerial(), serial) << "ships of the old design are outdated";
    EXPECT_EQ(std::string(computer.GetDesign(4)->GetName().Chars()), "Battleship Mk 2");

    // The human keeps its designs: research only refits their armour.
    const int32_t humanSerial = Player(0).GetDesign(0)->GetDesignSerial();
    Learn(0, kFusionDrive);
    EXPECT_EQ(Player(0).GetDesign(0)->GetDesignSerial(), humanSerial);
    EXPECT_EQ(Player(0).GetDesignVersion(0), 0);
}

TEST_F(ShipDesignTest, RedesignKeepsEveryDesignInItsSlot) {
    Computer& computer = ComputerPlayer(1);
    // Designs in slots 0, 1, 2, 5 and 7: 7 a second cruiser.
    ASSERT_EQ(computer.AddDesign(std::make_unique<Ship>(*computer.GetDesign(3))), 6);
    ASSERT_EQ(computer.AddDesign(std::make_unique<Ship>(*computer.GetDesign(3))), 7);
    for (int32_t slot : {3, 4, 6}) computer.RemoveDesign(slot, false);

    AI_ShipDes::RedesignForTech(-1, computer);
    for (int32_t slot : {0, 1, 2, 5, 7}) {
        SCOPED_TRACE(slot);
        ASSERT_NE(computer.GetDesign(slot), nullptr);
        EXPECT_EQ(computer.GetDesign(slot)->GetDesignIndex(), slot);
        EXPECT_EQ(computer.GetDesign(slot)->GetHullKind(), slot == 7 ? 3 : slot);
    }
    for (int32_t slot : {3, 4, 6}) EXPECT_EQ(computer.GetDesign(slot), nullptr);
    // The cruiser's version rose once, for slot 7.
    EXPECT_EQ(computer.GetDesignVersion(3), 2);
    EXPECT_EQ(std::string(computer.GetDesign(7)->GetName().Chars()), "Cruiser Mk 2");
}

TEST_F(ShipDesignTest, AHumansAutomaticDesignIsNewAndUnfinished) {
    player& human = Player(0);
    const int32_t slot = AI_ShipDes::CreateDesign(3, human);
    EXPECT_EQ(slot, 3) << "the first free slot after the premade designs";
    const Ship& design = *human.GetDesign(slot);
    EXPECT_EQ(std::string(design.GetName().Chars()), "New Cruiser");
    EXPECT_EQ(design.IsDesignFinished(), 0);
    EXPECT_EQ(design.GetHullKind(), 3);
    EXPECT_EQ(Units(design, kIonDrive), 1);
    EXPECT_LE(design.GetSizeUsed(), Capacity(3));
    EXPECT_EQ(human.GetDesignVersion(3), 0);
    // A hull kind that does not exist makes nothing.
    ClearRecentReports();
    EXPECT_EQ(AI_ShipDes::CreateDesign(6, human), player::kNoDesignSlot);
    EXPECT_EQ(human.CountDesigns(), 4);
}

TEST_F(ShipDesignTest, TheTransportSettlesOnlyOnceAColonyModuleIsKnown) {
    Computer& computer = ComputerPlayer(1);
    EXPECT_FALSE(computer.GetDesign(2)->CanColonize());
    Learn(1, kColonyPod);
    EXPECT_EQ(Units(*computer.GetDesign(2), kColonyPod), 1);
    for (int32_t hull : {0, 1, 3, 4, 5}) EXPECT_FALSE(computer.GetDesign(hull)->CanColonize()) << hull;
}

TEST_F(ShipDesignTest, WeaponScoresByRange) {
    const ResearchMan& research = *Player(1).GetResearchMan();
    for (int32_t tech : {kPulse, kMassDriver, kMissile}) Player(1).GetResearchMan()->GrantTech(tech);
    int32_t size = 0;
    // Short range: damage under 200 per reload step; long range: the three outer bands.
    EXPECT_EQ(AI_ShipDes::FindBestWeapon(research, 100, true, size), kMassDriver);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(AI_ShipDes::FindBestWeapon(research, 100, false, size), kMissile);
    // What does not fit is not chosen.
    EXPECT_EQ(AI_ShipDes::FindBestWeapon(research, 5, false, size), kPulse);
    EXPECT_EQ(AI_ShipDes::FindBestWeapon(research, 3, false, size), -1);
    // A weapon with nothing under 200 scores 0 and is still chosen when nothing scores more.
    double best = 0.0;
    int32_t tech = -1;
    EXPECT_EQ(AI_ShipDes::FindBestWeaponOfCategory(research, 100, 17, true, best, tech, size), kMissile);
    EXPECT_EQ(best, 0.0);
}

TEST_F(ShipDesignTest, AWeaponThatNeverReloadsHasNoShortRangeScore) {
    Player(1).GetResearchMan()->GrantTech(kStuckGun);
    const ResearchMan& research = *Player(1).GetResearchMan();
    double best = 0.0;
    int32_t tech = -1;
    int32_t size = 0;
    EXPECT_EQ(AI_ShipDes::FindBestWeaponOfCategory(research, 100, 19, true, best, tech, size), -1);
    best = 0.0;
    EXPECT_EQ(AI_ShipDes::FindBestWeaponOfCategory(research, 100, 19, false, best, tech, size), kStuckGun);
    // In a design it only fills by its long-range score, like any other weapon.
    AI_ShipDes::RedesignForTech(-1, ComputerPlayer(1));
    EXPECT_EQ(Units(*Player(1).GetDesign(1), kStuckGun, 3), 0);
}

TEST_F(ShipDesignTest, WeaponsThatTakeNoSpaceAreNeverFitted) {
    // Every weapon 100 % smaller: a loop adding them would never run out of space. A
    // refinement alone makes no redesign; the next one comes with any component.
    Learn(1, kShrink);
    Computer& computer = ComputerPlayer(1);
    EXPECT_NE(computer.GetDesign(0)->GetWeapons(), nullptr);
    Learn(1, kDefense);
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        SCOPED_TRACE(hull);
        const Ship& design = *computer.GetDesign(hull);
        EXPECT_EQ(design.GetWeapons(), nullptr);
        EXPECT_EQ(Units(design, kIonDrive), 1);
        EXPECT_LE(design.GetSizeUsed(), Capacity(hull));
    }
}

TEST_F(ShipDesignTest, BudgetTableRows) {
    const std::tuple<int32_t, int32_t, double> cells[] = {
        {AI_ShipDes::kEngineGroup, 2, 0.1},   {AI_ShipDes::kFireControlGroup, 5, 0.02},
        {AI_ShipDes::kFighterGroup, 5, 0.43}, {AI_ShipDes::kFighterGroup, 4, 0.0},
        {AI_ShipDes::kColonyGroup, 2, 0.5},   {AI_ShipDes::kArc2Group, 5, 0.0},
        {AI_ShipDes::kShieldGroup, 6, 0.0},   {AI_ShipDes::kGroupCount, 0, 0.0},
    };
    for (const auto& [group, hull, share] : cells) EXPECT_EQ(AI_ShipDes::GetBudgetShare(group, hull), share) << group << " " << hull;
    // No hull gives more than its space away in shares.
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        double sum = 0.0;
        for (int32_t group = 0; group < AI_ShipDes::kGroupCount; ++group) sum += AI_ShipDes::GetBudgetShare(group, hull);
        EXPECT_LE(sum, 1.0) << hull;
    }
}

}  // namespace
}  // namespace aitest
