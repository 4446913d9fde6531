// A two-state box with a caption. The box flips at the press and flips back when the press is
// released outside; a release inside tells the new state.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "ui/Pane.h"

class Checkbox : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8016;

    Checkbox() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // No redraw: the caller refreshes.
    void SetChecked(bool checked);
    bool IsChecked() const { return checked_; }
    bool IsShownChecked() const { return shownChecked_; }

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;
    // The face picture (pressed: + controls::kPressedPicture) and the sound, for a subclass whose
    // record holds no caption.
    int32_t GetPictureId() const { return pictureId_; }
    int32_t GetSoundId() const { return soundId_; }
    void SetFace(int32_t pictureId, int32_t soundId) {
        pictureId_ = pictureId;
        soundId_ = soundId;
    }

private:
    int32_t captionList_ = 0;
    int32_t captionIndex_ = 0;
    uint8_t textStyle_ = 0;
    uint8_t fontSlot_ = 0;
    uint8_t textColour_ = 0;
    uint8_t checkedTextColour_ = 0;
    uint8_t alignment_ = 0;
    int32_t pictureId_ = 0;
    int32_t soundId_ = 0;
    bool checked_ = false;
    bool tracking_ = false;
    // What is drawn while a press is followed: the state the release would give.
    bool shownChecked_ = false;
};
