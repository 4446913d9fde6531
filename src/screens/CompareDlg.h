// The compare dialog: the statistics graph with one button per player of the game turning that
// player's line on and off, and arrows stepping through the ten statistics. It changes nothing
// in the model.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class StringListId;

class CompGraphPane;
class player;

class CompareDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{42000, ScreenSpec::kScreenPalette, "Error making CompareDlg"};
    static ViewCmnder* Make(int32_t) { return Open<CompareDlg>(kSpec); }

    static constexpr int32_t kCloseButton = 42001;
    static constexpr int32_t kPreviousButton = 42002;
    static constexpr int32_t kNextButton = 42003;
    static constexpr int32_t kFirstPlayerButton = 42004;
    static constexpr int32_t kPlayerButtons = 16;
    static constexpr int32_t kGraph = 42020;
    static constexpr int32_t kCaption = 42021;
    // The series captions, entry series - 1.
    static const StringListId kCaptionList;

    explicit CompareDlg(Window* window);

    void OnCommand(int32_t message, void* data) override;

protected:
    void Start() override;

private:
    void FillPlayerButtons();
    void ShowSeriesCaption();

    player* local_ = nullptr;
    // Its button starts on and its line shown: the local player's.
    int32_t marked_ = -1;
    CompGraphPane* graph_ = nullptr;
};
