// A button whose face plays a run of pictures while the pointer rests on it; it is hit only on
// the opaque pixels of its face.
#pragma once

#include <cstdint>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Button.h"

class AnimatingBtn : public Button, public Periodical {
public:
    static constexpr int32_t kClassId = 8039;
    static constexpr int32_t kFramesPerSecond = 15;
    static constexpr int32_t kMaxFrames = 1000;

    AnimatingBtn();

    int32_t GetClassType() const override { return kClassId; }
    // The button's record, the first frame picture and the frame count. The button's pressed
    // text shift is where the frames lie within the frame.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Off: the face stays the normal picture while pressed.
    void SetPressedFace(bool on) { pressedFace_ = on; }
    int32_t GetCurrentFrame() const { return frame_; }
    bool IsAnimating() const { return animating_; }

    bool PointInside(const Point& point) const override;
    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;

    void Tick() override;
    int32_t MsUntilDue() const override { return stopwatch_.MsUntilDue(); }

protected:
    void Draw() override;

private:
    int32_t firstFrame_ = 0;
    int32_t frameCount_ = 0;
    Stopwatch stopwatch_;
    int32_t frame_ = 0;
    bool animating_ = false;
    bool pressedFace_ = true;
};
