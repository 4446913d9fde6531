// A technology the local player's research completed; a click opens the research screen.
#pragma once

#include <cstdint>

#include "game/Message.h"

class TechMessage : public Message {
public:
    explicit TechMessage(int32_t tech);
    void GoTo() override;

};
