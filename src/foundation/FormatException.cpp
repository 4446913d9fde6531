// The detail of a refused record: what failed, for the logs.
#include "foundation/FormatException.h"

#include <cstdio>
#include <string_view>

namespace {

// Doubles as the shortest text that names them: whole numbers without a fraction.
std::string NumberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

FormatException FormatException::OutOfBounds(const char* record, const char* field, double value, double least,
                                             double most, const char* file, int line) {
    return Refused(std::string(record) + " " + field + " " + NumberText(value) + " outside " + NumberText(least) +
                       ".." + NumberText(most),
                   file, line);
}

FormatException FormatException::Refused(std::string detail, const char* file, int line) {
    FormatException error(kBadData, file, line);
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
