// One thing of a trade package: a planet, a ship, money, the sector charts or a technology.
#pragma once

#include "screens/TextRow.h"

class ItemList;
class TradePkg;

class TradeItem : public TextRow {
public:
    enum Kind : int32_t { kPlanet = 0, kShip = 1, kMoney = 2, kCharts = 3, kTechnology = 4 };

    TradeItem(int32_t kind, int32_t value);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetKind() const { return kind_; }
    int32_t GetValue() const { return value_; }
    // What the row shows; empty for a thing that is gone.
    StringC GetText() const;
    // One side of the package, what its proposer offers or what it asks, as rows: planets,
    // technologies, ships, then money and charts when it holds them.
    static void AddSide(ItemList& list, const TradePkg& package, bool offered);

private:
    int32_t kind_;
    int32_t value_;
};
