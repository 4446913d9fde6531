// The table of pane classes that layouts may name.
#include "ui/PaneClass.h"

#include <vector>

#include "foundation/Report.h"

namespace {
// Keeps one list of pane classes that registration fills and both lookups search from the front,
// so a pointer they return holds only until the next registration or reset changes the vector.
std::vector<PaneClass>& Classes() {
    static std::vector<PaneClass> classes;
    return classes;
}
}  // namespace

bool PaneClass::IsView() const {
    for (const LayoutField& field : fields) {
        if (field.type == LayoutFieldType::Subpanes) return true;
    }
    return false;
}

void RegisterPaneClass(const PaneClass& paneClass) {
    // Either key alone is enough to refuse: a new id under a taken name is dropped too.
    if (FindPaneClass(paneClass.classId) != nullptr || FindPaneClass(paneClass.name) != nullptr) {
        ORV_ASSERT(false);
        return;
    }
    Classes().push_back(paneClass);
}

const PaneClass* FindPaneClass(int32_t classId) {
    for (const PaneClass& paneClass : Classes()) {
        if (paneClass.classId == classId) return &paneClass;
    }
    return nullptr;
}

const PaneClass* FindPaneClass(std::string_view name) {
    for (const PaneClass& paneClass : Classes()) {
        if (name == paneClass.name) return &paneClass;
    }
    return nullptr;
}

void ResetPaneClasses() { Classes().clear(); }
