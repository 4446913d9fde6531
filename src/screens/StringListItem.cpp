// String-list rows.
#include "screens/StringListItem.h"

#include "screens/RowLookups.h"
#include "draw/Gxfont.h"

StringListItem::StringListItem(int32_t key, int32_t listId, int32_t index)
    : TextRow(kListWidth, kTextHeight, 1, kListText), listId_(listId), index_(index) {
    SetKey(key);
}

void StringListItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible()) return;
    if (Gxfont* font = Prepare(port)) Text(port, IndentedLeft(), BottomBaseline(*font), rows::ListText(listId_, index_));
}
