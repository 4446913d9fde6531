// Player rows.
#include "screens/PlayerItem.h"

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "foundation/StringListId.h"

namespace {

const StringListId& kTreatyNames = TreatyRecord::kNameList;

}  // namespace

PlayerItem::PlayerItem(int32_t playerIndex, int32_t treatyType)
    : TextRow(kListWidth, kTextHeight, 1, kListText), playerIndex_(playerIndex), treatyType_(treatyType) {}

int32_t PlayerItem::TreatyNameEntry(int32_t treatyType) {
    return TreatyRecord::NameEntry(treatyType);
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
