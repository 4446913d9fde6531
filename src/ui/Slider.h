// A horizontal slider drawn with lines: a groove and a knob. Its record holds only its sound, so
// its screen sets the range, the value and the limit by code; layouts that need a value read
// from the record use the string slider.
#pragma once

#include <cstdint>

#include "ui/ValueControl.h"

class Slider : public ValueControl {
public:
    static constexpr int32_t kClassId = 8012;

    Slider() = default;

    int32_t GetClassType() const override { return kClassId; }
    // The pane record and the sound id.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void FinishCreate() override;
    // The highest value the mouse can give.
    void SetLimit(int32_t limit) { limit_ = limit; }
    int32_t GetLimit() const { return limit_; }
    Rect KnobRect(int32_t value) const;

    bool MouseWithin(MouseEvent& event) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;
    void ValueChanged() override { Refresh(); }

private:

    int32_t initialValue_ = 0;
    int32_t limit_ = 0;
    uint16_t soundId_ = 0;
};
