// Classes of key codes, for the text fields and the other key handlers. A typed character byte
// 128..255 arrives as -128..-1 and counts as the byte it is.
#pragma once

#include <cstdint>

namespace keys {

inline int32_t Byte(int16_t code) { return code >= -128 && code < 0 ? code + 256 : code; }
inline bool IsPrintable(int16_t code) { return Byte(code) >= 32 && Byte(code) <= 255; }
inline bool IsLowerCase(int16_t code) { return code >= 97 && code <= 122; }
inline bool IsUpperCase(int16_t code) { return code >= 65 && code <= 90; }
inline bool IsLetter(int16_t code) { return IsLowerCase(code) || IsUpperCase(code); }
inline bool IsDigitKey(int16_t code) { return code >= 48 && code <= 57; }
inline bool IsLetterOrDigit(int16_t code) { return IsLetter(code) || IsDigitKey(code); }
inline bool IsArrowKey(int16_t code) { return code >= 1000 && code <= 1003; }
inline bool IsPageKey(int16_t code) { return code >= 1004 && code <= 1007; }
inline bool IsCursorMoveKey(int16_t code) { return IsArrowKey(code) || IsPageKey(code); }
inline bool IsDeleteKey(int16_t code) { return code == 1008 || code == 1009; }
inline int16_t ToLowerCase(int16_t code) { return IsUpperCase(code) ? static_cast<int16_t>(code + 32) : code; }
inline int16_t ToUpperCase(int16_t code) { return IsLowerCase(code) ? static_cast<int16_t>(code - 32) : code; }

// The character a printable code types.
inline char ToChar(int16_t code) { return static_cast<char>(static_cast<uint8_t>(Byte(code))); }

// Ctrl+A: a control character, typed through the key's character.
constexpr int16_t kSelectAll = 1;

}  // namespace keys
