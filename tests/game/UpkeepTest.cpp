// The upkeep is a running sum of what a player's ships and installations cost it today: whatever
// changes a price (a refinement, an installation's better technology, a ship changing hands, a load)
// moves it by the difference, so whatever goes takes off what it put on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/PlayerSetup.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Gameres.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PacketStream.h"
#include "game/RegisterClassFactories.h"
#include "game/SavedGame.h"
#include "game/TodaysPrices.h"
#include "rules/RaceResource.h"
#include "rules/T_Engine.h"
#include "rules/T_Installation.h"
#include "rules/Tech.h"
#include "support/GameFolder.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "wiring/WireModel.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Checks that the upkeep each player keeps as a running sum agrees with TodaysPrices, which counts
// it afresh. The fixture starts a real game with three players, and the tests change it by
// learning technologies, building, losing and handing over ships, and saving and loading. Saves go
// through memory by way of SaveBytes and LoadBytes. The large test is one long sequence of steps
// on a single game, each building on those before it, with the comparison made after every step.
Bytes SaveBytes() {
    MemoryStream stream;
    SavedGame::WriteGameToStream(stream);
    return stream.GetBytes();
}

// The running game is replaced, so pointers to players, colonies or ships taken before this call
// must not be used after it. Tests keep ids and slot numbers instead.
void LoadBytes(const Bytes& bytes) {
    MemoryStream stream(bytes);
    SavedGame::LoadGameFromStream(stream, 3);
}

// The first technology of the data that passes the test; 0 when none does.
int32_t FirstTech(const std::function<bool(const Tech&)>& test) {
    // Technology numbers start at 1, which leaves 0 free to mean that none was found.
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (found && test(*found)) return tech;
    }
    return 0;
}

class UpkeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current directory belongs to the whole process. It is kept here so that TearDown can
        // put it back for the tests that follow.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        // Emptied before it is filled, so that registration does not depend on what an earlier
        // test left behind.
        ResetClassRegistry();
        RegisterClassFactories();
        WireModel();
        files_ = std::make_unique<ResourceFiles>();
        InitPacketModule();
        SetWarningReportsEnabled(false);
        // The large test counts assert reports at its end, so reports from before this game have
        // to go.
        ClearRecentReports();
        GameSetup setup;
        // A fixed seed gives the same game on every run.
        setup.seed = 31;
        setup.sectorCount = 5;
        // The index is inclusive, so 2 means three players. With two humans, players 0 and 1 are
        // human and player 2 is a computer.
        setup.lastPlayerIndex = 2;
        setup.humanCount = 2;
        for (int32_t i = 0; i <= setup.lastPlayerIndex; ++i) {
            // The remainder wraps round when there are fewer races than players: with two races,
            // player 2 would get race 0 again.
            auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % CountRaces())));
            const Racetmpl& race = resource->GetRace();
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
        }
        StartNewGame(setup);
    }
    void TearDown() override {
        // The game ends first, while the resource files and registered classes it was set up with
        // are still there.
        EndGame();
        SetWarningReportsEnabled(true);
        files_.reset();
        ResetClassRegistry();
        std::filesystem::current_path(previous_);
    }

    // Looked up afresh each time: a load replaces the game.
    static player& Owner(int32_t index = 0) { return *GetGame()->GetPlayer(index); }
    static Pcontrol& Home(int32_t index = 0) { return *Owner(index).GetFirstColony(); }

    // As research completes it: known, and the player's installations and designs follow.
    static void Learn(int32_t tech, int32_t index = 0) {
        Owner(index).GetResearchMan()->GrantTech(tech);
        Owner(index).OnTechAcquired(-1, tech);
    }

    static void ExpectUpkeepIsTodaysPrices() {
        for (int32_t index = 0; index < GetGame()->GetPlayerCount(); ++index) {
            // The running sum adds and subtracts doubles in a different order from the fresh
            // count, so the last digits may differ. Every player is checked, because a ship
            // changing hands moves cost from one to another.
            EXPECT_NEAR(Owner(index).GetUpkeep(), TodaysPrices(Owner(index)), 1e-6) << "player " << index;
        }
    }

    std::filesystem::path previous_;
    std::unique_ptr<ResourceFiles> files_;
};

TEST_F(UpkeepTest, TheUpkeepIsWhatShipsAndInstallationsCostTodayAfterEveryChange) {
    const int32_t driveRefinement = FirstTech([](const Tech& tech) {
        return tech.GetCategory() == Tech::kCategoryRefinement && tech.GetClassType() == T_Engine::kClassId;
    });
    const int32_t partsRefinement = FirstTech([](const Tech& tech) {
        return tech.GetCategory() == Tech::kCategoryRefinement && tech.GetClassType() == T_Installation::kClassId;
    });
    // Gathered in order of technology number: the first is the one the home starts with, the other
    // two are its upgrades.
    std::vector<int32_t> shipyards;
    for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
        if (ResearchMan::FindTech(tech)->GetCategory() == Tech::kCategoryShipyard) shipyards.push_back(tech);
    }
    const int32_t minefield = FirstTech([](const Tech& tech) { return tech.GetCategory() == Tech::kCategoryMinefield; });
    ASSERT_NE(driveRefinement, 0);
    ASSERT_NE(partsRefinement, 0);
    ASSERT_EQ(shipyards.size(), 3u);
    ASSERT_NE(minefield, 0);
    ASSERT_NE(Home().FindShipyard(), nullptr);
    ASSERT_EQ(Home().FindShipyard()->GetTechNumber(), shipyards[0]);
    // A design with a drive, which the drive refinement makes cheaper.
    int32_t slot = 0;
    // Stops at the first slot that holds a design with an engine. Without an engine aboard, the
    // drive refinement would leave the ship's price alone.
    while (slot < player::kDesignSlotCount &&
           !(Owner().GetDesign(slot) && Owner().GetDesign(slot)->GetSystems(Ship::kEngine))) {
        ++slot;
    }
    ASSERT_LT(slot, player::kDesignSlotCount);
    const auto build = [slot] {
        Fleet* fleet = Owner().CreateFleet(*Home().GetPlanet(), true);
        auto ship = std::make_unique<Ship>(*Owner().GetDesign(slot));
        // The id is read before the ship is moved into the fleet, because the pointer is empty
        // afterwards.
        const int32_t id = ship->GetId();
        fleet->AddShip(std::move(ship), true);
        return id;
    };
    const auto lose = [](int32_t shipId) {
        Ship* ship = GetGame()->GetUniverse().FindShip(shipId);
        // ASSERT returns only from this lambda. The step ends there, but the steps after it still
        // run.
        ASSERT_NE(ship, nullptr);
        // The ship that RemoveShip hands back is not kept, so it is destroyed here. The handover
        // step passes it on to another fleet instead.
        ship->GetFleet()->RemoveShip(ship, true);
    };
    // Taken before anything is built, because the first fleet may be a different one once new
    // fleets exist.
    const int32_t firstShip = Owner().GetFirstFleet()->GetFirstShip()->GetId();
    // The steps fill in these ids and later steps use them, some after the load, which is why they
    // are ids and not pointers.
    int32_t before = 0;
    int32_t kept = 0;
    int32_t after = 0;

    // The order matters: things are bought before the refinements, then the refinements are
    // learned, then more is bought, and then things are lost on both sides of a load. A cost taken
    // off at its old price instead of today's would show up as a difference.
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"a new game", [] {}},
        {"two ships built before the refinements",
         [&] {
             // Two ships of the same design and price: one is lost before the save, the other
             // after the load.
             before = build();
             kept = build();
         }},
        {"minefield units ordered before them",
         [&] {
             // Learned only if the player does not already know it.
             if (!Owner().GetResearchMan()->IsTechKnown(minefield)) Learn(minefield);
             // Two units are bought here and a third after the refinements. One is removed before
             // the save and one after the load, which leaves one.
             Home().BuildInstallation(minefield);
             Home().BuildInstallation(minefield);
         }},
        {"a ship ordered at the shipyard before them",
         [&] { Home().FindShipyard()->SetShipUnderConstruction(std::make_unique<Ship>(*Owner().GetDesign(slot))); }},
        {"the drive refinement learned", [&] { Learn(driveRefinement); }},
        {"the installation refinement learned", [&] { Learn(partsRefinement); }},
        {"the ship ordered before them launched", [] { Home().FindShipyard()->LaunchShip(); }},
        {"a ship built after them", [&] { after = build(); }},
        {"a minefield unit ordered after them", [&] { Home().BuildInstallation(minefield); }},
        {"the shipyard upgraded once", [&] { Learn(shipyards[1]); }},
        {"and twice", [&] { Learn(shipyards[2]); }},
        {"a ship built before the refinements lost", [&] { lose(before); }},
        {"a minefield unit lost", [] { Home().RemoveInstallation(Home().FindMinefield()); }},
        {"a ship built after them handed to a player without them",
         [&] {
             Ship* ship = GetGame()->GetUniverse().FindShip(after);
             Fleet* receiver = Owner(1).CreateFleet(*Owner(1).GetFirstColony()->GetPlanet(), true);
             // The ship leaves its owner at the owner's refined price and joins player 1 at that
             // player's own price, so the two sums change by different amounts.
             receiver->AddShip(ship->GetFleet()->RemoveShip(ship, true), true);
         }},
        {"saved and loaded",
         [] {
             std::vector<double> upkeeps;
             for (int32_t index = 0; index < GetGame()->GetPlayerCount(); ++index) upkeeps.push_back(Owner(index).GetUpkeep());
             const Bytes saved = SaveBytes();
             LoadBytes(saved);
             for (int32_t index = 0; index < GetGame()->GetPlayerCount(); ++index) {
                 // Exact equality and not a tolerance: a load must keep an agreeing sum to the
                 // last bit, or the second save below would differ in its bytes.
                 EXPECT_EQ(Owner(index).GetUpkeep(), upkeeps[index]) << "player " << index;
             }
             EXPECT_EQ(SaveBytes(), saved);
         }},
        {"a ship built before the refinements lost after the load", [&] { lose(kept); }},
        {"a ship of the new game lost after the load", [&] { lose(firstShip); }},
        {"the handed ship lost after the load", [&] { lose(after); }},
        {"a minefield unit ordered before the refinement lost after the load",
         [] { Home().RemoveInstallation(Home().FindMinefield()); }},
        {"the upgraded shipyard lost after the load", [] { Home().RemoveInstallation(Home().FindShipyard()); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // The comparison follows every step, so a mismatch is first reported under the name of the
        // step that caused it.
        step.act();
        ExpectUpkeepIsTodaysPrices();
    }
    // Warnings are switched off in this fixture, but a failed assertion inside the game still
    // counts against the test.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// A refinement prices the designs and the ships at the shipyards again as a load prices them: the
// computers weigh those prices, so a game saved and loaded after one goes on as the game unsaved.
// (A computer's designs change only where a component comes; a human's take up its best armour.)
TEST_F(UpkeepTest, ARefinementPricesDesignsAndOrderedShipsAsALoadDoes) {
    constexpr int32_t kComputer = 2;
    ASSERT_TRUE(Owner(kComputer).IsComputer());
    const int32_t driveRefinement = FirstTech([](const Tech& tech) {
        // The discount must be above zero here, because the test expects prices to fall and not
        // merely to be worked out again.
        return tech.GetCategory() == Tech::kCategoryRefinement && tech.GetClassType() == T_Engine::kClassId &&
               tech.GetCostDiscount() > 0;
    });
    ASSERT_NE(driveRefinement, 0);
    // If the computer already knew it, the prices noted as "before" would include the discount and
    // learning it would change nothing.
    ASSERT_FALSE(Owner(kComputer).GetResearchMan()->IsTechKnown(driveRefinement));
    std::vector<int32_t> engined;
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        const Ship* design = Owner(kComputer).GetDesign(slot);
        if (design && design->GetSystems(Ship::kEngine)) engined.push_back(slot);
    }
    ASSERT_FALSE(engined.empty());
    // The order is a copy of the design made before the refinement, so it carries the old price
    // until something prices it again.
    Home(kComputer).FindShipyard()->SetShipUnderConstruction(
        std::make_unique<Ship>(*Owner(kComputer).GetDesign(engined.front())));
    // Each design's price by slot (-1 for none), then the ordered ship's.
    const auto prices = [] {
        std::vector<int32_t> all;
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            const Ship* design = Owner(kComputer).GetDesign(slot);
            // Empty slots get -1 instead of being skipped, so a position in the list is also the
            // slot number used below.
            all.push_back(design ? design->GetCostTotal() : -1);
        }
        all.push_back(Home(kComputer).FindShipyard()->GetShipUnderConstruction()->GetCostTotal());
        return all;
    };
    const std::vector<int32_t> before = prices();

    Learn(driveRefinement, kComputer);
    const std::vector<int32_t> played = prices();
    // Only designs with an engine have to become cheaper.
    for (const int32_t slot : engined) {
        EXPECT_LT(played[static_cast<size_t>(slot)], before[static_cast<size_t>(slot)]) << "design " << slot;
    }
    EXPECT_LT(played.back(), before.back()) << "the ship at the shipyard";
    LoadBytes(SaveBytes());
    // The whole list is compared after the load, including empty slots and designs without an
    // engine. A price that only a load would refresh shows up here.
    EXPECT_EQ(prices(), played);
    ExpectUpkeepIsTodaysPrices();
}

// A save whose upkeep is not what its ships and installations cost today (a release that priced
// them otherwise, or one whose sum drifted) loads with today's sum, and saves again to the bytes
// of a save that agrees.
TEST_F(UpkeepTest, ALoadTakesTodaysSumForAnUpkeepThatDisagrees) {
    // Taken from the fresh count and not from GetUpkeep, so the expected value does not rest on
    // the sum under test.
    const double today = TodaysPrices(Owner());
    ASSERT_GT(today, 0.0);
    const Bytes agreeing = SaveBytes();
    // One value too high, one too low and one of zero, so the correction is tried in both
    // directions and with no upkeep stored at all.
    for (const double stored : {today + 65.0, today - 13.0, 0.0}) {
        SCOPED_TRACE(stored);
        // The owner is looked up again in each pass, because the load in the pass before replaced
        // the game.
        Owner().SetUpkeep(stored);
        LoadBytes(SaveBytes());
        EXPECT_NEAR(Owner().GetUpkeep(), today, 1e-6);
        // Equal bytes show that the load corrected the upkeep and left the rest of the saved game
        // unchanged.
        EXPECT_EQ(SaveBytes(), agreeing);
    }
}

}  // namespace
