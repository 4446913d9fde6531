// A planet by name (the espionage mission dialog).
#pragma once

#include "screens/TextRow.h"

class PlanetNameItem : public TextRow {
public:
    explicit PlanetNameItem(int32_t planetId);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsPresent() const override;
    int32_t GetPlanetId() const { return planetId_; }

private:
    int32_t planetId_;
};
