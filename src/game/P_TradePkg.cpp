// Trade package commands: the wire form and their checks; the exchange does the rest.
#include "game/P_TradePkg.h"

#include "empire/player.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/TradeExchange.h"

// The action comes ahead of the package, as in Write; the package reads its own fields from where
// the stream then stands.
Stream& P_TradePkg::Read(Stream& stream) {
    stream.ReadInt(action_);
    return package_.Read(stream);
}

Stream& P_TradePkg::Write(Stream& stream) const {
    stream.WriteInt(action_);
    return package_.Write(stream);
}

// An index that names no player makes this false before the exchange is asked about the package.
bool P_TradePkg::IsGift() const {
    if (package_.GetProposer() < 0 || !::GetPlayer(package_.GetProposer())) return false;
    return TradeExchange::IsGift(package_);
}

bool P_TradePkg::Execute() {
    if (action_ < kPropose || action_ > kReject) return ORV_REFUSE("unknown trade action");
    const int32_t proposerIndex = package_.GetProposer();
    const int32_t partnerIndex = package_.GetPartner();
    // A negative index becomes null without a lookup, so the one null test below covers both bad
    // indices and absent players.
    player* proposer = proposerIndex >= 0 ? ::GetPlayer(proposerIndex) : nullptr;
    player* partner = partnerIndex >= 0 ? ::GetPlayer(partnerIndex) : nullptr;
    if (!proposer || !partner) return ORV_REFUSE("no such player");
    if (proposer == partner) return ORV_REFUSE("a player does not trade with itself");
    if (action_ == kPropose) {
        if (proposerIndex != GetSender()) return ORV_REFUSE("a package is proposed by its proposer");
        if (proposer->IsEliminated() || partner->IsEliminated()) return ORV_REFUSE("a player is out of the game");
        // A saved game holds no more than this many.
        if (partner->CountProposals() >= player::kMaxProposals) return ORV_REFUSE("the partner's list is full");
        // Both limits count what is pending before this package, so a count equal to the limit
        // already refuses it.
        if (partner->CountProposalsFrom(proposerIndex) >= player::kMaxProposalsFromOne) {
            return ORV_REFUSE("the proposer has enough packages pending with the partner");
        }
    } else {
        // Accept and reject share this branch, and the roles turn round: the sender must now be
        // the partner. The answer carries the package itself, which is what the partner's list is
        // searched for.
        if (partnerIndex != GetSender()) return ORV_REFUSE("a package is answered by its partner");
        if (!partner->FindProposal(package_)) return ORV_REFUSE("no such package is pending");
    }
    // Every check above comes before this call, so a package refused there never reaches the
    // exchange.
    if (!TradeExchange::Execute(package_, action_, GetSender())) return ORV_REFUSE("trade refused");
    return true;
}
