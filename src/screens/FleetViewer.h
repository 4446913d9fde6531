// Shows the ships of one ship style for choosing one: a single ship or a fleet of six over a
// two-layer star background that scrolls while the pane is shown.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Periodical.h"
#include "foundation/Point.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class Pattern;

class FleetViewer : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 10002;
    static constexpr int32_t kStyles = 16;
    // Ship pictures (combat picture file): (style + 1) x 1000 + 100 x hull + 1 faces right.
    static constexpr int kShipFile = 3;
    static constexpr int32_t kSingleShip = 501;
    // Star tiles of the universe picture file: the far layer and the near one.
    static constexpr int kTileFile = 1;
    static constexpr int32_t kFarTile = 1;
    static constexpr int32_t kNearTile = 8;
    static constexpr int32_t kScrollStep = 3;

    FleetViewer();
    ~FleetViewer() override;
    int32_t GetClassType() const override { return kClassId; }
    // The pane fields, then the fleet flag byte.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void SelectNextStyle();
    void SelectPreviousStyle();
    int32_t GetStyle() const { return style_; }
    // Any number is brought into 0..15.
    void SetStyle(int32_t style);
    bool IsFleet() const { return fleet_ != 0; }
    // The picture of ship k (0..5) of the fleet, or of the single ship.
    int32_t ShipPicture(int32_t k) const;
    // Where ship k stands on the screen (its centre): the places of the 276 x 226 pane the
    // fleet was drawn for, pressed into this pane's size so a lower pane shows every ship whole.
    Point ShipPlace(int32_t k) const;

    int32_t GetScroll() const { return scroll_; }
    // The counter goes back by this much, a whole number of both layers' tiles, so the
    // background goes on without a jump; 0 before the tiles are loaded.
    int32_t WrapLength() const;
    // The layers' offsets: the far one moves at half the speed of the near one.
    int32_t FarOffset() const;
    int32_t NearOffset() const;

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void FinishCreateSelf() override;
    void Draw() override;

private:
    Stopwatch clock_{100};
    std::unique_ptr<Pattern> far_;
    std::unique_ptr<Pattern> near_;
    int32_t style_ = 0;
    uint8_t fleet_ = 0;
    int32_t scroll_ = 0;
};
