// An allocation failed even after the loaded pictures were released.
#pragma once

#include "foundation/Exception.h"

class OutOfMemoryException : public Exception {
public:
    explicit OutOfMemoryException(const char* message = nullptr) noexcept : Exception(message) {}
};
