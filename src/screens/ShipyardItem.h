// A shipyard of the fleet screen: planet, condition, build rate, the ship under construction and
// its progress.
#pragma once

#include "screens/TextRow.h"

class Installation;
class Pcontrol;

class ShipyardItem : public TextRow {
public:
    static constexpr int32_t kBackground = 20021;

    explicit ShipyardItem(int32_t planetId);
    void Draw(DrawPort& port, const Rect& rect) override;
    void DrawSelf(DrawPort& port) override;
    bool IsPresent() const override;
    int32_t GetPlanetId() const { return planetId_; }
    // Production points a tick the yard builds with: production x (the yard's value + the ship
    // building advisor's skill), never below 0; -1 without a yard.
    int32_t GetBuildRate() const;

private:
    Pcontrol* FindColony() const;
    int32_t planetId_;
};
