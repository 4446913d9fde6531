// One of the local player's designs on the fleet screen: its second name and its name.
#pragma once

#include "screens/TextRow.h"

class ShipDesignItem : public TextRow {
public:
    explicit ShipDesignItem(int32_t slot);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetSlot() const { return slot_; }

private:
    int32_t slot_;
};
