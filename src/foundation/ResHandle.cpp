#include "foundation/ResHandle.h"

#include "foundation/Resource.h"

ResHandle::ResHandle(Resource* resource) : resource_(resource) {
    if (resource_) resource_->AddRef();
}

ResHandle::~ResHandle() {
    if (resource_) resource_->Release();
}
