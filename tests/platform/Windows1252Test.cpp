// The game's characters and the host's UTF-8: typed text, pasted text and file names.
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Utf8ToWindows1252;
using platform::Utf8ToWindows1252Exactly;
using platform::Windows1252ToUtf8;

// The lossy direction: whatever has no place in the game's text is dropped and the rest carries
// on, so "日本x" yields "x" and a malformed sequence yields nothing instead of an error.
TEST(Windows1252Test, TypedTextKeepsWhatTheCodePageHas) {
    const struct {
        const char* utf8;
        std::string game;
    } cases[] = {
        {"x@y{z}€", "x@y{z}\x80"},
        {"Café", "Caf\xE9"},
        {"œ‰ß", "\x9C\x89\xDF"},
        {"日本x", "x"},                // no such characters
        {"a\tb\x01", "ab"},            // control characters
        {"\xC3", ""},                  // cut short
        {"\xC0\xAF", ""},              // overlong
        {"\xED\xA0\x80z", "z"},        // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.game) << c.utf8;
    // With the second argument true, line breaks survive as a single \n each; "\r\n" counts as one
    // break, not two.
    EXPECT_EQ(Utf8ToWindows1252("one\r\ntwo\nthree\rfour", true), "one\ntwo\nthree\nfour");
}

TEST(Windows1252Test, EveryByteGoesToUtf8AndBackUnchanged) {
    std::string all;
    // Control characters are included here, so the exact conversion must keep a byte such as 0x01,
    // which the typed-text conversion drops.
    for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(platform::IsUtf8(utf8));
    EXPECT_EQ(Windows1252ToUtf8("Caf\xE9 \x80"), "Café €");
    const std::optional<std::string> back = Utf8ToWindows1252Exactly(utf8);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
    // The exact conversion refuses the whole text where the lossy one would drop characters.
    EXPECT_FALSE(Utf8ToWindows1252Exactly("日本").has_value());
    EXPECT_FALSE(Utf8ToWindows1252Exactly("Old\xF6").has_value()) << "not UTF-8";
}
