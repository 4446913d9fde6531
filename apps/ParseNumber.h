// The number arguments of the headless programs.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// True when the whole text is one number that fits: a plus sign, a space or anything after the
// digits is refused.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}
