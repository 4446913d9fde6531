// The window layout file's holder and the lookups of layouts by window id.
#include "foundation/Intfres.h"

#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"

// Looks up window layouts in the layout file by id or by position, counts them, and passes a
// window to the file's Forget. Without a file both lookups throw.
Intfres::Intfres() : ResFileHolder("Data\\Demo_ViewData") {}

Resource* GetView(int windowId) {
    ResFile* file = Intfres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResource(kTagView, windowId);
}

Resource* GetViewByIndex(uint16_t index) {
    ResFile* file = Intfres::RequireFile();
    if (!file) throw ResourceNotFoundException();
    return file->GetResourceByIndex(kTagView, index);
}

uint16_t CountViews() {
    ResFile* file = Intfres::RequireFile();
    // No file counts as zero layouts, so a loop up to this count never reaches GetViewByIndex and
    // its exception.
    return file ? file->CountResources(kTagView) : 0;
}

void ForgetView(Resource* window) {
    if (ResFile* file = Intfres::RequireFile()) file->Forget(window);
}
