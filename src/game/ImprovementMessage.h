// A colony improvement finished (or begun) on a planet; a click opens that planet.
#pragma once

#include <cstdint>

#include "game/Message.h"

class ImprovementMessage : public Message {
public:
    ImprovementMessage(int32_t tech, int32_t objectId, int32_t flag);
    void GoTo() override;

private:
    int32_t objectId_;
};
