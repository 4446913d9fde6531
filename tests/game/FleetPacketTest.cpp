#include <gtest/gtest.h>

#include <memory>

#include "foundation/Report.h"
#include "game/P_Colonize.h"
#include "game/P_ShipAction.h"
#include "game/P_SndFlt.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "universe/CourseNode.h"
#include "universe/UniverseFixture.h"

namespace unitest {
namespace {

using shiptest::kColonyModule;
using shiptest::kEngine;
using shiptest::kLongRange;

// Two players in a line of four systems; player 0 has a fleet of two ships at a planet of
// system 0 and a colony at the far end, player 1 a fleet in system 0 too.
class FleetPacketTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        PacketQueue::Clear();
        InitPacketModule();
        BuildGalaxy(4, {{0, 1}, {1, 2}, {2, 3}});
        me_ = &AddOwner(true);
        other_ = &AddOwner(true);
        planet_ = &AddPlanet(SectorAt(0), Point(300, 220));
        planet_->SetSizeKind(2);
        planet_->SetAtmosphere(2);
        home_ = &AddPlanet(SectorAt(3), Point(100, 300));
        me_->GiveColony(*home_);
        fleet_ = &me_->MakeFleet(planet_);
        fleet_->AddShip(MakeShip({kEngine, kLongRange}), false);
        fleet_->AddShip(MakeShip({kEngine, kLongRange, kColonyModule}), false);
        theirs_ = &other_->MakeFleet(&SectorAt(0).GetStar());
        theirs_->AddShip(MakeShip({kEngine}), false);
        ClearRecentReports();
    }
    void TearDown() override {
        Fleet::SetOrderSender(nullptr);
        PacketQueue::Clear();
        UniverseTest::TearDown();
    }

    // Runs the packet as the given player's command.
    static bool RunAs(Packet&& packet, int32_t sender) {
        packet.SetSender(sender);
        return packet.Execute();
    }
    // Every tick of every system until the fleet is idle.
    void TickUntilIdle(Fleet& fleet, int limit = 500) {
        for (int tick = 0; tick < limit && fleet.HasOrders(); ++tick) {
            for (int32_t i = 0; i < universe_->GetSectorCount(); ++i) SectorAt(i).Turn();
        }
    }
    static int kBattle;
    static Combat* FakeBattle() { return reinterpret_cast<Combat*>(&kBattle); }

    TestOwner* me_ = nullptr;
    TestOwner* other_ = nullptr;
    Planet* planet_ = nullptr;
    Planet* home_ = nullptr;
    Fleet* fleet_ = nullptr;
    Fleet* theirs_ = nullptr;
};

int FleetPacketTest::kBattle = 0;

TEST_F(FleetPacketTest, GoToAPointOrAnObjectAppendsOneCourse) {
    const Point nowhere = P_SndFlt::NoPoint();
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, -1, Point(50, 60)), 0));
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, SectorAt(0).GetStar().GetId(), nowhere), 0));
    // A second order to the same object leaves one node.
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, SectorAt(0).GetStar().GetId(), nowhere), 0));
    ASSERT_EQ(fleet_->CountOrders(), 2);
    EXPECT_EQ(fleet_->GetFirstOrder()->GetTarget(), nullptr);
    EXPECT_EQ(fleet_->GetFirstOrder()->GetTargetPoint(), Point(50, 60));
    EXPECT_EQ(fleet_->GetFirstOrder()->GetNext()->GetTarget(), &SectorAt(0).GetStar());

    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGoAndAttack, theirs_->GetId(), nowhere), 0));
    EXPECT_EQ(fleet_->GetArrivalAction(), Fleet::kArriveAttack);
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kStop, -1, nowhere), 0));
    EXPECT_FALSE(fleet_->HasOrders());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(FleetPacketTest, ToggleAutoEngageTwiceRestoresTheFlagAndClearsOrders) {
    const Point nowhere = P_SndFlt::NoPoint();
    RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, -1, Point(5, 5)), 0);
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kToggleAutoEngage, -1, nowhere), 0));
    EXPECT_EQ(fleet_->GetAutoEngage(), 1);
    EXPECT_FALSE(fleet_->HasOrders());
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kToggleAutoEngage, -1, nowhere), 0));
    EXPECT_EQ(fleet_->GetAutoEngage(), 0);
}

// Every check runs before anything changes: a refused order leaves the fleet as it was.
TEST_F(FleetPacketTest, BadFleetOrdersAreRefusedAndChangeNothing) {
    const Point nowhere = P_SndFlt::NoPoint();
    const int32_t fleet = fleet_->GetId();
    const int32_t star = SectorAt(0).GetStar().GetId();
    struct Case {
        const char* name;
        P_SndFlt packet;
        int32_t sender;
    };
    const Case cases[] = {
        {"unknown fleet id", P_SndFlt(99999, P_SndFlt::kGo, -1, Point(1, 1)), 0},
        {"a planet used as a fleet", P_SndFlt(planet_->GetId(), P_SndFlt::kGo, -1, Point(1, 1)), 0},
        {"another player's fleet", P_SndFlt(theirs_->GetId(), P_SndFlt::kGo, -1, Point(1, 1)), 0},
        {"sender unknown", P_SndFlt(fleet, P_SndFlt::kGo, -1, Point(1, 1)), Packet::kNoSender},
        {"kind 5", P_SndFlt(fleet, 5, -1, nowhere), 0},
        {"kind -1", P_SndFlt(fleet, -1, -1, nowhere), 0},
        {"stop with a target", P_SndFlt(fleet, P_SndFlt::kStop, star, nowhere), 0},
        {"toggle with a point", P_SndFlt(fleet, P_SndFlt::kToggleAutoEngage, -1, Point(0, 0)), 0},
        {"target id names nothing", P_SndFlt(fleet, P_SndFlt::kGo, 99999, nowhere), 0},
        {"object target with a point", P_SndFlt(fleet, P_SndFlt::kGo, star, Point(3, 4)), 0},
        {"the fleet itself", P_SndFlt(fleet, P_SndFlt::kGo, fleet, nowhere), 0},
    };
    RunAs(P_SndFlt(fleet, P_SndFlt::kGo, -1, Point(5, 5)), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecentReports();
        P_SndFlt packet = c.packet;
        EXPECT_FALSE(RunAs(std::move(packet), c.sender));
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(fleet_->CountOrders(), 1);
        EXPECT_EQ(fleet_->GetAutoEngage(), 0);
        EXPECT_EQ(theirs_->CountOrders(), 0);
    }
}

TEST_F(FleetPacketTest, AnOrderPastAFullQueueIsRefusedAndChangesNothing) {
    const Point nowhere = P_SndFlt::NoPoint();
    for (int32_t i = 0; i < Fleet::kMaxOrders; ++i) {
        ASSERT_TRUE(fleet_->AppendOrder(std::make_unique<CourseNode>(Course(i, 0))));
    }
    fleet_->SetAutoEngage(1);
    ClearRecentReports();
    EXPECT_FALSE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGoAndColonize, -1, Point(-1, -1)), 0));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(fleet_->CountOrders(), Fleet::kMaxOrders);
    EXPECT_EQ(fleet_->GetArrivalAction(), Fleet::kArriveNothing);
    EXPECT_EQ(fleet_->GetAutoEngage(), 1);
    // Stop still empties the queue, and then orders are taken again.
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kStop, -1, nowhere), 0));
    EXPECT_FALSE(fleet_->HasOrders());
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, -1, Point(-1, -1)), 0));
    EXPECT_EQ(fleet_->CountOrders(), 1);
}

TEST_F(FleetPacketTest, FleetsAndShipsInABattleTakeNoCommands) {
    fleet_->SetCombat(FakeBattle());
    EXPECT_FALSE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, -1, Point(1, 1)), 0));
    EXPECT_FALSE(RunAs(P_ShipAction(0, P_ShipAction::kScrap, fleet_->GetFirstShip()->GetId(), -1), 0));
    Fleet& spare = me_->MakeFleet(planet_);
    EXPECT_FALSE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToFleet, fleet_->GetFirstShip()->GetId(), spare.GetId()), 0));
    EXPECT_EQ(fleet_->CountShips(), 2);
    EXPECT_FALSE(fleet_->HasOrders());
    fleet_->SetCombat(nullptr);
    EXPECT_TRUE(RunAs(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, -1, Point(1, 1)), 0));
}

// The whole road: the route is sent as packets hop by hop, each read back through the
// factory and run; the sector turns then carry the fleet through three wormholes.
TEST_F(FleetPacketTest, RouteSentAsPacketsIsFlownToTheEnd) {
    ASSERT_TRUE(fleet_->SendTo(SectorAt(0), SectorAt(3), true, P_SndFlt::kGo));
    SendPacket(P_SndFlt(fleet_->GetId(), P_SndFlt::kGo, home_->GetId(), P_SndFlt::NoPoint()));
    EXPECT_EQ(PacketQueue::Count(), 0);
    ASSERT_EQ(fleet_->CountOrders(), 4);
    TickUntilIdle(*fleet_);
    EXPECT_FALSE(fleet_->HasOrders());
    EXPECT_EQ(universe_->FindSectorOf(fleet_), &SectorAt(3));
    EXPECT_EQ(fleet_->GetParent(), home_);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// An order names an object of the system the fleet will be in when it gets to it: where it
// stands, or past the wormholes its orders already pass. Anything else would park the fleet
// at, or merge it with, an object of another system without flying there.
TEST_F(FleetPacketTest, OrderToAnObjectOfAnotherSystemIsRefused) {
    const Point nowhere = P_SndFlt::NoPoint();
    const int32_t fleet = fleet_->GetId();
    Planet& away = AddPlanet(SectorAt(2), Point(150, 150));
    Fleet& far = me_->MakeFleet(home_);
    Wormhole* oneToTwo = SectorAt(1).FindWormholeTo(SectorAt(2));
    Wormhole* zeroToOne = SectorAt(0).FindWormholeTo(SectorAt(1));
    ASSERT_TRUE(oneToTwo && zeroToOne);
    for (int32_t target : {away.GetId(), far.GetId(), oneToTwo->GetId(), home_->GetId()}) {
        SCOPED_TRACE(target);
        ClearRecentReports();
        EXPECT_FALSE(RunAs(P_SndFlt(fleet, P_SndFlt::kGoAndColonize, target, nowhere), 0));
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
        EXPECT_FALSE(fleet_->HasOrders());
        EXPECT_EQ(fleet_->GetArrivalAction(), Fleet::kArriveNothing);
    }
    // Past the wormhole to system 1, system 1's objects are in reach, and no longer system 0's.
    EXPECT_TRUE(RunAs(P_SndFlt(fleet, P_SndFlt::kGo, zeroToOne->GetId(), nowhere), 0));
    EXPECT_TRUE(RunAs(P_SndFlt(fleet, P_SndFlt::kGo, oneToTwo->GetId(), nowhere), 0));
    EXPECT_TRUE(RunAs(P_SndFlt(fleet, P_SndFlt::kGo, away.GetId(), nowhere), 0));
    EXPECT_FALSE(RunAs(P_SndFlt(fleet, P_SndFlt::kGo, planet_->GetId(), nowhere), 0));
    EXPECT_EQ(fleet_->CountOrders(), 3);
    TickUntilIdle(*fleet_);
    EXPECT_EQ(universe_->FindSectorOf(fleet_), &SectorAt(2));
    EXPECT_EQ(fleet_->GetParent(), &away);
}

// A fleet opened for a transfer has no ships, hence no speed or range limit of its own: it
// must not fly off as a free scout or start a battle at an enemy planet with nothing in it.
TEST_F(FleetPacketTest, FleetWithoutShipsGoesNowhere) {
    Fleet& empty = me_->MakeFleet(planet_);
    const Point nowhere = P_SndFlt::NoPoint();
    Wormhole* zeroToOne = SectorAt(0).FindWormholeTo(SectorAt(1));
    ASSERT_NE(zeroToOne, nullptr);
    for (int32_t kind : {P_SndFlt::kGo, P_SndFlt::kGoAndColonize, P_SndFlt::kGoAndAttack}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(RunAs(P_SndFlt(empty.GetId(), kind, zeroToOne->GetId(), nowhere), 0));
        EXPECT_FALSE(RunAs(P_SndFlt(empty.GetId(), kind, -1, Point(10, 10)), 0));
        EXPECT_FALSE(empty.HasOrders());
        EXPECT_EQ(empty.GetArrivalAction(), Fleet::kArriveNothing);
    }
    // Stopping it and its auto-engage flag stay its owner's to change.
    EXPECT_TRUE(RunAs(P_SndFlt(empty.GetId(), P_SndFlt::kStop, -1, nowhere), 0));
    EXPECT_TRUE(RunAs(P_SndFlt(empty.GetId(), P_SndFlt::kToggleAutoEngage, -1, nowhere), 0));
    // Once a ship has moved in, it flies.
    ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToFleet, fleet_->GetFirstShip()->GetId(), empty.GetId()), 0));
    EXPECT_TRUE(RunAs(P_SndFlt(empty.GetId(), P_SndFlt::kGo, -1, Point(10, 10)), 0));
}

TEST_F(FleetPacketTest, OrderFromAnotherPlayersMachineIsRefused) {
    P_SndFlt order(fleet_->GetId(), P_SndFlt::kGo, -1, Point(9, 9));
    PacketStream stream;
    ASSERT_TRUE(stream.WritePacket(order));
    ASSERT_TRUE(PacketStream::QueueReceivedPacket(kSendFleetPacket, stream.GetSize(), stream.GetData(), 1));
    ASSERT_TRUE(PacketStream::QueueReceivedPacket(kSendFleetPacket, stream.GetSize(), stream.GetData(), 0));
    PacketQueue::RunAll();
    EXPECT_EQ(fleet_->CountOrders(), 1);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(FleetPacketTest, ColonyShipFoundsAColonyOnlyWhereItStands) {
    const int32_t planet = planet_->GetId();
    const int32_t fleet = fleet_->GetId();
    // Player 1 cannot use player 0's colony ship, nor claim to be player 0.
    EXPECT_FALSE(RunAs(P_Colonize(planet, 1, fleet), 1));
    EXPECT_FALSE(RunAs(P_Colonize(planet, 0, fleet), 1));
    EXPECT_FALSE(RunAs(P_Colonize(home_->GetId(), 0, fleet), 0));       // not at that planet
    EXPECT_FALSE(RunAs(P_Colonize(fleet, 0, fleet), 0));                // a fleet is no planet
    EXPECT_FALSE(RunAs(P_Colonize(planet, 0, theirs_->GetId()), 0));
    EXPECT_FALSE(RunAs(P_Colonize(planet, 16, fleet), 0));
    EXPECT_EQ(me_->coloniesFounded, 1);  // the one of the fixture
    EXPECT_EQ(fleet_->CountShips(), 2);

    EXPECT_TRUE(RunAs(P_Colonize(planet, 0, fleet), 0));
    EXPECT_EQ(me_->coloniesFounded, 2);
    EXPECT_EQ(planet_->GetOwner(), me_);
    EXPECT_EQ(fleet_->CountShips(), 1);
    EXPECT_EQ(fleet_->CountColonyShips(), 0);
    // The planet is taken now, and the ship used up.
    fleet_->AddShip(MakeShip({kEngine, kColonyModule}), false);
    EXPECT_FALSE(RunAs(P_Colonize(planet, 0, fleet), 0));
    EXPECT_EQ(fleet_->CountShips(), 2);
}

TEST_F(FleetPacketTest, ShipsAreScrappedAndMovedBetweenOwnFleetsOfOneSystem) {
    Ship* ship = fleet_->GetFirstShip();
    const int32_t shipId = ship->GetId();
    Fleet& spare = me_->MakeFleet(planet_);
    Fleet& far = me_->MakeFleet(home_);
    struct Refusal {
        const char* name;
        P_ShipAction packet;
        int32_t sender;
    };
    const Refusal refusals[] = {
        {"sender is not the player", P_ShipAction(0, P_ShipAction::kScrap, shipId, -1), 1},
        {"another player's ship", P_ShipAction(1, P_ShipAction::kScrap, shipId, -1), 1},
        {"unknown ship", P_ShipAction(0, P_ShipAction::kScrap, 99999, -1), 0},
        {"scrap with a second argument", P_ShipAction(0, P_ShipAction::kScrap, shipId, 0), 0},
        {"into another player's fleet", P_ShipAction(0, P_ShipAction::kMoveToFleet, shipId, theirs_->GetId()), 0},
        {"into a planet", P_ShipAction(0, P_ShipAction::kMoveToFleet, shipId, planet_->GetId()), 0},
        {"into its own fleet", P_ShipAction(0, P_ShipAction::kMoveToFleet, shipId, fleet_->GetId()), 0},
        {"into a fleet of another system", P_ShipAction(0, P_ShipAction::kMoveToFleet, shipId, far.GetId()), 0},
        {"action 5", P_ShipAction(0, 5, shipId, -1), 0},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        P_ShipAction packet = r.packet;
        EXPECT_FALSE(RunAs(std::move(packet), r.sender));
        EXPECT_EQ(fleet_->CountShips(), 2);
    }
    EXPECT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToFleet, shipId, spare.GetId()), 0));
    EXPECT_EQ(spare.GetFirstShip(), ship);
    EXPECT_EQ(fleet_->CountShips(), 1);
    EXPECT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kScrap, shipId, -1), 0));
    EXPECT_EQ(spare.CountShips(), 0);
    EXPECT_EQ(universe_->FindShip(shipId), nullptr);
}

}  // namespace
}  // namespace unitest
