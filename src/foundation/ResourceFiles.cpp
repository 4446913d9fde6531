// Opens every data and picture file at start-up and frees unheld pictures when memory runs short.
#include "foundation/ResourceFiles.h"

#include "foundation/Gameres.h"
#include "foundation/HullRes.h"
#include "foundation/ImageFiles.h"
#include "foundation/Intfres.h"
#include "foundation/MemAlloc.h"
#include "foundation/Palres.h"
#include "foundation/ResFile.h"
#include "foundation/ShipRes.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"

ResourceFiles::ResourceFiles()
    : views_(std::make_unique<Intfres>()),
      pictures_(std::make_unique<ImageFiles>()),
      strings_(std::make_unique<Strres>()),
      techs_(std::make_unique<Techres>()),
      game_(std::make_unique<Gameres>()),
      hulls_(std::make_unique<HullRes>()),
      ships_(std::make_unique<ShipRes>()),
      palettes_(std::make_unique<Palres>()) {
    // A pool that runs out of budget frees the pictures nobody holds and tries once more.
    SetLowMemoryHandler(&ReleaseGraphicData);
}

ResourceFiles::~ResourceFiles() { SetLowMemoryHandler(nullptr); }
