#include "foundation/ShipRes.h"

#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

ResFile* gShipFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* ShipFile() {
    ORV_ASSERT(gShipFile);
    return gShipFile;
}

}  // namespace

ShipRes::ShipRes() : file_(std::make_unique<ResFile>(StringC("Data\\Demo_ShipData"), 0)) { gShipFile = file_.get(); }

ShipRes::~ShipRes() {
    if (gShipFile == file_.get()) gShipFile = nullptr;
}

ResFile* ShipRes::GetFile() { return gShipFile; }

uint16_t CountShipDesigns() {
    ResFile* file = ShipFile();
    return file ? file->CountResources(kTagShip) : 0;
}

Resource* GetShipDesign(int id) {
    ResFile* file = ShipFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagShip, id);
}
