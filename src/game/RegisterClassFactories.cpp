#include "game/RegisterClassFactories.h"

#include "foundation/ClassRegistry.h"
#include "foundation/HullResource.h"
#include "foundation/Strlist.h"

// In class-id order. A class read by id joins this list where its id falls as soon as it exists:
// the technologies (6001 to 6010), the universe objects (7000, 7002, 7003, 7006), the players
// (7102, 7103), the species templates (7105) and the premade ship designs (7110). Until then
// records of those ids are not readable.
void RegisterClassFactories() {
    RegisterClass<Strlist>(Strlist::kClassId);
    RegisterClass<HullResource>(HullResource::kClassId);
}
