// Use counting of shared objects.
#include "foundation/SharedObject.h"

#include "foundation/Report.h"

SharedObject::~SharedObject() { ORV_ASSERT(useCount_ == 0); }

SharedObject* SharedObject::AddRef() {
    ORV_ASSERT(useCount_ < UINT16_MAX);
    if (useCount_ < UINT16_MAX) ++useCount_;
    return this;
}

int SharedObject::Release() {
    // A release without a reference would wrap the count and free the object under its owner.
    ORV_ASSERT(useCount_ > 0);
    if (useCount_ == 0) return 0;
    if (--useCount_ == 0) {
        Destroy();
        return 0;
    }
    return useCount_;
}

void SharedObject::Destroy() { delete this; }
