// A string that shows an integer and keeps the integer beside its text.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/StringC.h"

class TextSpan;

class NumberString : public StringC {
public:
    // Room for 16 characters, so the longest grouped number and a little decoration fit.
    NumberString();
    explicit NumberString(int32_t value);
    ~NumberString() override;

    int32_t GetValue() const { return value_; }

    // Rebuilds the text as prefix, the digits of the current text grouped by three with ','
    // (with '-' when the value is negative), then suffix. A null prefix or suffix adds nothing.
    NumberString& Decorate(const StringC* prefix, const StringC* suffix);
    NumberString& Decorate(const TextSpan* prefix, const TextSpan* suffix);

private:
    NumberString& Rebuild(std::string_view prefix, std::string_view suffix);

    int32_t value_ = 0;
};
