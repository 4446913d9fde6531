// Treaties and trade of a computer player.
#include "ai/AI_TAndT.h"

#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/TradeExchange.h"

namespace {

// The lowest attitude of each wanted level 1 to 6.
constexpr int32_t kLevelThresholds[] = {-50, 45, 75, 100, 145, 175};
// Used as a type number: ProposeTreaties holds back the types below it while anything stands for
// the alliance itself.
constexpr int32_t kLowestWantingAlliance = TreatyRecord::kAlliance;

}  // namespace

// Counts the thresholds reached. Because the table rises, that count is also the highest level
// reached: an attitude of 80 passes -50, 45 and 75 and gives 3, while -51 passes none and gives 0.
// A new threshold has to keep the table in rising order.
int32_t AI_TAndT::WantedTreatyLevel(int32_t attitude) {
    ORV_ASSERT(attitude >= Empire::kMinAttitude && attitude <= Empire::kMaxAttitude);
    // Repeats the asserted range, so that an attitude outside it wants nothing even where the
    // assertion lets the program go on.
    if (attitude < Empire::kMinAttitude || attitude > Empire::kMaxAttitude) return 0;
    int32_t level = 0;
    for (int32_t threshold : kLevelThresholds) {
        if (attitude >= threshold) ++level;
    }
    return level;
}

bool AI_TAndT::AcceptsTreaty(int32_t other, int32_t type) const {
    // Type 0 has to be refused here, since the comparison below would accept it at any wanted
    // level.
    if (GetPlayer() == nullptr || type < 1 || type >= TreatyRecord::kTypeCount) return false;
    return type <= WantedTreatyLevel(GetPlayer()->GetAttitude(other));
}

bool AI_TAndT::IsActive() const { return GetPlayer() != nullptr && !GetPlayer()->IsEliminated(); }

// The computer is both a party to the treaty and the sender of the packet. The player is used
// without a test, so callers check IsActive first.
void AI_TAndT::Respond(int32_t other, int32_t type, int32_t state) const {
    const int32_t own = GetPlayer()->GetIndex();
    P_TreatyResponce response(own, other, type, state);
    response.SetSender(own);
    response.Execute();
}

void AI_TAndT::Propose(int32_t other, int32_t type) const {
    const int32_t own = GetPlayer()->GetIndex();
    P_TreatyProposal proposal(own, other, type);
    proposal.SetSender(own);
    proposal.Execute();
}

// Without a game the count is 0 and the treaty loop is skipped, but trade is still answered.
void AI_TAndT::AnswerProposals() {
    if (!IsActive()) return;
    const Game* game = GetGame();
    const int32_t own = GetPlayer()->GetIndex();
    const int32_t count = game != nullptr ? game->GetPlayerCount() : 0;
    for (int32_t other = 0; other < count; ++other) {
        if (other == own) continue;
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            if (GetPlayer()->GetTreatyState(other, type) != TreatyRecord::kProposedByThem) continue;
            // The attitude is asked again for each proposal, so a change made by one answer
            // already counts for the next.
            Respond(other, type, AcceptsTreaty(other, type) ? TreatyRecord::kInForce : TreatyRecord::kNone);
        }
    }
    AnswerTrade();
}

// Every answer takes its package off the list, and accepting one may eliminate its proposer,
// whose other packages then go too: each package is taken from the head of the list as it is
// after the previous answer.
void AI_TAndT::AnswerTrade() {
    player& owner = *GetPlayer();
    const int32_t own = owner.GetIndex();
    while (const TradePkg* package = owner.GetFirstProposal()) {
        // The number of waiting packages measures progress: each round has to lower it, or the
        // loop ends.
        const int32_t before = owner.CountProposals();
        int32_t action = TradeExchange::kAccept;
        if (!TradeExchange::IsGift(*package)) {
            // A gift takes no draw, so it does not use up a random number. For the others a draw
            // of 8 accepts and a draw of 9 rejects.
            action = LOGGED_ROLL(kTradeRoll) < kTradeAcceptBelow ? TradeExchange::kAccept : TradeExchange::kReject;
        }
        // The answer takes the package off the list, so the pointer is not used after this call.
        TradeExchange::Execute(*package, action, own);
        // An answer that leaves its package in the list would be given again for ever.
        ORV_ASSERT(owner.CountProposals() < before);
        // The answer may have put this player out of the game too, and then the rest of the list
        // is left alone.
        if (owner.IsEliminated() || owner.CountProposals() >= before) return;
    }
}

// Works from the highest type down to one above the wanted level: with 3 wanted, type 4 is the
// last one looked at. Types the attitude still supports are not touched.
void AI_TAndT::WithdrawTreaties() {
    if (!IsActive()) return;
    const Game* game = GetGame();
    const int32_t own = GetPlayer()->GetIndex();
    const int32_t count = game != nullptr ? game->GetPlayerCount() : 0;
    for (int32_t other = 0; other < count; ++other) {
        if (other == own || GetPlayer()->TreatyLevelWith(other) == TreatyRecord::kNoContact) continue;
        // Read once per player, so the answers given below do not move the limit of the loop.
        const int32_t wanted = WantedTreatyLevel(GetPlayer()->GetAttitude(other));
        for (int32_t type = TreatyRecord::kTypeCount - 1; type > wanted; --type) {
            switch (GetPlayer()->GetTreatyState(other, type)) {
                case TreatyRecord::kProposedByUs: Respond(other, type, TreatyRecord::kNone); break;
                case TreatyRecord::kInForce:
                    // An alliance steps down to peace, peace to war; the others simply end.
                    if (type == TreatyRecord::kAlliance) {
                        Respond(other, TreatyRecord::kPeace, TreatyRecord::kInForce);
                    } else if (type == TreatyRecord::kPeace) {
                        Respond(other, TreatyRecord::kWar, TreatyRecord::kInForce);
                    } else {
                        Respond(other, type, TreatyRecord::kNone);
                    }
                    break;
                // A proposal by the other player is not withdrawn here; AnswerProposals has dealt
                // with those earlier in the turn.
                default: break;
            }
        }
    }
}

// Climbs from type 1 and stops at the first proposal, new or still waiting, so each partner has
// one of them to answer at a time. It runs after WithdrawTreaties, which has already taken back
// the proposals above the wanted level.
void AI_TAndT::ProposeTreaties() {
    if (!IsActive()) return;
    const Game* game = GetGame();
    const int32_t own = GetPlayer()->GetIndex();
    const int32_t count = game != nullptr ? game->GetPlayerCount() : 0;
    for (int32_t other = 0; other < count; ++other) {
        if (other == own || GetPlayer()->TreatyLevelWith(other) == TreatyRecord::kNoContact) continue;
        // A player out of the game takes no proposals.
        const player* partner = game->GetPlayer(other);
        if (partner == nullptr || partner->IsEliminated()) continue;
        const int32_t wanted = WantedTreatyLevel(GetPlayer()->GetAttitude(other));
        for (int32_t type = 1; type <= wanted; ++type) {
            const int32_t state = GetPlayer()->GetTreatyState(other, type);
            // With 4 wanted, type 1 in force and type 2 proposed, the climb ends here and type 3
            // waits for the answer.
            if (state == TreatyRecord::kProposedByUs) break;
            if (state != TreatyRecord::kNone) continue;
            // The lesser treaties wait while an alliance is in force or pending.
            if (type < kLowestWantingAlliance &&
                GetPlayer()->GetTreatyState(other, TreatyRecord::kAlliance) != TreatyRecord::kNone) {
                // Goes on instead of leaving the loop, so that the alliance itself is still
                // reached and its own state decides.
                continue;
            }
            Propose(other, type);
            break;
        }
    }
}
