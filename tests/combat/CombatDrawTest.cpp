// What ships, salvos and effects draw: picture ids and corners on a recording port.
#include "CombatFixture.h"

#include "combat/CombatEffect.h"
#include "combat/CombatWeapon.h"
#include "rules/T_Weapon.h"
#include "foundation/CommandListener.h"
#include "foundation/Report.h"
#include "foundation/Techres.h"

namespace combattest {
namespace {

using Call = RecordingPort::Call;

class CombatDrawTest : public CombatTest {
protected:
    CombatShip& Ship(Combat& battle, int32_t owner) {
        if (owners_.empty()) MakeOwners(2, 2);
        battle.AddFleet(MakeFleet(Owner(owner), Point(100, 100), 2, 1, {shiptest::kEngine}),
                        owner == 0 ? Combat::kLeftSide : Combat::kRightSide);
        return *ShipsOf(battle, owner).front();
    }
};

TEST_F(CombatDrawTest, AShipDrawsItsFrameByHeadingAndItsBarsWhenSelected) {
    Combat battle;
    CombatShip& ship = Ship(battle, 0);
    const Point at(300, 200);
    struct Case {
        double heading, speed;
        int32_t picture;
    };
    // Style 0, hull 2: pictures from 1200; 32 headings, frames 1 to 32, moving frames 50 on.
    for (const Case& c : {Case{0.0, 0.0, 1201}, Case{5.7, 0.0, 1202}, Case{180.0, 0.0, 1217}, Case{355.0, 0.0, 1201},
                          Case{90.0, 8.0, 1259}}) {
        RecordingPort port;
        ship.SetHeading(c.heading);
        ship.SetSpeed(c.speed);
        ship.Draw(port, at, false);
        ASSERT_EQ(port.calls.size(), 1u);
        EXPECT_EQ(port.calls[0], (Call{c.picture, Point(290, 195), -1, -1})) << c.heading;
    }
    ship.SetHeading(0.0);
    ship.SetSpeed(0.0);
    ship.GetShip()->TakeDamage(ship.GetShip()->GetMaxStructure() / 2);
    RecordingPort port;
    ship.Draw(port, at, true);
    // The local player's outline in colour 30; bars 31 wide just under the 10-pixel picture (its
    // bottom at 205), the first filled to the hull's share, the second full in colour 25.
    const std::vector<Call> expected = {
        {1201, Point(290, 195), -1, -1},  {101201, Point(290, 195), 30, -1}, {20002, Point(285, 208), -1, 31},
        {20003, Point(285, 208), -1, 15}, {20002, Point(285, 213), -1, 31},  {20003, Point(285, 213), 25, 31},
    };
    EXPECT_EQ(port.calls, expected);

    CombatShip& enemy = Ship(battle, 1);
    RecordingPort other;
    enemy.Draw(other, at, true);
    ASSERT_GE(other.calls.size(), 2u);
    EXPECT_EQ(other.calls[1].colour, 40) << "another player's outline";

    RecordingPort broken;
    broken.missing = 1201;
    ClearRecentReports();
    ship.Draw(broken, at, true);
    EXPECT_TRUE(broken.calls.empty());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    ClearRecentReports();
}

// A ship's explosion is as big as its hull and is made as the first of three looks alike but for
// their pictures: the screen picks the look at the first drawing, and later drawings keep it.
TEST_F(CombatDrawTest, AShipsExplosionIsSizedByItsHullAndShowsTheLookTheScreenPicksFirst) {
    MakeOwners(1, 1);
    struct Case {
        int32_t hull, kind, look;
    };
    for (const Case& c : {Case{0, 6, 1}, Case{1, 6, 2}, Case{2, 3, 0}, Case{3, 3, 2}, Case{4, 0, 1}, Case{5, 0, 2}}) {
        SCOPED_TRACE(c.hull);
        Combat battle;
        battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), c.hull), Combat::kLeftSide);
        ShipsOf(battle, 0).front()->Destroy();
        ASSERT_NE(battle.GetLateEffects().GetFirst(), nullptr);
        auto& explosion = static_cast<CombatEffect&>(*battle.GetLateEffects().GetFirst());
        EXPECT_EQ(explosion.GetKind(), c.kind);
        RecordingPort first;
        first.look = c.look;
        explosion.Draw(first, Point(300, 200), false);
        EXPECT_EQ(first.looksOffered, std::vector<int32_t>{CombatEffect::kExplosionLooks});
        ASSERT_EQ(first.calls.size(), 1u);
        EXPECT_EQ(first.calls[0].id, CombatEffect::GetRow(c.kind + c.look).picture);
        RecordingPort again;
        again.look = (c.look + 1) % CombatEffect::kExplosionLooks;
        explosion.Draw(again, Point(300, 200), false);
        EXPECT_TRUE(again.looksOffered.empty());
        EXPECT_EQ(again.calls, first.calls);
    }
}

// The shots of a salvo stand in a line across the flight, 5 apart, alternating sides.
TEST_F(CombatDrawTest, ASalvoDrawsEachShotAlongItsSpreadRow) {
    Combat battle;
    CombatShip& ship = Ship(battle, 0);
    CombatShip& enemy = Ship(battle, 1);
    const auto& laser = *dynamic_cast<T_Weapon*>(GetTech(shiptest::kLaser));
    auto& salvo = battle.Adopt(std::make_unique<CombatWeapon>(battle, laser, &ship, 3, 0, DPoint(1000, 1000), enemy, 100, false));
    salvo.SetHeading(0.0);
    RecordingPort port;
    salvo.Draw(port, Point(300, 200), false);
    // Graphic 1: pictures from 25050, one per 11.25 degrees of heading.
    const std::vector<Call> expected = {
        {25050, Point(290, 195), -1, -1}, {25050, Point(290, 200), -1, -1}, {25050, Point(290, 190), -1, -1}};
    EXPECT_EQ(port.calls, expected);
    EXPECT_EQ(CombatWeapon::GetSpreadTable()[1][3], Point(9, 4));
    EXPECT_EQ(CombatWeapon::GetSpreadTable()[5][10], Point(10, -23));
    EXPECT_EQ(CombatWeapon::GetPictureRow(28).picture, 27440);
    EXPECT_EQ(CombatWeapon::GetPictureRow(44).sound, 31240);
}

// An effect shows a frame per 50 ms of the battle's 40 ms steps, plays its sound once and leaves
// after its last frame; drawing it again changes nothing.
TEST_F(CombatDrawTest, AnEffectAnimatesWithTheStepsAndDrawingLeavesItAsItIs) {
    Combat battle;
    class Sounds : public CommandListener {
    public:
        void OnCommand(int32_t message, void* data) override {
            if (message == Combat::kSoundEvent) ids.push_back(static_cast<Combat::SoundRecord*>(data)->soundId);
        }
        std::vector<int32_t> ids;
    } sounds;
    battle.AddListener(&sounds);
    auto& effect = battle.Adopt(std::make_unique<CombatEffect>(battle, 4, 0.0, 0.0, DPoint(700, 700), nullptr));
    battle.AddEffectLate(effect);
    EXPECT_EQ(CombatEffect::GetRow(4).picture, 21250);
    std::vector<int32_t> pictures;
    int32_t steps = 0;
    while (effect.IsListed() && steps < 200) {
        for (int draw = 0; draw < 3; ++draw) {
            RecordingPort port;
            effect.Draw(port, Point(10, 10), false);
            ASSERT_EQ(port.calls.size(), 1u);
            if (draw == 0) {
                pictures.push_back(port.calls[0].id);
            } else {
                EXPECT_EQ(port.calls[0].id, pictures.back()) << "a drawing moved the effect on";
            }
        }
        effect.Animate();
        ++steps;
    }
    EXPECT_EQ(steps, 44) << "35 frames of 50 ms in steps of 40 ms";
    EXPECT_EQ(pictures.front(), 21250);
    EXPECT_EQ(pictures.back(), 21250 + 34);
    EXPECT_EQ(sounds.ids, (std::vector<int32_t>{28600}));
    battle.RemoveListener(&sounds);
    // Effect table rows: shield flashes and building blasts.
    EXPECT_EQ(CombatEffect::GetRow(11 + 24 * 2 + 8 + 3).picture, 42130);
    EXPECT_EQ(CombatEffect::GetRow(130).picture, 44270);
    EXPECT_EQ(CombatEffect::GetRow(134).picture, 22550);
    EXPECT_EQ(CombatEffect::GetRow(142).picture, 22650);
}

}  // namespace
}  // namespace combattest
