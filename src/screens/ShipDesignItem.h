// One of the local player's designs on the fleet screen: its class and its name.
#pragma once

#include "screens/TextRow.h"

class Ship;

class ShipDesignItem : public TextRow {
public:
    explicit ShipDesignItem(int32_t slot);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetSlot() const { return slot_; }
    // The second name, or for a design without one the class of its hull.
    static StringC ClassName(const Ship& design);

private:
    int32_t slot_;
};
