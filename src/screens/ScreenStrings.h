// Every string list the screens read, with how many entries they may ask for: the data check
// proves the data holds each of them. A screen that reads a new list or a further entry adds or
// raises its line in ScreenStrings.cpp.
#pragma once

#include <cstdint>
#include <span>

struct ScreenStringUse {
    int32_t list;
    int32_t entries;  // entries 0 .. entries - 1 are read
    const char* reader;
};

std::span<const ScreenStringUse> ScreenStringUses();
