// A borrowed run of characters (one entry of a string list): length and pointer, no terminator.
#pragma once

#include <cstdint>
#include <string_view>

class TextSpan {
public:
    TextSpan() = default;
    TextSpan(const char* chars, uint16_t length) : length_(length), chars_(chars) {}

    uint16_t Set(const char* chars, uint16_t length) {
        chars_ = chars;
        length_ = chars != nullptr ? length : 0;
        return length_;
    }
    const char* GetChars() const { return chars_; }
    uint16_t GetLength() const { return length_; }
    std::string_view Chars() const { return chars_ != nullptr ? std::string_view(chars_, length_) : std::string_view(); }

private:
    uint16_t length_ = 0;
    const char* chars_ = nullptr;
};
