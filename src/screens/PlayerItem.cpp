// Player rows.
#include "screens/PlayerItem.h"

#include "empire/player.h"
#include "screens/RowLookups.h"
#include "shell/Gxfont.h"

namespace {

constexpr int32_t kTreatyNames = 15000;
// Treaty types 0..6 to their names: war, peace, supply pact, trade agreement, alliance,
// technology exchange, shared charts.
constexpr int32_t kEntryOfType[] = {1, 2, 11, 12, 3, 13, 14};

}  // namespace

PlayerItem::PlayerItem(int32_t playerIndex, int32_t treatyType)
    : TextRow(kListWidth, kTextHeight, 1, kListText), playerIndex_(playerIndex), treatyType_(treatyType) {}

int32_t PlayerItem::TreatyNameEntry(int32_t treatyType) {
    return treatyType >= 0 && treatyType < static_cast<int32_t>(std::size(kEntryOfType)) ? kEntryOfType[treatyType] : 0;
}

bool PlayerItem::IsPresent() const { return rows::FindPlayer(playerIndex_) != nullptr; }

void PlayerItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const player* owner = rows::FindPlayer(playerIndex_);
    if (!IsVisible() || owner == nullptr) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    StringC text = owner->GetName();
    text.AppendString(StringC(" "));
    text.AppendString(rows::ListText(kTreatyNames, TreatyNameEntry(treatyType_)));
    Text(port, GetRect().left, BottomBaseline(*font), text);
}
