// One of the local player's ship designs by slot, by name (the upgrade dialog).
#pragma once

#include "screens/TextRow.h"

class DesignItem : public TextRow {
public:
    explicit DesignItem(int32_t slot);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetSlot() const { return slot_; }

private:
    int32_t slot_;
};
