// Research: the first projects, progress and carry, stopping and resuming, refused orders,
// allocation dealing, sharing under technology exchange, bonus discoveries, refinements, the
// category table and the record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/TreatyRecord.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"
#include "game/P_Research.h"
#include "game/Game.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "ResearchWorld.h"

using namespace researchtest;

namespace {

std::vector<uint8_t> Bytes(const ResearchMan& research) {
    MemoryStream stream;
    research.Write(stream);
    return stream.GetBytes();
}

std::array<int32_t, ResearchMan::kFieldCount> Allocations(const ResearchMan& research) {
    std::array<int32_t, ResearchMan::kFieldCount> allocations{};
    for (int32_t field = 0; field < ResearchMan::kFieldCount; ++field) allocations[field] = research.GetAllocation(field);
    return allocations;
}

std::array<int32_t, ResearchMan::kSlotCount> SlotTechs(const ResearchMan& research) {
    std::array<int32_t, ResearchMan::kSlotCount> techs{};
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) techs[slot] = research.GetProject(slot).GetTechId();
    return techs;
}

// Both sides: peace, supply, trade, alliance, then technology exchange, each proposed and
// accepted as the diplomacy packets do it.
void MakeTechPartners(player& a, player& b) {
    const int32_t types[] = {TreatyRecord::kPeace, TreatyRecord::kSupply, TreatyRecord::kTrade, TreatyRecord::kAlliance,
                             TreatyRecord::kTechExchange};
    for (int32_t type : types) {
        if (type != TreatyRecord::kPeace) {
            ASSERT_TRUE(a.Empire::SetTreaty(b.GetIndex(), type, TreatyRecord::kProposedByUs));
            ASSERT_TRUE(b.Empire::SetTreaty(a.GetIndex(), type, TreatyRecord::kProposedByThem));
        }
        ASSERT_TRUE(a.Empire::SetTreaty(b.GetIndex(), type, TreatyRecord::kInForce));
        ASSERT_TRUE(b.Empire::SetTreaty(a.GetIndex(), type, TreatyRecord::kInForce));
    }
}

using ResearchTest = ResearchWorld;

}  // namespace

TEST_F(ResearchTest, NewPlayerKnowsFreeTechsAndStartsTheCheapestOfEachField) {
    const ResearchMan& research = ResearchOf(0);
    for (int32_t tech = 1; tech <= kTechCount; ++tech) {
        EXPECT_EQ(research.IsTechKnown(tech), tech == kArmor || tech == kShipyard) << tech;
    }
    EXPECT_EQ(research.GetKnownCount(), 2);
    EXPECT_TRUE(research.IsTechKnown(0));
    EXPECT_FALSE(research.IsTechKnown(-1));
    // Field 4 has nothing to research: its 20 went to the four others.
    const std::array<int32_t, 8> slots = {kLaser, kHeavyArmor, kEngine, kFarming, -1, -1, -1, -1};
    EXPECT_EQ(SlotTechs(research), slots);
    EXPECT_EQ(Allocations(research), (std::array<int32_t, 5>{25, 25, 25, 25, 0}));
    EXPECT_EQ(Player(0).GetArmorTech(), kArmor);
    EXPECT_EQ(research.FindBestTechOfCategory(5), kShipyard);
    EXPECT_EQ(research.FindBestTechOfCategory(15), -1);
}

TEST_F(ResearchTest, AvailabilityFollowsPrerequisites) {
    ResearchMan& research = ResearchOf(0);
    EXPECT_TRUE(research.IsTechAvailable(kEngine));     // prerequisites 0
    EXPECT_FALSE(research.IsTechAvailable(kEngine2));   // needs the engine
    EXPECT_FALSE(research.IsTechAvailable(kWarp));      // prerequisite -1
    EXPECT_FALSE(research.IsTechAvailable(kArmor));     // known
    research.GrantTech(kEngine);
    EXPECT_TRUE(research.IsTechAvailable(kEngine2));
    EXPECT_FALSE(research.IsTechAvailable(kWarp));
}

TEST_F(ResearchTest, ProgressCarriesTheFractionSoEveryTenthTurnGivesOneMore) {
    ResearchMan& research = ResearchOf(0);
    // Only the laser is researched, so no other field completes and deals its allocation.
    for (int32_t slot = 1; slot < ResearchMan::kFieldCount; ++slot) research.StopProject(slot);
    // Allocation 30 with 57 research points: output 171, 17 points a turn and 0.1 carried.
    ASSERT_TRUE(research.SetAllocation(1, 20));
    ASSERT_TRUE(research.SetAllocation(0, 30));
    Player(0).SetFunds(player::kResearchFunds, 57.0);
    EXPECT_DOUBLE_EQ(research.GetFieldOutput(0), 171.0);
    std::vector<int32_t> points;
    for (int turn = 0; turn < 10; ++turn) {
        research.ResearchTurn();
        points.push_back(research.GetProject(0).GetPoints());
    }
    EXPECT_EQ(points, (std::vector<int32_t>{17, 34, 51, 68, 85, 102, 119, 136, 153, 171}));
    EXPECT_NEAR(research.GetProject(0).GetCarry(), 0.0, 1e-9);
}

TEST_F(ResearchTest, CompletedProjectIsGrantedAndTheFieldPicksTheNext) {
    ResearchMan& research = ResearchOf(0);
    Player(0).SetFunds(player::kResearchFunds, 200.0);  // 25 % of 2000: 50 points a turn
    research.ResearchTurn();
    EXPECT_TRUE(research.IsTechKnown(kEngine));
    // The engine opened Engine II (50) and the tuning (80): the cheaper one starts.
    EXPECT_EQ(research.GetProject(2).GetTechId(), kEngine2);
    EXPECT_EQ(research.GetProject(2).GetPoints(), 0);
    EXPECT_EQ(research.GetKnownCount(), 3);
}

TEST_F(ResearchTest, StoppedProjectResumesWithItsPointsAndAReplacedOneKeepsThem) {
    ResearchMan& research = ResearchOf(0);
    ASSERT_TRUE(research.StopProject(0));
    ASSERT_TRUE(research.StopProject(2));
    research.GrantTech(kEngine);
    // A stopped project keeps its points.
    ASSERT_TRUE(research.StartProject(kLaser, 0));
    (research.GetProject(0)).SetPoints(40);
    ASSERT_TRUE(research.StopProject(0));
    EXPECT_FALSE(research.GetProject(0).IsActive());
    EXPECT_EQ(research.GetStoppedPoints(kLaser), 40);
    ASSERT_TRUE(research.StartProject(kLaser, 0));
    EXPECT_EQ(research.GetProject(0).GetPoints(), 40);
    // Starting another technology of the field over it stores the replaced project's points too.
    ASSERT_TRUE(research.StartProject(kEngine2, 2));
    (research.GetProject(2)).SetPoints(55);
    ASSERT_TRUE(research.StartProject(kTuning, 2));
    EXPECT_EQ(research.GetProject(2).GetTechId(), kTuning);
    EXPECT_EQ(research.GetStoppedPoints(kEngine2), 55);
    ASSERT_TRUE(research.StartProject(kEngine2, 2));
    EXPECT_EQ(research.GetProject(2).GetPoints(), 55);
}

// Every project of a field earns the field's whole output, so a field has one project, in its
// own slot: start orders for another slot are refused, and a turn gives the field's output once.
TEST_F(ResearchTest, AFieldsOutputIsEarnedOnceHoweverManyStartOrdersArrive) {
    ResearchMan& research = ResearchOf(0);
    for (int32_t slot = 0; slot < ResearchMan::kFieldCount; ++slot) research.StopProject(slot);
    research.GrantTech(kLaser);
    Player(0).SetFunds(player::kResearchFunds, 57.0);
    const double output = research.GetFieldOutput(0);
    ASSERT_GT(output, 10.0);
    // Twelve cannons of field 0 are available; one order for each slot.
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) {
        P_Research start(0, slot, kFirstCannon + slot, P_Research::kNone);
        start.SetSender(0);
        EXPECT_EQ(start.Execute(), slot == 0) << "slot " << slot;
    }
    research.ResearchTurn();
    int32_t earned = 0;
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) earned += research.GetProject(slot).GetPoints();
    EXPECT_EQ(earned, static_cast<int32_t>(output / 10.0));
    EXPECT_EQ(research.GetProject(0).GetTechId(), kFirstCannon);
}

TEST_F(ResearchTest, RefusedOrdersChangeNothing) {
    ResearchMan& research = ResearchOf(0);
    struct Start {
        int32_t tech;
        int32_t slot;
    };
    const Start starts[] = {
        {0, 5},            // no technology
        {-1, 5},           // none either
        {kTechCount + 1, 5},  // beyond the file
        {999, 5},          // beyond every table
        {kArmor, 5},       // known
        {kHeavyLaser, 0},  // prerequisite unknown
        {kWarp, 2},        // never available
        {kEngine, 5},      // researched in slot 2
        {kFirstCannon, -1},
        {kLaser, 8},
        {kLaser, 1},       // another field's slot
        {kLaser, 5},       // no field's slot
    };
    const auto before = Bytes(research);
    for (const Start& start : starts) {
        EXPECT_FALSE(research.StartProject(start.tech, start.slot)) << start.tech << " in " << start.slot;
        EXPECT_EQ(Bytes(research), before) << start.tech << " in " << start.slot;
    }
    const std::pair<int32_t, int32_t> allocations[] = {{0, -1}, {0, 101}, {5, 10}, {-1, 0}, {4, 1}, {0, 26}};
    for (const auto& [field, percent] : allocations) {
        EXPECT_FALSE(research.SetAllocation(field, percent)) << field << " to " << percent;
    }
    // A stop order for an empty slot, or one outside the eight, does nothing.
    EXPECT_FALSE(research.StopProject(4));
    EXPECT_FALSE(research.StopProject(8));
    EXPECT_EQ(Bytes(research), before);
    // The same order as a packet is refused too.
    P_Research order(0, 5, kWarp, P_Research::kNone);
    order.SetSender(0);
    EXPECT_FALSE(order.Execute());
    P_Research forged(0, 5, kFirstCannon + 1, P_Research::kNone);
    forged.SetSender(1);
    EXPECT_FALSE(forged.Execute());
    EXPECT_EQ(Bytes(research), before);
}

TEST_F(ResearchTest, PacketsStartStopAndAllocate) {
    ResearchMan& research = ResearchOf(0);
    P_Research stop(0, 2, P_Research::kNone, P_Research::kNone);
    stop.SetSender(0);
    ASSERT_TRUE(stop.Execute());
    EXPECT_FALSE(research.GetProject(2).IsActive());
    P_Research lower(0, 2, P_Research::kNone, 5);
    lower.SetSender(0);
    ASSERT_TRUE(lower.Execute());
    EXPECT_EQ(research.GetAllocation(2), 5);
    P_Research start(0, 2, kEngine, P_Research::kNone);
    start.SetSender(0);
    ASSERT_TRUE(start.Execute());
    EXPECT_EQ(research.GetProject(2).GetTechId(), kEngine);
}

TEST_F(ResearchTest, ReleasedAllocationIsDealtToFieldsWithProjectsAndDealingEnds) {
    ResearchMan& research = ResearchOf(0);
    // Field 0 lost its project: its 25 points go one at a time to fields 1, 2 and 3.
    research.StopProject(0);
    research.ReleaseAllocation(0);
    EXPECT_EQ(Allocations(research), (std::array<int32_t, 5>{0, 34, 33, 33, 0}));
    // With no project in any of the five slots nobody can take the points: the field keeps
    // them, and the call returns.
    for (int32_t slot = 0; slot < ResearchMan::kFieldCount; ++slot) research.StopProject(slot);
    research.ReleaseAllocation(1);
    EXPECT_EQ(Allocations(research), (std::array<int32_t, 5>{0, 34, 33, 33, 0}));
    EXPECT_EQ(research.GetTotalAllocation(), 100);
}

// The sliders may leave part of the hundred unspent; a field that loses its project then deals
// what it held to the others, and the unspent part stays unspent.
TEST_F(ResearchTest, AReleasedFieldDealsItsPointsWhenTheSlidersLeaveSomeUnspent) {
    ResearchMan& research = ResearchOf(0);
    ASSERT_TRUE(research.SetAllocation(3, 15));  // 25 -> 15: 90 of 100 spent
    ClearRecentReports();
    research.StopProject(0);
    research.ReleaseAllocation(0);
    EXPECT_EQ(Allocations(research), (std::array<int32_t, 5>{0, 34, 33, 23, 0}));
    EXPECT_EQ(research.GetTotalAllocation(), 90);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(ResearchTest, RebalanceSendsLoweredFieldsFirst) {
    ResearchMan& research = ResearchOf(0);
    // Field 3 loses its project; its 25 go to fields 0, 1 and 2.
    ASSERT_TRUE(research.StopProject(3));
    research.RebalanceAllocation();
    EXPECT_EQ(Allocations(research), (std::array<int32_t, 5>{34, 33, 33, 0, 0}));
    // With no project at all nothing is sent.
    for (int32_t slot = 0; slot < ResearchMan::kFieldCount; ++slot) research.StopProject(slot);
    research.RebalanceAllocation();
    EXPECT_EQ(research.GetTotalAllocation(), 100);
}

TEST_F(ResearchTest, TechnologyExchangeSharesGrantsAlongTheChain) {
    // 0 exchanges with 1, 1 with 2; 0 and 2 have never met.
    ResearchOf(0).GrantTech(kEngine);
    MakeTechPartners(Player(0), Player(1));
    // Coming into force shares what the partner lacks.
    EXPECT_TRUE(ResearchOf(1).IsTechKnown(kEngine));
    // Player 1 researched it: the slot took the next engine technology.
    EXPECT_EQ(ResearchOf(1).GetProject(2).GetTechId(), kEngine2);
    MakeTechPartners(Player(1), Player(2));
    EXPECT_TRUE(ResearchOf(2).IsTechKnown(kEngine));
    ASSERT_EQ(Player(0).Empire::GetTreatyState(2, TreatyRecord::kTechExchange), TreatyRecord::kNone);
    // A grant to 0 reaches 1 and, through 1, 2; and comes back to nobody twice.
    ResearchOf(0).AcquireTech(kHeavyArmor);
    for (int32_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(ResearchOf(index).IsTechKnown(kHeavyArmor)) << index;
        EXPECT_EQ(ResearchOf(index).GetKnownCount(), 4) << index;
        EXPECT_FALSE(ResearchOf(index).IsResearching(kHeavyArmor)) << index;
    }
}

TEST_F(ResearchTest, RefinementsLowerCostAndSizeAndNeverRise) {
    ResearchMan& research = ResearchOf(0);
    const Tech* engine = ResearchMan::FindTech(kEngine);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Player(0).GetTechCost(*engine), 100);
    research.GrantTech(kEngine);
    research.GrantTech(kTuning);
    EXPECT_EQ(research.GetSizeReduction(1), 20);
    EXPECT_EQ(research.GetCostDiscount(1), 10);
    EXPECT_EQ(Player(0).GetTechCost(*engine), 90);
    EXPECT_EQ(Player(0).GetTechSize(*engine), 8);
    EXPECT_EQ(engine->GetCost(), 100);
    // Another player's refinements are its own.
    EXPECT_EQ(Player(1).GetTechCost(*engine), 100);
}

TEST_F(ResearchTest, GrantAllKnowsEverythingAndEmptiesTheSlots) {
    ResearchMan& research = ResearchOf(0);
    research.GrantAllTechs();
    EXPECT_EQ(research.GetKnownCount(), kTechCount - 0);
    EXPECT_FALSE(research.AnyTechAvailable());
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) EXPECT_FALSE(research.GetProject(slot).IsActive());
}

TEST_F(ResearchTest, CategoryTableHoldsTheFirstTechOfEachCategory) {
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(-2), kFarming);
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(-1), kTuning);
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(15), kLaser);
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(16), kFirstCannon);
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(23), kArmor);
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(22), kTechCount + 1);
    ClearRecentReports();
    EXPECT_EQ(ResearchMan::GetFirstTechOfCategory(24), kTechCount + 1);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(ResearchTest, TechLookupFollowsTheFileWhenItDropsOrReplacesObjects) {
    const Tech* engine = ResearchMan::FindTech(kEngine);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(ResearchMan::FindTech(kEngine), engine);
    // Held here, the forgotten copy keeps its address, so a stale answer would show.
    ResHandle held(const_cast<Tech*>(engine));
    Techres::GetFile()->Forget(held.Get());
    const Tech* reloaded = ResearchMan::FindTech(kEngine);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, engine);
    EXPECT_EQ(reloaded->GetId(), kEngine);

    techs_.reset();
    EXPECT_EQ(ResearchMan::FindTech(kEngine), nullptr) << "no technology file, no technology";
    techs_ = std::make_unique<Techres>();
    ASSERT_NE(ResearchMan::FindTech(kEngine), nullptr);
    EXPECT_EQ(ResearchMan::FindTech(kEngine)->GetId(), kEngine);
    EXPECT_EQ(ResearchMan::FindTech(kTechCount + 1), nullptr);
}

TEST_F(ResearchTest, GrantTracesTheDiscoveryOnTheWarningReport) {
    const bool enabled = WarningReportsEnabled();
    SetWarningReportsEnabled(true);
    ClearRecentReports();
    ResearchOf(2).GrantTech(kLaser);
    SetWarningReportsEnabled(enabled);
    bool found = false;
    for (const ReportRecord& report : RecentReports()) {
        found = found || (report.type == ReportType::Warning && report.text == "Tech 3discovered by player 2");
    }
    EXPECT_TRUE(found);
}

TEST_F(ResearchTest, ResearchTaskRunsEveryFortyTicks) {
    game_->CreateTasks();
    // The economy, just before research, gives 10 research points a period: a flat research
    // yield of 200 at level factor 0.5 and no officer skill. 25 % of 100: 2.5 points a turn.
    Player(0).GetFirstColony()->SetFlatYield(Pcontrol::kResearch, 200.0);
    for (Personel* officer = Player(0).GetFirstPersonel(); officer; officer = officer->GetNext()) officer->SetSkill(0, 0.0);
    game_->RunTicks(39);
    EXPECT_EQ(ResearchOf(0).GetProject(0).GetPoints(), 0);
    game_->RunTicks(1);
    EXPECT_EQ(ResearchOf(0).GetProject(0).GetPoints(), 2);
    game_->RunTicks(40);
    EXPECT_EQ(ResearchOf(0).GetProject(0).GetPoints(), 5);
}

TEST_F(ResearchTest, RecordRoundTripsByteForByte) {
    ResearchMan& research = ResearchOf(1);
    Player(1).SetFunds(player::kResearchFunds, 57.0);
    research.ResearchTurn();
    research.AcquireTech(kEngine);
    research.AcquireTech(kTuning);
    research.StopProject(1);
    research.SetAutoPick(false);
    const auto bytes = Bytes(research);
    MemoryStream stream(bytes);
    ResearchMan copy(Player(1), stream);
    EXPECT_EQ(Bytes(copy), bytes);
    EXPECT_EQ(SlotTechs(copy), SlotTechs(research));
    EXPECT_EQ(copy.GetStoppedPoints(kHeavyArmor), research.GetStoppedPoints(kHeavyArmor));
    EXPECT_EQ(copy.GetProject(0).GetManager(), &copy);
}

TEST_F(ResearchTest, BadRecordsRaiseFormatException) {
    const auto good = Bytes(ResearchOf(0));
    // Offsets: slot count 0, projects from 4; the table count after eight projects.
    const int32_t projectStart = 4;
    const int32_t tableCount = [&] {
        MemoryStream stream;
        stream.WriteInt(8);
        for (int32_t slot = 0; slot < ResearchMan::kSlotCount; ++slot) ResearchOf(0).GetProject(slot).Write(stream);
        return stream.Tell();
    }();
    const int32_t allocations = tableCount + 4 + 900 * 4 + 113;
    struct Patch {
        const char* what;
        int32_t offset;
        int32_t value;
    };
    const Patch patches[] = {
        {"seven slots", 0, 7},
        {"a technology beyond the file", projectStart, kTechCount + 1},
        {"technology 0", projectStart, 0},
        {"negative points", projectStart + 8, -5},
        {"a short table", tableCount, 899},
        {"negative stopped points", tableCount + 4, -1},
        {"an allocation of 101", allocations, 101},
        {"a negative allocation", allocations + 4, -1},
        {"allocations over 100", allocations + 16, 1},
        {"a known count beyond the table", allocations + 20, 901},
        {"a refinement over 100", allocations + 25, 101},
    };
    for (const Patch& patch : patches) {
        auto bytes = good;
        for (int i = 0; i < 4; ++i) bytes[patch.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(patch.value) >> (8 * i));
        MemoryStream stream(bytes);
        EXPECT_THROW(ResearchMan(Player(0), stream), FormatException) << patch.what;
    }
    auto flag = good;
    flag[allocations + 24] = 2;
    MemoryStream flagStream(flag);
    EXPECT_THROW(ResearchMan(Player(0), flagStream), FormatException) << "auto-pick flag 2";
    auto marker = good;
    marker[marker.size() - 4] ^= 1;
    MemoryStream markerStream(marker);
    EXPECT_THROW(ResearchMan(Player(0), markerStream), FormatException) << "end marker";
    for (size_t length : {size_t{0}, size_t{3}, good.size() / 2, good.size() - 1}) {
        MemoryStream cut(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length)));
        EXPECT_THROW(ResearchMan(Player(0), cut), FormatException) << length << " bytes";
    }
}

// Player 0's species has trait 1: one completed project in ten brings a bonus technology.
class BonusDiscoveryTest : public ResearchWorld {
protected:
    std::vector<std::pair<int, int>> TraitsOf(int32_t index) const override {
        return index == 0 ? std::vector<std::pair<int, int>>{{1, 1}} : std::vector<std::pair<int, int>>{};
    }
};

TEST_F(BonusDiscoveryTest, AZeroDrawGrantsOneOfTheFirstTenCandidates) {
    ResearchMan& research = ResearchOf(0);
    // Thirteen technologies need the laser (the heavy laser and cannons 11..22); the list keeps
    // the first ten, so the draw is over 10 and its last entry is cannon 19.
    ScriptDraws({{10, 0}, {10, 9}});
    const int32_t draws = GetRollCounter();
    (research.GetProject(0)).SetPoints(300);
    research.ResearchTurn();
    EXPECT_EQ(GetRollCounter() - draws, 2);
    EXPECT_TRUE(research.IsTechKnown(kLaser));
    EXPECT_TRUE(research.IsTechKnown(19));
    EXPECT_EQ(research.GetKnownCount(), 4);
}

TEST_F(BonusDiscoveryTest, AnyOtherDrawGrantsNothing) {
    ResearchMan& research = ResearchOf(0);
    ScriptDraws({{10, 3}});
    const int32_t draws = GetRollCounter();
    (research.GetProject(0)).SetPoints(300);
    research.ResearchTurn();
    EXPECT_EQ(GetRollCounter() - draws, 1);
    EXPECT_EQ(research.GetKnownCount(), 3);
    // Without the trait nothing is drawn at all.
    const int32_t before = GetRollCounter();
    (ResearchOf(1).GetProject(0)).SetPoints(300);
    ResearchOf(1).ResearchTurn();
    EXPECT_EQ(GetRollCounter(), before);
    EXPECT_TRUE(ResearchOf(1).IsTechKnown(kLaser));
}

// Player 0's species is weak at weapons (aptitude 0), player 1's strong (2), player 2's plain.
class SpeciesPricesTest : public ResearchWorld {
protected:
    int AptitudeOf(int32_t index, int field) const override {
        if (field != 0) return 1;
        return index == 0 ? 0 : index == 1 ? 2 : 1;
    }
};

TEST_F(SpeciesPricesTest, FirstProjectsArePricedForTheChosenSpecies) {
    EXPECT_EQ(ResearchOf(0).GetProject(0).GetCost(), 450);
    EXPECT_EQ(ResearchOf(1).GetProject(0).GetCost(), 150);
    EXPECT_EQ(ResearchOf(2).GetProject(0).GetCost(), 300);
    EXPECT_EQ(ResearchOf(1).GetProject(2).GetCost(), 50);
}

// Player 1's species has trait 0: its crews start trained.
class OwnerFormsTest : public ResearchWorld {
protected:
    std::vector<std::pair<int, int>> TraitsOf(int32_t index) const override {
        return index == 1 ? std::vector<std::pair<int, int>>{{0, 1}} : std::vector<std::pair<int, int>>{};
    }
};

TEST_F(OwnerFormsTest, Trait0FleetsGiveGreenCrewsLevel2) {
    for (int32_t index : {0, 1}) {
        Fleet* fleet = Player(index).GetFirstFleet();
        ASSERT_NE(fleet, nullptr);
        const Ship* ship = fleet->GetFirstShip();
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->GetExperienceLevel(), index == 1 ? 2 : 0) << index;
        EXPECT_EQ(ship->GetExperience(), index == 1 ? 101 : 0) << index;
    }
}

TEST_F(OwnerFormsTest, ShipTotalsTakeTheOwnersRefinements) {
    Ship before(*Player(0).GetDesign(0));
    before.AddSystem(kEngine, -1);
    ResearchOf(0).GrantTech(kEngine);
    ResearchOf(0).GrantTech(kTuning);
    Ship after(*Player(0).GetDesign(0));
    after.AddSystem(kEngine, -1);
    // Armour (100, size 10) and the engine (100, size 10; refined to 90 and 8).
    EXPECT_EQ(before.GetCostTotal(), 200);
    EXPECT_EQ(after.GetCostTotal(), 190);
    EXPECT_EQ(after.GetSizeUsed(), 18);
    EXPECT_EQ(after.GetBaseSize(), 20);
    EXPECT_DOUBLE_EQ(after.GetCost(), 190.0);
    EXPECT_EQ(after.GetBuildPoints(), 20);
}

// Two installations of field 4 besides the world's: a missile base open from the start and a
// gun base behind the engine, a prerequisite of field 2. Field 4 starts the missile base, and
// once that is done finds nothing until the engine is learnt.
class EmptyFieldTest : public ResearchWorld {
protected:
    static constexpr int32_t kMissileBase = kTechCount + 1;
    static constexpr int32_t kGunBase = kTechCount + 2;

    int32_t TechCount() const override { return kGunBase; }
    Resource* FixtureTech(int32_t number) override {
        RecordBytes bytes;
        if (number == kMissileBase) return ReadTech<T_Installation>(bytes.Base(Base(number, 7, 30)).Int32(10).Int32(0)).release();
        if (number == kGunBase) return ReadTech<T_Installation>(bytes.Base(Base(number, 8, 40, {kEngine})).Int32(10).Int32(0)).release();
        return ResearchWorld::FixtureTech(number);
    }

    // Completes the project of the slot in the next research turn.
    void Complete(ResearchMan& research, int32_t slot) {
        Research& project = research.GetProject(slot);
        ASSERT_TRUE(project.IsActive());
        project.SetPoints(project.GetCost());
        research.ResearchTurn();
    }
};

// A field that found nothing at a completion takes what a prerequisite learnt elsewhere opens,
// by research or from outside, for a computer; a human's field waits for an order. With the
// automatic choice off no field takes anything, and a completed project leaves its field empty.
TEST_F(EmptyFieldTest, AComputersEmptyFieldTakesWhatAPrerequisiteOpens) {
    enum class Way { kResearched, kAcquired };
    struct Case {
        const char* what;
        int32_t index;  // 0 is the human, 1 a computer
        bool autoPick;
        Way way;
        int32_t engineField;  // slot 2 after the engine
        int32_t emptyField;   // slot 4, empty since the missile base was done
    };
    const Case cases[] = {
        {"computer, engine researched", 1, true, Way::kResearched, kEngine2, kGunBase},
        {"computer, engine acquired", 1, true, Way::kAcquired, kEngine2, kGunBase},
        {"human, engine researched", 0, true, Way::kResearched, kEngine2, -1},
        {"human, engine acquired", 0, true, Way::kAcquired, kEngine2, -1},
        {"computer, automatic choice off", 1, false, Way::kResearched, -1, -1},
        {"human, automatic choice off", 0, false, Way::kResearched, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ResearchMan& research = ResearchOf(c.index);
        ASSERT_EQ(research.GetProject(4).GetTechId(), kMissileBase);
        Complete(research, 4);
        ASSERT_TRUE(research.IsTechKnown(kMissileBase));
        ASSERT_EQ(research.GetProject(4).GetTechId(), -1);
        research.SetAutoPick(c.autoPick);
        const auto allocations = Allocations(research);
        if (c.way == Way::kResearched) {
            Complete(research, 2);
        } else {
            research.AcquireTech(kEngine);
        }
        ASSERT_TRUE(research.IsTechKnown(kEngine));
        EXPECT_EQ(research.GetProject(2).GetTechId(), c.engineField);
        EXPECT_EQ(research.GetProject(4).GetTechId(), c.emptyField);
        // Without the automatic choice an ended project leaves its allocation where it was.
        if (!c.autoPick) {
            EXPECT_EQ(Allocations(research), allocations);
        }
    }
}

// A record with a field left empty while a technology was open to it (a save of a build that
// left such fields) has the field taken up at the next research turn.
TEST_F(EmptyFieldTest, AComputersEmptyFieldIsTakenUpAtTheResearchTurn) {
    for (int32_t index : {0, 1}) {
        SCOPED_TRACE(index);
        ResearchMan& research = ResearchOf(index);
        Complete(research, 4);
        research.SetAutoPick(false);
        research.AcquireTech(kEngine);
        research.SetAutoPick(true);
        MemoryStream stream(Bytes(research));
        ResearchMan loaded(Player(index), stream);
        ASSERT_EQ(loaded.GetProject(4).GetTechId(), -1);
        ASSERT_TRUE(loaded.IsTechAvailable(kGunBase));
        loaded.ResearchTurn();
        EXPECT_EQ(loaded.GetProject(4).GetTechId(), index == 1 ? kGunBase : -1);
    }
}

// A field that emptied gave its points to the others, and a computer never moves its sliders:
// once the field holds a project again, however it came to (a prerequisite researched or
// acquired, or a record of a build that left the project at 0 %), the computer deals its points
// over every field with a project, so the new project earns from the next research turn on. A
// human's sliders stay as the player left them.
TEST_F(EmptyFieldTest, AComputersFieldTakenUpAgainHasAShareAtTheNextResearchTurn) {
    enum class Way { kResearched, kAcquired, kStartedAtZero };
    struct Case {
        const char* what;
        int32_t index;  // 0 is the human, 1 a computer
        Way way;
        std::array<int32_t, ResearchMan::kFieldCount> allocations;
        int32_t gunBasePoints;  // after one turn of 100 research points
    };
    const Case cases[] = {
        {"computer, engine researched", 1, Way::kResearched, {20, 20, 20, 20, 20}, 20},
        {"computer, engine acquired", 1, Way::kAcquired, {20, 20, 20, 20, 20}, 20},
        {"computer, a project left at 0 %", 1, Way::kStartedAtZero, {20, 20, 20, 20, 20}, 20},
        {"human, a project started at 0 %", 0, Way::kStartedAtZero, {25, 25, 25, 25, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ResearchMan& research = ResearchOf(c.index);
        Complete(research, 4);
        ASSERT_EQ(research.GetAllocation(4), 0);
        switch (c.way) {
            case Way::kResearched: Complete(research, 2); break;
            case Way::kAcquired: research.AcquireTech(kEngine); break;
            case Way::kStartedAtZero:
                research.SetAutoPick(false);
                research.AcquireTech(kEngine);
                ASSERT_TRUE(research.StartProject(kGunBase, 4));
                research.SetAutoPick(true);
                break;
        }
        ASSERT_EQ(research.GetProject(4).GetTechId(), kGunBase);
        Player(c.index).SetFunds(player::kResearchFunds, 100.0);
        research.ResearchTurn();
        EXPECT_EQ(Allocations(research), c.allocations);
        EXPECT_EQ(research.GetProject(4).GetPoints(), c.gunBasePoints);
    }
}
