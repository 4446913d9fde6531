// A push button: a picture face or a bevelled box with a caption from a string list. It tells its
// listeners its own id when it is released over itself; a latching button stays pressed until
// its screen releases it.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/Point.h"
#include "ui/Pane.h"

class Button : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8002;
    // The kind of a button that stays pressed after a click.
    static constexpr uint8_t kLatching = 1;

    Button() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The pane's enabled state, not the broadcaster's.
    using Pane::IsEnabled;
    void SetPressed(bool pressed);
    bool IsPressed() const { return pressed_; }
    bool IsTracking() const { return tracking_; }
    int32_t GetPictureId() const { return pictureId_; }
    // The caption becomes that entry of the button's own string list; the caller redraws.
    void SetCaption(int32_t index) { captionIndex_ = index; }
    int32_t GetCaptionIndex() const { return captionIndex_; }
    // Moves and sizes the button; its caption keeps its place relative to the middle. The caller
    // redraws.
    void Place(const Rect& frame);

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;
    // A click without the pointer (a key that answers for the button): its sound, then its id
    // to the listeners. A hidden or disabled button does nothing.
    void Click();

protected:
    void Draw() override;
    // The picture shown for the current state: pressed, disabled, or the face itself.
    int32_t FacePicture() const;
    const Point& GetPressedShift() const { return pressedShift_; }
    int32_t GetSoundId() const { return soundId_; }

private:
    void DrawCaption();

    uint8_t kind_ = 0;
    int32_t pictureId_ = 0;
    int32_t captionList_ = 0;
    int32_t captionIndex_ = 0;
    uint8_t textColour_ = 0;
    uint8_t pressedTextColour_ = 0;
    uint8_t disabledTextColour_ = 0;
    uint8_t shadowColour_ = 0;
    uint8_t alignment_ = 0;
    uint8_t textStyle_ = 0;
    uint8_t fontSlot_ = 0;
    Point textOffset_;
    Point pressedShift_;
    int32_t soundId_ = 0;
    bool pressed_ = false;
    bool tracking_ = false;
};
