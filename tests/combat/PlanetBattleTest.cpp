// Battles at a defended colony: its buildings, orbitals, mines and fighter groups, and a whole
// assault fought to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatFighter.h"
#include "combat/CombatInfra.h"
#include "combat/CombatMine.h"
#include "combat/CombatOrbital.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatShip.h"
#include "combat/CombatStarter.h"
#include "combat/CombatWeapon.h"
#include "combat/GameCombats.h"
#include "empire/ColonyWorld.h"
#include "empire/Improvement.h"
#include "empire/ResearchMan.h"
#include "empire/TreatyRecord.h"
#include "foundation/HashStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stopwatch.h"
#include "game/GameTimer.h"
#include "game/P_GSpin.h"
#include "universe/BattleStarter.h"
#include "universe/Fleet.h"
#include "universe/GameContext.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

namespace {

using namespace colonytest;

// Builds colonies with buildings, mines, orbitals and fighters, sets them against fleets of other
// players, and checks what the battle does to its units and to the colony's own records. Defended
// makes the colony, Attackers the fleet, and Battle joins them, fleet first. SalvoAt and Hit then
// deliver damage without a flight, and the unit's Act carries it out. The report log and the roll
// counter are shared state, so tests that compare them set their starting point first. The last
// fixture lets the game itself start a battle and plays it twice from equal seeds and counters.
constexpr double kPlenty = 1e6;

class PlanetBattleTest : public ColonyWorld {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        // The starter is registered outside the fixture, so TearDown has to withdraw it. The
        // assault test runs both methods by hand between its two games.
        SetBattleStarter(&CombatStarter::Get());
        ClearRecentReports();
    }
    void TearDown() override {
        SetBattleStarter(nullptr);
        ColonyWorld::TearDown();
    }
    // A colony of player 1 (or another) with the first `improvements` improvements built and the
    // installations finished.
    Pcontrol& Defended(int32_t improvements, std::initializer_list<int32_t> installations = {}, int32_t owner = 1) {
        Pcontrol& colony = NewColony(owner);
        // Improvements are numbered without gaps from kHabitat, so 6 builds kHabitat to kHabitat +
        // 5. Each is started first, because FindImprovement is used on the result at once.
        for (int32_t i = 0; i < improvements; ++i) {
            colony.StartImprovement(kHabitat + i);
            colony.FindImprovement(kHabitat + i)->AddConstruction(kPlenty);
        }
        for (int32_t tech : installations) colony.BuildInstallation(tech);
        // This finishes only the records that exist now. A test that adds units afterwards must
        // call AddConstruction again, or the new units stay unfinished.
        for (Installation* record = colony.GetFirstInstallation(); record; record = record->GetNext()) {
            record->AddConstruction(kPlenty, false);
        }
        return colony;
    }
    // Player 0's (or another's) fleet of beam ships at the colony.
    Fleet& Attackers(Pcontrol& colony, int32_t count = 1, int32_t owner = 0) {
        Fleet* fleet = Player(owner).CreateFleet(*colony.GetPlanet(), true);
        for (int32_t i = 0; i < count; ++i) {
            Ship design;
            design.SetHull(3);
            design.AddSystem(kBeam, 0);
            fleet->AddShip(std::make_unique<Ship>(design), false);
        }
        return *fleet;
    }
    // The planet unit is expected even for a colony without buildings. A failed check does not
    // stop the test, so a caller that uses the unit asserts on it again.
    std::unique_ptr<Combat> Battle(Pcontrol& colony, Fleet& fleet) {
        auto battle = std::make_unique<Combat>();
        battle->AddFleet(fleet, Combat::kLeftSide);
        EXPECT_NE(battle->AddPlanetDefences(*colony.GetPlanet()), nullptr);
        return battle;
    }
    // A salvo of the beam (10 damage near) dealing strength percent of it, at the unit.
    static CombatWeapon& SalvoAt(Combat& battle, CombatObject& shooter, CombatObject& target, int32_t strength) {
        const auto* beam = dynamic_cast<const T_Weapon*>(GetTech(kBeam));
        // The battle takes ownership, and the reference stays usable through it. Strength scales
        // the beam's 10 points: 70 gives 7, 400 gives 40.
        auto& salvo = battle.Adopt(
            std::make_unique<CombatWeapon>(battle, *beam, &shooter, 1, 0, target.GetExactPosition(), target, strength, false));
        battle.AddWeapon(shooter, salvo);
        return salvo;
    }
    // The salvo reaches the unit, as its flight would hand it over.
    static void Hit(Combat& battle, CombatObject& unit, CombatWeapon& salvo) {
        // The salvo leaves the battle's weapons before the unit gets it, so that a later step does
        // not fly it to the target a second time. Tests that look at the damage call the unit's
        // Act next.
        battle.RemoveWeapon(salvo);
        unit.AddHit(salvo);
    }
    // The pictures a drawing asked the screen for, in order.
    static std::vector<int32_t> Pictures(const combattest::RecordingPort& screen) {
        std::vector<int32_t> ids;
        for (const combattest::RecordingPort::Call& call : screen.calls) ids.push_back(call.id);
        return ids;
    }
    // Copies the pointers into a vector, so a caller can loop over it while units explode and drop
    // out of the list. Walking the list itself would lose its place when the current unit leaves.
    static std::vector<CombatObject*> Units(const UnitList& list) {
        std::vector<CombatObject*> units;
        for (CombatObject* unit = list.GetFirst(); unit; unit = unit->GetNext()) units.push_back(unit);
        return units;
    }
};

TEST_F(PlanetBattleTest, ABuildingStandsForEveryFiveImprovements) {
    struct Case {
        int32_t improvements;
        int32_t buildings;
    };
    // The number of buildings rounds up: 5 improvements give (5 + 4) / 5 = 1 and 6 give (6 + 4) /
    // 5 = 2. With none built there is still a planet unit, but it has no buildings.
    for (const Case& row : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{10, 2}}) {
        SCOPED_TRACE(row.improvements);
        Pcontrol& colony = Defended(row.improvements);
        auto battle = Battle(colony, Attackers(colony));
        const CombatPlanet* planet = battle->GetCombatPlanet();
        ASSERT_NE(planet, nullptr);
        // Asserted rather than expected, because the loop below indexes up to this count. Two
        // buildings must report places 1 and 0.
        ASSERT_EQ(static_cast<int32_t>(planet->GetBuildings().size()), row.buildings);
        // Highest place first.
        for (int32_t i = 0; i < row.buildings; ++i) EXPECT_EQ(planet->GetBuildings()[i]->GetPlace(), row.buildings - 1 - i);
        EXPECT_EQ(battle->GetPlanetOwnerIndex(), 1);
        EXPECT_EQ(battle->GetBuildings().Count(), row.buildings);
    }
}

TEST_F(PlanetBattleTest, AHitOnABuildingPassesThreeTimesItsDamageToTheColony) {
    Pcontrol& colony = Defended(1);
    auto battle = Battle(colony, Attackers(colony));
    CombatInfra& building = *battle->GetCombatPlanet()->GetBuildings()[0];
    CombatObject& ship = *battle->GetShips(0).GetFirst();
    CombatWeapon& salvo = SalvoAt(*battle, ship, building, 70);
    // 70 percent of 10 is 7, and the building passes on 3 * 7 = 21.
    ASSERT_EQ(salvo.Damage(), 7);
    Hit(*battle, building, salvo);
    building.Act();
    // The habitat's 100 points of structure lose 21.
    EXPECT_DOUBLE_EQ(colony.FindImprovement(kHabitat)->GetProgressPercent(), 79.0);
    EXPECT_FALSE(building.IsDestroyed());
    EXPECT_FALSE(building.IsFalling());
}

TEST_F(PlanetBattleTest, AHitThatCostsTheColonyItsExistenceTakesItsMinesAndBuildingAtOnce) {
    Pcontrol& colony = Defended(1, {kMinefield});
    // Read now, because the colony is gone after the hit and its reference must not be used again.
    const int32_t planetId = colony.GetPlanetId();
    auto battle = Battle(colony, Attackers(colony));
    ASSERT_EQ(battle->GetMines(1).Count(), 50);
    // Taken before the hit, which empties the battle's list. The pointers can still be read
    // afterwards because the battle holds the destroyed mines.
    const std::vector<CombatObject*> mines = Units(battle->GetMines(1));
    CombatInfra& building = *battle->GetCombatPlanet()->GetBuildings()[0];
    // 400 percent of 10 is 40, tripled to 120. That exceeds the 100 points of the habitat, the
    // colony's only improvement, so the colony is lost with it.
    CombatWeapon& salvo = SalvoAt(*battle, *battle->GetShips(0).GetFirst(), building, 400);
    Hit(*battle, building, salvo);
    building.Act();
    EXPECT_EQ(Player(1).FindColonyByPlanetId(planetId), nullptr);
    EXPECT_TRUE(building.IsDestroyed());
    EXPECT_TRUE(battle->GetMines(1).IsEmpty());
    for (CombatObject* mine : mines) EXPECT_TRUE(mine->IsDestroyed() && battle->GetDestroyed().Holds(*mine));
    // The planet unit keeps its owner for the end test; the attacker is the one side left.
    EXPECT_EQ(battle->GetPlanetOwnerIndex(), 1);
    EXPECT_TRUE(battle->StepBattle());
    EXPECT_FALSE(battle->EndedInStandOff());
}

TEST_F(PlanetBattleTest, MinefieldsLayTwentyFiveMinesPerUnitAndEachTakesItsShare) {
    struct Case {
        int32_t units;
        int32_t mines;
    };
    // One unit lays 50 mines and two lay 75, which is 25 * (units + 1).
    for (const Case& row : {Case{1, 50}, Case{2, 75}}) {
        SCOPED_TRACE(row.units);
        Pcontrol& colony = Defended(1, {kMinefield});
        // Building the same technology again adds a unit to the existing record instead of making
        // a second one, as the count below confirms.
        for (int32_t i = 1; i < row.units; ++i) colony.BuildInstallation(kMinefield);
        Installation& field = *colony.FindMinefield();
        // The unit added here came after Defended had finished the others, so the field needs its
        // construction completed again.
        field.AddConstruction(kPlenty, false);
        ASSERT_EQ(field.GetCount(), row.units);
        // Kept for the lookup at the end, when the record behind the field reference no longer
        // exists.
        const int32_t fieldId = field.GetId();
        auto battle = Battle(colony, Attackers(colony));
        ASSERT_EQ(battle->GetMines(1).Count(), row.mines);
        EXPECT_EQ(field.GetDeployedCount(), row.mines);
        // An equal part of the field's full structure falls to each mine, so with 50 mines one
        // explosion costs a fiftieth. The full value is divided, not what is left after earlier
        // explosions.
        const double share = field.GetMaxStructure() / row.mines;
        const double before = field.GetStructure();
        battle->GetMines(1).GetFirst()->Explode();
        EXPECT_DOUBLE_EQ(field.GetStructure(), before - share);
        EXPECT_EQ(field.GetDeployedCount(), row.mines - 1);
        // Every mine goes off: the field is gone, and the mines never touch the record again.
        for (CombatObject* mine : Units(battle->GetMines(1))) mine->Explode();
        EXPECT_EQ(colony.FindInstallationById(fieldId), nullptr);
        EXPECT_TRUE(battle->GetMines(1).IsEmpty());
    }
}

TEST_F(PlanetBattleTest, MinesLieInThePlanetsQuarterAndTheirPlacementDrawsTheSameEveryTime) {
    std::vector<int32_t> draws;
    for (int run = 0; run < 2; ++run) {
        Pcontrol& colony = Defended(1, {kMinefield});
        Fleet& fleet = Attackers(colony);
        // Built by hand instead of through Battle so that the seed can be set between the two
        // calls. Draws made while the fleet is placed then stay out of the count.
        auto battle = std::make_unique<Combat>();
        battle->AddFleet(fleet, Combat::kLeftSide);
        SeedRandom(4242);
        const int32_t before = GetRollCounter();
        battle->AddPlanetDefences(*colony.GetPlanet());
        draws.push_back(GetRollCounter() - before);
        for (CombatObject* mine : Units(battle->GetMines(1))) {
            EXPECT_TRUE(CombatMine::IsInRegion(mine->GetPosition().x, mine->GetPosition().y));
        }
        // Each attempt draws two numbers, so the total is even. 50 mines need at least 50
        // attempts, hence the lower bound of 100; a rejected place costs two more.
        EXPECT_EQ(draws.back() % 2, 0) << "two draws an attempt";
        EXPECT_GE(draws.back(), 100);
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(PlanetBattleTest, MinesAreSeenByTheirOwnerAndNotWithoutADetector) {
    Pcontrol& colony = Defended(1, {kMinefield});
    auto battle = Battle(colony, Attackers(colony));
    const CombatObject& mine = *battle->GetMines(1).GetFirst();
    EXPECT_TRUE(mine.IsVisibleTo(1));
    EXPECT_FALSE(mine.IsVisibleTo(0));
    // Player 2 takes no part in this battle and sees no more than the attacker does.
    EXPECT_FALSE(mine.IsVisibleTo(2));
}

// The test tree with two mine detectors and a second minefield: the missile's number becomes the
// rank-2 minefield, so both minefields and both detectors run without gaps.
class MineDetectionTest : public PlanetBattleTest {
protected:
    static constexpr int32_t kMinefield2 = kMissile;
    static constexpr int32_t kDetector = kTechCount + 1;
    static constexpr int32_t kDetector2 = kTechCount + 2;
    // Has to cover the highest number used above, kDetector2. Another technology added to this
    // fixture must raise it as well.
    int32_t TechCount() const override { return kTechCount + 2; }
    Resource* FixtureTech(int32_t number) override {
        switch (number) {
            case kMinefield2: return InstallationTech(number, 10, 100, 0, 25, 60, 30);
            case kDetector: return InstallationTech(number, 3, 0, 0, 10, 10, 10);
            case kDetector2: return InstallationTech(number, 3, 100, 0, 10, 10, 10);
            default: return MakeTech(number);
        }
    }
};

TEST_F(MineDetectionTest, AShipSeesMinesUpToItsDetectorsRank) {
    struct Case {
        int32_t minefield;
        std::vector<int32_t> detectors;  // one ship each; 0 carries none
        bool seen;
    };
    const Case cases[] = {
        {kMinefield, {0}, false},
        {kMinefield, {kDetector}, true},
        {kMinefield, {kDetector2}, true},
        {kMinefield2, {kDetector}, false},
        {kMinefield2, {kDetector2}, true},
        {kMinefield2, {0, kDetector, kDetector2}, true},  // one ship of the fleet is enough
    };
    for (const Case& c : cases) {
        // Minefields take their owner's best minefield technology; the rank-2 cases come last.
        if (c.minefield == kMinefield2) Player(1).GetResearchMan()->GrantAllTechs();
        Pcontrol& colony = Defended(1, {c.minefield});
        // Makes sure the row is tested against the rank it names, since the colony may receive a
        // better minefield than the one requested.
        ASSERT_EQ(colony.FindMinefield()->GetTechNumber(), c.minefield);
        Fleet& fleet = *Player(0).CreateFleet(*colony.GetPlanet(), true);
        for (int32_t detector : c.detectors) {
            Ship design;
            design.SetHull(3);
            design.AddSystem(kBeam, 0);
            // A 0 in the row still makes a ship, armed with the beam but without a detector.
            if (detector != 0) design.AddSystem(detector, Shipsys::kNoArc);
            fleet.AddShip(std::make_unique<Ship>(design), false);
        }
        auto battle = Battle(colony, fleet);
        const CombatObject* mine = battle->GetMines(1).GetFirst();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->IsVisibleTo(0), c.seen) << "minefield " << c.minefield << ", " << c.detectors.size() << " ships";
        EXPECT_TRUE(mine->IsVisibleTo(1)) << "its owner always sees it";
    }
}

TEST_F(PlanetBattleTest, OrbitalVolleysAreSharedOverTheTargets) {
    struct Case {
        int32_t shots;
        int32_t targets;
        std::vector<int32_t> shares;
    };
    // Each target gets the whole quotient and the last one also takes the rest: 12 over 7 gives
    // six targets 1 shot and the seventh 12 - 6 = 6. With fewer shots than targets, 3 over 5
    // serves three targets with 1 shot and leaves the others out. No targets give an empty list.
    for (const Case& row : {Case{12, 3, {4, 4, 4}}, Case{12, 7, {1, 1, 1, 1, 1, 1, 6}}, Case{15, 1, {15}},
                            Case{3, 5, {1, 1, 1}}, Case{6, 0, {}}}) {
        EXPECT_EQ(CombatOrbital::ShareShots(row.shots, row.targets), row.shares) << row.shots << " over " << row.targets;
    }
}

TEST_F(PlanetBattleTest, AnOrbitalKeepsAtMostTenTargetsAndFiresAtMostElevenShotsASalvo) {
    Pcontrol& colony = Defended(1, {kGunBase});
    Installation& base = *colony.FindKind8Installation();
    // Building the base gave it one unit, so four more make five. They arrive unfinished, which is
    // why the construction call follows.
    for (int32_t i = 1; i < 5; ++i) base.AddUnit();
    base.AddConstruction(kPlenty, false);
    auto battle = Battle(colony, Attackers(colony, 12));
    auto& orbital = static_cast<CombatOrbital&>(*battle->GetOrbitals(1).GetFirst());
    // Every attacker stands within reach.
    int32_t offset = 0;
    // The twelve ships stand from 300 to 410 to the left of the orbital and 200 above it, 10
    // apart.
    for (CombatObject* ship : Units(battle->GetShips(0))) {
        ship->SetPosition(Point(orbital.GetPosition().x - 300 - offset, orbital.GetPosition().y - 200));
        offset += 10;
    }
    // Twelve passes over twelve ships in reach leave room to go past ten, so a size of exactly ten
    // shows that the limit holds.
    for (int32_t pass = 0; pass < 12; ++pass) orbital.SelectTargets();
    EXPECT_EQ(orbital.GetTargets().size(), 10u);
    ASSERT_NE(orbital.GetWeapon(), nullptr);
}

TEST_F(PlanetBattleTest, FighterBasesCarryOneGroupMoreThanTheirUnits) {
    for (int32_t units : {1, 2}) {
        SCOPED_TRACE(units);
        Pcontrol& colony = Defended(1, {kFighterBase});
        Installation& base = *colony.FindFighterBase();
        // Starts at 1 because the base already has its first unit; only the case of two units adds
        // one here.
        for (int32_t i = 1; i < units; ++i) base.AddUnit();
        base.AddConstruction(kPlenty, false);
        auto battle = Battle(colony, Attackers(colony));
        const CombatObject* orbital = battle->GetOrbitals(1).GetFirst();
        ASSERT_NE(orbital, nullptr);
        int32_t groups = 0;
        for (CombatObject* unit : Units(battle->GetFighters(1))) {
            // At the start of a battle the groups belong to the base's orbital and sit docked in
            // it.
            EXPECT_EQ(unit->GetCarrier(), orbital);
            EXPECT_TRUE(unit->IsDocked());
            ++groups;
        }
        // One unit gives 2 groups and two units give 3.
        EXPECT_EQ(groups, units + 1);
    }
}

// The frames of mines and orbitals move by the screen's clock, which the port reads for them: a
// drawing moves a frame on only when the screen finds the unit's timer (12 a second) due.
TEST_F(PlanetBattleTest, MinesAndOrbitalsMoveTheirFramesByTheScreensClock) {
    Pcontrol& colony = Defended(1, {kGunBase, kMinefield});
    auto battle = Battle(colony, Attackers(colony));
    for (CombatObject* unit : {battle->GetMines(1).GetFirst(), battle->GetOrbitals(1).GetFirst()}) {
        ASSERT_NE(unit, nullptr);
        SCOPED_TRACE(unit->IsOrbital() ? "orbital" : "mine");
        combattest::RecordingPort screen;
        std::vector<int32_t> frames;
        // The first drawing is not due, so it shows the starting frame. The third and fifth are
        // due and move on by one each, which gives 0, 0, 1, 1, 2.
        for (bool due : {false, false, true, false, true}) {
            screen.framesDue = due;
            screen.calls.clear();
            unit->Draw(screen, Point(300, 200), false);
            ASSERT_FALSE(screen.calls.empty());
            frames.push_back(screen.calls.front().id);
        }
        // Mines and orbitals use different pictures, so the frames are compared as distances from
        // the first one drawn.
        const int32_t firstPicture = frames.front();
        for (int32_t& frame : frames) frame -= firstPicture;
        EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2}));
        // 1000 / 12 is an integer division and gives 83 milliseconds. The five entries show that
        // each drawing asks the screen once, due or not.
        EXPECT_EQ(screen.framePeriods, std::vector<int32_t>(5, 1000 / 12));
        EXPECT_TRUE(screen.looksOffered.empty());
    }
}

// A fighter lost to a hit explodes as the first of three looks alike but for their pictures; the
// screen picks the look at its first drawing, and later drawings keep it.
TEST_F(PlanetBattleTest, ALostFightersExplosionShowsTheLookTheScreenPicksFirst) {
    Pcontrol& colony = Defended(1, {kFighterBase});
    auto battle = Battle(colony, Attackers(colony));
    auto& group = static_cast<CombatFighter&>(*battle->GetFighters(1).GetFirst());
    const int32_t fighters = group.GetFighters();
    CombatObject& attacker = *battle->GetShips(0).GetFirst();
    // The salvo deals 1000 points, far more than one fighter's worth of a beam hit, and still
    // costs the group a single fighter.
    Hit(*battle, group, SalvoAt(*battle, attacker, group, 10000));
    group.Act();
    ASSERT_EQ(group.GetFighters(), fighters - 1);
    const CombatObject* last = nullptr;
    // The list is walked to its end because the explosion is its last entry.
    for (CombatObject* unit = battle->GetLateEffects().GetFirst(); unit; unit = unit->GetNext()) last = unit;
    ASSERT_NE(last, nullptr);
    auto& explosion = const_cast<CombatEffect&>(static_cast<const CombatEffect&>(*last));
    EXPECT_EQ(explosion.GetKind(), 6);
    combattest::RecordingPort first;
    // Look 2 of kind 6 is row 6 + 2 = 8, the row whose picture is expected below.
    first.look = 2;
    explosion.Draw(first, Point(300, 200), false);
    EXPECT_EQ(first.looksOffered, std::vector<int32_t>{CombatEffect::kExplosionLooks});
    EXPECT_EQ(Pictures(first), std::vector<int32_t>{CombatEffect::GetRow(8).picture});
    // This port is left at its default look, so the same picture can only come from what the
    // explosion kept. The empty list of offers shows that the screen was not asked again.
    combattest::RecordingPort again;
    explosion.Draw(again, Point(300, 200), false);
    EXPECT_TRUE(again.looksOffered.empty());
    EXPECT_EQ(Pictures(again), Pictures(first));
}

// An order to an orbital is answered with one of four sounds on its owner's machine alone, picked
// there by the shell's clock, never by the battle.
TEST_F(PlanetBattleTest, AnOrbitalAnswersAnOrderOnItsOwnersMachineWithASoundTheShellPicks) {
    for (int32_t owner : {0, 1}) {
        SCOPED_TRACE(owner);
        Pcontrol& colony = Defended(1, {kFighterBase}, owner);
        // The attackers belong to player 2, because players 0 and 1 take turns at owning the
        // colony.
        auto battle = Battle(colony, Attackers(colony, 1, 2));
        CombatObject* orbital = battle->GetOrbitals(owner).GetFirst();
        ASSERT_NE(orbital, nullptr);
        // Cleared after the battle is set up, so that only the answer to the order is recorded.
        feedback_.choices.clear();
        feedback_.sounds.clear();
        orbital->Order(CombatOrbital::kToggleFighterLaunch, DPoint(0.0, 0.0), nullptr);
        const std::vector<std::vector<int32_t>> answered{{33000, 33300, 36200, 37800}};
        // One choice among four sounds is expected if the owner is the local player, and no choice
        // at all otherwise.
        EXPECT_EQ(feedback_.choices, owner == GetLocalPlayerIndex() ? answered : std::vector<std::vector<int32_t>>{});
        EXPECT_TRUE(feedback_.sounds.empty());
    }
}

TEST_F(PlanetBattleTest, AColonyLostMidBattleTakesItsDefencesOutSafely) {
    Pcontrol& colony = Defended(6, {kGunBase, kFighterBase, kMinefield});
    auto battle = Battle(colony, Attackers(colony, 3));
    // Only what the battle reports counts; debug builds also keep a bounded trace of draws, so
    // reports raised while the fixture was built could be pushed out there and not here.
    ClearRecentReports();
    ASSERT_FALSE(battle->GetOrbitals(1).IsEmpty());
    ASSERT_FALSE(battle->GetFighters(1).IsEmpty());
    // Salvos already fly at the orbitals and a mine.
    CombatObject& ship = *battle->GetShips(0).GetFirst();
    // With speed 0 these salvos do not arrive, so they are still aimed at the orbitals when the
    // colony is lost. The salvo at the mine keeps its speed.
    for (CombatObject* orbital : Units(battle->GetOrbitals(1))) SalvoAt(*battle, ship, *orbital, 100).SetSpeed(0.0);
    SalvoAt(*battle, ship, *battle->GetMines(1).GetFirst(), 100);
    // The fighters launch against the attackers.
    for (CombatObject* group : Units(battle->GetFighters(1))) group->Attack(ship);
    // The colony goes between two steps, while salvos, mines and launched fighters still refer to
    // its defences.
    Player(1).RemoveColony(&colony, false);
    // The call in the condition does the work. The loop stops at the end of the battle or after
    // ten steps, whichever comes first.
    for (int32_t step = 0; step < 10 && !battle->StepBattle(); ++step) {
    }
    EXPECT_TRUE(battle->GetOrbitals(1).IsEmpty());
    EXPECT_TRUE(battle->GetMines(1).IsEmpty());
    EXPECT_EQ(battle->GetPlanetOwnerIndex(), 1);
    // Destroyed before the count below, so that an assertion raised while the battle is taken
    // apart is included.
    battle.reset();
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// A human's fleet of every design attacks the computer's home colony, armed by the developer
// packet, until the colony falls or the fleet is beaten.
struct AssaultOutcome {
    std::vector<std::string> trace;
    uint64_t digest = 0;
    int32_t steps = 0;
    bool colonyStands = false;
    bool ended = false;
};

class PlanetAssaultTest : public PlanetBattleTest {
protected:
    AssaultOutcome Play() {
        AssaultOutcome outcome;
        // Set from both sides, because each player keeps a treaty entry for the other.
        Player(0).SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
        Player(1).SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
        P_GSpin packet(0, P_GSpin::kPlanetAssault);
        packet.SetSender(0);
        EXPECT_TRUE(packet.Execute());
        const int32_t planetId = Home(1).GetPlanetId();
        Fleet* fleet = Player(0).GetFirstFleet();
        fleet->Arrive();
        // Gives all sectors a turn in each round and stops once a battle is listed, or after 50
        // rounds.
        for (int32_t turn = 0; turn < 50 && GetCombats(*game_).empty(); ++turn) {
            for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) GetUniverse().GetSector(i)->Turn();
        }
        EXPECT_FALSE(GetCombats(*game_).empty());
        // A failed expectation does not stop the function, and front() on an empty list would be
        // undefined. The outcome returned here has ended still false, so the test fails on that
        // too.
        if (GetCombats(*game_).empty()) return outcome;
        // Used only until the combat steps begin, since the battle leaves the list when it ends.
        Combat& battle = *GetCombats(*game_).front();
        EXPECT_TRUE(battle.HasPlanetUnit());
        // The test designs have no engines: the fleet is brought within reach of the defences,
        // and the human hands it to the computer's command.
        int32_t row = 0;
        for (CombatObject* unit : Units(battle.GetShips(0))) {
            auto& ship = static_cast<CombatShip&>(*unit);
            // The footprint is cleared at the old position and marked at the new one, so both
            // calls must stay on their side of the move. Otherwise the grid would keep cells
            // covered where no ship stands.
            ship.ClearFootprint();
            // Five ships to a row: ship 7 stands at x = 2250 + 50 * 2 = 2350 and y = 2200 + 100 *
            // 1 = 2300.
            ship.SetPosition(Point(2250 + 50 * (row % 5), 2200 + 100 * (row / 5)));
            ship.MarkFootprint();
            ship.Order(CombatShip::kToggleComputerControl, DPoint(0.0, 0.0), nullptr);
            ++row;
        }
        // Reports from the packet, the turns and the placement stay out of the trace, which begins
        // with the first combat step.
        ClearRecentReports();
        // A battle that outlasts 20000 steps leaves ended false instead of hanging the test.
        for (int32_t step = 0; step < 20000 && !GetCombats(*game_).empty(); ++step) {
            game_->StepCombat();
            ++outcome.steps;
        }
        outcome.ended = GetCombats(*game_).empty();
        // Looked up by planet id, since the colony object may be gone by now.
        outcome.colonyStands = Player(1).FindColonyByPlanetId(planetId) != nullptr;
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        for (const ReportRecord& record : RecentReports()) {
            if (record.type == ReportType::Warning) outcome.trace.push_back(record.text);
        }
        HashStream digest;
        game_->Write(digest);
        outcome.digest = digest.GetDigest();
        return outcome;
    }
};

TEST_F(PlanetAssaultTest, AnAssaultEndsWithTheColonyTakenOrHeldTheSameWayTwice) {
    // Seeded after SetUp has run, and the second game does the same, so draws made while the world
    // is built do not shift either battle.
    SeedRandom(17);
    SetRollCounter(0);
    const AssaultOutcome first = Play();
    EXPECT_TRUE(first.ended);
    EXPECT_GE(first.steps, 1);
    // A fresh game, with every counter where the first one began.
    TearDown();
    // Belongs between TearDown and SetUp: the new world takes its numbers from these counters, and
    // numbers that went on counting could change the digest.
    ResetGameCounters();
    // The framework's own TearDown after the test pairs with this call.
    SetUp();
    SeedRandom(17);
    SetRollCounter(0);
    const AssaultOutcome second = Play();
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(second.steps, first.steps);
    // Either outcome for the colony is accepted, as long as both games agree on it.
    EXPECT_EQ(second.colonyStands, first.colonyStands);
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.digest, first.digest);
}

}  // namespace
