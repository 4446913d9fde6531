// Bytes from a file or a datagram that do not form a valid record: a length, count, id or type
// out of range, or data that ends too early.
#pragma once

#include <memory>
#include <string>

#include "foundation/Exception.h"

class FormatException : public Exception {
public:
    static constexpr const char* kBadData = "Bad data format";

    // Takes the place that threw, so a refused record can be traced to the rule that refused it.
    explicit FormatException(const char* message = kBadData, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE()) noexcept
        : Exception(message), file_(file), line_(line) {}

    // A value outside the bounds its rule keeps it in: the record, the field, the value and the
    // bounds go into the detail, for the logs (a player is shown the fixed message only).
    static FormatException OutOfBounds(const char* record, const char* field, double value, double least,
                                       double most, const char* file = __builtin_FILE(),
                                       int line = __builtin_LINE());
    // Any other refusal of a named value: what refused it, in words, for the logs.
    static FormatException Refused(std::string detail, const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE());
    // The same with a fixed message of its own in place of kBadData.
    static FormatException Refused(const char* message, std::string detail, const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE());
    // A double as a detail names it: the shortest text that reads back as it, as records hold it.
    static std::string NumberText(double value);

    const char* GetFile() const noexcept { return file_; }
    int GetLine() const noexcept { return line_; }
    // What failed, or an empty text when the thrower named nothing.
    const char* GetDetail() const noexcept { return detail_ ? detail_->c_str() : ""; }
    // What failed in words: the detail, or the message when the thrower named no value.
    const char* GetText() const noexcept { return detail_ ? detail_->c_str() : GetMessage(); }
    // The same whole, also where the detail quotes bytes that hold a NUL.
    std::string GetWholeText() const { return detail_ ? *detail_ : std::string(GetMessage()); }
    // The detail (when there is one) and the place that threw, as one line for a log.
    std::string Describe() const;

private:
    const char* file_;
    int line_;
    // Shared, so copying the exception never allocates (and never throws).
    std::shared_ptr<const std::string> detail_;
};
