// The registry of the string lists the code reads.
#include "foundation/StringListId.h"

namespace {

// Made on first use, so a declaration in any file finds it whatever the order of start-up.
std::vector<const StringListId*>& Registry() {
    static std::vector<const StringListId*> lists;
    return lists;
}

}  // namespace

StringListId::StringListId(int32_t id, int32_t entries, const char* reader) : id_(id), entries_(entries), reader_(reader) {
    Registry().push_back(this);
}

const std::vector<const StringListId*>& StringListId::All() { return Registry(); }
