// A ship of the universe screen's fleet list as a picture, turned to the row's direction, with
// its condition bar below.
#pragma once

#include "ui/ListItem.h"

class ShipPictureItem : public ListItem {
public:
    static constexpr int32_t kBarFrame = 20002;
    static constexpr int32_t kBarFill = 20003;

    explicit ShipPictureItem(int32_t shipId);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    // Direction frame 1..36; 0 (at creation) shows the first.
    void SetDirection(int32_t direction) { direction_ = direction; }
    // The picture of the combat picture file the row shows; -1 when the ship is gone.
    int32_t PictureId() const;
    // Width of the bar's frame for a hull kind 0..5.
    static int32_t BarWidth(int32_t hullKind);

private:
    int32_t shipId_;
    int32_t direction_ = 0;
};
