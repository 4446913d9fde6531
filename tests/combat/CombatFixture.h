// A one-system galaxy with a game for its battles, owners of either kind, fleets of ships of a
// chosen hull and fit, and a stand-in unit that records what the battle's passes ask of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/Combat.h"
#include "combat/CombatObject.h"
#include "combat/CombatShip.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatStarter.h"
#include "foundation/Random.h"
#include "foundation/Stopwatch.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "universe/BattleStarter.h"
#include "universe/UniverseFixture.h"

namespace combattest {

using unitest::TestOwner;

// A unit of a given owner that covers a circle and notes the step of each pass it takes part in.
class RecordingUnit : public CombatObject {
public:
    RecordingUnit(Combat& battle, int32_t owner, Point at, int32_t radius = 0)
        : CombatObject(battle), owner_(owner), radius_(radius) {
        SetPosition(at);
    }
    int32_t GetOwnerIndex() const override { return owner_; }
    bool Contains(const DPoint& point) const override { return DistanceToPoint(point) < radius_; }
    void SelectTargets() override { selections.push_back(GetCombat().GetStepCounter()); }
    void FireControl() override { fireControls.push_back(GetCombat().GetStepCounter()); }
    bool IsGuidedWeapon() const override { return guided; }
    int16_t HitsFrom(CombatObject&) override { return hitAnswer; }
    bool IsVulnerable() const override { return vulnerable && !IsDestroyed(); }
    void Kill() { MarkDestroyed(); }

    std::vector<int32_t> selections;
    std::vector<int32_t> fireControls;
    bool guided = false;
    int16_t hitAnswer = 1;
    bool vulnerable = false;

private:
    int32_t owner_;
    int32_t radius_;
};

// A mine as far as ships see one: it goes off when touched and leaves its list.
class StubMine : public CombatObject {
public:
    StubMine(Combat& battle, int32_t owner, Point at) : CombatObject(battle), owner_(owner) { SetPosition(at); }
    int32_t GetOwnerIndex() const override { return owner_; }
    bool IsMine() const override { return true; }
    bool IsVisibleTo(int32_t) const override { return visible; }
    void Explode() override {
        ++explosions;
        GetCombat().RemoveMine(*this);
        MarkDestroyed();
        GetCombat().AddDestroyed(*this);
    }
    int explosions = 0;
    bool visible = true;

private:
    int32_t owner_;
};

// A drawing port that notes every picture drawn; every picture is 20 x 10 unless told otherwise.
class RecordingPort : public CombatDrawPort {
public:
    struct Call {
        int32_t id;
        Point corner;
        int32_t colour;
        int32_t width;
        bool operator==(const Call&) const = default;
    };
    bool GetPictureSize(int32_t id, int32_t& width, int32_t& height) override {
        if (missing == id) return false;
        width = 20;
        height = 10;
        return true;
    }
    void DrawPicture(int32_t id, const Point& corner, int32_t colour, int32_t width) override {
        calls.push_back(Call{id, corner, colour, width});
    }
    using CombatDrawPort::DrawPicture;
    // The screen's clock, told by the test: whether frames are due, the look it picks.
    bool IsFrameDue(Stopwatch& timer) override {
        framePeriods.push_back(timer.GetPeriod());
        return framesDue;
    }
    int32_t PickLook(int32_t count) override {
        looksOffered.push_back(count);
        return look;
    }
    std::vector<Call> calls;
    int32_t missing = -1;
    bool framesDue = false;
    int32_t look = 0;
    // The period of each frame timer asked about, and the count of each look picked.
    std::vector<int32_t> framePeriods;
    std::vector<int32_t> looksOffered;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingPort::Call& call) {
    return out << "{" << call.id << " at " << call.corner.x << "," << call.corner.y << " colour " << call.colour
               << " width " << call.width << "}";
}

// The draws the next calls will get, without taking them.
inline std::vector<int32_t> PeekRolls(std::initializer_list<int32_t> bounds) {
    const uint32_t seed = GetRandomSeed();
    const int32_t count = GetRollCounter();
    std::vector<int32_t> rolls;
    for (int32_t bound : bounds) rolls.push_back(Roll(static_cast<uint16_t>(bound)));
    SeedRandom(seed);
    SetRollCounter(count);
    return rolls;
}

// Reseeds until the next draw below the bound satisfies the test.
template <class Test>
inline void SeedSoThat(int32_t bound, Test test) {
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        SeedRandom(seed);
        if (test(PeekRolls({bound})[0])) return;
    }
    ADD_FAILURE() << "no seed gives the draw";
}

class CombatTest : public unitest::UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        ResetGameCounters();
        game_ = std::make_unique<Game>();
        // The game makes its own universe and players current; the battles use the fixture's.
        SetCurrentUniverse(universe_.get());
        SetOwnerRoster(&roster_);
        SetBattleStarter(&CombatStarter::Get());
        BuildGalaxy(1, {});
        ClearRecentReports();
    }
    void TearDown() override {
        SetBattleStarter(nullptr);
        game_.reset();
        UniverseTest::TearDown();
    }

    // A fleet of count ships of the hull, fitted with the technologies (weapons in arc 0),
    // standing at the point of system 0.
    Fleet& MakeFleet(TestOwner& owner, Point at, int32_t hull = 2, int32_t count = 1,
                     std::initializer_list<int32_t> techs = {shiptest::kEngine}) {
        Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
        for (int32_t i = 0; i < count; ++i) {
            Ship design;
            design.SetHull(hull);
            for (int32_t tech : techs) {
                const bool weapon = tech == shiptest::kLaser || tech == shiptest::kTorpedo || tech == shiptest::kMissile;
                const int32_t arc = tech == shiptest::kPointDefence ? Shipsys::kLastArc : weapon ? 0 : Shipsys::kNoArc;
                design.AddSystem(tech, arc);
            }
            fleet.AddShip(std::make_unique<Ship>(design), false);
        }
        fleet.StopOrbiting();
        fleet.SetPosition(at);
        return fleet;
    }
    // Owners 0..n-1, the first `humans` of them human.
    void MakeOwners(int32_t count, int32_t humans) {
        for (int32_t i = 0; i < count; ++i) AddOwner(i < humans);
    }
    TestOwner& Owner(int32_t index) { return *owners_[index]; }
    static void AtWar(TestOwner& a, TestOwner& b) {
        a.SetTreaty(b, 0, 1);
        b.SetTreaty(a, 0, 1);
    }
    static std::vector<CombatShip*> ShipsOf(const Combat& battle, int32_t owner) {
        std::vector<CombatShip*> ships;
        for (CombatObject* unit = battle.GetShips(owner).GetFirst(); unit; unit = unit->GetNext()) {
            ships.push_back(static_cast<CombatShip*>(unit));
        }
        return ships;
    }
    static Point CellOf(const CombatObject& unit) {
        return Point(unit.GetPosition().x / Combat::kCellSize, unit.GetPosition().y / Combat::kCellSize);
    }

    std::unique_ptr<Game> game_;
};

}  // namespace combattest
