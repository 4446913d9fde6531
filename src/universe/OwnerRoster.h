// The players of the running game as the universe sees them: by index, and which one is local.
#pragma once

#include <cstdint>

class UniverseOwner;

class OwnerRoster {
public:
    virtual ~OwnerRoster() = default;

    virtual int32_t CountOwners() const = 0;
    // Null at or above the count.
    virtual UniverseOwner* GetOwner(int32_t index) const = 0;
    // Null while no game exists.
    virtual UniverseOwner* GetLocalOwner() const = 0;
};

// The roster of the running game; null (no players) until the game installs one. Not owned.
OwnerRoster* GetOwnerRoster();
void SetOwnerRoster(OwnerRoster* roster);

// Shorthands over the installed roster: 0, null and null while none is installed.
int32_t CountOwners();
UniverseOwner* GetOwnerByIndex(int32_t index);
UniverseOwner* GetLocalOwner();
