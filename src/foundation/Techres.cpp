// The technology file's holder and the lookup of a technology by its number.
#include "foundation/Techres.h"

#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

Techres::Techres() : ResFileHolder("Data\\Demo_TechData") { ReadAllOf(kTagTech); }

uint16_t CountTechs() {
    ResFile* file = Techres::RequireFile();
    return file ? file->CountResources(kTagTech) : 0;
}

Resource* GetTech(int number) {
    // Numbers come from records and packets: refuse before the position is worked out, so no
    // number can overflow it.
    if (number < 1) return nullptr;
    ResFile* file = Techres::RequireFile();
    return file ? file->GetResourceByIndex(kTagTech, number - 1, false, 1) : nullptr;
}
