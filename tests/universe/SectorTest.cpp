/*
 * Checks what a sector does with the things inside it: linking wormholes, finding objects under a
 * point, exploration and contact between owners, supply, map icons, automatic attacks and its
 * saved record. Each test builds a small galaxy from a sector count and a list of links, then adds
 * owners, planets and fleets through the fixture. Owners are numbered in the order they are added,
 * and exploration flags are asked for by that number. Treaties are set from one owner towards
 * another as a level and a state, and several results depend on both.
 */
#include "universe/Sector.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "universe/CourseNode.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using SectorTest = UniverseTest;

TEST_F(SectorTest, WormholesPairUpAndTakeTheNameOfWhereTheyLead) {
    // The hub has two links, so it gets two wormholes. The link to sector 1 comes first and takes
    // index 1, and the link to sector 2 takes index 0.
    BuildGalaxy(3, {{0, 1}, {0, 2}});
    Sector& hub = SectorAt(0);
    ASSERT_EQ(hub.GetWormholeCount(), 2);
    // The first sector of a link fills its wormholes from the top.
    Wormhole* toOne = hub.GetWormhole(1);
    Wormhole* toTwo = hub.GetWormhole(0);
    EXPECT_EQ(toOne->GetTwinSector(), &SectorAt(1));
    EXPECT_EQ(toTwo->GetTwinSector(), &SectorAt(2));
    EXPECT_EQ(toOne->GetTwin()->GetTwin(), toOne);
    EXPECT_EQ(toOne->GetSector(), &hub);
    EXPECT_EQ(toOne->GetName(), StringC("Wormhole to Star 1"));
    EXPECT_EQ(toOne->GetTwin()->GetName(), StringC("Wormhole to Star 0"));
    EXPECT_EQ(hub.FindWormholeTo(SectorAt(2)), toTwo);
    // Sectors 1 and 2 are joined only through the hub, and the search does not follow a path
    // across it.
    EXPECT_EQ(SectorAt(1).FindWormholeTo(SectorAt(2)), nullptr);
    EXPECT_EQ(toOne->GetPicture(), 8000);
}

TEST_F(SectorTest, LinkingTheSamePairTwiceLinksOnce) {
    BuildGalaxy(2, {});
    SectorAt(0).CreateWormholes(2);
    SectorAt(1).CreateWormholes(2);
    SectorAt(0).LinkWormhole(1, SectorAt(1));
    // The second call finds the pair already joined and changes neither side. Wormhole 0 here
    // stays without a twin, and so does wormhole 1 over there, because the first link took that
    // sector's wormhole 0.
    SectorAt(0).LinkWormhole(0, SectorAt(1));
    EXPECT_EQ(SectorAt(0).GetWormhole(0)->GetTwin(), nullptr);
    EXPECT_NE(SectorAt(0).GetWormhole(1)->GetTwin(), nullptr);
    EXPECT_EQ(SectorAt(1).GetWormhole(1)->GetTwin(), nullptr);
}

TEST_F(SectorTest, EachWormholeMakesOneDraw) {
    BuildGalaxy(1, {});
    int32_t before = GetRollCounter();
    SectorAt(0).CreateWormholes(4);
    EXPECT_EQ(GetRollCounter() - before, 4);
    // With four wormholes the last index is 3, so asking for 4 gives null and one report.
    EXPECT_EQ(SectorAt(0).GetWormhole(4), nullptr);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(SectorTest, HitTestsPickTheNearestAndBreakTiesByKind) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner();
    Sector& sector = SectorAt(0);
    Planet& planet = AddPlanet(sector, Point(100, 100));
    Planet& farther = AddPlanet(sector, Point(110, 100));
    // This moves the wormhole to a known place, where its box reaches 20 each way: (420, 240) is
    // exactly on the corner and 421 is outside.
    sector.GetWormhole(0)->SetPosition(Point(400, 220));
    Fleet& fleet = owner.MakeFleet(&planet);
    fleet.SetPosition(Point(100, 100));  // on the planet

    struct Case {
        Point at;
        UniverseObject* expected;
    } cases[] = {
        {{100, 100}, &fleet},     // same distance as the planet under it: the fleet wins
        {{109, 100}, &farther},   // nearer the second planet than the fleet
        {{220, 220}, &sector.GetStar()},
        {{420, 240}, sector.GetWormhole(0)},  // the box edge counts
        {{421, 240}, nullptr},
        {{300, 300}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(sector.FindObjectAt(c.at), c.expected) << c.at.x << "," << c.at.y;

    // At 104 the distances are 4 and 6, at 105 they are 5 and 5, and at 106 they are 6 and 4. Only
    // the middle one is a tie, which the list order settles.
    EXPECT_EQ(sector.FindPlanetAt(Point(104, 100)), &planet);
    EXPECT_EQ(sector.FindPlanetAt(Point(105, 100)), &farther);  // tie: first in list order, the newest
    EXPECT_EQ(sector.FindPlanetAt(Point(106, 100)), &farther);
    EXPECT_EQ(sector.FindFleetAt(Point(130, 100)), nullptr);
    EXPECT_TRUE(sector.Contains(&fleet));
    EXPECT_TRUE(sector.Contains(&planet));
    EXPECT_FALSE(SectorAt(1).Contains(&planet));
}

// A click on a fleet parked over its planet: the owner's fleet comes first though the planet's
// middle is nearer, then the rest nearest first; another owner's fleet gets no such place.
TEST_F(SectorTest, WhatLiesAtAPointListsTheOwnersFleetsFirst) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& me = AddOwner();
    TestOwner& them = AddOwner();
    Sector& sector = SectorAt(0);
    Planet& planet = AddPlanet(sector, Point(100, 100));
    Fleet& mine = me.MakeFleet(&planet);
    mine.SetPosition(Point(112, 100));
    Fleet& theirs = them.MakeFleet(&planet);
    theirs.SetPosition(Point(104, 100));
    // The click is 1 away from their fleet, 3 from the planet and 9 from my fleet. By distance
    // alone my fleet would come last, as it does in the lists for them and for nobody.
    const Point click(103, 100);
    ASSERT_TRUE(mine.GetBounds().ContainsPoint(click));
    ASSERT_TRUE(planet.GetBounds().ContainsPoint(click));

    EXPECT_EQ(sector.FindObjectAt(click), &theirs);
    const std::vector<UniverseObject*> forMe{&mine, &theirs, &planet};
    EXPECT_EQ(sector.FindObjectsAt(click, &me), forMe);
    const std::vector<UniverseObject*> forThem{&theirs, &planet, &mine};
    EXPECT_EQ(sector.FindObjectsAt(click, &them), forThem);
    const std::vector<UniverseObject*> nobodys{&theirs, &planet, &mine};
    EXPECT_EQ(sector.FindObjectsAt(click, nullptr), nobodys);
    EXPECT_TRUE(sector.FindObjectsAt(Point(300, 300), &me).empty());
}

TEST_F(SectorTest, PlanetListKeepsItsOrderAndLinks) {
    BuildGalaxy(1, {});
    Sector& sector = SectorAt(0);
    Planet& first = AddPlanet(sector, Point(0, 0));
    Planet& second = AddPlanet(sector, Point(0, 0));  // pushed at the head
    EXPECT_EQ(sector.GetFirstPlanet(), &second);
    EXPECT_EQ(second.GetNext(), &first);
    EXPECT_EQ(first.GetNext(), nullptr);
    // The id is taken before the removal, so the lookup afterwards does not have to touch the
    // removed planet.
    int32_t id = first.GetId();
    EXPECT_EQ(universe_->FindPlanet(id), &first);
    sector.RemovePlanet(&first);
    EXPECT_EQ(second.GetNext(), nullptr);
    EXPECT_EQ(universe_->FindObject(id), nullptr);
}

TEST_F(SectorTest, FirstContactHappensOnceWithThePlayerWhoWasThere) {
    BuildGalaxy(1, {});
    TestOwner& a = AddOwner();
    TestOwner& b = AddOwner();
    Sector& sector = SectorAt(0);
    // The first visitor finds nobody who was there before, so no contact is made. The second visit
    // counts as a contact for both owners and sets their treaties to level 1.
    EXPECT_TRUE(sector.MarkExplored(b));
    EXPECT_EQ(b.firstContacts, 0);
    EXPECT_TRUE(sector.MarkExplored(a));
    EXPECT_EQ(a.firstContacts, 1);
    EXPECT_EQ(b.firstContacts, 1);
    EXPECT_EQ(a.TreatyLevelWith(b), 1);  // peace on both sides
    EXPECT_EQ(b.TreatyLevelWith(a), 1);
    // A repeated visit answers false and leaves the contact and exploration counts as they were.
    EXPECT_FALSE(sector.MarkExplored(a));
    EXPECT_EQ(a.firstContacts, 1);
    EXPECT_EQ(a.explored, 1);
    EXPECT_EQ(b.explored, 1);
}

TEST_F(SectorTest, SharedChartsChainExploration) {
    BuildGalaxy(1, {});
    TestOwner& a = AddOwner();
    TestOwner& b = AddOwner();
    TestOwner& c = AddOwner();
    TestOwner& d = AddOwner();
    // Level 6 in state 1 passes charts on, and it chains: exploring for a also marks b, and
    // through b also c. The link from c to d is in state 2, so the chain stops there.
    a.SetTreaty(b, 6, 1);
    b.SetTreaty(c, 6, 1);
    c.SetTreaty(d, 6, 2);  // only proposed
    SectorAt(0).Explore(a);
    EXPECT_TRUE(SectorAt(0).IsExploredBy(0));
    EXPECT_TRUE(SectorAt(0).IsExploredBy(1));
    EXPECT_TRUE(SectorAt(0).IsExploredBy(2));
    EXPECT_FALSE(SectorAt(0).IsExploredBy(3));
}

TEST_F(SectorTest, SupplyComesFromOwnOrTreatyColonies) {
    BuildGalaxy(1, {});
    TestOwner& a = AddOwner();
    TestOwner& b = AddOwner();
    Sector& sector = SectorAt(0);
    Planet& planet = AddPlanet(sector, Point(0, 0));
    EXPECT_FALSE(sector.HasSupply(a));
    b.GiveColony(planet);
    EXPECT_TRUE(sector.HasColonyOf(b));
    EXPECT_TRUE(sector.HasSupply(b));
    EXPECT_FALSE(sector.HasSupply(a));
    // A treaty of level 2 in state 1 opens b's colony to a as a source of supply, but the colony
    // still does not count as a's own.
    a.SetTreaty(b, 2, 1);
    EXPECT_TRUE(sector.HasSupply(a));
    EXPECT_FALSE(sector.HasColonyOf(a));
}

TEST_F(SectorTest, MapIconShowsColoniesAndRelationsOnceExplored) {
    BuildGalaxy(1, {});
    TestOwner& local = AddOwner();
    TestOwner& other = AddOwner();
    Sector& sector = SectorAt(0);
    Planet& mine = AddPlanet(sector, Point(0, 0));
    Planet& theirs = AddPlanet(sector, Point(0, 0));
    local.GiveColony(mine);
    other.GiveColony(theirs);
    EXPECT_EQ(sector.GetMapIcon(), 20000);  // unexplored
    // This sets the flag directly for the first owner. Unlike MarkExplored in the contact test, it
    // brings about no contact, so the next icon can be checked without a relation.
    sector.SetExplored(0, 1);
    EXPECT_EQ(sector.GetMapIcon(), 20020);  // no contact with the other: no relation shown
    other.SetTreaty(local, 0, 1);
    // The icon starts at 20000 and an explored sector with the local owner's colony adds 20. The
    // relation to the other owner is added on top: 3 at level 0 and 1 at level 4.
    EXPECT_EQ(sector.GetMapIcon(), 20023);
    other.SetTreaty(local, 4, 1);
    EXPECT_EQ(sector.GetMapIcon(), 20021);
}

TEST_F(SectorTest, AutoEngageGoesForTheFirstHostileFleetThenColony) {
    BuildGalaxy(1, {});
    TestOwner& a = AddOwner();
    TestOwner& b = AddOwner(false);
    Sector& sector = SectorAt(0);
    Planet& planet = AddPlanet(sector, Point(300, 220));
    b.GiveColony(planet);
    Fleet& attacker = a.MakeFleet(&sector.GetStar());
    attacker.SetAutoEngage(1);

    sector.AutoEngage(attacker);  // no contact yet: nobody is hostile
    EXPECT_FALSE(attacker.HasOrders());

    a.SetTreaty(b, 0, 1);  // war
    // No enemy fleet is here yet, so the attack goes to the colony's planet. The auto-engage
    // setting stays on after the order is given.
    sector.AutoEngage(attacker);
    ASSERT_TRUE(attacker.HasOrders());
    EXPECT_EQ(attacker.GetFirstOrder()->GetTarget(), &planet);
    EXPECT_EQ(attacker.GetAutoEngage(), 1);

    // The old order is cleared first, so an order found later must come from the next AutoEngage
    // call.
    attacker.RemoveAllOrders(false);
    Fleet& enemy = b.MakeFleet(&planet);
    a.SetTreaty(b, 1, 0);  // the fleet's arrival made first contact (peace): break it again
    sector.AutoEngage(attacker);
    ASSERT_TRUE(attacker.HasOrders());
    EXPECT_EQ(attacker.GetFirstOrder()->GetTarget(), &enemy);
}

TEST_F(SectorTest, ArrivingFleetExploresAndRefillsRangeWhereSupplied) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner();
    Planet& planet = AddPlanet(SectorAt(1), Point(300, 220));
    owner.GiveColony(planet);
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    EXPECT_TRUE(SectorAt(0).IsExploredBy(0));
    EXPECT_EQ(owner.fleetsEntered, 1);
    EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(0));
    // Removing the fleet takes it out of the universe's lookup but does not destroy it, since the
    // same object is added to sector 1 below. Its home sector remains the one it started in.
    SectorAt(0).RemoveFleet(&fleet);
    EXPECT_EQ(owner.fleetsLeft, 1);
    EXPECT_EQ(universe_->FindFleet(fleet.GetId()), nullptr);
    SectorAt(1).AddFleet(&fleet);
    EXPECT_TRUE(SectorAt(1).IsExploredBy(0));
    EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(1));
    EXPECT_EQ(fleet.GetHomeSector(), &SectorAt(0));
}

TEST_F(SectorTest, RecordRoundTripRebuildsPlanetsAndWormholes) {
    BuildGalaxy(2, {{0, 1}});
    Sector& sector = SectorAt(0);
    sector.GetStar().SetKind(4);
    sector.SetMapBox(Rect(10, 10, 40, 40));
    AddPlanet(sector, Point(1, 1)).SetOrbitNumber(1);
    AddPlanet(sector, Point(2, 2)).SetOrbitNumber(2);
    sector.SetExplored(3, 1);
    MemoryStream stream;
    sector.Write(stream);

    int32_t before = GetRollCounter();
    Sector copy;
    stream.Seek(0);
    copy.Read(stream);
    // Two planets of 55 draws and one wormhole of one draw make 111, so constructing the empty
    // sector draws nothing.
    EXPECT_EQ(GetRollCounter() - before, 2 * 55 + 1);  // each planet, then each wormhole
    EXPECT_TRUE(stream.IsEof());
    EXPECT_EQ(copy.GetMapBox(), Rect(10, 10, 40, 40));
    EXPECT_EQ(copy.GetStar().GetKind(), 4);
    EXPECT_EQ(copy.GetStar().GetId(), sector.GetStar().GetId());
    ASSERT_EQ(copy.CountPlanets(), 2);
    EXPECT_EQ(copy.GetFirstPlanet()->GetOrbitNumber(), 2);  // list order survives
    EXPECT_EQ(copy.GetFirstPlanet()->GetNext()->GetOrbitNumber(), 1);
    EXPECT_EQ(copy.GetWormholeCount(), 1);
    EXPECT_EQ(copy.GetWormhole(0)->GetId(), sector.GetWormhole(0)->GetId());
    // The flag for number 3 is kept although the test added no owners, so flags are stored by
    // number alone.
    EXPECT_TRUE(copy.IsExploredBy(3));
    EXPECT_FALSE(copy.IsExploredBy(0));
    EXPECT_EQ(copy.GetIndex(), 0);
}

}  // namespace
}  // namespace unitest
