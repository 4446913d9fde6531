// Why a click on a screen gave no order, told on the message bar: plain text, which the next order
// the player gives that is taken withdraws from the bar, as the click it answered is over.
#pragma once

#include "game/TextMessage.h"

class RefusalMessage : public TextMessage {
public:
    explicit RefusalMessage(const StringC& text) : TextMessage(text) {}
};
