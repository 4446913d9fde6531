// One planet of the domestic screen's strip: its picture in a frame, name, habitability,
// minerals and population, and for a colony its owner, flag, outputs, funding, build list,
// shipyard and defences, in the colour of the owner's relation.
#pragma once

#include "screens/TextRow.h"

class Pcontrol;
class Planet;

class PlanetEconomyItem : public TextRow {
public:
    static constexpr int32_t kSmallFrame = 17004;  // size kinds 1 and 2; + 1 selected
    static constexpr int32_t kLargeFrame = 17013;  // size kind 3
    static constexpr int32_t kLargeFrameSelected = 17008;
    static constexpr int32_t kHabitability = 17001;  // + the habitability 0..2
    static constexpr int32_t kShipyard = 17010;
    static constexpr int32_t kBattleAnimation = 20300;
    static constexpr uint8_t kDefenceColour = 18;

    explicit PlanetEconomyItem(int32_t planetId);
    void Draw(DrawPort& port, const Rect& rect) override;
    void DrawSelf(DrawPort& port) override;
    bool IsPresent() const override;
    int32_t GetPlanetId() const { return planetId_; }
    int32_t GetFrame() const { return frame_; }
    // Units of armed installations and minefields, and the defence bar's height (n + 1) / 2.
    static int32_t CountDefences(const Pcontrol& colony);

private:
    void DrawPlanet(DrawPort& port, const Planet& planet) const;

    int32_t planetId_;
    int32_t frame_ = 0;
};
