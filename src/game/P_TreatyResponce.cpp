// Treaty answers: the wire form and their checks.
#include "game/P_TreatyResponce.h"

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Stream.h"
#include "game/AnswerMessage.h"
#include "game/Game.h"

Stream& P_TreatyResponce::Read(Stream& stream) {
    stream.ReadInt(first_);
    stream.ReadInt(second_);
    stream.ReadInt(type_);
    return stream.ReadInt(state_);
}

Stream& P_TreatyResponce::Write(Stream& stream) const {
    stream.WriteInt(first_);
    stream.WriteInt(second_);
    stream.WriteInt(type_);
    return stream.WriteInt(state_);
}

bool P_TreatyResponce::Execute() {
    if (type_ < 0 || type_ >= TreatyRecord::kTypeCount) return ORV_REFUSE("no treaty of that type");
    // With only these two states let through, an answer cannot create a pending proposal and so
    // get round the checks of P_TreatyProposal.
    if (state_ != TreatyRecord::kNone && state_ != TreatyRecord::kInForce) {
        return ORV_REFUSE("an answer ends or puts in force; proposals travel as proposals");
    }
    player* first = first_ >= 0 ? ::GetPlayer(first_) : nullptr;
    player* second = second_ >= 0 ? ::GetPlayer(second_) : nullptr;
    if (!first || !second) return ORV_REFUSE("no such player");
    if (first == second) return ORV_REFUSE("a player makes no treaty with itself");
    if (first_ != GetSender()) return ORV_REFUSE("the answering player is not the sender");
    // Only the other side can accept a proposal; otherwise one player could force a treaty.
    if (state_ == TreatyRecord::kInForce && first->GetTreatyState(second_, type_) == TreatyRecord::kProposedByUs) {
        return ORV_REFUSE("a player does not accept its own proposal");
    }
    // Both sides must allow the change before either is written, so a refusal leaves the two
    // records as they were.
    if (!second->IsOrderlyTreatyChange(first_, type_, state_) || !first->IsOrderlyTreatyChange(second_, type_, state_)) {
        return ORV_REFUSE("the treaty cannot take that state now");
    }
    // An answer to the second player's proposal, not a withdrawal or the end of a treaty.
    const bool answer = second->GetTreatyState(first_, type_) == TreatyRecord::kProposedByUs;
    second->SetTreaty(first_, type_, state_);
    first->SetTreaty(second_, type_, state_);
    // Say player 2 proposed to player 5. When 5 answers, second is player 2, whose state is
    // kProposedByUs, so 2 gets the message. When 2 withdraws instead, second is player 5, whose
    // state is kProposedByThem, and nothing is posted.
    if (answer) {
        AnswerMessage::PostTo(*second, first_, type_,
                              state_ == TreatyRecord::kInForce ? AnswerMessage::kAccepted : AnswerMessage::kDeclined);
    }
    return true;
}
