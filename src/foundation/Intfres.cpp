#include "foundation/Intfres.h"

#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

ResFile* gViewFile = nullptr;

// Every accessor needs the holder to exist.
ResFile* ViewFile() {
    ORV_ASSERT(gViewFile);
    return gViewFile;
}

}  // namespace

Intfres::Intfres() : file_(std::make_unique<ResFile>(StringC("Data\\Demo_ViewData"), 0)) { gViewFile = file_.get(); }

Intfres::~Intfres() {
    if (gViewFile == file_.get()) gViewFile = nullptr;
}

ResFile* Intfres::GetFile() { return gViewFile; }

Resource* GetView(int windowId) {
    ResFile* file = ViewFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagView, windowId);
}

Resource* GetViewByIndex(uint16_t index) {
    ResFile* file = ViewFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResourceByIndex(kTagView, index);
}

uint16_t CountViews() {
    ResFile* file = ViewFile();
    return file ? file->CountResources(kTagView) : 0;
}

void ForgetView(Resource* window) {
    if (ResFile* file = ViewFile()) file->Forget(window);
}
