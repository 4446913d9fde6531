// A species file from bytes: read from disk as the selection screen reads it, then rewritten and
// read again, which must give the same species.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/MemoryStream.h"
#include "game/SpeciesFile.h"
#include "support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    const std::string path = world.WriteScratchFile("OrvSpec.osp", data, size);
    SpeciesFile::List species = SpeciesFile::Load(path);
    if (species.size() > static_cast<size_t>(SpeciesFile::kMaxSpecies)) std::abort();
    if (!SpeciesFile::Save(species, path)) return 0;
    SpeciesFile::List again = SpeciesFile::Load(path);
    if (again.size() != species.size()) std::abort();
    for (size_t i = 0; i < species.size(); ++i) {
        MemoryStream first, second;
        WriteRacetmpl(first, *species[i]);
        WriteRacetmpl(second, *again[i]);
        if (first.GetBytes() != second.GetBytes()) std::abort();
    }
    return 0;
}
