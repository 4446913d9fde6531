// Research rows.
#include "screens/ResearchItem.h"

#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "game/Game.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

const StringListId& kKindNames = screen_texts::kTechKinds;
const StringListId& kJoiningWords = player::kJoiningWords;
constexpr int32_t kKnown = 1;
// Technology kinds follow their record classes, range (6001) first.
constexpr int32_t kFirstTechClass = 6001;

}  // namespace

ResearchItem::ResearchItem(int32_t key, int32_t tech, int32_t playerIndex)
    : TechItem(key, tech, 380, 18, 2), playerIndex_(playerIndex) {}

int32_t ResearchItem::GetKind() const {
    const Tech* tech = rows::FindTech(GetTechId());
    return tech != nullptr ? tech->GetClassType() - kFirstTechClass : -1;
}

int32_t ResearchItem::GetResearchCost() const {
    const Tech* tech = rows::FindTech(GetTechId());
    const player* owner = rows::FindPlayer(playerIndex_);
    if (tech == nullptr || owner == nullptr || owner->GetResearchMan() == nullptr) return -1;
    return owner->GetResearchMan()->ResearchCostOf(*tech);
}

bool ResearchItem::IsBeingResearched() const {
    const player* local = GetLocalPlayer();
    return local != nullptr && local->GetResearchMan() != nullptr && local->GetResearchMan()->IsResearching(GetTechId());
}

void ResearchItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent()) return;
    const bool researching = IsBeingResearched();
    SetDefaultColour(researching ? 55 : kListText);
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const Rect& row = GetRect();
    const int32_t y = BottomBaseline(*font);
    const player* local = GetLocalPlayer();
    const bool known = local != nullptr && local->GetResearchMan() != nullptr &&
                       local->GetResearchMan()->IsTechKnown(GetTechId());
    Columns(port, y,
            {{row.left + 3, rows::TechName(GetTechId())},
             {row.left + 282, rows::ListText(kKindNames, GetKind()), 2},
             {row.left + 363, known ? rows::ListText(kJoiningWords, kKnown) : rows::Number(GetResearchCost(), 0), 2}});
}
