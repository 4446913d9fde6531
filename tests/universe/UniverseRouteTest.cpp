/*
 * Checks route finding, jump distances, fleet reach and object lookups against small galaxies
 * whose right answers can be worked out by hand. Every test calls BuildGalaxy before it asks
 * universe_ anything, and names sectors by the index used in the link pairs. The reach tests work
 * in two steps: FindRoute fills a Path, then CanReach judges that same Path against an owner's
 * supply and range.
 */
#include "universe/Universe.h"

#include <gtest/gtest.h>

#include "UniverseFixture.h"

namespace unitest {
namespace {

using RouteTest = UniverseTest;

// Copies the sectors up to the first -1 and ignores what follows it, so {3, 2, -1, ...} gives {3,
// 2}. A path that starts with -1 gives an empty route, which is how the tests recognise that there
// is none.
std::vector<int32_t> RouteOf(const Universe::Path& path) {
    std::vector<int32_t> route;
    for (int32_t index : path) {
        if (index == -1) break;
        route.push_back(index);
    }
    return route;
}

//     0 - 1 - 2 - 3
//         |
//         4 - 5
const std::vector<std::pair<int32_t, int32_t>> kTree = {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}};

TEST_F(RouteTest, RoutesFollowTheOneChainOfWormholes) {
    BuildGalaxy(6, kTree);
    struct Case {
        int32_t from, to;
        std::vector<int32_t> route;
    } cases[] = {
        {0, 3, {0, 1, 2, 3}}, {3, 5, {3, 2, 1, 4, 5}}, {5, 0, {5, 4, 1, 0}}, {2, 2, {2}}, {4, 1, {4, 1}},
    };
    for (const Case& c : cases) {
        Universe::Path path;
        universe_->FindRoute(SectorAt(c.from), SectorAt(c.to), path);
        EXPECT_EQ(RouteOf(path), c.route) << c.from << "->" << c.to;
        // A route names both of its ends, so it has one jump fewer than sectors: 3 to 5 passes
        // five sectors in 4 jumps, and 2 to 2 is one sector and 0 jumps.
        EXPECT_EQ(universe_->GetJumpDistance(c.from, c.to), static_cast<int32_t>(c.route.size()) - 1);
    }
}

TEST_F(RouteTest, JumpDistancesAreCachedBothWays) {
    BuildGalaxy(6, kTree);
    EXPECT_EQ(universe_->GetJumpDistance(3, 3), 0);
    EXPECT_EQ(universe_->GetJumpDistance(0, 1), 1);
    EXPECT_EQ(universe_->GetJumpDistance(0, 5), 3);
    // The second question comes from the cache: cut a link and the answer stays.
    universe_->SetJumpDistance(5, 0, 4);
    // The tree puts 5 and 0 three jumps apart, so an answer of 4 can only be the stored value. The
    // next check still expects 3 for 0 to 5: each direction has its own entry, and writing one
    // must leave the other alone.
    EXPECT_EQ(universe_->GetJumpDistance(5, 0), 4);
    EXPECT_EQ(universe_->GetJumpDistance(0, 5), 3);
    universe_->SetJumpDistance(1, 2, 0);  // only the diagonal is 0
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(RouteTest, AChainThroughAllHundredSectorsIsNinetyNineJumps) {
    std::vector<std::pair<int32_t, int32_t>> chain;
    // Stops at i = 98, which gives 99 links from 0-1 to 98-99.
    for (int32_t i = 0; i + 1 < 100; ++i) chain.push_back({i, i + 1});
    BuildGalaxy(100, chain);
    EXPECT_EQ(universe_->GetJumpDistance(0, 99), 99);
    EXPECT_EQ(universe_->GetJumpDistance(99, 0), 99);
    EXPECT_EQ(universe_->GetJumpDistance(10, 20), 10);
    // A route that repeats no sector cannot be longer than 99 jumps among a hundred sectors, so
    // this extreme value must still pass as valid without an assert report.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(RouteTest, UnlinkedSectorsHaveNoRoute) {
    BuildGalaxy(3, {{0, 1}});
    Universe::Path path;
    universe_->FindRoute(SectorAt(0), SectorAt(2), path);
    EXPECT_TRUE(RouteOf(path).empty());
    // 99 jumps is the most a hundred sectors allow, so a larger number cannot be mistaken for a
    // real distance.
    EXPECT_GT(universe_->GetJumpDistance(0, 2), 99);
    EXPECT_FALSE(universe_->CanReach(SectorAt(0), SectorAt(2), path, nullptr, 5, 5));
}

// 0 - 1 - 2 - 3 - 4, with colonies (supply) where the case says.
struct ReachCase {
    const char* name;
    // Indices of the sectors where the case's player gets a colony; rangeLeft and maxRange go to
    // CanReach as its last two arguments.
    std::vector<int32_t> supplied;
    int32_t from, to, rangeLeft, maxRange;
    bool reaches;
};

TEST_F(RouteTest, CanReachChecksRangeJumpByJump) {
    BuildGalaxy(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    // The expected results fit a rule of going out and back: an unsupplied sector one jump from
    // supply needs range 2, and two jumps away needs 4, so 2 and 3 both fail there. With colonies
    // at 0 and 2, range 2 is enough for sector 3, one jump past the refill, but not for sector 4.
    // With no supply at all, even range 9 fails.
    const ReachCase cases[] = {
        {"one jump out of supply", {0}, 0, 1, 2, 2, true},
        {"two jumps out: no way back at the second", {0}, 0, 2, 2, 2, false},
        {"two jumps out with range three: no way back", {0}, 0, 2, 3, 3, false},
        {"two jumps out with range four", {0}, 0, 2, 4, 4, true},
        {"one jump left never enters unsupplied space", {0}, 0, 1, 1, 5, false},
        {"supply refills on the way", {0, 2}, 0, 4, 2, 2, false},
        {"supply refills on the way, range three", {0, 2}, 0, 3, 2, 2, true},
        {"into a supplied sector with no range left", {0, 1}, 0, 1, 0, 3, true},
        {"no supply anywhere", {}, 0, 1, 9, 9, false},
        {"staying put", {}, 2, 2, 0, 0, true},
    };
    for (const ReachCase& c : cases) {
        // A new player for every case: only its own colonies supply it.
        TestOwner& owner = AddOwner();
        // The galaxy is built once for all cases, so colonies from earlier cases remain in it.
        // They belong to other players without a treaty and must not change this case's result.
        for (int32_t index : c.supplied) owner.GiveColony(AddPlanet(SectorAt(index), Point(0, 0)));
        Universe::Path path;
        universe_->FindRoute(SectorAt(c.from), SectorAt(c.to), path);
        EXPECT_EQ(universe_->CanReach(SectorAt(c.from), SectorAt(c.to), path, &owner, c.rangeLeft, c.maxRange),
                  c.reaches)
            << c.name;
    }
}

TEST_F(RouteTest, CanReachCountsSupplyOfTreatyPartners) {
    BuildGalaxy(3, {{0, 1}, {1, 2}});
    TestOwner& owner = AddOwner();
    TestOwner& partner = AddOwner();
    owner.GiveColony(AddPlanet(SectorAt(0), Point(0, 0)));
    partner.GiveColony(AddPlanet(SectorAt(2), Point(0, 0)));
    Universe::Path path;
    universe_->FindRoute(SectorAt(0), SectorAt(2), path);
    // Two jumps with range two: the second jump starts with range 1 into sector 2.
    EXPECT_FALSE(universe_->CanReach(SectorAt(0), SectorAt(2), path, &owner, 2, 2));
    // Path, ranges and colonies stay the same between the two questions, so the treaty alone must
    // turn the answer from false to true.
    owner.SetTreaty(partner, 2, 1);
    EXPECT_TRUE(universe_->CanReach(SectorAt(0), SectorAt(2), path, &owner, 2, 2));
}

TEST_F(RouteTest, NearestSectorCountsOnlyWithinForty) {
    BuildGalaxy(2, {});
    SectorAt(0).SetMapPosition(Point(100, 100));
    SectorAt(1).SetMapPosition(Point(300, 300));
    EXPECT_EQ(universe_->FindNearestSector(Point(140, 100)), nullptr);   // exactly 40
    EXPECT_EQ(universe_->FindNearestSector(Point(139, 105)), &SectorAt(0));  // 39.3
    EXPECT_EQ(universe_->FindNearestSector(Point(290, 290)), &SectorAt(1));
    // Both sectors are now 5 away from (105, 100), so only their order can decide.
    SectorAt(1).SetMapPosition(Point(110, 100));
    EXPECT_EQ(universe_->FindNearestSector(Point(105, 100)), &SectorAt(0));  // tie: the first
}

TEST_F(RouteTest, LookupsByIdFailCleanlyOnUnknownIdsAndWrongKinds) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner();
    Planet& planet = AddPlanet(SectorAt(1), Point(0, 0));
    Fleet& fleet = owner.MakeFleet(&planet);
    Wormhole* wormhole = SectorAt(0).GetWormhole(0);
    Star& star = SectorAt(1).GetStar();

    EXPECT_EQ(universe_->FindObject(-1), nullptr);
    EXPECT_EQ(universe_->FindObject(999999), nullptr);
    EXPECT_EQ(universe_->FindObject(planet.GetId()), &planet);
    EXPECT_EQ(universe_->FindPlanet(planet.GetId()), &planet);
    // The id is valid and FindObject knows it, but it belongs to a planet: a typed lookup must
    // answer null instead of handing back an object of another kind.
    EXPECT_EQ(universe_->FindFleet(planet.GetId()), nullptr);
    EXPECT_EQ(universe_->FindFleet(fleet.GetId()), &fleet);
    EXPECT_EQ(universe_->FindWormhole(wormhole->GetId()), wormhole);
    EXPECT_EQ(universe_->FindWormhole(star.GetId()), nullptr);
    EXPECT_EQ(universe_->FindStar(star.GetId()), &star);
    EXPECT_EQ(universe_->FindSectorOf(&planet), &SectorAt(1));
    EXPECT_EQ(universe_->FindSectorOf(wormhole), &SectorAt(0));
    EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(1));
    // Never placed in any sector, so there is no sector to find.
    UniverseObject loose;
    EXPECT_EQ(universe_->FindSectorOf(&loose), nullptr);

    // The id is read while the fleet still exists; after DeleteFleets the reference must not be
    // used.
    int32_t fleetId = fleet.GetId();
    owner.DeleteFleets();
    EXPECT_EQ(universe_->FindObject(fleetId), nullptr);
}

TEST_F(RouteTest, RemovingTheSelectionSelectsTheCurrentStar) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner();
    universe_->SetCurrentSector(&SectorAt(1));
    // The fleet stands in sector 0 while sector 1 is current, so the star selected afterwards
    // shows that the current sector decides, not the place of the lost fleet.
    Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
    universe_->SetSelectedObject(&fleet);
    // Read after the fleet is selected, so that only the change caused by its removal is counted.
    int before = owner.selectionChanges;
    owner.DeleteFleets();
    EXPECT_EQ(universe_->GetSelectedObject(), &SectorAt(1).GetStar());
    EXPECT_EQ(owner.selectionChanges, before + 1);
}

}  // namespace
}  // namespace unitest
