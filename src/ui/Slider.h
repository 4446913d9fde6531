// A horizontal slider drawn with lines: a groove and a knob. Its record holds only its sound, so
// its screen sets the range, the value and the limit by code; layouts that need a value read
// from the record use the string slider.
#pragma once

#include <cstdint>

#include "ui/KnobSlider.h"

class Slider : public KnobSlider {
public:
    static constexpr int32_t kClassId = 8012;

    Slider();

    int32_t GetClassType() const override { return kClassId; }
    // The pane record and the sound id.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

protected:
    void Draw() override;
};
