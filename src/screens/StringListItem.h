// A row showing one entry of a string list (ship design options).
#pragma once

#include "screens/TextRow.h"

class StringListId;

class StringListItem : public TextRow {
public:
    // The list outlives the row: it is declared where it is read.
    StringListItem(int32_t key, const StringListId& list, int32_t index);
    void Draw(DrawPort& port, const Rect& rect) override;
    int32_t GetIndex() const { return index_; }

private:
    const StringListId* list_;
    int32_t index_;
};
