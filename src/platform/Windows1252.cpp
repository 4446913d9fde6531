// Windows-1252 and UTF-8.
#include "platform/Windows1252.h"

#include <algorithm>

namespace platform {

namespace {

// The code points of bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of a character the code page has, or -1.
int ByteOf(char32_t code) {
    if (code >= 0x20 && code < 0x7F) return static_cast<int>(code);
    // From 0xA0 up the code page and Unicode agree, so the code is the byte. Control characters,
    // 0x7F and the codes 0x80 to 0x9F match no branch and give -1.
    if (code >= 0xA0 && code <= 0xFF) return static_cast<int>(code);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == code) return 0x80 + i;
    }
    return -1;
}

// A byte with no character in the code page, such as 0x81, becomes the code point of the same
// number, so Utf8ToWindows1252Exactly can turn it back into the same byte.
char32_t CodeOf(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

// Decodes the character at i and moves i past it; none for a malformed sequence (i then moves
// one byte). Overlong forms and surrogates count as malformed.
std::optional<char32_t> Next(std::string_view utf8, size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Length 0 is a byte that cannot start a character, such as a stray continuation byte. The
    // size check keeps the loop below inside the view when the text ends in the middle of a
    // character.
    if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
        ++i;
        return std::nullopt;
    }
    // The shift leaves the lead byte's payload bits: for E2 82 AC the length is 3, the mask 0x0F
    // and the start 0x2; the next bytes make it 0x82, then 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped: the byte that broke the sequence may itself start a good
            // character.
            ++i;
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes: C0 80 decodes to 0, below
    // 0x80, and is refused.
    constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += static_cast<size_t>(length);
    return code;
}

// Three bytes are enough here: the largest code CodeOf returns is 0x2122. A code above 0xFFFF
// would come out wrong.
void Append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

// Lossy: malformed bytes and characters ByteOf does not know are dropped, tabs among them, and
// line breaks too unless keepLineBreaks is set.
std::string Utf8ToWindows1252(std::string_view utf8, bool keepLineBreaks) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<char32_t> code = Next(utf8, i);
        if (!code) continue;
        if (keepLineBreaks && (*code == '\n' || *code == '\r')) {
            // CR LF is one break.
            if (*code == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
            out.push_back('\n');
            continue;
        }
        const int byte = ByteOf(*code);
        if (byte >= 0) out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) Append(out, CodeOf(static_cast<unsigned char>(c)));
    return out;
}

// Undoes Windows1252ToUtf8 byte for byte, and gives nothing at the first malformed sequence or
// character without a byte, where Utf8ToWindows1252 would drop it.
std::optional<std::string> Utf8ToWindows1252Exactly(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<char32_t> code = Next(utf8, i);
        if (!code) return std::nullopt;
        int byte = ByteOf(*code);
        // Control characters, and the undefined bytes' stand-ins, come back as themselves.
        if (byte < 0 && (*code < 0x20 || *code == 0x7F || (*code >= 0x80 && *code < 0xA0 && kHigh[*code - 0x80] == 0))) {
            byte = static_cast<int>(*code);
        }
        if (byte < 0) return std::nullopt;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// True for empty input. Next moves i on even when it fails, so the loop ends.
bool IsUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        if (!Next(bytes, i)) return false;
    }
    return true;
}

bool IsAscii(std::string_view bytes) {
    // Without the cast, a signed char holding 0xE9 would be negative and pass as ASCII.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace platform
