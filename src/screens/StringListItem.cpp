// String-list rows.
#include "screens/StringListItem.h"

#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "foundation/StringListId.h"

// A text row that keeps a pointer to its string list and an index, and looks the entry up at each
// draw instead of storing the text.
StringListItem::StringListItem(int32_t key, const StringListId& list, int32_t index)
    : TextRow(kListWidth, kTextHeight, 1, kListText), list_(&list), index_(index) {
    SetKey(key);
}

void StringListItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible()) return;
    if (Gxfont* font = Prepare(port)) Text(port, IndentedLeft(), BottomBaseline(*font), rows::ListText(*list_, index_));
}
