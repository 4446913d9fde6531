// The battle record: keys, per-owner lists, look-ups and the weapon count.
#include "CombatFixture.h"

#include <cstring>

#include "combat/CombatEffect.h"
#include "foundation/CommandListener.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"

namespace combattest {
namespace {

// Exercises how a battle stores, finds, counts and saves what is put into it. A test calls
// MakeOwners first, fills a Combat with fleets through AddFleet, and hands other units over with
// Adopt before putting them on the orbital, weapon or effect lists; RecordingUnit plays both
// orbitals and weapons. Battle keys come from a global counter that moves on with each Combat
// constructed, so the expected keys depend on the order in which a test declares its battles. The
// last test passes a saved state through WriteState and ReadState and then damages it field by
// field.
class CombatRegistryTest : public CombatTest {};

TEST_F(CombatRegistryTest, BattleKeysAndUnitIdsCountFromZeroInEveryGame) {
    MakeOwners(1, 1);
    Fleet& fleet = MakeFleet(Owner(0), Point(100, 100), 2, 2);
    {
        // Both battles live in this inner scope so that they are gone before the counters are
        // reset below.
        Combat first;
        Combat second;
        EXPECT_EQ(first.GetKey(), 0);
        EXPECT_EQ(second.GetKey(), 1);
        first.AddFleet(fleet, Combat::kLeftSide);
        std::vector<int32_t> ids;
        for (CombatShip* ship : ShipsOf(first, 0)) ids.push_back(ship->GetId());
        EXPECT_EQ(ids, (std::vector<int32_t>{1, 0}));  // newest first
    }
    ResetGameCounters();
    Combat again;
    EXPECT_EQ(again.GetKey(), 0);
    // Unlike the battle counter, the retreat counter starts at 1, not at 0.
    EXPECT_EQ(GetRetreatCounter(), 1);
}

TEST_F(CombatRegistryTest, EnemyListsLeaveOutOnlyTheAskingOwner) {
    MakeOwners(3, 3);
    // Allies are enemies too: treaties play no part inside a battle.
    Owner(1).SetTreaty(Owner(2), 4, 1);
    Combat battle;
    for (int32_t i = 0; i < 3; ++i) battle.AddFleet(MakeFleet(Owner(i), Point(100, 100 + i)), i);
    const Combat::EnemyLists enemies = battle.GetEnemyShips(2);
    // The loop covers owners without ships too: their entries point to empty lists, and only the
    // asking owner's entry is null, so a caller has to test for null before following an entry.
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
        if (owner == 2) {
            EXPECT_EQ(enemies[owner], nullptr);
        } else {
            EXPECT_EQ(enemies[owner], &battle.GetShips(owner)) << owner;
        }
    }
    EXPECT_EQ(enemies[1]->Count(), 1);
}

// Owners are searched in index order, and within one owner ships come before orbitals.
TEST_F(CombatRegistryTest, FindUnitAtPrefersTheLowerOwnerThenShipsOverOrbitals) {
    MakeOwners(6, 6);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(5), Point(100, 100)), Combat::kLeftSide);
    CombatShip& ship = *ShipsOf(battle, 5).front();
    const DPoint spot = ship.GetExactPosition();
    // The orbital shares the ship's position but belongs to owner 1, so the search meets it before
    // it gets to owner 5.
    auto& orbital = battle.Adopt(std::make_unique<RecordingUnit>(battle, 1, ship.GetPosition(), 30));
    battle.AddOrbital(orbital);
    EXPECT_EQ(battle.FindUnitAt(spot), &orbital);

    auto& own = battle.Adopt(std::make_unique<RecordingUnit>(battle, 5, ship.GetPosition(), 30));
    // Owner 1's orbital has to go first, or it would still win by owner index and the order within
    // owner 5 would not be tested.
    battle.RemoveOrbital(orbital);
    battle.AddOrbital(own);
    EXPECT_EQ(battle.FindUnitAt(spot), &ship);
    EXPECT_EQ(battle.FindUnitAt(DPoint(2999.0, 2999.0)), nullptr);
    EXPECT_EQ(battle.FindShipById(ship.GetId()), &ship);
    // The two id look-ups keep to their own kind: an orbital's id finds nothing among the ships.
    EXPECT_EQ(battle.FindShipById(own.GetId()), nullptr);
    EXPECT_EQ(battle.FindOrbitalById(own.GetId()), &own);
}

TEST_F(CombatRegistryTest, WeaponsInFlightAreCountedByKindAndShooter) {
    MakeOwners(4, 4);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(3), Point(100, 100)), Combat::kLeftSide);
    CombatShip& shooter = *ShipsOf(battle, 3).front();
    auto& missile = battle.Adopt(std::make_unique<RecordingUnit>(battle, 3, Point(10, 10)));
    // Set before AddWeapon, because the weapon goes onto the guided or the unguided list at the
    // moment it is added.
    missile.guided = true;
    auto& beam = battle.Adopt(std::make_unique<RecordingUnit>(battle, 3, Point(10, 10)));
    battle.AddWeapon(shooter, missile);
    battle.AddWeapon(shooter, beam);
    EXPECT_EQ(battle.GetGuidedWeapons(3).GetFirst(), &missile);
    EXPECT_EQ(battle.GetUnguidedWeapons(3).GetFirst(), &beam);
    EXPECT_EQ(battle.GetWeaponsCreated(), 2);
    battle.RemoveWeapon(missile);
    // The count drops on removal, so it follows the weapons now in flight over both lists: 2 after
    // the two additions, 1 once the missile is gone.
    EXPECT_EQ(battle.GetWeaponsCreated(), 1);
    EXPECT_TRUE(battle.GetGuidedWeapons(3).IsEmpty());
    // A unit that is not in its list changes nothing and is reported.
    EXPECT_FALSE(battle.RemoveWeapon(missile));
    EXPECT_EQ(battle.GetWeaponsCreated(), 1);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// A unit taken out during a walk is skipped and stays alive until the step is over.
TEST_F(CombatRegistryTest, AUnitDiscardedDuringAPassIsSkippedAndDeletedAfterTheStep) {
    MakeOwners(2, 2);
    Combat battle;
    // Discards another unit from inside its own fire control, which changes the orbital list while
    // the battle is still walking it.
    class Remover : public RecordingUnit {
    public:
        using RecordingUnit::RecordingUnit;
        void FireControl() override {
            RecordingUnit::FireControl();
            if (victim) GetCombat().Discard(*victim);
        }
        CombatObject* victim = nullptr;
    };
    auto& victim = battle.Adopt(std::make_unique<RecordingUnit>(battle, 0, Point(10, 10)));
    auto& remover = battle.Adopt(std::make_unique<Remover>(battle, 0, Point(10, 10)));
    battle.AddOrbital(victim);
    battle.AddOrbital(remover);  // walked first
    remover.victim = &victim;
    // Armed ships of two human owners keep the battle going: a single owner or unarmed fleets
    // would end it, and without a human side it would be resolved within one Step.
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), 0);
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), 2);
    const int32_t units = battle.CountUnits();
    EXPECT_FALSE(battle.Step());
    EXPECT_EQ(remover.fireControls.size(), 1u);
    EXPECT_EQ(battle.CountUnits(), units - 1);
    // The orbital left is the remover. The victim has been deleted by now, so its reference must
    // not be used after Step.
    EXPECT_EQ(battle.GetOrbitals(0).Count(), 1);
}

// Effects advance only while drawn: a battle nobody views keeps a few of each kind and drops the
// rest, while a viewed battle keeps every one.
TEST_F(CombatRegistryTest, ABattleNobodyViewsKeepsOnlyAFewEffects) {
    Combat battle;
    // Each round adds one effect to each of the two lists, so both limits are tested by the same
    // calls.
    const auto addEffects = [&battle](int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, 0, 0.0, 0.0, DPoint(100, 100), nullptr)));
            battle.AddEffectLate(
                battle.Adopt(std::make_unique<CombatEffect>(battle, 1, 0.0, 0.0, DPoint(100, 100), nullptr)));
        }
    };
    addEffects(2 * Combat::kMostUnseenEffects);
    EXPECT_EQ(battle.GetEffects().Count(), Combat::kMostUnseenEffects);
    EXPECT_EQ(battle.GetLateEffects().Count(), Combat::kMostUnseenEffects);

    // The listener does nothing; being registered is enough to make the battle count as viewed.
    struct View : CommandListener {
        void OnCommand(int32_t, void*) override {}
    } view;
    battle.AddListener(&view);
    addEffects(10);
    EXPECT_EQ(battle.GetEffects().Count(), Combat::kMostUnseenEffects + 10);
    EXPECT_EQ(battle.GetLateEffects().Count(), Combat::kMostUnseenEffects + 10);
    // The view is declared after the battle and so is destroyed first; it must be taken off before
    // the battle is left with a dangling pointer.
    battle.RemoveListener(&view);
}

// The state record: weapons created, units destroyed, key, step flag, the global battle counter
// and the step counter, read back into a battle as they were written; a record that play could
// not have made is refused and changes nothing.
TEST_F(CombatRegistryTest, TheStateRecordReadsBackWhatWasWrittenAndRefusesTheImpossible) {
    MakeOwners(2, 2);
    AtWar(Owner(0), Owner(1));
    // Takes key 0, so that the battle under test has key 1 and the counter stands at 2; a key of 0
    // could not be told from an unset field.
    Combat older;
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), Combat::kLeftSide);
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), Combat::kRightSide);
    for (int32_t step = 0; step < 7; ++step) ASSERT_FALSE(battle.Step());
    MemoryStream written;
    battle.WriteState(written);
    struct Fields {
        int32_t weapons, destroyed, key;
        uint8_t flag;
        int32_t counter, step;
    } fields{};
    // The record is packed: 4 + 4 + 4 + 1 + 4 + 4 = 21 bytes. The one-byte flag puts the counter
    // at offset 13 and the step at 17, so the fields are copied one by one instead of over the
    // whole struct, which has padding.
    ASSERT_EQ(written.GetBytes().size(), 21u);
    const uint8_t* bytes = written.GetBytes().data();
    std::memcpy(&fields.weapons, bytes, 4);
    std::memcpy(&fields.destroyed, bytes + 4, 4);
    std::memcpy(&fields.key, bytes + 8, 4);
    fields.flag = bytes[12];
    std::memcpy(&fields.counter, bytes + 13, 4);
    std::memcpy(&fields.step, bytes + 17, 4);
    EXPECT_EQ(fields.weapons, battle.GetWeaponsCreated());
    EXPECT_EQ(fields.destroyed, 0);
    EXPECT_EQ(fields.key, 1);
    EXPECT_EQ(fields.flag, 1);
    EXPECT_EQ(fields.counter, 2);
    EXPECT_EQ(fields.step, 7);

    // A fresh battle takes the record over: key, step, flag, and the counter goes back to 2.
    Combat fresh;
    // Constructing the fresh battle took key 2 and moved the counter to 3, which is why reading
    // the record visibly sets it back to 2.
    ASSERT_EQ(GetBattleCounter(), 3);
    MemoryStream input(written.GetBytes());
    // The fresh battle now shares key 1 with the battle that wrote the record. This is accepted
    // because that one was never added to the game.
    fresh.ReadState(input);
    EXPECT_EQ(fresh.GetKey(), 1);
    EXPECT_EQ(fresh.GetStepCounter(), 7);
    EXPECT_EQ(fresh.GetStepFlag(), 1);
    EXPECT_EQ(fresh.GetWeaponsCreated(), fields.weapons);
    EXPECT_EQ(GetBattleCounter(), 2);
    MemoryStream again;
    fresh.WriteState(again);
    EXPECT_EQ(again.GetBytes(), written.GetBytes());

    // Describes one damaged record: the first width bytes of value are written over the good
    // record at offset. A width of 0 asks for a shortened record instead.
    struct Case {
        const char* what;
        size_t offset;  // of the field changed
        int32_t value;
        size_t width;
    };
    // Each value sits just outside what is allowed where the limit is exact: the good record's
    // counter is 2, so key 1 passes and key 2 does not, and the step must stay below kStepCycle.
    const Case cases[] = {
        {"weapons created below 0", 0, -1, 4},
        {"units destroyed that the battle does not have", 4, 3, 4},
        {"a negative key", 8, -1, 4},
        {"a key the counter has not handed out", 8, 2, 4},
        {"a step flag other than 0 or 1", 12, 2, 1},
        {"a counter with no room to grow", 13, INT32_MAX, 4},
        {"a step beyond the cycle", 17, Combat::kStepCycle, 4},
        {"a negative step", 17, -1, 4},
        {"a truncated record", 21, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = written.GetBytes();
        if (c.width == 0) {
            // Fifteen bytes end inside the counter, after four complete fields, so a reader that
            // stored fields as it went would leave the target half changed.
            bad.resize(15);
        } else {
            std::memcpy(bad.data() + c.offset, &c.value, c.width);
        }
        Combat target;
        // Read after the target is constructed, since the construction itself moves the counter
        // on.
        const int32_t key = target.GetKey();
        const int32_t counter = GetBattleCounter();
        MemoryStream stream(bad);
        EXPECT_THROW(target.ReadState(stream), FormatException);
        EXPECT_EQ(target.GetKey(), key);
        EXPECT_EQ(target.GetStepCounter(), 0);
        EXPECT_EQ(target.GetStepFlag(), 0);
        EXPECT_EQ(GetBattleCounter(), counter);
    }

    // Keys stay unique among the running battles.
    auto running = std::make_unique<Combat>();
    // The key is noted before the battle is moved into the game, which is where ReadState finds
    // the keys already in use.
    const int32_t runningKey = running->GetKey();
    game_->AddCombat(std::move(running));
    std::vector<uint8_t> taken = written.GetBytes();
    std::memcpy(taken.data() + 8, &runningKey, 4);
    // The current counter goes into the record as well. With the old value of 2 the key could be
    // refused as not yet handed out, and the duplicate would go untested.
    const int32_t counter = GetBattleCounter();
    std::memcpy(taken.data() + 13, &counter, 4);
    Combat target;
    MemoryStream stream(taken);
    EXPECT_THROW(target.ReadState(stream), FormatException);
}

}  // namespace
}  // namespace combattest
