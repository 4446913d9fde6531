// Player status rows.
#include "screens/PlayerStatusItem.h"

#include "empire/player.h"
#include "screens/RowLookups.h"
#include "shell/DrawPort.h"
#include "ui/ControlSupport.h"

namespace {
constexpr uint8_t kColours[] = {2, 18, 16, 22};
constexpr uint8_t kHighlight = 23;
constexpr int kFlagPictures = 8;
}  // namespace

PlayerStatusItem::PlayerStatusItem(int32_t playerIndex) : TextRow(kListWidth, kTextHeight, 1, 2, 2), playerIndex_(playerIndex) {}

bool PlayerStatusItem::IsPresent() const { return rows::FindPlayer(playerIndex_) != nullptr; }

void PlayerStatusItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const player* owner = rows::FindPlayer(playerIndex_);
    if (!IsVisible() || owner == nullptr) return;
    const Rect& row = GetRect();
    if (IsSelected()) {
        port.SetPenColor(kHighlight);
        port.FillRect(row);
    }
    controls::DrawPicture(port, 1000 + owner->GetFlag(), row.left, row.top, "PlayerStatusItem", __LINE__, kFlagPictures);
    const uint8_t colour = kColours[rows::RelationClass(rows::RelationTo(owner))];
    SetDefaultColours(colour, colour);
    if (Prepare(port) == nullptr) return;
    StringC text = owner->GetName();
    text.AppendString(rows::ListText(108, 2));
    text.AppendString(owner->GetName());
    if (owner->IsEliminated()) text.AppendString(rows::ListText(108, 3));
    Text(port, row.left + 15, row.top + 13, text);
}
