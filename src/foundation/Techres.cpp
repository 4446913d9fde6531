#include "foundation/Techres.h"

#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

ResFile* gTechFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* TechFile() {
    ORV_ASSERT(gTechFile);
    return gTechFile;
}

}  // namespace

Techres::Techres() : file_(std::make_unique<ResFile>(StringC("Data\\Demo_TechData"), 0)) { gTechFile = file_.get(); }

Techres::~Techres() {
    if (gTechFile == file_.get()) gTechFile = nullptr;
}

ResFile* Techres::GetFile() { return gTechFile; }

uint16_t CountTechs() {
    ResFile* file = TechFile();
    return file ? file->CountResources(kTagTech) : 0;
}

Resource* GetTech(int number) {
    ResFile* file = TechFile();
    return file ? file->GetResourceByIndex(kTagTech, number - 1, false, 1) : nullptr;
}
