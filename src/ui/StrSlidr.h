// The picture slider: a track and a knob from the interface pictures, with the value written
// over it. Its record holds its range and value.
#pragma once

#include <cstdint>

#include "ui/ValueControl.h"

class StrSlidr : public ValueControl {
public:
    static constexpr int32_t kClassId = 8031;
    static constexpr int32_t kTrackPicture = 10006;
    static constexpr int32_t kKnobPicture = 10007;
    static constexpr int32_t kKnobWidth = 16;

    StrSlidr() = default;

    int32_t GetClassType() const override { return kClassId; }
    // The value-control record, a spare int32 and the sound id (uint16).
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void FinishCreate() override;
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
    int32_t spare_ = 0;
    uint16_t soundId_ = 0;
};
