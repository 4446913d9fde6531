// Bytes from a file or a datagram that do not form a valid record: a length, count, id or type
// out of range, or data that ends too early.
#pragma once

#include "foundation/Exception.h"

class FormatException : public Exception {
public:
    static constexpr const char* kBadData = "Bad data format";

    // Takes the place that threw, so a refused record can be traced to the rule that refused it.
    explicit FormatException(const char* message = kBadData, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE()) noexcept
        : Exception(message), file_(file), line_(line) {}

    const char* GetFile() const noexcept { return file_; }
    int GetLine() const noexcept { return line_; }

private:
    const char* file_;
    int line_;
};
