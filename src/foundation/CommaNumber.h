// An integer whose text carries ',' between groups of three digits, as money and counts are shown.
#pragma once

#include <cstdint>
#include <span>

class CommaNumber {
public:
    // "-2,147,483,648" is the longest text: 14 characters and the terminator.
    static constexpr int kTextSize = 15;

    explicit CommaNumber(int32_t value) : value_(value) {}

    int32_t GetValue() const { return value_; }

    // Writes the text and a terminator into out and returns the text's length. A buffer shorter
    // than kTextSize gets as much of the text as fits.
    int Format(std::span<char> out) const;

private:
    int32_t value_;
};
