// Trade packages between players: gifts, what a side can deliver, proposing, accepting and
// rejecting, and the elimination a traded last planet brings.
#include <gtest/gtest.h>

#include <string>

#include "empire/ColonyWorld.h"
#include "empire/TradePkg.h"
#include "foundation/Report.h"
#include "game/TradeExchange.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

// Exercises trade packages through TradeExchange. IsGift and CanDeliver only answer questions
// about a package, while Execute carries out an action on it for the player given as its last
// argument. A proposal waits with the partner until the partner accepts or rejects it, and goods
// move only on acceptance. The table tests run all their rows in one world, so whatever a row
// changes in a player, fleet or planet is still there for the next row unless it is set back.
class TradeExchangeTest : public ColonyWorld {
protected:
    // The proposer comes first: Package(1, 0) is an offer from player 1 to player 0. It starts
    // with nothing offered and nothing requested.
    TradePkg Package(int32_t proposer, int32_t partner) {
        TradePkg package;
        package.SetProposer(proposer);
        package.SetPartner(partner);
        return package;
    }
    // Proposed by its proposer, then answered by its partner.
    bool ProposeAndAnswer(const TradePkg& package, int32_t action) {
        // EXPECT is used because ASSERT cannot return from a function with a result. A failed
        // proposal is therefore recorded and the answer is still tried.
        EXPECT_TRUE(TradeExchange::Execute(package, TradeExchange::kPropose, package.GetProposer()));
        return TradeExchange::Execute(package, action, package.GetPartner());
    }
    // A stand-in for a running battle: only its address is looked at.
    Combat* Battle() { return reinterpret_cast<Combat*>(&battleStandIn_); }

    // Lends its address to Battle(). Fleets and planets that were given it are set back to null
    // before the test ends, so none keeps this int as its Combat.
    int battleStandIn_ = 0;
};

TEST_F(TradeExchangeTest, AGiftGivesSomethingAndAsksNothingBetweenLivingPlayers) {
    struct Row {
        const char* what;
        int32_t offeredMoney;
        bool offeredCharts;
        int32_t requestedMoney;
        bool requestedCharts;
        // An elimination lasts for the rest of the table, so a row that expects a gift has to
        // stand before the rows that eliminate someone.
        int32_t eliminated;  // -1: none
        bool gift;
    };
    // A demand counts only above zero: -5 still leaves a gift, while a single unit of money turns
    // the package into an exchange.
    const Row rows[] = {
        {"money for nothing", 100, false, 0, false, -1, true},
        {"charts for nothing", 0, true, 0, false, -1, true},
        {"a negative demand asks nothing", 100, false, -5, false, -1, true},
        {"nothing either way", 0, false, 0, false, -1, false},
        {"money for charts", 100, false, 0, true, -1, false},
        {"money for money", 100, false, 1, false, -1, false},
        {"to an eliminated partner", 100, false, 0, false, 1, false},
        {"from an eliminated proposer", 100, false, 0, false, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Player 2 proposes to player 1, so eliminating 1 removes the partner and eliminating 2
        // the proposer.
        TradePkg package = Package(2, 1);
        package.SetOfferedMoney(row.offeredMoney);
        package.SetOfferingCharts(row.offeredCharts);
        package.SetRequestedMoney(row.requestedMoney);
        package.SetRequestingCharts(row.requestedCharts);
        if (row.eliminated >= 0) Player(row.eliminated).Eliminate();
        EXPECT_EQ(TradeExchange::IsGift(package), row.gift);
    }
}

TEST_F(TradeExchangeTest, ASideCanDeliverOnlyWhatItHolds) {
    Pcontrol& colony = NewColony(1);
    Fleet* fleet = Player(1).GetFirstFleet();
    const int32_t ship = fleet->GetFirstShip()->GetId();
    // The foreign ship and planet belong to player 2, who is neither proposer nor partner in these
    // packages.
    const int32_t othersShip = Player(2).GetFirstFleet()->GetFirstShip()->GetId();
    const int32_t othersPlanet = Home(2).GetPlanetId();
    // A fixed treasury puts the money rows on either side of the limit: 300 can be delivered, 301
    // cannot.
    Player(1).SetFunds(player::kTreasury, 300.0);
    struct Row {
        const char* what;
        // A value of -1 leaves that kind of thing out of the package.
        int32_t planet, tech, ship, money;
        bool battle;
        bool deliverable;
    };
    // The first row offers all four kinds at once and must pass. Each later row offers a single
    // thing that must fail for its own reason.
    const Row rows[] = {
        {"its colony, a known technology, its ship, all its money", colony.GetPlanetId(), kArmor, ship, 300, false, true},
        {"another's planet", othersPlanet, -1, -1, 0, false, false},
        {"a technology it does not know", -1, kShipyard2, -1, 0, false, false},
        {"a technology number past the table", -1, 900, -1, 0, false, false},
        {"another's ship", -1, -1, othersShip, 0, false, false},
        {"more money than it has", -1, -1, -1, 301, false, false},
        {"a ship in a battle", -1, -1, ship, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TradePkg package = Package(1, 0);
        if (row.planet >= 0) package.AddOfferedPlanet(row.planet);
        if (row.tech >= 0) package.AddOfferedTech(row.tech);
        if (row.ship >= 0) package.AddOfferedShip(row.ship);
        package.SetOfferedMoney(row.money);
        // Set or cleared on every row, so that a battle never carries over into a row that expects
        // none.
        fleet->SetCombat(row.battle ? Battle() : nullptr);
        EXPECT_EQ(TradeExchange::CanDeliver(package, TradeExchange::kProposerSide), row.deliverable);
        // The two sides are judged separately: a side that gives nothing can always deliver it,
        // even when the other side's offer fails.
        EXPECT_TRUE(TradeExchange::CanDeliver(package, TradeExchange::kPartnerSide)) << "the partner gives nothing";
    }
    // The last row left the fleet in a battle. Clearing it leaves the planet's battle as the only
    // one in play.
    fleet->SetCombat(nullptr);
    colony.GetPlanet()->SetCombat(Battle());
    TradePkg held = Package(1, 0);
    // This same planet was deliverable in the first row, so only the battle over it can explain
    // the refusal.
    held.AddOfferedPlanet(colony.GetPlanetId());
    EXPECT_FALSE(TradeExchange::CanDeliver(held, TradeExchange::kProposerSide)) << "a planet under attack";
    colony.GetPlanet()->SetCombat(nullptr);
}

TEST_F(TradeExchangeTest, TwoShipsAndMoneyForAPlanet) {
    player& proposer = Player(1);
    player& partner = Player(0);
    Pcontrol& wanted = NewColony(0);
    Planet* planet = wanted.GetPlanet();
    TradePkg package = Package(1, 0);
    std::vector<int32_t> ships;
    for (Fleet* fleet = proposer.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        // One ship is taken from each fleet, so the two come from different fleets and have to be
        // brought together on delivery.
        ships.push_back(fleet->GetFirstShip()->GetId());
        package.AddOfferedShip(ships.back());
    }
    ASSERT_EQ(ships.size(), 2u);
    package.SetOfferedMoney(100);
    package.AddRequestedPlanet(planet->GetId());
    // Money and fleet counts are noted before the trade, because the checks below are on the
    // differences and not on starting values.
    const double proposerMoney = proposer.GetFunds(player::kTreasury);
    const double partnerMoney = partner.GetFunds(player::kTreasury);
    const int32_t partnerFleets = partner.CountFleets();

    ASSERT_TRUE(TradeExchange::Execute(package, TradeExchange::kPropose, 1));
    ASSERT_EQ(partner.CountProposals(), 1);
    EXPECT_TRUE(partner.GetFirstProposal()->Equals(package));
    ASSERT_TRUE(TradeExchange::Execute(package, TradeExchange::kAccept, 0));

    // Two ships add only one fleet: they arrive together in a new fleet, which stands first in the
    // partner's list.
    ASSERT_EQ(partner.CountFleets(), partnerFleets + 1);
    Fleet* received = partner.GetFirstFleet();
    EXPECT_EQ(std::string(received->GetName().Chars()), TradeExchange::kFleetName);
    EXPECT_EQ(received->CountShips(), 2);
    // Ships keep their ids when they change hands, so the ids noted before the trade still find
    // them.
    for (int32_t id : ships) EXPECT_EQ(GetUniverse().FindFleetOfShip(id), received);
    EXPECT_DOUBLE_EQ(partner.GetFunds(player::kTreasury), partnerMoney + 100.0);
    EXPECT_DOUBLE_EQ(proposer.GetFunds(player::kTreasury), proposerMoney - 100.0);
    EXPECT_EQ(partner.FindColonyByPlanetId(planet->GetId()), nullptr);
    ASSERT_NE(proposer.FindColonyByPlanetId(planet->GetId()), nullptr);
    // A planet's owner is recorded in two places, the players' colony lists and the planet itself,
    // and both must change.
    EXPECT_EQ(planet->GetOwner(), &proposer);
    // A completed trade raises the attitude on both sides, each player towards the other.
    EXPECT_EQ(proposer.GetAttitude(0), 25);
    EXPECT_EQ(partner.GetAttitude(1), 25);
    EXPECT_EQ(partner.CountProposals(), 0);
}

TEST_F(TradeExchangeTest, AnsweringIsThePartnersAndOnlyOfAPendingPackage) {
    player& proposer = Player(1);
    player& partner = Player(0);
    TradePkg package = Package(1, 0);
    package.SetOfferedMoney(100);
    const double before = partner.GetFunds(player::kTreasury);

    EXPECT_FALSE(TradeExchange::Execute(package, TradeExchange::kAccept, 0)) << "never proposed";
    // The package names player 1 as its proposer, so player 0 may not put it forward.
    EXPECT_FALSE(TradeExchange::Execute(package, TradeExchange::kPropose, 0)) << "proposed by the partner";
    EXPECT_EQ(partner.CountProposals(), 0);
    ASSERT_TRUE(TradeExchange::Execute(package, TradeExchange::kPropose, 1));
    EXPECT_FALSE(TradeExchange::Execute(package, TradeExchange::kAccept, 1)) << "accepted by the proposer";
    EXPECT_FALSE(TradeExchange::Execute(package, TradeExchange::kAccept, 2)) << "accepted by a third player";
    EXPECT_FALSE(TradeExchange::Execute(package, 3, 0)) << "a fourth action";
    EXPECT_FALSE(TradeExchange::Execute(Package(1, 1), TradeExchange::kPropose, 1)) << "to itself";
    // None of the refused calls removed the pending proposal or added a second one.
    EXPECT_EQ(partner.CountProposals(), 1);
    EXPECT_EQ(partner.GetFunds(player::kTreasury), before);
    ClearRecentReports();

    // Money spent since the proposal: accepted, nothing moves, no incident, the package goes.
    proposer.SetFunds(player::kTreasury, 99.0);
    // True means that the answer was taken, not that anything moved: the offer is 100 and the
    // proposer now has 99.
    EXPECT_TRUE(TradeExchange::Execute(package, TradeExchange::kAccept, 0));
    EXPECT_EQ(partner.GetFunds(player::kTreasury), before);
    EXPECT_EQ(proposer.GetFunds(player::kTreasury), 99.0);
    // The attitude stays at 0, so a failed delivery neither earns the bonus of a trade nor costs
    // what a rejection does.
    EXPECT_EQ(partner.GetAttitude(1), 0);
    EXPECT_EQ(partner.CountProposals(), 0);

    // A rejection costs both ten points of attitude.
    EXPECT_TRUE(ProposeAndAnswer(package, TradeExchange::kReject));
    // The proposer still has only 99 for an offer of 100, yet the package could be proposed again:
    // what a side can deliver is not a condition for proposing.
    EXPECT_EQ(partner.CountProposals(), 0);
    EXPECT_EQ(partner.GetAttitude(1), -10);
    EXPECT_EQ(proposer.GetAttitude(0), -10);
}

TEST_F(TradeExchangeTest, GivingAwayTheLastPlanetEliminatesOnlyAfterEveryStep) {
    player& proposer = Player(2);
    player& partner = Player(0);
    while (proposer.GetFirstFleet()) proposer.DeleteFleet(proposer.GetFirstFleet(), false);
    // The fleets are already gone, so handing over this last planet is what puts the player out of
    // the game.
    const int32_t home = Home(2).GetPlanetId();
    TradePkg package = Package(2, 0);
    package.AddOfferedPlanet(home);
    package.SetOfferedMoney(100);
    package.SetOfferingCharts(true);
    const double before = partner.GetFunds(player::kTreasury);
    ASSERT_TRUE(ProposeAndAnswer(package, TradeExchange::kAccept));
    // The money and charts moved after the planet, from a player still in the game.
    EXPECT_NE(partner.FindColonyByPlanetId(home), nullptr);
    // Had the elimination come right after the planet, the treasury would already be empty and
    // these 100 could not have been paid.
    EXPECT_DOUBLE_EQ(partner.GetFunds(player::kTreasury), before + 100.0);
    Sector* sector = GetUniverse().FindSectorOf(GetUniverse().FindPlanet(home));
    EXPECT_TRUE(sector->IsExploredBy(0));
    EXPECT_EQ(partner.GetAttitude(2), 25);
    EXPECT_TRUE(proposer.IsEliminated());
    // Elimination empties what is left of the treasury. None of it goes to the partner, who gained
    // exactly the 100 offered.
    EXPECT_EQ(proposer.GetFunds(player::kTreasury), 0.0);
}

}  // namespace
}  // namespace colonytest
