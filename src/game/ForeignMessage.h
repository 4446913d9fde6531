// A diplomatic or espionage notice; a click opens the foreign affairs screen.
#pragma once

#include "game/Message.h"

class ForeignMessage : public Message {
public:
    explicit ForeignMessage(const StringC& text);
    void GoTo() override;
};
