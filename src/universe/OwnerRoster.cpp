// The installed roster of players.
#include "universe/OwnerRoster.h"

namespace {
// Forwards each lookup to one process-wide roster pointer, so players can be found only after a
// roster is installed; out-of-range indexes are turned away here, before the roster sees them.
OwnerRoster* gRoster = nullptr;
}  // namespace

OwnerRoster* GetOwnerRoster() { return gRoster; }
void SetOwnerRoster(OwnerRoster* roster) { gRoster = roster; }

int32_t CountOwners() { return gRoster ? gRoster->CountOwners() : 0; }

UniverseOwner* GetOwnerByIndex(int32_t index) {
    if (!gRoster || index < 0 || index >= gRoster->CountOwners()) return nullptr;
    return gRoster->GetOwner(index);
}

UniverseOwner* GetLocalOwner() { return gRoster ? gRoster->GetLocalOwner() : nullptr; }
