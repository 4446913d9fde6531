// A row of plain text (saved games, build-list entries, network sessions).
#pragma once

#include "screens/TextRow.h"

class TextItem : public TextRow {
public:
    TextItem(int32_t key, const StringC& text);
    void Draw(DrawPort& port, const Rect& rect) override;
    const StringC& GetText() const { return text_; }

private:
    StringC text_;
};
