// The game's single-byte characters (Windows-1252) and the host's UTF-8: typed text, the
// desktop's clipboard and the names of files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of the characters Windows-1252 has; the others are left out, as are control
// characters and malformed sequences. With keepLineBreaks a line break (LF, CR LF or CR) stays as
// one '\n', for text pasted into a field of several lines.
std::string Utf8ToWindows1252(std::string_view utf8, bool keepLineBreaks = false);

// Every byte as its character in UTF-8. The five bytes the code page leaves undefined become the
// control characters of the same number, so that a name goes there and back unchanged.
std::string Windows1252ToUtf8(std::string_view bytes);

// The exact inverse of Windows1252ToUtf8: none when the text is malformed or holds a character
// the game's bytes cannot carry (such a file cannot be named in the game).
std::optional<std::string> Utf8ToWindows1252Exactly(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// True when every byte is ASCII: the text reads the same in both encodings.
bool IsAscii(std::string_view bytes);

}  // namespace platform
