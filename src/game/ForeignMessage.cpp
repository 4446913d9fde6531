// The message of a diplomatic or espionage notice.
#include "game/ForeignMessage.h"

ForeignMessage::ForeignMessage(const StringC& text) {
    StartDated();
    Text().AppendString(text);
    SetScreen(ScreenId::Foreign);
}

void ForeignMessage::GoTo() { OpenScreen(); }
