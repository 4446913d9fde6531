// What a trade package does between its two players: proposed, it waits in the partner's list;
// accepted, every item changes hands when both sides can still deliver; rejected, it is dropped.
// The trade packet and the computer players act through it.
#pragma once

#include <cstdint>

class TradePkg;
class player;

class TradeExchange {
public:
    enum Action : int32_t { kPropose = 0, kAccept = 1, kReject = 2 };
    enum Side : int32_t { kProposerSide = 0, kPartnerSide = 1 };
    static constexpr const char* kFleetName = "Trade Package Fleet";

    // Both players in the game, the proposer gives something and the partner nothing.
    static bool IsGift(const TradePkg& package);
    // The side's player is in the game and holds all it gives: each planet a colony of its own,
    // each technology known, each ship in a fleet of its own, the money in its treasury; and no
    // planet or ship it gives is held by a running battle.
    static bool CanDeliver(const TradePkg& package, Side side);

    // The command of the player at index sender. Proposing is the proposer's: the partner
    // queues a copy. Accepting and rejecting are the partner's, of a package pending in its
    // list: an acceptance that both sides can deliver moves every item (incident 2), a rejection
    // is incident 3, and either way the pending package goes. Both players are then told. A
    // package between unknown or equal players, another action or another sender changes
    // nothing; the answer says whether the command was carried out.
    static bool Execute(const TradePkg& package, int32_t action, int32_t sender);

private:
    // The eleven steps of an accepted package; the elimination checks that giving away planets
    // calls for run after all of them.
    static void Transfer(const TradePkg& package, player& proposer, player& partner);
    static void TransferShips(const TradePkg& package, Side giverSide, player& giver, player& receiver);
    static void TransferPlanets(const TradePkg& package, Side giverSide, player& giver, player& receiver);
    static void ShareCharts(const player& giver, player& receiver);
};
