// The vertical volume gauge of the options screen: pressing or dragging in it sets the digital
// sound volume.
#pragma once

#include <cstdint>

#include "ui/ValueControl.h"

class VolControl : public ValueControl {
public:
    static constexpr int32_t kClassId = 8041;
    static constexpr int32_t kEmptyGauge = 32031;
    static constexpr int32_t kFullGauge = 32032;
    static constexpr int32_t kSound = 14100;
    static constexpr int32_t kMaxVolume = 127;

    VolControl() = default;

    int32_t GetClassType() const override { return kClassId; }
    // The value-control record; the maximum must lie above the minimum and above 0.
    Stream& Read(Stream& stream) override;

    void FinishCreate() override {}
    // The value of the pointer's height in the gauge, and the digital volume with it (movies
    // follow it too); true when the value changed.
    bool SetFromPoint(const MouseEvent& event);

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;
};
