// A fleet of the fleet screen: its state animation (battle, automatic engagement, orders), name,
// hull condition, speed, ship count, upkeep and firepower, in the colour of its owner's relation.
#pragma once

#include "screens/TextRow.h"

class Fleet;

class FleetItem : public TextRow {
public:
    static constexpr int32_t kBackground = 20020;
    static constexpr int32_t kBattleAnimation = 20300;  // 25 frames
    static constexpr int32_t kOrdersAnimation = 20330;  // 15 frames
    static constexpr int32_t kEngageAnimation = 20350;  // 30 frames

    FleetItem(int32_t fleetId, int32_t height);
    void Draw(DrawPort& port, const Rect& rect) override;
    // The periodic redraw: background, state animation, then the row.
    void DrawSelf(DrawPort& port) override;
    bool IsFleetItem() const override { return true; }
    bool IsPresent() const override;
    int32_t GetFleetId() const { return fleetId_; }
    // The animation picture the next redraw shows; 0 for none.
    int32_t StatePicture() const;
    // The money the fleet's ships cost each economy period, and their summed best firepower.
    static double Upkeep(const Fleet& fleet);
    static int32_t Power(const Fleet& fleet);

private:
    void DrawBackground(DrawPort& port) const;

    int32_t fleetId_;
    int32_t frame_ = 0;
};
