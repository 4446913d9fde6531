// A line of the planet screen's construction list: an improvement, the ship in the shipyard or
// the unfinished installation, with its progress.
#pragma once

#include "screens/TextRow.h"

class ColonyBuildItem : public TextRow {
public:
    enum Kind : int32_t { kImprovement = 0, kShip = 1, kInstallation = 2 };

    // value: the improvement's technology (kind 0) or the design slot the screen orders by.
    ColonyBuildItem(int32_t value, int32_t kind);
    void SetPlanetId(int32_t planetId) { planetId_ = planetId; }
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsColonyBuildItem() const override { return true; }
    bool IsPresent() const override;
    int32_t GetValue() const { return value_; }
    int32_t GetKind() const { return kind_; }
    // The name and progress in per cent the row shows; false when there is nothing to show.
    bool Describe(StringC& name, double& percent) const;

private:
    int32_t value_;
    int32_t kind_;
    int32_t planetId_ = -1;
};
