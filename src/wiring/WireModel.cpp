// The one place where the model's floors are connected.
#include "wiring/WireModel.h"

#include "ai/Computer.h"
#include "combat/CombatStarter.h"
#include "game/AppState.h"

void WireModel() {
    InstallGameContexts();
    InstallComputerPlayers();
    SetGamesBattleStarter(&CombatStarter::Get());
}
