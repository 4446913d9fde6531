// The game data file's holder and the lookups of species templates and products in it.
#include "foundation/Gameres.h"

#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

// Passes a fixed file name to its holder base and calls ReadAllOf for kTagRace when built; the
// free functions then fetch that file through RequireFile and pick one resource by tag and id or
// index.
Gameres::Gameres() : ResFileHolder("Data\\Demo_GameData") { ReadAllOf(kTagRace); }

uint16_t CountRaces() {
    ResFile* file = Gameres::RequireFile();
    // With no file the count is 0, where the lookups below throw.
    return file ? file->CountResources(kTagRace) : 0;
}

Resource* GetRace(int id) {
    ResFile* file = Gameres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagRace, id);
}

Resource* GetRaceByIndex(uint16_t index) {
    ResFile* file = Gameres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResourceByIndex(kTagRace, index);
}

Resource* GetProduct(int id) {
    ResFile* file = Gameres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagProduct, id);
}
