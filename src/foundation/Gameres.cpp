#include "foundation/Gameres.h"

#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

ResFile* gGameFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* GameFile() {
    ORV_ASSERT(gGameFile);
    return gGameFile;
}

}  // namespace

Gameres::Gameres() : file_(std::make_unique<ResFile>(StringC("Data\\Demo_GameData"), 0)) { gGameFile = file_.get(); }

Gameres::~Gameres() {
    if (gGameFile == file_.get()) gGameFile = nullptr;
}

ResFile* Gameres::GetFile() { return gGameFile; }

uint16_t CountRaces() {
    ResFile* file = GameFile();
    return file ? file->CountResources(kTagRace) : 0;
}

Resource* GetRace(int id) {
    ResFile* file = GameFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagRace, id);
}

Resource* GetRaceByIndex(uint16_t index) {
    ResFile* file = GameFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResourceByIndex(kTagRace, index);
}

Resource* GetProduct(int id) {
    ResFile* file = GameFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagProduct, id);
}
