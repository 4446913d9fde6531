// A value control with a band of adjustable width, such as a preferred temperature and its
// tolerance: the value is the band's centre; the band and its two handles are dragged.
#pragma once

#include <cstdint>

#include "foundation/Rect.h"
#include "ui/ValueControl.h"

class TempPane : public ValueControl {
public:
    static constexpr int32_t kClassId = 9003;
    enum Part : int32_t { kNone = 0, kLeftHandle = 1, kBand = 2, kRightHandle = 3 };
    static constexpr int32_t kNarrowest = 2;
    static constexpr int32_t kWidest = 100;

    TempPane() = default;
    int32_t GetClassType() const override { return kClassId; }

    // The value-control fields, then the band width.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The band width in value units, as wide as the value range.
    int32_t GetBandWidth() const { return bandWidth_; }
    void SetBandWidth(int32_t width);
    // Keeps the band inside minimum..maximum and at least 2 wide.
    void ClampBand();
    // Band and handles in window coordinates for the value and width now.
    void Layout();
    Rect GetBand() const { return band_; }
    Rect GetLeftHandle() const { return leftHandle_; }
    Rect GetRightHandle() const { return rightHandle_; }
    Rect GetTrack() const;
    int32_t GetDraggedPart() const { return part_; }

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;
    void ValueChanged() override { Refresh(); }

private:
    void StoreWidthFromPixels(int32_t pixels);
    // The band centred on a clicked or dragged value, kept in range, shown and told; nothing
    // when the value stays.
    void MoveBand(int32_t value);

    int32_t bandWidth_ = kNarrowest;
    Rect band_;
    Rect leftHandle_;
    Rect rightHandle_;
    bool dragging_ = false;
    int32_t part_ = kNone;
    int16_t grabOffset_ = 0;
    int32_t lastX_ = -1;
};
