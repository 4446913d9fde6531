// A line of the network lobby's chat and session lists.
#pragma once

#include "screens/TextRow.h"

class LobbyTextItem : public TextRow {
public:
    LobbyTextItem();
    void SetText(const StringC& text) { text_ = text; }
    const StringC& GetText() const { return text_; }
    void Draw(DrawPort& port, const Rect& rect) override;

private:
    StringC text_;
};
