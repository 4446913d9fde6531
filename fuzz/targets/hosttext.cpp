// Text from the host in UTF-8 (typed text, the desktop's clipboard, the names of files in a
// folder) turned into the game's characters: never more bytes than came, and what is spelled
// exactly goes back to the same UTF-8.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string typed = platform::Utf8ToWindows1252(text);
    const std::string pasted = platform::Utf8ToWindows1252(text, true);
    if (typed.size() > size || pasted.size() > size) std::abort();
    for (char c : typed) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
    if (const std::optional<std::string> name = platform::Utf8ToWindows1252Exactly(text)) {
        if (platform::Windows1252ToUtf8(*name) != text) std::abort();
    }
    // Any bytes as a game name become well-formed UTF-8 that reads back to them.
    const std::string host = platform::Windows1252ToUtf8(text);
    if (!platform::IsUtf8(host)) std::abort();
    const std::optional<std::string> back = platform::Utf8ToWindows1252Exactly(host);
    if (!back || *back != text) std::abort();
    return 0;
}
