// The message of a ship launched and the system it was launched in.
#include "game/ShipMessage.h"

#include "universe/Ship.h"
#include "universe/Universe.h"

// The owner does not enter the text.
ShipMessage::ShipMessage(int32_t shipId, int32_t objectId, int32_t /*owner*/, int32_t flag) : objectId_(objectId) {
    StartDated();
    AppendEntry(flag != 0 ? 2 : 3);
    Universe* universe = GetUniverse();
    if (Ship* ship = universe ? universe->FindShip(shipId) : nullptr) Text().AppendString(ship->GetName());
    AppendEntry(5);
    AppendStarNameOf(objectId);
    AppendEntry(6);
    SetScreen(ScreenId::Universe);
}

void ShipMessage::GoTo() {
    SelectObject(objectId_);
    OpenScreen();
}
