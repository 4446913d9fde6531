// One entry of a resource file's directory: where an object's record lies and the object once loaded.
#pragma once

#include <cstdint>

class Resource;

struct ResEntry {
    int32_t id = 0;
    // Absolute file offset of the record; -1 for an entry added in memory and not yet written.
    int32_t offset = -1;
    // Where the record must end: the next record's offset, or the end of the file.
    int32_t end = -1;
    // Holds one reference on behalf of the file while loaded; null until then.
    Resource* object = nullptr;
};
