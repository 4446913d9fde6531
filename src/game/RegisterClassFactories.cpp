// Tells the class registry how to make every class the game reads by class id.
#include "game/RegisterClassFactories.h"

#include "empire/Human.h"
#include "rules/RaceResource.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_FireControl.h"
#include "rules/T_Fighter.h"
#include "rules/T_Improvement.h"
#include "rules/T_Installation.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Gxpal.h"
#include "foundation/Gxpict.h"
#include "foundation/HullResource.h"
#include "foundation/Strlist.h"
#include "universe/Planet.h"
#include "universe/ShipResource.h"
#include "universe/Star.h"
#include "universe/UniverseObject.h"
#include "universe/Wormhole.h"

// In class-id order; a class read by id joins this list where its id falls.
void RegisterClassFactories() {
    // Each call ties a class id to a way of making that class, so a reader that meets the id can
    // build the right type. The id is taken from the class's own kClassId, which keeps the number
    // in one place. In this form the class is named as the template argument and no creator
    // function is passed.
    RegisterClass<Gxpal>(Gxpal::kClassId);
    RegisterClass<Gxpict>(Gxpict::kClassId);
    RegisterClass<Strlist>(Strlist::kClassId);
    RegisterClass<T_Range>(T_Range::kClassId);
    RegisterClass<T_Engine>(T_Engine::kClassId);
    RegisterClass<T_FireControl>(T_FireControl::kClassId);
    RegisterClass<T_Defense>(T_Defense::kClassId);
    RegisterClass<T_Weapon>(T_Weapon::kClassId);
    RegisterClass<T_Shield>(T_Shield::kClassId);
    RegisterClass<T_Fighter>(T_Fighter::kClassId);
    RegisterClass<T_Armor>(T_Armor::kClassId);
    RegisterClass<T_Installation>(T_Installation::kClassId);
    RegisterClass<T_Improvement>(T_Improvement::kClassId);
    // These five classes pass their own creator function instead of a template argument, so a
    // change in how one is made belongs in that function.
    RegisterClass(UniverseObject::kClassId, &CreateUniverseObject);
    RegisterClass(Star::kClassId, &CreateStar);
    RegisterClass(Planet::kClassId, &CreatePlanet);
    RegisterClass(Wormhole::kClassId, &CreateWormhole);
    RegisterClass(Human::kClassId, &CreateHuman);
    // Back to the template form: the list follows class ids, not the way of making.
    RegisterClass<RaceResource>(RaceResource::kClassId);
    RegisterClass<HullResource>(HullResource::kClassId);
    RegisterClass<ShipResource>(ShipResource::kClassId);
}
