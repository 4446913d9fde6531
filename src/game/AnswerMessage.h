// Another player's answer to a treaty or trade package the local player proposed; a click opens
// the foreign affairs screen.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/Message.h"

class player;

class AnswerMessage : public Message {
public:
    enum Outcome : int32_t {
        kAccepted,
        kDeclined,
        // Accepted, but one side no longer held what the package names: nothing changed hands.
        kNotCarriedOut,
    };
    // What was proposed: a treaty type 0..6, or a trade package.
    static constexpr int32_t kTradePackage = -1;

    // The date and the answering player's name are taken now; the texts when first shown.
    AnswerMessage(int32_t answerer, int32_t subject, Outcome outcome);
    // Tells the proposer, when it is the local player.
    static void PostTo(const player& proposer, int32_t answerer, int32_t subject, Outcome outcome);
    void GoTo() override;

private:
    void ComposeText(StringC& text) const override;

    StringC date_;
    StringC answerer_;
    int32_t subject_;
    Outcome outcome_;
};
