// The message of an installation and the system it stands in.
#include "game/InstallationMessage.h"

InstallationMessage::InstallationMessage(int32_t tech, int32_t objectId, int32_t flag) : objectId_(objectId) {
    StartDated();
    AppendEntry(flag != 0 ? 2 : 3);
    AppendTechName(tech);
    AppendEntry(5);
    AppendStarNameOf(objectId);
    AppendEntry(6);
    SetScreen(ScreenId::Universe);
}

void InstallationMessage::GoTo() {
    SelectObject(objectId_);
    OpenScreen();
}
