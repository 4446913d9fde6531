// A game of computer players over the game's own data: they colonise and build, fund their
// colonies, redesign their ships as research brings components, and make and break treaties by
// their attitudes; the same game played twice ends the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "data-check/RunFolder.h"
#include "ai/Computer.h"
#include "rules/RaceResource.h"
#include "empire/TreatyRecord.h"
#include "foundation/Gameres.h"
#include "foundation/HashStream.h"
#include "foundation/HullResource.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PacketStream.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

constexpr int32_t kPlayers = 4;
constexpr int32_t kTurns = 60;
constexpr int32_t kTicksPerTurn = 40;

struct Outcome {
    uint64_t digest = 0;
    bool funded = false;
    int32_t highestDesignVersion = 0;
    int32_t allianceState = 0;   // of 0 toward 1
    int32_t warState = 0;        // of 2 toward 3
    int32_t peaceState = 0;      // of 0 toward 2
    int32_t colonies = 0;
    int32_t ships = 0;
};

Outcome PlayComputerGame() {
    InitPacketModule();
    GameSetup setup;
    setup.seed = 31;
    setup.sectorCount = 8;
    setup.lastPlayerIndex = kPlayers - 1;
    setup.humanCount = 0;
    for (int32_t i = 0; i < kPlayers; ++i) {
        const Racetmpl& race = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i)))->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
    Game& game = StartNewGame(setup);
    // Everyone knows the galaxy, so everyone has met at peace; 0 and 1 like each other, 2 and 3
    // do not.
    Universe& universe = game.GetUniverse();
    for (int32_t i = 0; i < kPlayers; ++i) {
        for (int32_t s = 0; s < universe.GetSectorCount(); ++s) universe.GetSector(s)->Explore(*game.GetPlayer(i));
    }
    game.GetPlayer(0)->SetAttitude(1, 120);
    game.GetPlayer(1)->SetAttitude(0, 120);
    game.GetPlayer(2)->SetAttitude(3, -100);
    game.GetPlayer(3)->SetAttitude(2, -100);

    Outcome outcome;
    for (int32_t turn = 0; turn < kTurns && !game.IsOver(); ++turn) {
        game.RunTicks(kTicksPerTurn);
        for (int32_t i = 0; i < kPlayers; ++i) outcome.funded |= game.GetPlayer(i)->GetTotalFunding() > 0.0;
    }
    for (int32_t i = 0; i < kPlayers; ++i) {
        for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
            outcome.highestDesignVersion = std::max(outcome.highestDesignVersion, game.GetPlayer(i)->GetDesignVersion(hull));
            EXPECT_EQ(game.GetPlayer(i)->GetDesign(hull)->GetHullKind(), hull);
        }
    }
    for (int32_t i = 0; i < kPlayers; ++i) {
        outcome.colonies += game.GetPlayer(i)->CountColonies();
        outcome.ships += game.GetPlayer(i)->CountShips();
    }
    outcome.allianceState = game.GetPlayer(0)->GetTreatyState(1, TreatyRecord::kAlliance);
    outcome.warState = game.GetPlayer(2)->GetTreatyState(3, TreatyRecord::kWar);
    outcome.peaceState = game.GetPlayer(0)->GetTreatyState(2, TreatyRecord::kPeace);
    HashStream digest;
    game.Write(digest);
    outcome.digest = digest.GetDigest();
    EndGame();
    return outcome;
}

class ComputerGameTest : public RunFolderTest {};

TEST_F(ComputerGameTest, ComputersColoniseBuildFundRedesignAndMakeTreatiesTheSameWayTwice) {
    const Outcome first = PlayComputerGame();
    EXPECT_TRUE(first.funded);
    EXPECT_GT(first.highestDesignVersion, 1) << "research brought a component and the designs followed";
    EXPECT_EQ(first.allianceState, TreatyRecord::kInForce);
    EXPECT_EQ(first.warState, TreatyRecord::kInForce);
    EXPECT_EQ(first.peaceState, TreatyRecord::kInForce);
    // Each started with a home colony and two ships: they colonised and built.
    EXPECT_GT(first.colonies, kPlayers);
    EXPECT_GT(first.ships, 2 * kPlayers);
    const Outcome second = PlayComputerGame();
    EXPECT_EQ(second.digest, first.digest);
}

}  // namespace
