// A computer player's diplomacy: it answers the treaty proposals and trade packages addressed to
// it, withdraws or ends the treaties its attitude no longer supports and proposes the next one it
// allows. Attitudes map to the highest treaty type the computer wants.
#pragma once

#include <cstdint>

#include "ai/AI_BaseClass.h"

class AI_TAndT : public AI_BaseClass {
public:
    // Nine packages in a hundred that ask something of the computer are accepted.
    static constexpr int32_t kTradeRoll = 100;
    static constexpr int32_t kTradeAcceptBelow = 9;

    // The highest treaty type wanted at the attitude: 0 up to -51, 1 up to 44, 2 up to 74,
    // 3 up to 99, 4 up to 144, 5 up to 174, 6 above. An attitude out of range wants 0.
    static int32_t WantedTreatyLevel(int32_t attitude);
    // A type from 1 up to the level wanted toward the other player; never type 0.
    bool AcceptsTreaty(int32_t other, int32_t type) const;

    // The three turn steps; nothing while unbound or once the player is eliminated.
    // Proposals of treaties are accepted or declined; then every pending trade package is
    // answered, a gift at once and any other by one draw.
    void AnswerProposals();
    // Toward every player with a treaty in force: the computer's own waiting proposals above
    // the wanted level are withdrawn and such treaties in force ended.
    void WithdrawTreaties();
    // Toward every player with a treaty in force: at most one proposal, the lowest type up to
    // the wanted level that is not yet in force.
    void ProposeTreaties();

private:
    void AnswerTrade();
    // The treaty packets, executed directly as the computer's own orders.
    void Respond(int32_t other, int32_t type, int32_t state) const;
    void Propose(int32_t other, int32_t type) const;
    // Bound, and not eliminated.
    bool IsActive() const;
};
