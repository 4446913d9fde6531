// Holds one use of a shared resource so it is not released while in use.
#include "foundation/ResHandle.h"

#include "foundation/Resource.h"

ResHandle::ResHandle(Resource* resource) : resource_(resource) {
    if (resource_) resource_->AddRef();
}

ResHandle::~ResHandle() {
    if (resource_) resource_->Release();
}
