// A string that shows an integer and keeps the integer beside its text.
#include "foundation/NumberString.h"

#include <algorithm>
#include <string>

#include "foundation/CommaNumber.h"
#include "foundation/TextSpan.h"

namespace {

constexpr int kRoom = 16;

}  // namespace

NumberString::NumberString() { Reserve(kRoom); }

NumberString::NumberString(int32_t value) : value_(value) {
    Reserve(kRoom);
    AssignCommaNumber(CommaNumber(value));
}

NumberString::~NumberString() = default;

NumberString& NumberString::Decorate(const StringC* prefix, const StringC* suffix) {
    return Rebuild(prefix != nullptr ? prefix->Chars() : std::string_view(),
                   suffix != nullptr ? suffix->Chars() : std::string_view());
}

NumberString& NumberString::Decorate(const TextSpan* prefix, const TextSpan* suffix) {
    return Rebuild(prefix != nullptr ? prefix->Chars() : std::string_view(),
                   suffix != nullptr ? suffix->Chars() : std::string_view());
}

NumberString& NumberString::Rebuild(std::string_view prefix, std::string_view suffix) {
    // Only the digits count: a text that is already grouped (as the value constructor makes it)
    // must not have its commas grouped again.
    std::string digits;
    for (char c : Chars()) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    std::string text(prefix);
    if (value_ < 0) {
        text += '-';
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        text += digits[i];
        size_t left = digits.size() - i - 1;
        if (left > 0 && left % 3 == 0) {
            text += ',';
        }
    }
    text += suffix;

    // The decorated text goes into a new block sized for it.
    StringC built;
    built.AssignBytes(text.data(), static_cast<int>(std::min<size_t>(text.size(), kMaxLength + 1)));
    StringC::operator=(std::move(built));
    return *this;
}
