// A failure of the operating system's file calls: opening, positioning, reading or writing.
#pragma once

#include "foundation/Exception.h"

class FileException : public Exception {
public:
    explicit FileException(const char* message = nullptr) noexcept : Exception(message) {}
};
