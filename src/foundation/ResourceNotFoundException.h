// A resource that the code asked for is missing from every open resource file.
#pragma once

#include "foundation/Exception.h"

class ResourceNotFoundException : public Exception {
public:
    explicit ResourceNotFoundException(const char* message = "Resource not found") noexcept
        : Exception(message) {}
};
