// Base of every object stored in a resource file: shared by its users, read through the registry.
#pragma once

#include "foundation/Persistent.h"
#include "foundation/SharedObject.h"

class Resource : public SharedObject, public Persistent {
public:
    Resource() = default;
    ~Resource() override = default;
};
