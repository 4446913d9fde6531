// The scroll bar of a list pane: two arrows that step the list a row at a time (repeating while
// held) and a track whose thumb moves the list to a fraction of its rows. It is active only while
// the list's rows exceed its frame.
#pragma once

#include <cstdint>

#include "foundation/CommandListener.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class Darklist;

class Scroll : public Pane, public CommandListener {
public:
    static constexpr int32_t kClassId = 8033;
    enum Part : uint8_t { kNoPart = 0, kBackArrow = 1, kForwardArrow = 2, kTrack = 3 };
    static constexpr int32_t kSlowRepeatMs = 500;
    static constexpr int32_t kFastRepeatMs = 100;
    // The track's picture while the bar is inactive.
    static constexpr int32_t kInactiveTrack = 50;

    Scroll();

    int32_t GetClassType() const override { return kClassId; }
    // Spare, thumb, track, forward-arrow and back-arrow pictures, vertical, list id.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Lays out the arrows and the track for the current frame and listens to the list.
    void FinishCreate() override;
    void OnCommand(int32_t message, void* data) override;

    bool IsBarActive() const { return active_; }
    double GetPosition() const { return position_; }
    Part GetPressedPart() const { return static_cast<Part>(pressedPart_); }
    const Rect& GetBackArea() const { return backArea_; }
    const Rect& GetForwardArea() const { return forwardArea_; }
    const Rect& GetTrackArea() const { return trackArea_; }
    // The list it scrolls; null once that list is gone.
    Darklist* GetList() const;

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    // The list moved so that the thumb's leading edge is at the pointer.
    void DragThumb(const Point& point);

    Stopwatch repeat_;
    int32_t listId_ = 0;
    double position_ = 0.0;
    int32_t spare_ = 0;
    int32_t thumbPicture_ = 0;
    int32_t trackPicture_ = 0;
    int32_t forwardPicture_ = 0;
    int32_t backPicture_ = 0;
    Rect backArea_;
    Rect forwardArea_;
    Rect trackArea_;
    int32_t thumbWidth_ = 0;
    int32_t thumbHeight_ = 0;
    bool thumbPressed_ = false;
    bool forwardPressed_ = false;
    bool backPressed_ = false;
    bool vertical_ = true;
    bool active_ = false;
    bool fastRepeat_ = false;
    uint8_t pressedPart_ = kNoPart;
    Darklist* list_ = nullptr;
};
