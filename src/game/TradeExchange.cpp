// Trade packages between players: gifts, what each side can deliver, and the transfer.
#include "game/TradeExchange.h"

#include <memory>

#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/TradePkg.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "game/AnswerMessage.h"
#include "game/Game.h"
#include "universe/Incident.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// One side of a package, seen without saying which side it is, so the checks and transfers below
// are written once and run for either direction. The three lists are references into the package
// rather than copies: the package must outlive the value, while charts and money are copied.
struct SideItems {
    const StreamArray<int32_t>& planets;
    const StreamArray<int32_t>& techs;
    const StreamArray<int32_t>& ships;
    bool charts;
    int32_t money;
};

// The one place where a side is turned into the package's offered or requested getters. The
// proposer's side is what is offered, and any other value of side reads as the partner's, which is
// what is requested.
SideItems ItemsOf(const TradePkg& package, TradeExchange::Side side) {
    if (side == TradeExchange::kProposerSide) {
        return {package.GetOfferedPlanets(), package.GetOfferedTechs(), package.GetOfferedShips(),
                package.IsOfferingCharts(), package.GetOfferedMoney()};
    }
    return {package.GetRequestedPlanets(), package.GetRequestedTechs(), package.GetRequestedShips(),
            package.IsRequestingCharts(), package.GetRequestedMoney()};
}

player* PlayerOf(const TradePkg& package, TradeExchange::Side side) {
    return GetPlayer(side == TradeExchange::kProposerSide ? package.GetProposer() : package.GetPartner());
}

// Charts alone make a side non-empty, as does one unit of money; a side with empty lists, money 0
// and no charts gives nothing.
bool GivesAnything(const SideItems& items) {
    return items.planets.GetCount() > 0 || items.techs.GetCount() > 0 || items.ships.GetCount() > 0 ||
           items.money > 0 || items.charts;
}

// Ships change hands at the receiver's first colony, or at the galaxy's first planet.
Planet* ShipMeetingPlace(const player& receiver) {
    if (const Pcontrol* colony = receiver.GetFirstColony()) {
        // A colony without a planet does not end the search: it falls through to the galaxy's
        // first planet.
        if (colony->GetPlanet()) return colony->GetPlanet();
    }
    Universe* universe = GetUniverse();
    // The fallback looks in sector 0 only, so the result is null without a universe, without that
    // sector or when that sector has no planet.
    Sector* first = universe ? universe->GetSector(0) : nullptr;
    return first ? first->GetFirstPlanet() : nullptr;
}

// The giver's fleet that holds the ship; null when the ship is gone or in another's fleet.
Fleet* GiversFleetOfShip(const player& giver, int32_t shipId) {
    Universe* universe = GetUniverse();
    // An id that no longer names a ship ends here, before any fleet is looked up for it.
    if (!universe || !universe->FindShip(shipId)) return nullptr;
    Fleet* fleet = universe->FindFleetOfShip(shipId);
    // Ownership is tested by comparing player pointers. CanDeliver and TransferShips both rely on
    // this test, so a ship that passes the check is found the same way when it is moved.
    return fleet && fleet->GetOwner() == &giver ? fleet : nullptr;
}

}  // namespace

bool TradeExchange::IsGift(const TradePkg& package) {
    const player* proposer = PlayerOf(package, kProposerSide);
    const player* partner = PlayerOf(package, kPartnerSide);
    ORV_ASSERT(proposer != nullptr);
    // A missing partner is an ordinary "no", while a missing proposer is also reported by the
    // assertion above.
    if (!proposer || !partner || proposer->IsEliminated() || partner->IsEliminated()) return false;
    return GivesAnything(ItemsOf(package, kProposerSide)) && !GivesAnything(ItemsOf(package, kPartnerSide));
}

// Changes nothing, so it can be asked at any time. Charts are not checked, since sharing them
// takes nothing from the giver and sectors the giver has not explored are skipped. The lists are
// walked in turn and the first item that fails decides.
bool TradeExchange::CanDeliver(const TradePkg& package, Side side) {
    const player* giver = PlayerOf(package, side);
    Universe* universe = GetUniverse();
    if (!giver || giver->IsEliminated() || !universe) return false;
    const SideItems items = ItemsOf(package, side);
    for (int32_t id : items.planets) {
        const Pcontrol* colony = giver->FindColonyByPlanetId(id);
        if (!colony || !colony->GetPlanet() || colony->GetPlanet()->InCombat()) return false;
    }
    const ResearchMan* research = giver->GetResearchMan();
    for (int32_t tech : items.techs) {
        // The range is tested before IsTechKnown is asked, so a number from the package outside 0
        // to kMaxTechNumber never reaches the lookup.
        if (tech < 0 || tech > ResearchMan::kMaxTechNumber || !research || !research->IsTechKnown(tech)) return false;
    }
    for (int32_t id : items.ships) {
        const Fleet* fleet = GiversFleetOfShip(*giver, id);
        if (!fleet || fleet->InCombat()) return false;
    }
    // Giving the whole treasury is allowed: with 500 in it, 500 passes and 501 fails.
    return items.money <= giver->GetFunds(player::kTreasury);
}

// Checks the players, then the sender, then acts; each false return comes before anything is
// changed. True means the command was handled, not that goods moved: a rejection and an acceptance
// that could not be carried out return true as well.
bool TradeExchange::Execute(const TradePkg& package, int32_t action, int32_t sender) {
    // The caller's package may be the pending one that this command deletes.
    const TradePkg deal(package);
    player* proposer = PlayerOf(deal, kProposerSide);
    player* partner = PlayerOf(deal, kPartnerSide);
    ORV_ASSERT(proposer && partner && proposer != partner);
    if (!proposer || !partner || proposer == partner) return false;
    switch (action) {
    case kPropose:
        if (sender != deal.GetProposer()) {
            ORV_ASSERT(!"a package is proposed by its proposer");
            return false;
        }
        // The partner's list owns its own copy, so the proposal does not depend on the caller's
        // package staying alive.
        partner->QueueProposal(std::make_unique<TradePkg>(deal));
        break;
    case kAccept:
    case kReject: {
        // Only the partner answers, and only a package that was proposed to it.
        if (sender != deal.GetPartner() || !partner->FindProposal(deal)) {
            ORV_ASSERT(!"a package is answered by its partner, while it is pending");
            return false;
        }
        AnswerMessage::Outcome outcome = AnswerMessage::kDeclined;
        if (action == kReject) {
            ::ApplyIncident(*proposer, *partner, kTradeRejectedIncident);
        } else if (CanDeliver(deal, kProposerSide) && CanDeliver(deal, kPartnerSide)) {
            Transfer(deal, *proposer, *partner);
            outcome = AnswerMessage::kAccepted;
        } else {
            // Holdings may have changed while the proposal waited, so both sides are checked at
            // acceptance. If either falls short, nothing moves and no incident is applied, but the
            // proposal is still removed and the proposer is told.
            outcome = AnswerMessage::kNotCarriedOut;
        }
        // Found again: an elimination the transfer caused may have dropped it already.
        partner->RemoveProposal(partner->FindProposal(deal));
        AnswerMessage::PostTo(*proposer, deal.GetPartner(), AnswerMessage::kTradePackage, outcome);
        break;
    }
    default:
        ORV_ASSERT(!"a trade action is 0, 1 or 2");
        return false;
    }
    partner->OnProposalsChanged();
    proposer->OnProposalsChanged();
    return true;
}

void TradeExchange::Transfer(const TradePkg& package, player& proposer, player& partner) {
    // Both sides hold everything (CanDeliver); the ships need a place to gather.
    const bool shipsToPartner = package.GetOfferedShips().GetCount() > 0;
    const bool shipsToProposer = package.GetRequestedShips().GetCount() > 0;
    // Both meeting places are checked before the first item moves, so a missing one leaves the
    // deal wholly undone rather than half done.
    if ((shipsToPartner && !ShipMeetingPlace(partner)) || (shipsToProposer && !ShipMeetingPlace(proposer))) {
        ORV_ASSERT(!"the galaxy has a planet for traded ships");
        return;
    }
    // Ships go before planets because the meeting place depends on the receiver's first colony.
    // Moving planets first could change or remove that colony after the check above.
    TransferShips(package, kProposerSide, proposer, partner);
    TransferShips(package, kPartnerSide, partner, proposer);
    TransferPlanets(package, kProposerSide, proposer, partner);
    TransferPlanets(package, kPartnerSide, partner, proposer);
    for (int32_t tech : package.GetOfferedTechs()) partner.GetResearchMan()->AcquireTech(tech);
    for (int32_t tech : package.GetRequestedTechs()) proposer.GetResearchMan()->AcquireTech(tech);
    // Each direction is booked separately and reads the treasuries afresh. With 1000 and 300, an
    // offer of 500 and a request of 200 give 500 and 800 here, then 700 and 600 after the second
    // block.
    if (package.GetOfferedMoney() > 0) {
        proposer.SetFunds(player::kTreasury, proposer.GetFunds(player::kTreasury) - package.GetOfferedMoney());
        partner.SetFunds(player::kTreasury, partner.GetFunds(player::kTreasury) + package.GetOfferedMoney());
    }
    if (package.GetRequestedMoney() > 0) {
        partner.SetFunds(player::kTreasury, partner.GetFunds(player::kTreasury) - package.GetRequestedMoney());
        proposer.SetFunds(player::kTreasury, proposer.GetFunds(player::kTreasury) + package.GetRequestedMoney());
    }
    if (package.IsOfferingCharts()) ShareCharts(proposer, partner);
    if (package.IsRequestingCharts()) ShareCharts(partner, proposer);
    ::ApplyIncident(proposer, partner, kTradeAcceptedIncident);
    // Only now may a side that gave away its last planet drop out: no step above acts on an
    // eliminated player.
    Game* game = GetGame();
    if (!game) return;
    // Only a side that gave planets can have lost its last one here, so only that side is checked.
    // Receiving planets never calls for a check.
    if (package.GetOfferedPlanets().GetCount() > 0) game->CheckElimination(&proposer, false);
    if (package.GetRequestedPlanets().GetCount() > 0) game->CheckElimination(&partner, false);
}

void TradeExchange::TransferShips(const TradePkg& package, Side giverSide, player& giver, player& receiver) {
    // The temporary SideItems is gone after this line, but its list is a reference into the
    // package, so this reference stays valid.
    const StreamArray<int32_t>& ships = ItemsOf(package, giverSide).ships;
    // Leaving early keeps a trade without ships from creating an empty fleet for the receiver.
    if (ships.GetCount() == 0) return;
    Planet* place = ShipMeetingPlace(receiver);
    Fleet* fleet = place ? receiver.CreateFleet(*place, true) : nullptr;
    ORV_ASSERT(fleet != nullptr);
    if (!fleet) return;
    fleet->SetName(StringC(kFleetName));
    Universe* universe = GetUniverse();
    for (int32_t id : ships) {
        // The fleet is looked up for each ship, since the ships of one package may come from
        // several of the giver's fleets.
        Fleet* from = GiversFleetOfShip(giver, id);
        ORV_ASSERT(from != nullptr);
        // A ship not found is skipped and the rest still move. This also covers a missing
        // universe, for which the lookup gives null, so the universe is present on the next line.
        if (!from) continue;
        fleet->AddShip(from->RemoveShip(universe->FindShip(id), true), true);
    }
}

void TradeExchange::TransferPlanets(const TradePkg& package, Side giverSide, player& giver, player& receiver) {
    Universe* universe = GetUniverse();
    for (int32_t id : ItemsOf(package, giverSide).planets) {
        Pcontrol* colony = giver.FindColonyByPlanetId(id);
        // The planet is fetched from the universe by id before the colony is removed, so founding
        // the new colony does not go through the old one.
        Planet* planet = universe ? universe->FindPlanet(id) : nullptr;
        ORV_ASSERT(colony && planet);
        if (!colony || !planet) continue;
        // The colony is founded anew for the receiver; the elimination check waits.
        giver.RemoveColony(colony, false);
        receiver.AddColony(*planet, true);
    }
}

void TradeExchange::ShareCharts(const player& giver, player& receiver) {
    Universe* universe = GetUniverse();
    if (!universe) return;
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        // Sectors are only added to what the receiver has explored; the giver keeps its own. When
        // charts go both ways, the second call also meets the sectors just shared, which its
        // receiver had explored already.
        if (sector && sector->IsExploredBy(giver.GetIndex())) sector->Explore(receiver);
    }
}
