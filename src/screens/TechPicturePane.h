// An animated technology picture: a technology's own turning picture, a hull of the local
// player's ship style, or a design option, 15 frames a second.
#pragma once

#include <cstdint>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class TechPicturePane : public Pane, public Periodical {
public:
    static constexpr int32_t kClassId = 9002;
    enum Mode : int32_t { kNothing = 0, kTech = 1, kHull = 2, kOption = 3 };
    static constexpr int32_t kTechPictureFile = 7;
    static constexpr int32_t kShipPictureFile = 4;
    static constexpr int32_t kTechFrames = 36;
    static constexpr int32_t kHullFrames = 32;

    TechPicturePane();
    int32_t GetClassType() const override { return kClassId; }

    // What to show; the animation starts again at its first frame. The caller redraws.
    void SetTech(int32_t mode, int32_t number);
    void SetOptionBase(int32_t pictureNumber) { optionBase_ = pictureNumber; }
    int32_t GetMode() const { return mode_; }
    int32_t GetNumber() const { return number_; }
    int32_t GetFrame() const { return frame_; }
    // The picture drawn now, with its file kind; -1 when nothing is drawn.
    int32_t GetPictureId(int32_t& fileKind) const;

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    int32_t mode_ = kNothing;
    int32_t number_ = 0;
    int32_t optionBase_ = 0;
    int32_t frame_ = 0;
    Stopwatch clock_{15};
};
