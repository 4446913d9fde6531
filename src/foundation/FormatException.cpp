// The detail of a refused record: what failed, for the logs.
#include "foundation/FormatException.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

std::string FormatException::NumberText(double value) {
    char text[40];
    // Whole numbers that a double holds exactly in all their digits, as integers (1000000000,
    // not 1e+09); -0 stays itself.
    constexpr double kExactWhole = 9007199254740992.0;
    const bool whole =
        std::trunc(value) == value && std::fabs(value) < kExactWhole && !(value == 0.0 && std::signbit(value));
    const auto result = whole ? std::to_chars(text, text + sizeof text, static_cast<int64_t>(value))
                              : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

FormatException FormatException::OutOfBounds(const char* record, const char* field, double value, double least,
                                             double most, const char* file, int line) {
    return Refused(std::string(record) + " " + field + " " + NumberText(value) + " outside " + NumberText(least) +
                       ".." + NumberText(most),
                   file, line);
}

FormatException FormatException::Refused(std::string detail, const char* file, int line) {
    return Refused(kBadData, std::move(detail), file, line);
}

FormatException FormatException::Refused(const char* message, std::string detail, const char* file, int line) {
    FormatException error(message, file, line);
    error.detail_ = std::make_shared<const std::string>(std::move(detail));
    return error;
}

std::string FormatException::Describe() const {
    std::string text = detail_ ? *detail_ : std::string(GetMessage());
    // The place from the source tree's top, as the sources name each other.
    std::string_view place = file_ ? file_ : "";
    for (const char* top : {"/src/", "/apps/", "/tests/", "/fuzz/"}) {
        if (const size_t at = place.rfind(top); at != std::string_view::npos) {
            place.remove_prefix(at + 1);
            break;
        }
    }
    return text + " (refused at " + std::string(place) + ":" + std::to_string(line_) + ")";
}
