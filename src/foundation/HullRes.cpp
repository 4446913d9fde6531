#include "foundation/HullRes.h"

#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

ResFile* gHullFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* HullFile() {
    ORV_ASSERT(gHullFile);
    return gHullFile;
}

}  // namespace

HullRes::HullRes() : file_(std::make_unique<ResFile>(StringC("Data\\HullData"), 0)) { gHullFile = file_.get(); }

HullRes::~HullRes() {
    if (gHullFile == file_.get()) gHullFile = nullptr;
}

ResFile* HullRes::GetFile() { return gHullFile; }

HullResource* GetHull(int id) {
    ResFile* file = HullFile();
    if (!file) throw ResourceNotFoundException();
    auto* hull = dynamic_cast<HullResource*>(file->GetResource(kTagHull, id));
    if (!hull) throw FormatException("'HULL' resource that is no hull");
    return hull;
}
