// A spin control: a decrement arrow, a value box and an increment arrow. Holding an arrow steps
// the value (one step, another after 500 ms, then one every 25 ms); dragging the value box
// sideways changes it one unit per pixel. The value is told when the press ends.
#pragma once

#include <cstdint>

#include "foundation/Point.h"
#include "foundation/Stopwatch.h"
#include "ui/ValueControl.h"

class Arwbtn : public ValueControl {
public:
    static constexpr int32_t kClassId = 8027;
    enum Part : uint8_t { kNoPart = 0, kIncrement = 1, kDecrement = 2, kValueBox = 5 };
    static constexpr int32_t kSlowRepeatMs = 500;
    static constexpr int32_t kFastRepeatMs = 25;
    // The cursor over the value box, which can be dragged.
    static constexpr int32_t kDragCursor = 90;

    Arwbtn();

    int32_t GetClassType() const override { return kClassId; }
    // The value-control record, the decrement, increment and value-box pictures, the sound id
    // and the text colour.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Lays the three parts side by side from the frame's top-left corner.
    void FinishCreate() override;
    // The value box shows this string list's entry at the value instead of the number.
    void SetStringList(int32_t listId) { textList_ = listId; }
    void SetShowValue(bool show) { showValue_ = show; }
    // The part strictly inside which the point lies; the parts' edges belong to none.
    Part PartAt(const Point& point) const;
    Part GetShownPart() const { return static_cast<Part>(shownPart_); }
    const Rect& GetDecrementRect() const { return decrementRect_; }
    const Rect& GetValueBoxRect() const { return valueBoxRect_; }
    const Rect& GetIncrementRect() const { return incrementRect_; }

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    // One step of the pressed arrow, with its sound; nothing at the end of the range.
    void Step(uint8_t part);

    int32_t decrementPicture_ = 0;
    int32_t incrementPicture_ = 0;
    int32_t valueBoxPicture_ = 0;
    int32_t soundId_ = 0;
    uint8_t textColour_ = 0;
    Point dragStart_;
    int32_t dragStartValue_ = 0;
    int32_t lastDragX_ = -1;
    Stopwatch repeat_;
    uint8_t pressedPart_ = kNoPart;
    uint8_t shownPart_ = kNoPart;
    bool tracking_ = false;
    bool fastRepeat_ = false;
    bool showValue_ = true;
    int32_t textList_ = 0;
    // The cursor shown before the pointer came over the control; -1 for none saved.
    int32_t savedCursor_ = -1;
    Rect decrementRect_;
    Rect incrementRect_;
    Rect valueBoxRect_;
};
