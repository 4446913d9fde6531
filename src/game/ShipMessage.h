// A ship launched (or laid down) in a system; a click shows the system with the planet selected.
#pragma once

#include <cstdint>

#include "game/Message.h"

class ShipMessage : public Message {
public:
    ShipMessage(int32_t shipId, int32_t objectId, int32_t owner, int32_t flag);
    void GoTo() override;

private:
    int32_t objectId_;
};
