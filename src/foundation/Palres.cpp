// The palette file's holder and the lookup of a palette by number.
#include "foundation/Palres.h"

#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

Palres::Palres() : ResFileHolder("Data\\PalData") { ReadAllOf(kTagPalette); }

Resource* GetPalette(uint8_t number) {
    ResFile* file = Palres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagPalette, number + 1000);
}
