// Battles of a real game over the game's own data that nobody can win: a shown battle against a
// colony whose only orbital is an unarmed, shielded shipyard ends in a stand-off instead of
// holding the game's clock, and the attackers leave for a colony of their own, so the computer
// that attacked does not start the same battle again at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "combat/Combat.h"
#include "data-check/RunFolder.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/RaceResource.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/CommandListener.h"
#include "foundation/Gameres.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/P_GSpin.h"
#include "game/PacketStream.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/Ship.h"

namespace {

// The designs the computer's attackers are copies of: its frigate carries lasers.
constexpr int32_t kLaserDesignSlot = 1;
constexpr int32_t kAttackers = 4;
// No shown battle may hold the clock longer than this.
constexpr int32_t kMostSteps = 20000;
constexpr int32_t kTicksAfter = 1000;

// Notes every battle that starts and the planet it is fought at.
class BattleWatch : public CommandListener {
public:
    void OnCommand(int32_t message, void* data) override {
        if (message != Game::kBattleAddedEvent || !data) return;
        ++started;
        if (planet && static_cast<const Combat*>(data)->GetPlanet() == planet) ++atPlanet;
    }
    const Planet* planet = nullptr;
    int32_t started = 0;
    int32_t atPlanet = 0;
};

class StandOffTest : public RunFolderTest {
protected:
    void SetUp() override {
        RunFolderTest::SetUp();
        InitPacketModule();
        GameSetup setup;
        setup.seed = 45;
        setup.sectorCount = 12;
        setup.lastPlayerIndex = 1;
        setup.humanCount = 1;
        for (int32_t i = 0; i < 2; ++i) {
            const Racetmpl& race = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i)))->GetRace();
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
        }
        game_ = &StartNewGame(setup);
        human_ = game_->GetPlayer(0);
        computer_ = game_->GetPlayer(1);
        human_->SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
        computer_->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
        P_GSpin::ExploreAll(*computer_);
        game_->AddListener(&watch_);
        GiveRefuge();
    }
    void TearDown() override {
        game_->RemoveListener(&watch_);
        EndGame();
        RunFolderTest::TearDown();
    }

    // The planet assault of the developer's set-up, with the computer's laser frigates against
    // the human's home colony: the fleet stands at the planet with orders to it.
    Fleet& Assault(Planet& target) {
        Fleet* fleet = computer_->CreateFleet(target, true);
        EXPECT_NE(fleet, nullptr);
        const Ship* design = computer_->GetDesign(kLaserDesignSlot);
        EXPECT_NE(design, nullptr);
        for (int32_t i = 0; i < kAttackers; ++i) fleet->AddShip(std::make_unique<Ship>(*design), true);
        fleet->AppendOrder(std::make_unique<CourseNode>(Course(&target)));
        fleet->SetPosition(target.GetPosition());
        return *fleet;
    }

    // The computer gets a colony two jumps from the human's home, where the attackers can fall
    // back to; neither it nor the computer's home borders the human's home, which the computer
    // would then guard.
    void GiveRefuge() {
        Universe& universe = game_->GetUniverse();
        const int32_t home = universe.FindSectorOf(human_->GetFirstColony()->GetPlanet())->GetIndex();
        const int32_t own = universe.FindSectorOf(computer_->GetFirstColony()->GetPlanet())->GetIndex();
        ASSERT_GT(universe.GetJumpDistance(home, own), 1);
        for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
            if (universe.GetJumpDistance(home, i) != 2) continue;
            for (Planet* planet = universe.GetSector(i)->GetFirstPlanet(); planet; planet = planet->GetNext()) {
                if (planet->GetColony() || planet->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
                computer_->AddColony(*planet, false);
                return;
            }
        }
        FAIL() << "no free planet two jumps from the human's home";
    }

    // Ticks until a battle holds the clock, then its steps until none does; the steps taken, or
    // kMostSteps + 1 when the battle would not end.
    int32_t FightNextBattle() {
        for (int32_t tick = 0; tick < 100 && !GetGameTimer()->IsInCombatMode(); ++tick) game_->RunTicks(1);
        EXPECT_TRUE(GetGameTimer()->IsInCombatMode());
        int32_t steps = 0;
        while (GetGameTimer()->IsInCombatMode() && steps <= kMostSteps) {
            game_->StepCombat();
            ++steps;
        }
        return steps;
    }

    Game* game_ = nullptr;
    player* human_ = nullptr;
    player* computer_ = nullptr;
    BattleWatch watch_;
};

TEST_F(StandOffTest, AShownBattleAgainstAnUnarmedShieldedShipyardEndsAndIsNotFoughtAgainAtOnce) {
    Pcontrol* home = human_->GetFirstColony();
    ASSERT_NE(home, nullptr);
    Planet& planet = *home->GetPlanet();
    // The home colony's only installation is its shipyard, which has shields and no weapon.
    ASSERT_EQ(home->CountInstallations(), 1);
    ASSERT_NE(home->FindShipyard(), nullptr);
    watch_.planet = &planet;
    Fleet& attackers = Assault(planet);
    const int32_t fleetId = attackers.GetId();

    const int32_t steps = FightNextBattle();
    ASSERT_LE(steps, kMostSteps) << "the battle still held the clock";
    // Nobody could win: every attacker and the shipyard are still there, and the battle ended
    // after its quiet limit, not at once.
    EXPECT_GE(steps, Combat::kMostQuietSteps);
    EXPECT_NE(home->FindShipyard(), nullptr);
    Fleet* fleet = game_->GetUniverse().FindFleet(fleetId);
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(fleet->CountShips(), kAttackers);
    EXPECT_FALSE(fleet->InCombat());
    EXPECT_FALSE(planet.InCombat());
    std::printf("the shipyard's stand-off ended at step %d\n", static_cast<int>(steps));

    // The computer turns its fleets' hunting on again every turn; still, the parties are apart.
    const int32_t started = watch_.started;
    for (int32_t tick = 0; tick < kTicksAfter; ++tick) {
        if (GetGameTimer()->IsInCombatMode()) {
            game_->StepCombat();
        } else {
            game_->RunTicks(1);
        }
    }
    EXPECT_EQ(watch_.atPlanet, 1) << watch_.started - started << " battles started after the stand-off";
}

}  // namespace
