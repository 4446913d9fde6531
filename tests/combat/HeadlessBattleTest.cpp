// Two fleets of a real game meet, fight their battle to its end and go free, the same way every
// time the game is played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/Combat.h"
#include "combat/GameCombats.h"
#include "empire/player.h"
#include "foundation/CommandListener.h"
#include "foundation/HashStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/P_SndFlt.h"
#include "game/PacketStream.h"
#include "support/GameWorld.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

// Starts a seeded game of two players, moves one fleet beside the other, orders an attack, and
// then alternates between ordinary ticks and combat steps until a battle is removed. PlayOneBattle
// packs the recorded warnings, a hash of the written game and the battle and step counts into an
// Outcome, and the test plays it twice and compares the two. The report log outlives a run, so it
// is cleared just before the order is given.
struct Outcome {
    std::vector<std::string> trace;  // every draw, in order
    uint64_t digest = 0;
    int32_t battles = 0;
    int32_t steps = 0;
};

// One human against one computer; the computer's fleet is brought into the human's home system
// and the human orders an attack on it.
Outcome PlayOneBattle() {
    testworld::GameWorld world;
    InitPacketModule();
    GameSetup setup;
    setup.seed = 77;
    setup.sectorCount = 4;
    setup.humanCount = 1;
    setup.lastPlayerIndex = 1;
    for (int32_t i = 0; i < 2; ++i) {
        Racetmpl race;
        race.SetAtmosphereFlag(0, 1);
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
    }
    Game& game = StartNewGame(setup);
    Universe& universe = game.GetUniverse();
    Fleet* mine = game.GetPlayer(0)->GetFirstFleet();
    Fleet* theirs = game.GetPlayer(1)->GetFirstFleet();
    EXPECT_TRUE(mine && theirs);
    Outcome outcome;
    if (!mine || !theirs) return outcome;
    Sector* home = universe.FindSectorOf(mine);
    // Their fleet leaves its own sector before it joins the home sector, so it is not listed in
    // both at once.
    universe.FindSectorOf(theirs)->RemoveFleet(theirs);
    home->AddFleet(theirs);
    theirs->SetPosition(Point(mine->GetPosition().x + 120, mine->GetPosition().y));

    class Counter : public CommandListener {
    public:
        void OnCommand(int32_t message, void*) override {
            // A comparison counts as 0 or 1, so other messages add nothing.
            added += message == Game::kBattleAddedEvent;
            removed += message == Game::kBattleRemovedEvent;
        }
        int added = 0;
        int removed = 0;
    } counter;
    game.AddListener(&counter);
    ClearRecentReports();

    P_SndFlt attack(mine->GetId(), P_SndFlt::kGoAndAttack, theirs->GetId(), P_SndFlt::NoPoint());
    attack.SetSender(0);
    EXPECT_TRUE(attack.Execute());
    // The premade ships have no engines: the fleet is already where its order leads.
    mine->Arrive();
    // The limit of 200 covers ticks and combat steps together. If no battle starts, the check of
    // removed against added passes with 0 and 0, and the caller's check for one battle catches it.
    for (int32_t tick = 0; tick < 200 && counter.removed == 0; ++tick) {
        if (GetGameTimer()->IsInCombatMode()) {
            game.StepCombat();
            ++outcome.steps;
        } else {
            game.RunTicks(1);
        }
    }
    outcome.battles = counter.added;
    EXPECT_EQ(counter.removed, counter.added);
    EXPECT_TRUE(GetCombats(game).empty());
    EXPECT_FALSE(GetGameTimer()->IsInCombatMode());
    EXPECT_FALSE(mine->InCombat());
    EXPECT_FALSE(theirs->InCombat());
    EXPECT_EQ(home->GetFirstCombatMarker(), nullptr);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    for (const ReportRecord& record : RecentReports()) {
        if (record.type == ReportType::Warning) outcome.trace.push_back(record.text);
    }
    // Hashed while the game still exists, since EndGame follows.
    HashStream digest;
    game.Write(digest);
    outcome.digest = digest.GetDigest();
    // The counter is a local object, so the game must let go of it before this function returns.
    game.RemoveListener(&counter);
    EndGame();
    return outcome;
}

TEST(HeadlessBattleTest, FleetsThatMeetFightABattleThatEndsTheSameWayTwice) {
    const Outcome first = PlayOneBattle();
    EXPECT_EQ(first.battles, 1);
    EXPECT_GE(first.steps, 1);
    const Outcome second = PlayOneBattle();
    EXPECT_EQ(second.battles, 1);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.digest, first.digest);
}

}  // namespace
