// A row showing one entry of a string list (ship design options).
#pragma once

#include "screens/TextRow.h"

class StringListItem : public TextRow {
public:
    StringListItem(int32_t key, int32_t listId, int32_t index);
    void Draw(DrawPort& port, const Rect& rect) override;
    int32_t GetIndex() const { return index_; }

private:
    int32_t listId_;
    int32_t index_;
};
