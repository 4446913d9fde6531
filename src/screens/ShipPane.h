// The ship or design on show on the fleet screen: its picture turning (15 frames a second) and
// its figures. Holds only the ship id or the design slot and looks it up on every draw.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "foundation/StringC.h"
#include "ui/Pane.h"

class Ship;
class player;

class ShipPane : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 8038;
    static constexpr int32_t kFrames = 32;
    static constexpr int32_t kShipMode = 0;
    static constexpr int32_t kDesignMode = 1;

    ShipPane();
    int32_t GetClassType() const override { return kClassId; }

    // A ship id in ship mode, a slot of the local player's designs in design mode; -1 for none.
    // Both take effect at the next redraw.
    void SetObject(int32_t object) { object_ = object; }
    void SetDesignMode(int32_t mode) { designMode_ = mode == kDesignMode ? kDesignMode : kShipMode; }
    int32_t GetObject() const { return object_; }
    int32_t GetDesignMode() const { return designMode_; }
    int32_t GetRotation() const { return rotation_; }

    // The ship or design on show, or null when it is gone.
    const Ship* FindObject() const;
    // Its picture in the combat picture file for the rotation now; -1 without an object.
    int32_t GetPictureId() const;
    // The figure lines as drawn, label then value, from the top: structure, crew or colony,
    // colony or range, speed, the four arcs' firepower; then the build points and cost in design
    // mode. Empty without an object.
    struct Line {
        int32_t y;
        StringC label;
        StringC value;
    };
    std::vector<Line> Lines() const;

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    const player* Owner(const Ship& ship) const;

    int32_t object_ = -1;
    int32_t rotation_ = 0;
    Stopwatch timer_{15};
    int32_t designMode_ = kShipMode;
};
