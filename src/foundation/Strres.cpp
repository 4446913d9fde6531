#include "foundation/Strres.h"

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Strlist.h"

namespace {

ResFile* gStringFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* StringFile() {
    ORV_ASSERT(gStringFile);
    return gStringFile;
}

}  // namespace

Strres::Strres() : file_(std::make_unique<ResFile>(StringC("Data\\Demo_StrData"), 0)) { gStringFile = file_.get(); }

Strres::~Strres() {
    if (gStringFile == file_.get()) gStringFile = nullptr;
}

ResFile* Strres::GetFile() { return gStringFile; }

Strlist* GetStringList(int listId) {
    ResFile* file = StringFile();
    if (!file) throw ResourceNotFoundException();
    auto* list = dynamic_cast<Strlist*>(file->GetResource(kTagStringList, listId));
    if (!list) throw FormatException("'STR#' resource that is no string list");
    return list;
}
