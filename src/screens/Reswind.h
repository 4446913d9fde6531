// The research window: the five research fields with their project slots, the allocation
// sliders that split the research budget, the list of a field's available or known technologies,
// and the picture, capabilities and text of the technology on show. Orders go out as packets
// through the research manager.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Darklist;
class ListItem;
class ResearchMan;
class Stxtpane;
class TechPicturePane;
class Techcap;
class player;

class Reswind : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{18000, 2, "Error making Research Window"};
    static ViewCmnder* Make(int32_t) { return Open<Reswind>(kSpec); }

    static constexpr int32_t kFieldButton = 18001;
    static constexpr int32_t kStartButton = 18006;
    static constexpr int32_t kAdvisorButton = 18007;
    static constexpr int32_t kAvailableButton = 18008;
    static constexpr int32_t kKnownButton = 18009;
    static constexpr int32_t kFirstSlider = 18020;
    static constexpr int32_t kFirstSlot = 18050;
    static constexpr int32_t kFundsLabel = 18060;
    static constexpr int32_t kTotalLabel = 18061;
    static constexpr int32_t kNameLabel = 18062;
    static constexpr int32_t kStateLabel = 18063;
    static constexpr int32_t kDescription = 18070;
    static constexpr int32_t kCapabilities = 18071;
    static constexpr int32_t kList = 18100;
    static constexpr int32_t kListDoubleClick = 18101;
    static constexpr int32_t kPicture = 18200;
    static constexpr int32_t kTitle = 18303;
    static constexpr int32_t kAdvisor = 18304;
    static constexpr int32_t kFields = 5;

    explicit Reswind(Window* window);
    // The allocations of fields without a project go to those with one, while a game exists.
    ~Reswind() override;

    void OnCommand(int32_t message, void* data) override;

    int32_t GetField() const { return field_; }
    int32_t GetListMode() const { return listMode_; }
    int32_t GetChosenSlot() const { return chosenSlot_; }
    int32_t GetShownTech() const { return shownTech_; }

protected:
    void Start() override;

private:
    void ResetSliders();
    void SetSliderLimits();
    void SetAllocation(int32_t field, int32_t value);
    void RebuildList();
    void SetField(int32_t field);
    void SetListMode(int32_t mode);
    void StartResearch(ListItem* row);
    void ShowTech(int32_t tech);
    void ShowTechText(int32_t tech);
    void ShowMoney();
    void PressFieldButtons();
    void SelectSlot(int32_t slotId);

    player* player_ = nullptr;
    // Who the window was opened for: a later game's player may live at the same address.
    int32_t playerIndex_ = -1;
    ResearchMan* research_ = nullptr;
    Darklist* list_ = nullptr;
    TechPicturePane* picture_ = nullptr;
    Stxtpane* description_ = nullptr;
    Techcap* capabilities_ = nullptr;
    int32_t field_ = 0;
    int32_t chosenSlot_ = -1;
    int32_t shownTech_ = -1;
    int32_t listMode_ = 0;
    bool ready_ = false;
    bool fromSlot_ = false;
};
