#include "foundation/Palres.h"

#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

ResFile* gPaletteFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* PaletteFile() {
    ORV_ASSERT(gPaletteFile);
    return gPaletteFile;
}

}  // namespace

Palres::Palres() : file_(std::make_unique<ResFile>(StringC("Data\\PalData"), 0)) { gPaletteFile = file_.get(); }

Palres::~Palres() {
    if (gPaletteFile == file_.get()) gPaletteFile = nullptr;
}

ResFile* Palres::GetFile() { return gPaletteFile; }

Resource* GetPalette(uint8_t number) {
    ResFile* file = PaletteFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagPalette, number + 1000);
}
