// A row naming a technology (the options screen's build-list entries).
#pragma once

#include "screens/TextRow.h"

class TechNameItem : public TextRow {
public:
    explicit TechNameItem(int32_t tech);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetTechId() const override { return tech_; }

private:
    uint8_t tech_;
};
