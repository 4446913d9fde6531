// The player as the universe sees it.
#include "empire/player.h"
#include "universe/UniverseOwner.h"

UniverseOwner* AsOwner(player* owner) { return owner; }

const UniverseOwner* AsOwner(const player* owner) { return owner; }
