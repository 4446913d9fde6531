// Battles of a real game over the game's own data that nobody can win: a shown battle against a
// colony whose only orbital is an unarmed, shielded shipyard, or shielded ships against a laser
// gun base, ends instead of holding the game's clock; after a stand-off the computer that
// attacked does not start the same battle again at once, whether its fleet leaves for a colony
// of its own, has its own colony in the same system, or has no range left to leave.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "combat/Combat.h"
#include "combat/GameCombats.h"
#include "data-check/RunFolder.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "rules/RaceResource.h"
#include "empire/ResearchMan.h"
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

// The design the computer's attackers are copies of: its frigate carries lasers.
constexpr int32_t kLaserDesignSlot = 1;
constexpr int32_t kGunPlatform = 10;
// The strongest shield: it sheds a gun platform's laser fire as fast as it takes it.
constexpr int32_t kAegisBarrier = 43;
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
        if (planet && AsCombat(static_cast<RunningBattle*>(data))->GetPlanet() == planet) ++atPlanet;
    }
    const Planet* planet = nullptr;
    int32_t started = 0;
    int32_t atPlanet = 0;
};

// One set-up of the planet assault.
struct Assault {
    const char* name;
    // The home colony's only orbital: its shipyard, or a gun platform in its place.
    bool gunBase;
    // A shield the attackers carry besides their lasers, 0 none.
    int32_t shieldTech;
    // The computer has a colony in the attacked system too.
    bool colonyHere;
    // The attackers have used up their range.
    bool noRange;
};

class StandOffTest : public RunFolderTest, public ::testing::WithParamInterface<Assault> {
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
    Fleet& Attack(Planet& target, int32_t shieldTech) {
        Fleet* fleet = computer_->CreateFleet(target, true);
        EXPECT_NE(fleet, nullptr);
        const Ship* frigate = computer_->GetDesign(kLaserDesignSlot);
        EXPECT_NE(frigate, nullptr);
        Ship design(*frigate);
        if (shieldTech != 0) design.AddSystem(shieldTech, -1);
        for (int32_t i = 0; i < kAttackers; ++i) fleet->AddShip(std::make_unique<Ship>(design), true);
        fleet->AppendOrder(std::make_unique<CourseNode>(Course(&target)));
        fleet->SetPosition(target.GetPosition());
        return *fleet;
    }

    // The computer settles a free planet of the sector.
    void SettleIn(Sector& sector) {
        for (Planet* planet = sector.GetFirstPlanet(); planet; planet = planet->GetNext()) {
            if (planet->GetColony() || planet->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
            computer_->AddColony(*planet, false);
            return;
        }
        FAIL() << "no free planet in sector " << sector.GetIndex();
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

TEST_P(StandOffTest, ABattleNobodyCanWinEndsAndIsNotFoughtAgainAtOnce) {
    const Assault& assault = GetParam();
    Pcontrol* home = human_->GetFirstColony();
    ASSERT_NE(home, nullptr);
    Planet& planet = *home->GetPlanet();
    // The home colony's only installation is its shipyard, which has shields and no weapon.
    ASSERT_EQ(home->CountInstallations(), 1);
    ASSERT_NE(home->FindShipyard(), nullptr);
    if (assault.gunBase) {
        human_->GetResearchMan()->GrantTech(kGunPlatform);
        home->RemoveInstallation(home->FindShipyard());
        Installation* platform = home->BuildInstallation(kGunPlatform);
        ASSERT_NE(platform, nullptr);
        platform->AddConstruction(1.0e6, false);
        ASSERT_EQ(home->CountInstallations(), 1);
        ASSERT_NE(home->FindKind8Installation(), nullptr);
    }
    if (assault.colonyHere) SettleIn(*game_->GetUniverse().FindSectorOf(&planet));
    watch_.planet = &planet;
    Fleet& attackers = Attack(planet, assault.shieldTech);
    while (assault.noRange && attackers.GetRangeLeft() > 0) attackers.UseRange();
    const int32_t fleetId = attackers.GetId();

    const int32_t steps = FightNextBattle();
    ASSERT_LE(steps, kMostSteps) << "the battle still held the clock";
    // Nobody could win: every attacker and the orbital are still there, and the battle ended
    // after its quiet limit, not at once.
    EXPECT_GE(steps, Combat::kMostQuietSteps);
    EXPECT_EQ(home->CountInstallations(), 1);
    Fleet* fleet = game_->GetUniverse().FindFleet(fleetId);
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(fleet->CountShips(), kAttackers);
    EXPECT_FALSE(fleet->InCombat());
    EXPECT_FALSE(planet.InCombat());
    std::printf("%s: the stand-off ended at step %d\n", assault.name, static_cast<int>(steps));

    // The computer takes its turns meanwhile; the parties do not meet again.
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

constexpr Assault kAssaults[] = {
    {"an unarmed shielded shipyard", false, 0, false, false},
    {"shielded ships against a laser gun base", true, kAegisBarrier, false, false},
    {"the computer's own colony in the system", false, 0, true, false},
    {"attackers with no range left", false, 0, false, true},
};

INSTANTIATE_TEST_SUITE_P(Assaults, StandOffTest, ::testing::ValuesIn(kAssaults),
                         [](const ::testing::TestParamInfo<Assault>& row) {
                             std::string name;
                             for (const char* c = row.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
