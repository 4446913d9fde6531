// Research orders.
#include "screens/ResearchComparator.h"

#include "screens/ResearchItem.h"
#include "screens/RowLookups.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

const StringListId& kKindNames = screen_texts::kTechKinds;

}  // namespace

int8_t ResearchComparator::Compare(const ListItem& existing, const ListItem& added) const {
    const auto* a = dynamic_cast<const ResearchItem*>(&existing);
    const auto* b = dynamic_cast<const ResearchItem*>(&added);
    if (a == nullptr || b == nullptr) return 0;
    int8_t result = 0;
    if (GetMode() == 401) {
        result = CompareText(rows::ListText(kKindNames, a->GetKind()), rows::ListText(kKindNames, b->GetKind()));
    } else if (GetMode() == 402) {
        result = CompareNumber(a->GetResearchCost(), b->GetResearchCost());
    }
    if (result != 0) return result;
    return CompareText(rows::TechName(a->GetTechId()), rows::TechName(b->GetTechId()));
}
