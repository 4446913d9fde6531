/*
 * Pins down how a fleet keeps its queue of orders, its orbit, its range and its place in a sector,
 * in play and through a saved record. Tests build a small galaxy, make fleets through an owner,
 * steer them with AppendOrder, RemoveOrder or SendTo, and walk the queue as a linked list. The
 * round trips keep one order of calls: write, delete the original, read a copy, ResolveIds, then
 * ResolveOrders. No ships are added, so the fleets start with limits of 9999.
 */
#include "universe/Fleet.h"

#include <gtest/gtest.h>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "universe/CourseNode.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using FleetTest = UniverseTest;

// Each call makes a new node, which AppendOrder takes over by unique_ptr. The overloads cover the
// two kinds of destination, an object and a bare point.
std::unique_ptr<CourseNode> To(UniverseObject* target) { return std::make_unique<CourseNode>(Course(target)); }
std::unique_ptr<CourseNode> To(int32_t x, int32_t y) { return std::make_unique<CourseNode>(Course(x, y)); }

TEST_F(FleetTest, HumanFleetsOrbitWhereTheyAreMadeComputerFleetsStand) {
    BuildGalaxy(1, {});
    TestOwner& human = AddOwner(true);
    TestOwner& computer = AddOwner(false);
    Planet& planet = AddPlanet(SectorAt(0), Point(300, 220));
    // Both kinds of owner spend two rolls, although the computer's fleet is not put on an orbit,
    // so the random sequence that follows does not depend on who owns the fleet.
    int32_t before = GetRollCounter();
    Fleet& parked = human.MakeFleet(&planet);
    EXPECT_EQ(GetRollCounter() - before, 2);
    EXPECT_EQ(parked.GetParent(), &planet);
    EXPECT_EQ(parked.GetOrbitRadius(), 30);
    // On its orbit from the start (not at the sector's corner), with no fraction carried yet, so
    // the first step lands where it always did.
    EXPECT_NEAR(GetDistance(parked.GetPosition(), planet.GetPosition()), 30.0, 1.5);
    EXPECT_TRUE(parked.GetBounds().ContainsPoint(parked.GetPosition()));
    EXPECT_EQ(parked.GetRemainder().x, 0.0);
    EXPECT_EQ(parked.GetRemainder().y, 0.0);
    parked.UpdateOrbit();
    EXPECT_NEAR(GetDistance(parked.GetPosition(), planet.GetPosition()), 30.0, 1.5);

    before = GetRollCounter();
    Fleet& standing = computer.MakeFleet(&planet);
    EXPECT_EQ(GetRollCounter() - before, 2);
    EXPECT_EQ(standing.GetParent(), nullptr);
    EXPECT_EQ(standing.GetPosition(), planet.GetPosition());
    EXPECT_EQ(standing.GetHomeSector(), &SectorAt(0));
    EXPECT_EQ(SectorAt(0).GetFirstFleet(), &standing);
}

// The 9999 that means no limit is still counted down: one use leaves 9998, and a refill restores
// it. The hull average over no ships is 0, with no division by zero.
TEST_F(FleetTest, AnEmptyFleetHasNoLimitsWhileAGameRuns) {
    BuildGalaxy(1, {});
    Fleet& fleet = AddOwner().MakeFleet(&SectorAt(0).GetStar());
    EXPECT_EQ(fleet.GetSpeed(), 9999.0);
    EXPECT_EQ(fleet.GetMaxRange(), 9999);
    EXPECT_EQ(fleet.GetRangeLeft(), 9999);
    EXPECT_EQ(fleet.CountShips(), 0);
    EXPECT_EQ(fleet.GetAverageHullPercent(), 0.0);
    fleet.UseRange();
    EXPECT_EQ(fleet.GetRangeLeft(), 9998);
    fleet.RefillRange();
    EXPECT_EQ(fleet.GetRangeLeft(), 9999);
}

// A new order is held against the last one in the queue, by object and by point. Since other
// stands at (100, 220), the two orders after the first add nothing. Of seven calls, three are
// dropped as repeats and one as null, which leaves three.
TEST_F(FleetTest, OrdersToWhereTheLastOneLeadsAreDropped) {
    BuildGalaxy(1, {});
    Planet& planet = AddPlanet(SectorAt(0), Point(300, 220));
    Planet& other = AddPlanet(SectorAt(0), Point(100, 220));
    Fleet& fleet = AddOwner().MakeFleet(&planet);
    fleet.SetAutoEngage(1);

    fleet.AppendOrder(To(&other));
    EXPECT_EQ(fleet.GetParent(), nullptr);  // the first order ends parking
    EXPECT_EQ(fleet.GetAutoEngage(), 0);
    fleet.AppendOrder(To(&other));          // same object
    fleet.AppendOrder(To(100, 220));        // the point where the last order leads
    EXPECT_EQ(fleet.CountOrders(), 1);
    fleet.AppendOrder(To(5, 5));
    fleet.AppendOrder(To(5, 5));
    fleet.AppendOrder(To(&planet));
    fleet.AppendOrder(nullptr);
    EXPECT_EQ(fleet.CountOrders(), 3);
    CourseNode* first = fleet.GetFirstOrder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTarget(), &other);
    EXPECT_EQ(first->GetNext()->GetTargetPoint(), Point(5, 5));
    EXPECT_EQ(first->GetNext()->GetNext()->GetTarget(), &planet);
    EXPECT_EQ(first->GetNext()->GetNext()->GetNext(), nullptr);
}

TEST_F(FleetTest, AnEmptiedQueueReportsIdleAndForgetsTheArrivalAction) {
    BuildGalaxy(1, {});
    TestOwner& owner = AddOwner();
    Planet& planet = AddPlanet(SectorAt(0), Point(300, 220));
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    fleet.AppendOrder(To(&planet));
    fleet.AppendOrder(To(1, 1));
    fleet.SetArrivalAction(Fleet::kArriveColonize);
    // One order is still left, so idle is not reported and the arrival action waits.
    fleet.RemoveOrder(fleet.GetFirstOrder(), true);
    EXPECT_EQ(owner.idle, 0);
    EXPECT_EQ(fleet.GetArrivalAction(), Fleet::kArriveColonize);
    fleet.SetOrbit(30, &planet);
    fleet.RemoveOrder(fleet.GetFirstOrder(), true);
    EXPECT_EQ(owner.idle, 1);
    // Without a colony ship nothing is founded.
    EXPECT_EQ(owner.coloniesFounded, 0);
    EXPECT_EQ(fleet.GetArrivalAction(), Fleet::kArriveNothing);
    // A null order does not count as emptying the queue a second time, so idle stays at 1.
    fleet.RemoveOrder(nullptr, true);
    EXPECT_EQ(owner.idle, 1);
    fleet.SetArrivalAction(3);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// Losing the quarry clears the chaser's whole queue, the order to (9, 9) included, and not just
// the node that aimed at it. The bystander has the same owner but no order at the quarry, so it
// keeps its own.
TEST_F(FleetTest, PursuersGiveUpWhenTheirQuarryLeaves) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& hunter = AddOwner();
    TestOwner& prey = AddOwner(false);
    Fleet& quarry = prey.MakeFleet(&SectorAt(0).GetStar());
    Fleet& chaser = hunter.MakeFleet(&SectorAt(0).GetStar());
    Fleet& bystander = hunter.MakeFleet(&SectorAt(0).GetStar());
    chaser.AppendOrder(To(&quarry));
    chaser.AppendOrder(To(9, 9));
    bystander.AppendOrder(To(9, 9));
    EXPECT_TRUE(chaser.HasOrderTargeting(quarry));
    EXPECT_TRUE(quarry.IsTargetedBy(hunter));
    EXPECT_TRUE(chaser.HasOrderInto(SectorAt(0)));
    EXPECT_FALSE(chaser.HasOrderInto(SectorAt(1)));

    SectorAt(0).RemoveFleet(&quarry);  // a jump away
    EXPECT_FALSE(chaser.HasOrders());
    EXPECT_EQ(chaser.GetParent(), nullptr);
    EXPECT_EQ(bystander.CountOrders(), 1);
    EXPECT_FALSE(quarry.IsTargetedBy(hunter));
    SectorAt(1).AddFleet(&quarry);
}

// With the third argument false the route goes straight into the queue. The sectors form a chain
// 0-1-2-3, so going from 0 to 3 takes three orders. The dropping of repeated points must not merge
// them, or the fleet would lose a hop.
TEST_F(FleetTest, SendToQueuesOneOrderPerWormholeHop) {
    BuildGalaxy(4, {{0, 1}, {1, 2}, {2, 3}});
    TestOwner& owner = AddOwner();
    // Even a fleet of endless range needs supply within reach.
    owner.GiveColony(AddPlanet(SectorAt(0), Point(0, 0)));
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    ASSERT_TRUE(fleet.SendTo(SectorAt(0), SectorAt(3), false, 1));
    ASSERT_EQ(fleet.CountOrders(), 3);
    CourseNode* order = fleet.GetFirstOrder();
    for (int32_t hop = 0; hop < 3; ++hop, order = order->GetNext()) {
        EXPECT_EQ(order->GetTarget(), SectorAt(hop).FindWormholeTo(SectorAt(hop + 1))) << hop;
    }
    // The sectors lie on a line, so every hop's wormhole stands on the same spot of its own
    // sector's view; the hops are still distinct orders.
    EXPECT_EQ(fleet.GetFirstOrder()->GetTargetPoint(), fleet.GetFirstOrder()->GetNext()->GetTargetPoint());
}

TEST_F(FleetTest, SendToOutOfRangeQueuesNothing) {
    BuildGalaxy(3, {{0, 1}, {1, 2}});
    TestOwner& owner = AddOwner();
    // The fleet stands in supply at a colony; no ships means 9999 jumps of range, so take
    // the range away by using it up where no supply is.
    owner.GiveColony(AddPlanet(SectorAt(0), Point(0, 0)));
    // Made two hops from the colony. Each UseRange takes one, so the loop runs 9998 times to bring
    // 9999 down to 1.
    Fleet& fleet = owner.MakeFleet(&SectorAt(2).GetStar());
    while (fleet.GetRangeLeft() > 1) fleet.UseRange();
    // A refused route leaves the queue empty. The second call names sector 1 as its start while
    // the fleet is still in sector 2, so the route is planned from the argument.
    EXPECT_FALSE(fleet.SendTo(SectorAt(2), SectorAt(1), false, 1));
    EXPECT_FALSE(fleet.HasOrders());
    // Into supply it may always go.
    EXPECT_TRUE(fleet.SendTo(SectorAt(1), SectorAt(0), false, 1));
    EXPECT_EQ(fleet.CountOrders(), 1);
}

// Written by RecordSend and read once SendTo has returned. Each send overwrites the one before,
// which is enough for a route of a single hop.
int32_t gSentFleet = 0, gSentKind = 0, gSentTarget = 0;
void RecordSend(int32_t fleetId, int32_t kind, int32_t targetId, const Point&) {
    gSentFleet = fleetId;
    gSentKind = kind;
    gSentTarget = targetId;
}

TEST_F(FleetTest, SendToAsPacketsGoesThroughTheOrderSender) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner();
    owner.GiveColony(AddPlanet(SectorAt(1), Point(0, 0)));
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    // The sender is static, so it is reset right after the call; otherwise later tests would still
    // reach RecordSend. With the third argument true, SendTo succeeds but leaves the fleet's own
    // queue empty.
    Fleet::SetOrderSender(&RecordSend);
    EXPECT_TRUE(fleet.SendTo(SectorAt(0), SectorAt(1), true, 2));
    Fleet::SetOrderSender(nullptr);
    EXPECT_FALSE(fleet.HasOrders());
    EXPECT_EQ(gSentFleet, fleet.GetId());
    EXPECT_EQ(gSentKind, 2);
    EXPECT_EQ(gSentTarget, SectorAt(0).GetWormhole(0)->GetId());
}

// A record takes at most kMaxOrders orders, so the queue stops there and the fleet stays
// saveable; appending stays cheap all the way to a full queue.
TEST_F(FleetTest, AFullOrderQueueRefusesMoreAndItsRecordStillLoads) {
    BuildGalaxy(3, {{0, 1}, {1, 2}});
    TestOwner& owner = AddOwner();
    owner.GiveColony(AddPlanet(SectorAt(0), Point(0, 0)));
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    // Every x differs, so none of these is dropped as a repeat and exactly one place stays free.
    for (int32_t i = 0; i < Fleet::kMaxOrders - 1; ++i) ASSERT_TRUE(fleet.AppendOrder(To(i, 0)));

    // A route is queued whole or not at all: two hops do not fit, one does.
    ClearRecentReports();
    EXPECT_FALSE(fleet.SendTo(SectorAt(0), SectorAt(2), false, 1));
    EXPECT_EQ(fleet.CountOrders(), Fleet::kMaxOrders - 1);
    EXPECT_EQ(CountRecentReports(ReportType::Error), 1);
    Wormhole* hop = SectorAt(0).FindWormholeTo(SectorAt(1));
    EXPECT_TRUE(fleet.SendTo(SectorAt(0), SectorAt(1), false, 1));
    ASSERT_EQ(fleet.CountOrders(), Fleet::kMaxOrders);

    // Full: the next order is refused, reported, and changes nothing.
    ClearRecentReports();
    // Appending the first order to a queue clears this flag, so setting it to 1 shows that a
    // refused order has no such side effect.
    fleet.SetAutoEngage(1);
    EXPECT_FALSE(fleet.AppendOrder(To(-1, -1)));
    EXPECT_EQ(fleet.CountOrders(), Fleet::kMaxOrders);
    EXPECT_EQ(fleet.GetAutoEngage(), 1);
    EXPECT_EQ(CountRecentReports(ReportType::Error), 1);
    fleet.SetAutoEngage(0);

    // The links follow the queue: every node once, in order, ending at the hop.
    int32_t linked = 0;
    const CourseNode* last = nullptr;
    for (const CourseNode* node = fleet.GetFirstOrder(); node; node = node->GetNext(), ++linked) {
        // Node number linked must hold the point (linked, 0); the last place is left out because
        // it holds the wormhole. Stopping at the first mismatch avoids a failure for every node
        // behind it.
        if (linked < Fleet::kMaxOrders - 1 && node->GetTargetPoint() != Point(linked, 0)) {
            ADD_FAILURE() << "order " << linked << " out of place";
            break;
        }
        last = node;
    }
    EXPECT_EQ(linked, Fleet::kMaxOrders);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetTarget(), hop);

    MemoryStream stream;
    fleet.Write(stream);
    owner.DeleteFleets();
    stream.Seek(0);
    auto copy = std::make_unique<Fleet>(&owner, stream);
    EXPECT_TRUE(stream.IsEof());
    // The steps come in this order: ResolveIds puts the fleet back into the universe, then
    // ResolveOrders ties the queue to its targets, here the wormhole at the end.
    copy->ResolveIds(*universe_);
    copy->ResolveOrders(*universe_);
    ASSERT_EQ(copy->CountOrders(), Fleet::kMaxOrders);
    EXPECT_EQ(copy->GetFirstOrder()->GetTargetPoint(), Point(0, 0));
    // Until this loop runs, last still points into the deleted fleet; it is given a node of the
    // copy before it is read again.
    linked = 0;
    for (const CourseNode* node = copy->GetFirstOrder(); node; node = node->GetNext()) {
        ++linked;
        last = node;
    }
    EXPECT_EQ(linked, Fleet::kMaxOrders);
    EXPECT_EQ(last->GetTarget(), hop);

    // Taking an order from the middle keeps the links whole, and frees room for one more.
    CourseNode* first = copy->GetFirstOrder();
    CourseNode* third = first->GetNext()->GetNext();
    copy->RemoveOrder(first->GetNext(), true);
    EXPECT_EQ(first->GetNext(), third);
    EXPECT_TRUE(copy->AppendOrder(To(-1, -1)));
    EXPECT_EQ(copy->CountOrders(), Fleet::kMaxOrders);
    copy->Dissolve();
}

TEST_F(FleetTest, MaintenanceOfAnEmptyFleetDrawsNothing) {
    BuildGalaxy(1, {});
    TestOwner& owner = AddOwner();
    // At this funding each ship would roll for damage, so the unchanged counter shows that rolls
    // are made per ship and not per fleet.
    owner.funding = 70.0;
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    int32_t before = GetRollCounter();
    fleet.Maintain(false);
    fleet.Maintain(true);
    EXPECT_EQ(GetRollCounter(), before);
    EXPECT_FALSE(fleet.IsAtTrainingBase());
}

TEST_F(FleetTest, RecordRoundTripRelinksOrdersOrbitAndSector) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner();
    Planet& planet = AddPlanet(SectorAt(1), Point(300, 220));
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    // Moves the fleet out of the sector it was made in, so that home sector 0 and present sector 1
    // differ and the record has to keep both.
    SectorAt(0).RemoveFleet(&fleet);
    SectorAt(1).AddFleet(&fleet);
    fleet.SetOrbit(30, &planet);
    fleet.AppendOrder(To(&planet));
    fleet.AppendOrder(To(12, 34));
    // Parked again because the first AppendOrder ended the orbit; auto engage is set after the
    // orders for the same reason.
    fleet.SetOrbit(30, &planet);
    fleet.SetAutoEngage(1);
    fleet.SetArrivalAction(Fleet::kArriveAttack);
    fleet.UseRange();

    MemoryStream stream;
    fleet.Write(stream);
    int32_t id = fleet.GetId();
    owner.DeleteFleets();
    ASSERT_EQ(universe_->FindObject(id), nullptr);

    stream.Seek(0);
    auto copy = std::make_unique<Fleet>(&owner, stream);
    EXPECT_TRUE(stream.IsEof());
    EXPECT_EQ(copy->GetId(), id);
    EXPECT_EQ(universe_->FindSectorOf(copy.get()), nullptr);  // not back until resolved
    copy->ResolveIds(*universe_);
    copy->ResolveOrders(*universe_);
    EXPECT_EQ(universe_->FindSectorOf(copy.get()), &SectorAt(1));
    EXPECT_EQ(universe_->FindFleet(id), copy.get());
    EXPECT_EQ(copy->GetHomeSector(), &SectorAt(0));
    EXPECT_EQ(copy->GetParent(), &planet);
    ASSERT_EQ(copy->CountOrders(), 2);
    EXPECT_EQ(copy->GetFirstOrder()->GetTarget(), &planet);
    EXPECT_EQ(copy->GetFirstOrder()->GetNext()->GetTargetPoint(), Point(12, 34));
    EXPECT_EQ(copy->GetAutoEngage(), 1);
    EXPECT_EQ(copy->GetArrivalAction(), Fleet::kArriveAttack);
    EXPECT_EQ(copy->GetRangeLeft(), 9998);
    EXPECT_EQ(copy->GetMaxRange(), 9999);
    EXPECT_EQ(copy->GetSpeed(), 9999.0);

    // The same record cannot be loaded twice: its id is taken.
    stream.Seek(0);
    // Construction goes through because reading does not claim the id; the clash shows only in
    // ResolveIds.
    Fleet twice(&owner, stream);
    EXPECT_THROW(twice.ResolveIds(*universe_), FormatException);
    copy->Dissolve();
}

TEST_F(FleetTest, BadFleetRecordsAreRefused) {
    BuildGalaxy(1, {});
    TestOwner& owner = AddOwner();
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    MemoryStream stream;
    fleet.Write(stream);
    std::vector<uint8_t> bytes = stream.GetBytes();
    // The location index sits just before the final end marker.
    std::vector<uint8_t> badLocation = bytes;
    // The constructor itself has to refuse this value, before any resolving. Each case alters its
    // own copy of the good bytes, so one cannot mask the other.
    badLocation[bytes.size() - 8] = 100;
    MemoryStream a(badLocation);
    EXPECT_THROW(std::make_unique<Fleet>(&owner, a), FormatException);
    // A ship count far beyond what the data holds.
    MemoryStream head;
    // The qualified call writes only the base part, so its length gives the offset where the ship
    // count begins. Putting 0x7F into the count's second byte makes it huge although the fleet has
    // no ships.
    fleet.UniverseObject::Write(head);
    std::vector<uint8_t> manyShips = bytes;
    manyShips[head.GetBytes().size() + 1] = 0x7F;
    MemoryStream b(manyShips);
    EXPECT_THROW(std::make_unique<Fleet>(&owner, b), FormatException);
}

}  // namespace
}  // namespace unitest
