// Bytes from a file or a datagram that do not form a valid record: a length, count, id or type
// out of range, or data that ends too early.
#pragma once

#include "foundation/Exception.h"

class FormatException : public Exception {
public:
    static constexpr const char* kBadData = "Bad data format";

    explicit FormatException(const char* message = kBadData) noexcept : Exception(message) {}
};
