// The message of a researched technology.
#include "game/TechMessage.h"

TechMessage::TechMessage(int32_t tech) {
    StartDated();
    AppendEntry(1);
    AppendTechName(tech);
    SetScreen(ScreenId::Research);
}

void TechMessage::GoTo() { OpenScreen(); }
