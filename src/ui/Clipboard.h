// The text the player cut or copied in a text field, for a later paste in any field.
#pragma once

#include <string>
#include <string_view>

class Clipboard {
public:
    static void SetText(std::string_view text) { Text() = std::string(text); }
    static const std::string& GetText() { return Text(); }
    static void Clear() { Text().clear(); }

private:
    static std::string& Text() {
        static std::string text;
        return text;
    }
};
