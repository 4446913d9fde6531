// The design the build-ship dialog offers: one of the local player's finished designs, turning
// 20 frames a second, with its structure, speed, firepower by arc and whether it can found a
// colony. It steps only between finished designs, wrapping round the design table.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class Ship;

class ShipBuildPane : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 8036;
    static constexpr int32_t kSlots = 100;
    static constexpr int32_t kFrames = 32;

    // Starts on the first finished design in slots 1..99, else on slot 0.
    ShipBuildPane();
    int32_t GetClassType() const override { return kClassId; }

    // Towards target: upwards from a target above the slot (100 and more is 0), downwards from one
    // below it (below 0 is 99), to the first slot that holds a finished design, wrapping round
    // the table; with none anywhere the slot stays where the target put it.
    void SetDesign(int32_t target);
    // The slot when it holds a finished design, else the next one up that does, wrapping round.
    void ShowFrom(int32_t slot);
    int32_t GetDesignIndex() const { return slot_; }
    int32_t GetCounter() const { return counter_; }
    // The finished design of the local player's in the slot shown; null for none.
    Ship* GetShownDesign() const;
    // The picture of the turning ship in the combat picture file for a ship style, hull kind and
    // frame counter.
    static int32_t PictureId(int32_t style, int32_t hullKind, int32_t counter);

    // SetDesign's choice for a table whose finished slots the predicate names.
    static int32_t StepSlot(int32_t slot, int32_t target, const std::function<bool(int32_t)>& finished);

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    void DrawShip(DrawPort& port, const Ship& design, const Rect& frame) const;
    void DrawFigures(DrawPort& port, const Ship& design, const Rect& frame) const;

    int32_t slot_ = 0;
    int32_t counter_ = 0;
    Stopwatch stopwatch_{20};
};
