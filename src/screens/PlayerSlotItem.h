// A player's place in a network game's waiting room: name, flag, ship style and a text.
#pragma once

#include "screens/TextRow.h"

class PlayerSlotItem : public TextRow {
public:
    static constexpr int32_t kFlags = 30;
    static constexpr int32_t kShipStyles = 16;

    PlayerSlotItem(const StringC& name, int32_t flag, const StringC& text, int32_t shipStyle, int32_t number);
    void Draw(DrawPort& port, const Rect& rect) override;
    int32_t GetNumber() const { return number_; }

private:
    StringC name_;
    int32_t flag_;
    StringC text_;
    int32_t shipStyle_;
    int32_t number_;
};
