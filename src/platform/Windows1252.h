// Text typed on the host (UTF-8) as the game's single-byte characters (Windows-1252).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The bytes of the characters Windows-1252 has; the others are left out, as are control
// characters and malformed sequences.
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace platform
