// The message of a colony improvement and the planet it stands on.
#include "game/ImprovementMessage.h"

#include "universe/Universe.h"
#include "universe/UniverseObject.h"

// Builds the whole text at construction: date, entry 2 for a nonzero flag or 3 for zero,
// technology name, entry 4 and object name; the stored id lets a click look the object up afresh.
ImprovementMessage::ImprovementMessage(int32_t tech, int32_t objectId, int32_t flag) : objectId_(objectId) {
    StartDated();
    AppendEntry(flag != 0 ? 2 : 3);
    AppendTechName(tech);
    AppendEntry(4);
    Universe* universe = GetUniverse();
    if (UniverseObject* object = universe ? universe->FindObject(objectId) : nullptr) {
        Text().AppendString(object->GetName());
    }
    SetScreen(ScreenId::Planet);
}

void ImprovementMessage::GoTo() {
    SelectObject(objectId_);
    OpenScreen();
}
