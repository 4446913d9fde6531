// Construction rows by design name.
#include "screens/ColonyBuildDesignComparator.h"

#include "foundation/Report.h"
#include "screens/ColonyBuildItem.h"
#include "screens/RowLookups.h"
#include "universe/Ship.h"

// Orders two construction rows by the names of the designs their values select, and calls them
// equal when either is another kind of row.
int8_t ColonyBuildDesignComparator::Compare(const ListItem& existing, const ListItem& added) const {
    if (!existing.IsColonyBuildItem() || !added.IsColonyBuildItem()) return 0;
    const Ship* a = rows::FindDesign(static_cast<const ColonyBuildItem&>(existing).GetValue());
    const Ship* b = rows::FindDesign(static_cast<const ColonyBuildItem&>(added).GetValue());
    ORV_ASSERT(a != nullptr && b != nullptr);
    // Repeats the asserted condition so that a missing design is never dereferenced.
    if (a == nullptr || b == nullptr) return 0;
    return CompareText(a->GetName(), b->GetName());
}
