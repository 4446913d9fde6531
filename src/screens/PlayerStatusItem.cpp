// Player status rows.
#include "screens/PlayerStatusItem.h"

#include "rules/Racetmpl.h"
#include "empire/player.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "ui/ControlSupport.h"
#include "foundation/StringListId.h"

namespace {

const StringListId& kJoiningWords = player::kJoiningWords;
// By relation class; players never met and players out of the game read in the list's grey.
constexpr uint8_t kColours[] = {26, 18, 16, 22};
constexpr uint8_t kHighlight = 23;
constexpr int kFlagPictures = 8;
// The small flag is 21 x 16: the row holds it whole, and the text starts beside it.
constexpr int32_t kRowHeight = 18;
constexpr int32_t kTextLeft = 26;
}  // namespace

PlayerStatusItem::PlayerStatusItem(int32_t playerIndex) : TextRow(kListWidth, kRowHeight, 1, kListText), playerIndex_(playerIndex) {}

bool PlayerStatusItem::IsPresent() const { return rows::FindPlayer(playerIndex_) != nullptr; }

void PlayerStatusItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const player* owner = rows::FindPlayer(playerIndex_);
    if (!IsVisible() || owner == nullptr) return;
    const Rect& row = GetRect();
    if (IsSelected()) {
        port.SetPenColor(kHighlight);
        port.FillRect(row);
    }
    controls::DrawPicture(port, 1000 + owner->GetFlag(), row.left + 2, row.top + 1, "PlayerStatusItem", __LINE__, kFlagPictures);
    const uint8_t colour = kColours[rows::RelationClass(rows::RelationTo(owner))];
    SetDefaultColour(colour);
    if (Prepare(port) == nullptr) return;
    StringC text = owner->GetName();
    text.AppendString(rows::ListText(kJoiningWords, 2));
    text.AppendString(owner->GetRace()->GetName());
    if (owner->IsEliminated()) text.AppendString(rows::ListText(kJoiningWords, 3));
    Text(port, row.left + kTextLeft, row.top + 14, text);
}
