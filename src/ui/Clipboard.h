// The text the player cut or copied in a text field, for a later paste in any field: the
// desktop's clipboard, so text also comes in from other programs and goes out to them.
#pragma once

#include <string>
#include <string_view>

#include "platform/SystemServices.h"

class Clipboard {
public:
    static void SetText(std::string_view text) { platform::SetClipboardText(text); }
    static std::string GetText() { return platform::GetClipboardText(); }
    static void Clear() { platform::SetClipboardText(""); }
};
