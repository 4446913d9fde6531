// The picture slider: a track and a knob from the interface pictures, with the value written
// over it. Its record holds its range and value.
#pragma once

#include <cstdint>

#include "ui/KnobSlider.h"

class StrSlidr : public KnobSlider {
public:
    static constexpr int32_t kClassId = 8031;
    static constexpr int32_t kTrackPicture = 10006;
    static constexpr int32_t kKnobPicture = 10007;
    static constexpr int32_t kKnobWidth = 16;

    StrSlidr();

    int32_t GetClassType() const override { return kClassId; }
    // The value-control record, a spare int32 and the sound id (uint16).
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // At the maximum the knob sits flush with the right end.
    Rect KnobRect(int32_t value) const override;

protected:
    void Draw() override;

private:
    int32_t spare_ = 0;
};
