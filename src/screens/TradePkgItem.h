// A trade package proposed to the local player, in the foreign screen's list of proposals. The
// row keeps its own copy: the package it was made from may be answered and gone.
#pragma once

#include <memory>

#include "screens/TextRow.h"

class TradePkg;

class TradePkgItem : public TextRow {
public:
    explicit TradePkgItem(const TradePkg& package);
    ~TradePkgItem() override;
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsTradePkgItem() const override { return true; }
    bool IsPresent() const override;
    const TradePkg& GetPackage() const { return *package_; }

private:
    std::unique_ptr<TradePkg> package_;
};
