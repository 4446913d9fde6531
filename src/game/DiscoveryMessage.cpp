// The message of a technology found by chance.
#include "game/DiscoveryMessage.h"

DiscoveryMessage::DiscoveryMessage(int32_t tech) {
    StartDated();
    AppendEntry(11);
    AppendTechName(tech);
    SetScreen(ScreenId::Research);
}

void DiscoveryMessage::GoTo() { OpenScreen(); }
