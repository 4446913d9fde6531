// Player slot rows.
#include "screens/PlayerSlotItem.h"

#include "screens/RowLookups.h"
#include "draw/DrawingUtilities.h"

namespace {
constexpr int kCentred = 5;
constexpr int kFlagPictures = 8;
constexpr int kCombatPictures = 3;
// Where the flag, centred at 100, begins.
constexpr int32_t kFlagLeft = 84;
}  // namespace

PlayerSlotItem::PlayerSlotItem(const StringC& name, int32_t flag, const StringC& text, int32_t shipStyle, int32_t number)
    : TextRow(kListWidth, 35, 1, 255), name_(name), flag_(flag), text_(text), shipStyle_(shipStyle), number_(number) {}

void PlayerSlotItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || Prepare(port) == nullptr) return;
    const Rect& row = GetRect();
    const int32_t y = row.top + 18;
    if (flag_ >= 0 && flag_ < kFlags && shipStyle_ >= 0 && shipStyle_ < kShipStyles) {
        // The name ends before the flag beside it.
        Text(port, row.left + 2, y, name_, 0, kFlagLeft - 2 - ColumnText::kGap);
        DrawPictureAligned(port, kFlagPictures, 1000 + flag_, row.left + 100, y, kCentred);
        DrawPictureAligned(port, kCombatPictures, (shipStyle_ + 1) * 1000 + 101, row.left + 150, y, kCentred);
        Text(port, row.left + 190, y, text_);
        return;
    }
    StringC unnamed("Player");
    unnamed.AppendString(rows::Number(number_, 0));
    Text(port, row.left + 2, y, unnamed);
}
