// A string list the game reads, with how many of its entries: the data compiler refuses data
// without it, and the data check proves the data holds it.
#pragma once

#include <cstdint>

struct StringListUse {
    int32_t list;
    int32_t entries;  // entries 0 .. entries - 1 are read
    const char* reader;
};
