// The ship design file's holder and the lookup of premade designs.
#include "foundation/ShipRes.h"

#include "foundation/HullRes.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Techres.h"

// Read after the technology and hull files, which the designs name.
ShipRes::ShipRes() : ResFileHolder("Data\\Demo_ShipData") { ReadAllOf(kTagShip, {Techres::GetFile(), HullRes::GetFile()}); }

uint16_t CountShipDesigns() {
    ResFile* file = ShipRes::RequireFile();
    return file ? file->CountResources(kTagShip) : 0;
}

Resource* GetShipDesign(int id) {
    ResFile* file = ShipRes::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagShip, id);
}
