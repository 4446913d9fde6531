// A ship of a fleet (the fleet screen, the transfer dialog): hull condition and name.
#pragma once

#include "screens/TextRow.h"

class ShipItem : public TextRow {
public:
    explicit ShipItem(int32_t shipId);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsShipItem() const override { return true; }
    bool IsPresent() const override;
    int32_t GetShipId() const { return shipId_; }

private:
    int32_t shipId_;
};
