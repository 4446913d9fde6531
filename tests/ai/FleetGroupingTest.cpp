// How computers move their fleets: the scout's route reaches every unexplored sector and grows
// at its end, never further than the range it will have left, and an idle scout out of supply
// goes back to refill; warships are shared out over the weighed sectors, split off where a surplus is
// smaller than a fleet, sent to the neediest sector, merged and parked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AIWorld.h"
#include "ai/AI_Explore.h"
#include "ai/AI_GroupShips.h"
#include "ai/Computer.h"
#include "empire/TreatyRecord.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "universe/CourseNode.h"
#include "universe/Ship.h"
#include "universe/Wormhole.h"

namespace aitest {
namespace {

constexpr int32_t kComputer = 1;

class FleetGroupingTest : public AIWorld {
protected:
    player& Owner() { return Player(kComputer); }
    AI_GroupShips& Group() { return ComputerPlayer(kComputer).GetGroupShips(); }
    AI_Explore& Explore() { return ComputerPlayer(kComputer).GetExplore(); }
    Planet& HomePlanet() { return *Owner().GetFirstColony()->GetPlanet(); }
    Sector& HomeSector() { return *GetUniverse().FindSectorOf(&HomePlanet()); }
    void DeleteFleets() {
        while (Fleet* fleet = Owner().GetFirstFleet()) Owner().DeleteFleet(fleet, false);
    }
    Fleet* Warships(UniverseObject& at, int32_t ships) {
        Fleet* fleet = Owner().CreateFleet(at, false);
        for (int32_t i = 0; i < ships; ++i) fleet->AddShip(std::make_unique<Ship>(*Owner().GetDesign(1)), false);
        return fleet;
    }
    // Every free planet of every sector but the given ones becomes a colony of the computer; true
    // when every other sector then supplies it.
    bool SupplyAllBut(const std::vector<const Sector*>& apart) {
        Universe& universe = GetUniverse();
        bool all = true;
        for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
            Sector* sector = universe.GetSector(i);
            if (std::find(apart.begin(), apart.end(), sector) != apart.end()) continue;
            for (Planet* planet = sector->GetFirstPlanet(); planet && !sector->HasColonyOf(Owner()); planet = planet->GetNext()) {
                if (!planet->GetColony()) Owner().AddColony(*planet, false);
            }
            all = all && sector->HasSupply(Owner());
        }
        return all;
    }
    void ExploreAllBut(const std::vector<const Sector*>& unexplored) {
        for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) {
            Sector* sector = GetUniverse().GetSector(i);
            const bool hidden = std::find(unexplored.begin(), unexplored.end(), sector) != unexplored.end();
            sector->SetExplored(kComputer, hidden ? 0 : 1);
        }
    }
    // Follows the fleet's route as its jumps will go (each takes one of the range, a supplied
    // sector fills it) and fails where a jump needs range the fleet will not have, or where it
    // enters unsupplied space it could not turn back from. The range left at the end.
    int32_t ExpectRouteKeepsTheWayBack(const Fleet& fleet) {
        Universe& universe = GetUniverse();
        int32_t left = fleet.GetRangeLeft();
        for (const CourseNode* node = fleet.GetFirstOrder(); node; node = node->GetNext()) {
            const auto* wormhole = dynamic_cast<const Wormhole*>(node->GetTarget());
            if (!wormhole) continue;
            const Sector& beyond = *wormhole->GetTwinSector();
            EXPECT_GE(left, 1) << "a jump into sector " << beyond.GetIndex() << " without range";
            left = std::max(left - 1, 0);
            if (beyond.HasSupply(Owner())) {
                left = fleet.GetMaxRange();
                continue;
            }
            int32_t nearest = universe.GetSectorCount();
            for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
                if (universe.GetSector(i)->HasSupply(Owner())) nearest = std::min(nearest, universe.GetJumpDistance(beyond.GetIndex(), i));
            }
            EXPECT_LE(nearest, left) << "sector " << beyond.GetIndex() << " entered with " << left << " jumps left";
        }
        return left;
    }
    // The sectors the route passes into, in order.
    static std::vector<int32_t> RouteSectors(const Fleet& fleet) {
        std::vector<int32_t> sectors;
        for (const CourseNode* node = fleet.GetFirstOrder(); node; node = node->GetNext()) {
            const auto* wormhole = dynamic_cast<const Wormhole*>(node->GetTarget());
            sectors.push_back(wormhole ? wormhole->GetTwinSector()->GetIndex() : -1);
        }
        return sectors;
    }
};

TEST_F(FleetGroupingTest, ShipsAreSharedInProportionWithTheRestFromTheLowestIndex) {
    struct Row {
        std::vector<std::pair<int32_t, int32_t>> weights;  // sector, weight
        int32_t ships;
        std::vector<std::pair<int32_t, int32_t>> balances;
    };
    const Row rows[] = {
        {{{0, 1}, {2, 1}, {4, 1}}, 7, {{0, 3}, {2, 2}, {4, 2}}},
        {{{1, 2}, {3, 1}}, 4, {{1, 3}, {3, 1}}},
        {{{5, 3}, {7, 1}}, 8, {{5, 6}, {7, 2}}},
        {{{9, 1}}, 0, {{9, 0}}},
    };
    for (const Row& row : rows) {
        AI_GroupShips::Tables tables;
        for (auto [sector, weight] : row.weights) {
            tables.weight[sector] = weight;
            tables.total += weight;
        }
        AI_GroupShips::ShareOutShips(tables, row.ships);
        int32_t sum = 0;
        for (int32_t balance : tables.balance) sum += balance;
        EXPECT_EQ(sum, row.ships);
        for (auto [sector, balance] : row.balances) EXPECT_EQ(tables.balance[sector], balance) << sector;
    }
}

TEST_F(FleetGroupingTest, ASurplusSmallerThanTheFleetSplitsOffAPartThatIsSent) {
    DeleteFleets();
    Sector& home = HomeSector();
    Wormhole* gate = home.GetWormhole(0);
    ASSERT_NE(gate, nullptr);
    Sector& needy = *gate->GetTwinSector();
    Fleet* five = Warships(HomePlanet(), 5);
    five->SetPosition(Point(100, 120));
    // Three ships are wanted in the home sector, three next door.
    AI_GroupShips::Tables tables;
    tables.balance[home.GetIndex()] = 3 - 5;
    tables.balance[needy.GetIndex()] = 3;
    Fleet* part = Group().PickFleet(tables, 3);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part, five);
    EXPECT_EQ(part->CountShips(), 2);
    EXPECT_EQ(five->CountShips(), 3);
    EXPECT_EQ(part->GetPosition(), Point(100, 120));
    EXPECT_EQ(GetUniverse().FindSectorOf(part), &home);
    Owner().DeleteFleet(part, false);

    // The dispatch sends the part toward the star of the needy sector. The need of one ship
    // that is left finds no fleet: the dispatch ends for the turn.
    ClearRecentReports();
    Group().DispatchFleets(tables);
    Fleet* sent = Owner().GetFirstFleet();
    ASSERT_NE(sent, five);
    EXPECT_EQ(sent->CountShips(), 2);
    ASSERT_EQ(sent->CountOrders(), 2);
    EXPECT_EQ(sent->GetFirstOrder()->GetTarget(), gate);
    EXPECT_EQ(sent->GetFirstOrder()->GetNext()->GetTarget(), nullptr);
    EXPECT_EQ(sent->GetFirstOrder()->GetNext()->GetTargetPoint(), needy.GetStar().GetPosition());
    EXPECT_EQ(tables.balance[needy.GetIndex()], 1);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_FALSE(five->HasOrders());
}

TEST_F(FleetGroupingTest, WarAtTheBorderDrawsShipsThereAndIdleFleetsMergeAndPark) {
    DeleteFleets();
    Sector& home = HomeSector();
    // A neighbour without colonies, where player 2, at war, has a fleet of two.
    Sector* border = nullptr;
    for (int32_t i = 0; i < home.GetWormholeCount() && !border; ++i) {
        Sector* twin = home.GetWormhole(i)->GetTwinSector();
        bool empty = twin->GetFirstPlanet() != nullptr;
        for (Planet* planet = twin->GetFirstPlanet(); planet; planet = planet->GetNext()) empty &= !planet->GetColony();
        if (empty) border = twin;
    }
    ASSERT_NE(border, nullptr);
    Player(1).SetTreaty(2, TreatyRecord::kWar, TreatyRecord::kInForce);
    Player(2).SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
    ASSERT_EQ(Owner().TreatyLevelWith(2), 0);
    Fleet* enemy = Player(2).CreateFleet(*border->GetFirstPlanet(), false);
    for (int32_t i = 0; i < 2; ++i) enemy->AddShip(std::make_unique<Ship>(*Player(2).GetDesign(1)), false);
    EXPECT_TRUE(Group().HasEnemy(*border));
    EXPECT_FALSE(Group().HasEnemy(home));
    EXPECT_EQ(Group().ThreatValue(*border), 4);

    Warships(HomePlanet(), 3);
    Warships(HomePlanet(), 3);
    AI_GroupShips::Tables tables;
    Group().MarkGuardSectors(tables);
    Group().WeighSectors(tables);
    EXPECT_TRUE(tables.guard[border->GetIndex()]);
    EXPECT_GE(tables.weight[home.GetIndex()], 4);
    EXPECT_GE(tables.weight[border->GetIndex()], 4);
    Group().DeployFleets();
    // Some ships leave for the border, as whole fleets or parts; none is lost.
    int32_t ships = 0;
    int32_t leaving = 0;
    for (Fleet* fleet = Owner().GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        ships += fleet->CountShips();
        EXPECT_EQ(fleet->GetAutoEngage(), 1);
        if (!fleet->HasOrders()) continue;
        leaving += fleet->CountShips();
        EXPECT_EQ(RouteSectors(*fleet).front(), border->GetIndex());
    }
    EXPECT_EQ(ships, 6);
    EXPECT_GT(leaving, 0);
    EXPECT_LT(leaving, 6);

    // Peace again and no enemy: no fleet is dispatched; the fleets of the sector gather at the
    // first idle one, which parks at the shipyard colony.
    Player(2).DeleteFleet(enemy, false);
    Player(1).SetTreaty(2, TreatyRecord::kPeace, TreatyRecord::kInForce);
    Player(2).SetTreaty(1, TreatyRecord::kPeace, TreatyRecord::kInForce);
    Group().DeployFleets();
    Group().MergeFleets();
    Group().ParkIdleFleets();
    int32_t toPlanet = 0;
    int32_t toGathering = 0;
    for (Fleet* fleet = Owner().GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        ASSERT_EQ(fleet->CountOrders(), 1);
        UniverseObject* target = fleet->GetFirstOrder()->GetTarget();
        toPlanet += target == &HomePlanet() ? 1 : 0;
        toGathering += target != nullptr && target->IsFleet() ? 1 : 0;
        EXPECT_EQ(fleet->GetAutoEngage(), 1);
    }
    EXPECT_EQ(toPlanet, 1);
    EXPECT_EQ(toGathering, Owner().CountFleets() - 1);
}

TEST_F(FleetGroupingTest, TheScoutsRouteReachesEveryUnexploredSectorAndGrowsAtItsEnd) {
    Fleet* scout = ComputerPlayer(kComputer).GetExplore().FindScoutFleet();
    ASSERT_NE(scout, nullptr);
    Sector& home = HomeSector();
    const int32_t sectors = GetUniverse().GetSectorCount();
    // A colony in every sector supplies the scout on every leg.
    for (int32_t i = 0; i < sectors; ++i) {
        Sector* sector = GetUniverse().GetSector(i);
        for (Planet* planet = sector->GetFirstPlanet(); planet && !sector->HasColonyOf(Owner()); planet = planet->GetNext()) {
            if (!planet->GetColony()) Owner().AddColony(*planet, false);
        }
    }
    auto exploreAllBut = [&](std::vector<const Sector*> unexplored) {
        for (int32_t i = 0; i < sectors; ++i) {
            Sector* sector = GetUniverse().GetSector(i);
            const bool hidden = std::find(unexplored.begin(), unexplored.end(), sector) != unexplored.end();
            sector->SetExplored(kComputer, hidden ? 0 : 1);
        }
    };
    std::vector<const Sector*> away;
    for (int32_t i = 0; i < sectors; ++i) {
        if (GetUniverse().GetSector(i) != &home) away.push_back(GetUniverse().GetSector(i));
    }
    exploreAllBut(away);
    Explore().Run();
    const std::vector<int32_t> route = RouteSectors(*scout);
    for (const Sector* sector : away) {
        EXPECT_NE(std::find(route.begin(), route.end(), sector->GetIndex()), route.end()) << sector->GetIndex();
    }
    // Run again: nothing new.
    Explore().Run();
    EXPECT_EQ(RouteSectors(*scout), route);

    // One sector next door to explore; then another becomes unexplored, and its leg joins the
    // end of the route, starting where the route ends.
    scout->RemoveAllOrders(false);
    const Sector* next = home.GetWormhole(0)->GetTwinSector();
    const Sector* later = nullptr;
    for (const Sector* sector : away) {
        if (sector != next) later = sector;
    }
    ASSERT_NE(later, nullptr);
    exploreAllBut({next});
    Explore().Run();
    const std::vector<int32_t> first = RouteSectors(*scout);
    ASSERT_EQ(first, std::vector<int32_t>{next->GetIndex()});
    exploreAllBut({next, later});
    Explore().Run();
    const std::vector<int32_t> longer = RouteSectors(*scout);
    ASSERT_GT(longer.size(), first.size());
    EXPECT_EQ(longer.front(), next->GetIndex());
    EXPECT_EQ(longer.back(), later->GetIndex());
}

// After a battle of theirs ends in a stand-off in a sector, the computer's warships there, or
// bound there, do not engage on their own, and the sector is not the hostile neighbour to guard,
// for fifty turns; then all is as before.
TEST_F(FleetGroupingTest, AfterAStandOffTheWarshipsHoldOffInThatSectorForFiftyTurns) {
    DeleteFleets();
    Sector& home = HomeSector();
    Wormhole& gate = *home.GetWormhole(0);
    Sector& next = *gate.GetTwinSector();
    Player(1).SetTreaty(2, TreatyRecord::kWar, TreatyRecord::kInForce);
    Player(2).SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
    Fleet* enemy = Player(2).CreateFleet(next.GetStar(), false);
    for (int32_t i = 0; i < 2; ++i) enemy->AddShip(std::make_unique<Ship>(*Player(2).GetDesign(1)), false);
    ASSERT_TRUE(Group().HasEnemy(next));
    ASSERT_FALSE(Group().HasEnemy(home));
    auto guarded = [&] {
        AI_GroupShips::Tables tables;
        Group().MarkGuardSectors(tables);
        return tables.guard[next.GetIndex()] != 0;
    };
    auto engaging = [&] {
        std::vector<int32_t> flags;
        for (Fleet* fleet = Owner().GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) flags.push_back(fleet->GetAutoEngage());
        return flags;
    };
    ASSERT_TRUE(guarded());
    Fleet* fleet = Warships(HomePlanet(), 3);

    Group().NoteStandOff(next);
    EXPECT_FALSE(guarded());
    Group().DeployFleets();
    EXPECT_FALSE(fleet->HasOrders()) << "sent to the sector held off";
    EXPECT_EQ(fleet->GetAutoEngage(), 1);
    // Bound through the wormhole into it, the fleet holds off.
    fleet->AppendOrder(std::make_unique<CourseNode>(Course(&gate)));
    Group().EnableAutoEngage();
    EXPECT_EQ(fleet->GetAutoEngage(), 0);

    // A stand-off at home: every warship there holds off until the fiftieth turn.
    Group().NoteStandOff(home);
    for (int32_t turn = 1; turn < AI_GroupShips::kStandOffTurns; ++turn) {
        Group().DeployFleets();
        Group().MergeFleets();
        Group().ParkIdleFleets();
        ASSERT_EQ(engaging(), std::vector<int32_t>(engaging().size(), 0)) << "turn " << turn;
    }
    Group().DeployFleets();
    EXPECT_EQ(engaging(), std::vector<int32_t>(engaging().size(), 1));
    EXPECT_TRUE(guarded());
}

// A game saved during a hold plays on with it when loaded; a record without holds is the one
// older saves hold, and a hold no battle can leave is refused.
TEST_F(FleetGroupingTest, StandOffHoldsTravelInTheComputersSavedRecord) {
    Computer& computer = ComputerPlayer(kComputer);
    Sector& home = HomeSector();
    MemoryStream plain;
    computer.Write(plain);
    Group().NoteStandOff(home);
    Group().DeployFleets();  // one turn of the hold gone
    MemoryStream held;
    computer.Write(held);
    EXPECT_GT(held.GetBytes().size(), plain.GetBytes().size());

    MemoryStream in(held.GetBytes());
    Computer copy(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_TRUE(copy.GetGroupShips().IsHeldOff(home));
    for (int32_t turn = 1; turn < AI_GroupShips::kStandOffTurns - 1; ++turn) copy.GetGroupShips().DeployFleets();
    EXPECT_TRUE(copy.GetGroupShips().IsHeldOff(home));
    copy.GetGroupShips().DeployFleets();
    EXPECT_FALSE(copy.GetGroupShips().IsHeldOff(home)) << "the loaded hold ends on the turn the saved one would";

    MemoryStream old(plain.GetBytes());
    Computer before(old);
    EXPECT_FALSE(before.GetGroupShips().IsHeldOff(home));

    // The hold's record is the last 16 bytes before the end marker: count, sector, turns.
    struct Bad {
        int32_t count;
        int32_t sector;
        int32_t turns;
    };
    const Bad bad[] = {{-1, 0, 1}, {AI_GroupShips::kSectorSlots + 1, 0, 1}, {1, -1, 1},
                       {1, AI_GroupShips::kSectorSlots, 1}, {1, 0, 0}, {1, 0, AI_GroupShips::kStandOffTurns + 1}};
    for (const Bad& row : bad) {
        std::vector<uint8_t> bytes = held.GetBytes();
        MemoryStream patch;
        patch.WriteLong(row.count);
        patch.WriteLong(row.sector);
        patch.WriteLong(row.turns);
        const std::vector<uint8_t>& fields = patch.GetBytes();
        std::copy(fields.begin(), fields.end(), bytes.end() - 4 - static_cast<std::ptrdiff_t>(fields.size()));
        MemoryStream broken(bytes);
        EXPECT_THROW(Computer refused(broken), FormatException) << row.count << " " << row.sector << " " << row.turns;
    }
}

// Two unexplored sectors next to each other, out in unsupplied space between supplied ones: once
// the route leads into one, the next turn may not extend it straight into the other, as it would
// with the scout's full range, for the scout gets there with one jump left.
TEST_F(FleetGroupingTest, EachLegOfTheScoutsRouteIsJudgedByTheRangeLeftWhereTheRouteEnds) {
    Fleet* scout = Explore().FindScoutFleet();
    ASSERT_NE(scout, nullptr);
    ASSERT_EQ(scout->GetMaxRange(), 2) << "one jump beyond supply";
    Universe& universe = GetUniverse();
    const Sector* first = nullptr;
    const Sector* second = nullptr;
    for (int32_t i = 0; i < universe.GetSectorCount() && !second; ++i) {
        Sector& a = *universe.GetSector(i);
        if (&a == &HomeSector()) continue;
        for (int32_t w = 0; w < a.GetWormholeCount() && !second; ++w) {
            Sector& b = *a.GetWormhole(w)->GetTwinSector();
            // Each has a neighbour besides the other, which supplies the scout.
            if (&b == &HomeSector() || b.GetIndex() < a.GetIndex() || a.GetWormholeCount() < 2 || b.GetWormholeCount() < 2) {
                continue;
            }
            first = &a;
            second = &b;
        }
    }
    ASSERT_NE(second, nullptr) << "no two neighbours apart from home";
    ASSERT_TRUE(SupplyAllBut({first, second}));
    ExploreAllBut({first, second});
    Explore().Run();
    const std::vector<int32_t> route = RouteSectors(*scout);
    EXPECT_TRUE(std::find(route.begin(), route.end(), first->GetIndex()) != route.end() ||
                std::find(route.begin(), route.end(), second->GetIndex()) != route.end());
    ExpectRouteKeepsTheWayBack(*scout);
    Explore().Run();
    ExpectRouteKeepsTheWayBack(*scout);
}

// A scout with one jump left in unsupplied space and nothing left to explore does not stay there
// for ever: it goes back to supply, where its range fills.
TEST_F(FleetGroupingTest, AnIdleScoutOutOfSupplyGoesBackToRefill) {
    Fleet* scout = Explore().FindScoutFleet();
    ASSERT_NE(scout, nullptr);
    Sector* out = nullptr;
    for (int32_t w = 0; w < HomeSector().GetWormholeCount() && !out; ++w) out = HomeSector().GetWormhole(w)->GetTwinSector();
    ASSERT_NE(out, nullptr);
    ASSERT_FALSE(out->HasSupply(Owner()));
    ExploreAllBut({});
    // The scout's ship moves into a fleet out there, after the jump that took one of its two.
    Fleet* away = Owner().CreateFleet(out->GetStar(), false);
    ASSERT_NE(away, nullptr);
    away->AddShip(scout->RemoveShip(scout->GetFirstShip(), false), false);
    ASSERT_EQ(Explore().FindScoutFleet(), away);
    away->UseRange();
    ASSERT_EQ(away->GetRangeLeft(), 1);

    Explore().Run();
    ASSERT_TRUE(away->HasOrders()) << "the scout stays out of supply";
    EXPECT_EQ(ExpectRouteKeepsTheWayBack(*away), away->GetMaxRange());
    EXPECT_TRUE(AI_Explore::RouteEnd(*away)->HasSupply(Owner()));
    // Once there, it stays.
    const std::vector<int32_t> route = RouteSectors(*away);
    Explore().Run();
    EXPECT_EQ(RouteSectors(*away), route);
}

// A route made while a colony of the player supplied its way leads the scout, once the colony is
// lost, two jumps beyond supply with range for one: the route is made again from where it is.
TEST_F(FleetGroupingTest, ARouteThatLostItsSupplyIsMadeAgain) {
    Fleet* scout = Explore().FindScoutFleet();
    ASSERT_NE(scout, nullptr);
    ASSERT_EQ(scout->GetMaxRange(), 2);
    Universe& universe = GetUniverse();
    Sector& home = HomeSector();
    // Two jumps from home, through a sector with a free planet.
    Sector* far = nullptr;
    Planet* between = nullptr;
    for (int32_t i = 0; i < universe.GetSectorCount() && far == nullptr; ++i) {
        if (universe.GetJumpDistance(home.GetIndex(), i) != 2) continue;
        Universe::Path path;
        universe.FindRoute(home, *universe.GetSector(i), path);
        for (Planet* planet = universe.GetSector(path[1])->GetFirstPlanet(); planet && !between; planet = planet->GetNext()) {
            if (!planet->GetColony()) between = planet;
        }
        if (between) far = universe.GetSector(i);
    }
    ASSERT_NE(far, nullptr);
    ExploreAllBut({far});
    Owner().AddColony(*between, false);
    Explore().Run();
    ASSERT_EQ(AI_Explore::RouteEnd(*scout), far);

    Owner().RemoveColony(Owner().FindColonyByPlanetId(between->GetId()), false);
    Explore().Run();
    ExpectRouteKeepsTheWayBack(*scout);
    EXPECT_FALSE(scout->HasOrderInto(*far));
}

// A sector out of the scout's reach is searched for once; it is searched for again only when reach
// may have changed: the player's supply (a colony, a supply treaty with a player who has a colony
// there) or the scout. Another player's colony without a treaty changes nothing.
TEST_F(FleetGroupingTest, ASectorOutOfReachIsSearchedForAgainOnlyWhenReachMayHaveChanged) {
    Fleet* scout = Explore().FindScoutFleet();
    ASSERT_NE(scout, nullptr);
    ASSERT_EQ(scout->GetMaxRange(), 2) << "one jump beyond supply";
    Universe& universe = GetUniverse();
    Sector& home = HomeSector();
    // Two jumps from home, through a sector with two planets and no colony.
    Sector* far = nullptr;
    std::vector<Planet*> between;
    for (int32_t i = 0; i < universe.GetSectorCount() && far == nullptr; ++i) {
        if (universe.GetJumpDistance(home.GetIndex(), i) != 2) continue;
        Universe::Path path;
        universe.FindRoute(home, *universe.GetSector(i), path);
        std::vector<Planet*> planets;
        for (Planet* planet = universe.GetSector(path[1])->GetFirstPlanet(); planet; planet = planet->GetNext()) {
            planets.push_back(planet->GetColony() == nullptr ? planet : nullptr);
        }
        if (planets.size() < 2 || std::count(planets.begin(), planets.end(), nullptr) > 0) continue;
        far = universe.GetSector(i);
        between = planets;
    }
    ASSERT_NE(far, nullptr);
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) universe.GetSector(i)->SetExplored(kComputer, i != far->GetIndex());
    auto searchesOfARun = [&] {
        const int64_t before = Explore().GetRouteSearchCount();
        Explore().Run();
        return Explore().GetRouteSearchCount() - before;
    };
    // Failing, the scout searches the way straight there and the way through the supplied
    // sector nearest the target, which is kept until the supply changes.
    EXPECT_EQ(searchesOfARun(), 2);
    EXPECT_FALSE(scout->HasOrders());
    EXPECT_EQ(searchesOfARun(), 0);
    // Player 2 settles the sector between: no supply for the computer.
    Player(2).AddColony(*between[0], false);
    EXPECT_EQ(searchesOfARun(), 0);
    EXPECT_FALSE(scout->HasOrders());
    // A supply treaty with player 2 makes the sector between a supplied one: one jump beyond it.
    for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 1}}) {
        ASSERT_TRUE(Player(a).SetTreaty(b, TreatyRecord::kPeace, TreatyRecord::kInForce));
        ASSERT_TRUE(Player(a).SetTreaty(b, TreatyRecord::kSupply, TreatyRecord::kInForce));
    }
    EXPECT_EQ(searchesOfARun(), 1);
    EXPECT_EQ(AI_Explore::RouteEnd(*scout), far);

    // Without the treaty again, but with a colony of its own there.
    scout->RemoveAllOrders(false);
    Player(1).SetTreaty(2, TreatyRecord::kSupply, TreatyRecord::kNone);
    Player(2).SetTreaty(1, TreatyRecord::kSupply, TreatyRecord::kNone);
    EXPECT_EQ(searchesOfARun(), 2);
    EXPECT_FALSE(scout->HasOrders());
    EXPECT_EQ(searchesOfARun(), 0);
    Owner().AddColony(*between[1], false);
    EXPECT_EQ(searchesOfARun(), 1);
    EXPECT_EQ(AI_Explore::RouteEnd(*scout), far);

    // A new scout searches again, even where its predecessor failed.
    scout->RemoveAllOrders(false);
    Owner().RemoveColony(Owner().FindColonyByPlanetId(between[1]->GetId()), false);
    EXPECT_EQ(searchesOfARun(), 2);
    EXPECT_EQ(searchesOfARun(), 0);
    auto ship = scout->RemoveShip(scout->GetFirstShip(), false);
    Fleet* next = Owner().CreateFleet(HomePlanet(), false);
    next->AddShip(std::move(ship), false);
    ASSERT_EQ(Explore().FindScoutFleet(), next);
    EXPECT_EQ(searchesOfARun(), 1);
}

}  // namespace
}  // namespace aitest
