// The registry of the string lists the code reads.
#include "foundation/StringListId.h"

namespace {

// Made before any file's declarations run, so each finds it whatever the order of start-up.
constinit std::vector<const StringListId*> gLists;

std::vector<const StringListId*>& Registry() { return gLists; }

}  // namespace

StringListId::StringListId(int32_t id, int32_t entries, const char* reader) : id_(id), entries_(entries), reader_(reader) {
    Registry().push_back(this);
}

const std::vector<const StringListId*>& StringListId::All() { return Registry(); }
