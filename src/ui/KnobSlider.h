// The base of the sliders whose knob the pointer drags along a groove: where the knob sits for a
// value, the drag (held under a limit, with a sound for each change) and the value it started at.
#pragma once

#include <cstdint>

#include "foundation/Rect.h"
#include "ui/ValueControl.h"

class KnobSlider : public ValueControl {
public:
    void FinishCreate() override;
    // The highest value the mouse can give.
    void SetLimit(int32_t limit) { limit_ = limit; }
    int32_t GetLimit() const { return limit_; }
    virtual Rect KnobRect(int32_t value) const;

    bool MouseWithin(MouseEvent& event) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;

protected:
    // The knob's width, and how much narrower than the frame the range of its left edge is.
    KnobSlider(int32_t knobWidth, int32_t trackMargin) : knobWidth_(knobWidth), trackMargin_(trackMargin) {}

    void ValueChanged() override { Refresh(); }
    int32_t GetInitialValue() const { return initialValue_; }

    // Played as the knob moves; each record keeps it in its own place.
    uint16_t soundId_ = 0;

private:
    // Repaints the slider and copies the changed part straight to the screen, so the knob follows
    // the pointer without waiting for the main loop.
    void RedrawKnobMove(const Rect& oldKnob, const Rect& newKnob);

    int32_t knobWidth_;
    int32_t trackMargin_;
    int32_t initialValue_ = 0;
    int32_t limit_ = 0;
};
