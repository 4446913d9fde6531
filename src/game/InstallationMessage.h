// An installation finished (or begun) in a system; a click shows the system with the planet selected.
#pragma once

#include <cstdint>

#include "game/Message.h"

class InstallationMessage : public Message {
public:
    InstallationMessage(int32_t tech, int32_t objectId, int32_t flag);
    void GoTo() override;

private:
    int32_t objectId_;
};
