// The start screen: a new game on this machine or over the network, a saved game, the intro
// again, or quit. It changes nothing in the game; each choice opens a screen or asks the
// application.
#pragma once

#include <cstdint>
#include <span>

#include "screens/ScreenController.h"

class StringListId;

class Darklist;
class ViewCmnder;

class Gmstart : public ScreenController {
public:
    // Two looks, chosen by the date and hour.
    static constexpr ScreenSpec kFirstLook{31000, 1, "Error making Game Start Window", 170};
    static constexpr ScreenSpec kSecondLook{31001, 16, "Error making Game Start Window", 270};
    static constexpr int32_t kSecondLookBackground = 30000;
    static const StringListId kTexts;
    static constexpr int32_t kMusicTrack = 2;

    // Control ids: the main group, the new-game group and the saved-game panel.
    static constexpr int32_t kNewGame = 31100;
    static constexpr int32_t kNetworkGame = 31101;
    static constexpr int32_t kIntro = 31102;
    static constexpr int32_t kQuit = 31104;
    static constexpr int32_t kSinglePlayer = 31105;
    static constexpr int32_t kLoadSaved = 31106;
    static constexpr int32_t kBack = 31107;
    static constexpr int32_t kLoad = 31108;
    static constexpr int32_t kCancel = 31109;
    static constexpr int32_t kSavedList = 31110;
    static constexpr int32_t kSavedScroll = 31111;
    static constexpr int32_t kSavedTitle = 31112;
    static constexpr int32_t kListDoubleClick = 31210;
    static constexpr int32_t kTitle = 31010;
    static constexpr int32_t kSubtitle = 31011;

    // The look of the hour: RandomFromClock(2) gives 1 for the first look, 0 for the second.
    static ViewCmnder* Make(int32_t id);
    static ViewCmnder* MakeLook(int32_t look);

    explicit Gmstart(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;

    // The groups and the saved-game panel, as the buttons switch them.
    void ShowMainGroup();
    void ShowNewGameGroup();
    void OpenSavedPanel();
    void CloseSavedPanel();
    // Every saved game of the folder, in name order; the first one selected.
    void FillSavedList();
    void LoadSelected();
    Darklist* GetSavedList() const { return list_; }

protected:
    void Start() override;

private:
    void ShowGroup(std::span<const int32_t> group, bool visible);
    void ShowPane(int32_t id, bool visible);
    void ShowPanelButtons(bool visible);

    Darklist* list_ = nullptr;
};
