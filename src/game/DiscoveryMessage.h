// A technology the local player discovered by chance; a click opens the research screen.
#pragma once

#include <cstdint>

#include "game/Message.h"

class DiscoveryMessage : public Message {
public:
    explicit DiscoveryMessage(int32_t tech);
    void GoTo() override;

};
