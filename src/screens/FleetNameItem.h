// A fleet by name with its ship count (the transfer and espionage dialogs), or the new fleet a
// transfer can make.
#pragma once

#include "screens/TextRow.h"

class FleetNameItem : public TextRow {
public:
    // The row of the fleet a ship moved to it would make; it names no fleet of the universe.
    static constexpr int32_t kNewFleet = -2;

    // The ship count ends at countRight from the row's left: a list gives its own width.
    explicit FleetNameItem(int32_t fleetId, int32_t countRight = kCountRight);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetFleetId() const { return fleetId_; }
    // "1 ship", "2 ships".
    static StringC ShipCount(int32_t ships);

private:
    static constexpr int32_t kCountRight = 125;
    int32_t fleetId_;
    int32_t countRight_;
};
