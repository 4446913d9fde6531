// A pending trade package offered to the local player, by its proposer.
#pragma once

#include "empire/TradePkg.h"
#include "screens/TextRow.h"

class TradePkgItem : public TextRow {
public:
    // The row keeps its own copy: the list of pending packages changes while the row is shown.
    explicit TradePkgItem(const TradePkg& package);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsTradePkgItem() const override { return true; }
    // Present while the local player still has an equal package pending.
    bool IsPresent() const override;
    const TradePkg& GetPackage() const { return package_; }
    // What the row shows; empty when the proposer is gone.
    StringC GetText() const;

private:
    TradePkg package_;
};
