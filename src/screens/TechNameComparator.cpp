// Technologies by name.
#include "screens/TechNameComparator.h"

#include "screens/RowLookups.h"
#include "ui/ListItem.h"

// Orders rows by the text of their technology names; a pair with a non-technology row on either
// side gives 0.
int8_t TechNameComparator::Compare(const ListItem& existing, const ListItem& added) const {
    if (!existing.IsTechItem() || !added.IsTechItem()) return 0;
    return CompareText(rows::TechName(existing.GetTechId()), rows::TechName(added.GetTechId()));
}
