// The registry of the string lists the code reads.
#include "foundation/StringListId.h"

#include "foundation/Report.h"

namespace {

// Made before any file's declarations run, so each finds it whatever the order of start-up.
constinit std::vector<const StringListId*> gLists;

std::vector<const StringListId*>& Registry() { return gLists; }

}  // namespace

void StringListPlace::StringListDeclaredInsideAFunction() {
    // Only a compiler that lets the place be made at run time gets here.
    ReportError("a string list declared inside a function", __FILE__, __LINE__);
}

StringListId::StringListId(int32_t id, int32_t entries, const char* reader, StringListPlace place)
    : id_(id), entries_(entries), reader_(reader), place_(place) {
    Registry().push_back(this);
}

const std::vector<const StringListId*>& StringListId::All() { return Registry(); }

const StringListId* StringListId::Find(int32_t id) {
    for (const StringListId* list : Registry()) {
        if (list->GetId() == id) return list;
    }
    return nullptr;
}
