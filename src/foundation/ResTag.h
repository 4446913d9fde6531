// Four-character resource type tags as the 32-bit integers the resource files store.
#pragma once

#include <cstdint>

// "PPIC" becomes ('P' << 24) | ('P' << 16) | ('I' << 8) | 'C', as the old multi-character literal did.
constexpr int32_t ResTag(const char (&text)[5]) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}

inline constexpr int32_t kTagView = ResTag("VIEW");
inline constexpr int32_t kTagPicture = ResTag("PPIC");
inline constexpr int32_t kTagStringList = ResTag("STR#");
inline constexpr int32_t kTagTech = ResTag("TECH");
inline constexpr int32_t kTagRace = ResTag("RACE");
inline constexpr int32_t kTagProduct = ResTag("PROD");
inline constexpr int32_t kTagShip = ResTag("SHIP");
inline constexpr int32_t kTagHull = ResTag("HULL");
inline constexpr int32_t kTagPalette = ResTag("CPLT");
