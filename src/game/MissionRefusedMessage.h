// An espionage mission of the local player that was not launched, and why; a click opens the
// foreign affairs screen, where missions are launched.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/Message.h"

class player;

class MissionRefusedMessage : public Message {
public:
    // A refusal of P_Espionage::Refusal; its reason is read when the message is first shown.
    MissionRefusedMessage(int32_t type, int32_t refusal);
    // Tells the mission's owner, when it is the local player.
    static void PostTo(const player& owner, int32_t type, int32_t refusal);
    void GoTo() override;

private:
    void ComposeText(StringC& text) const override;

    StringC title_;
    int32_t refusal_;
};
