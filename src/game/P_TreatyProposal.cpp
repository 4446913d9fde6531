// Treaty proposals: the wire form and their checks.
#include "game/P_TreatyProposal.h"

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Stream.h"
#include "game/Game.h"

Stream& P_TreatyProposal::Read(Stream& stream) {
    stream.ReadInt(proposer_);
    stream.ReadInt(addressee_);
    return stream.ReadInt(type_);
}

Stream& P_TreatyProposal::Write(Stream& stream) const {
    stream.WriteInt(proposer_);
    stream.WriteInt(addressee_);
    return stream.WriteInt(type_);
}

bool P_TreatyProposal::Execute() {
    // The type is checked first because the treaty lookups below take it as an argument.
    if (type_ < 0 || type_ >= TreatyRecord::kTypeCount) return ORV_REFUSE("no treaty of that type");
    player* proposer = proposer_ >= 0 ? ::GetPlayer(proposer_) : nullptr;
    player* addressee = addressee_ >= 0 ? ::GetPlayer(addressee_) : nullptr;
    if (!proposer || !addressee) return ORV_REFUSE("no such player");
    if (proposer == addressee) return ORV_REFUSE("a player makes no treaty with itself");
    if (proposer_ != GetSender()) return ORV_REFUSE("proposer is not the sender");
    if (proposer->IsEliminated() || addressee->IsEliminated()) return ORV_REFUSE("a player is out of the game");
    // Each player keeps its own state toward the other, and either one blocks the proposal. If
    // player 3 has already proposed this type to player 1, player 1's side is not kNone, so a
    // proposal back is refused and the pending one has to be answered.
    if (proposer->GetTreatyState(addressee_, type_) != TreatyRecord::kNone ||
        addressee->GetTreatyState(proposer_, type_) != TreatyRecord::kNone) {
        return ORV_REFUSE("the treaty is in force or pending already");
    }
    // Each side is asked about exactly the state it would be given below, so both agree before
    // either is changed.
    if (!proposer->IsOrderlyTreatyChange(addressee_, type_, TreatyRecord::kProposedByUs) ||
        !addressee->IsOrderlyTreatyChange(proposer_, type_, TreatyRecord::kProposedByThem)) {
        return ORV_REFUSE("the treaty cannot be proposed now");
    }
    // The two records are written as a mirrored pair. P_TreatyResponce later reads kProposedByUs
    // to tell which side made the proposal, so the two states must not be swapped.
    proposer->SetTreaty(addressee_, type_, TreatyRecord::kProposedByUs);
    addressee->SetTreaty(proposer_, type_, TreatyRecord::kProposedByThem);
    return true;
}
