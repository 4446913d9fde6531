// The hull file's holder and the lookup of a hull by id.
#include "foundation/HullRes.h"

#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

// Finds hulls by id in the file the holder class supplies. Without a file GetHull throws, while
// HasHull just answers false.
HullRes::HullRes() : ResFileHolder(kFileName) { ReadAllOf(kTagHull); }

HullResource* GetHull(int id) {
    ResFile* file = HullRes::RequireFile();
    if (!file) throw ResourceNotFoundException();
    auto* hull = dynamic_cast<HullResource*>(file->GetResource(kTagHull, id));
    // The cast gives null for a resource of another class as well, so callers never receive a null
    // hull.
    if (!hull) throw FormatException("'HULL' resource that is no hull");
    return hull;
}

bool HasHull(int id) {
    ResFile* file = HullRes::GetFile();
    return file != nullptr && file->GetResource(kTagHull, id, false) != nullptr;
}
