// The combat screen: the player's running battle with its view, map and order panels. It owns no
// game state: it wires the panes together, shows and hides the panels, writes prompts and help
// lines, and turns button presses into the view's command modes.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class StringListId;

class CombatMap;
class CombatStatus;
class CombatView;
class Pane;
class Stxtpane;

class CombatWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{24000, 5, "Error making Combat Window"};
    static const StringListId kPromptList;
    static const StringListId kHelpList;

    static ViewCmnder* Make(int32_t);
    explicit CombatWin(Window* window) : ScreenController(window) {}
    ~CombatWin() override;

    void OnCommand(int32_t message, void* data) override;

    CombatView* GetView() const { return view_; }
    CombatMap* GetMap() const { return map_; }
    bool IsMapShown() const { return mapShown_; }
    bool IsOrderPanelOpen() const { return orderPanel_; }
    bool IsFighterPanelOpen() const { return fighterPanel_; }
    bool IsFormationPanelOpen() const { return formationPanel_; }
    bool IsSidePaneShown() const { return sidePane_; }

protected:
    void Start() override;

private:
    void OnSelectionChanged(int32_t count);
    void ShowPrompt(int32_t mode);
    void ShowHelp(bool on, int32_t id);
    void ToggleMap();
    void ToggleSidePane();
    void ToggleOrderPanel();
    void ToggleFighterPanel();
    void ToggleFormationPanel();
    void ShowControls(int32_t first, int32_t last, bool shown);
    void ShowPane(Pane* pane, bool shown);
    void SetPrompt(const StringListId& list, int32_t index);
    void RedrawField();
    void TellPanel(bool shown);

    CombatView* view_ = nullptr;
    CombatMap* map_ = nullptr;
    CombatStatus* status_ = nullptr;
    Pane* side_ = nullptr;
    Stxtpane* prompt_ = nullptr;
    int32_t battleKey_ = -1;
    bool sidePane_ = false;
    bool mapShown_ = false;
    bool orderPanel_ = false;
    bool fighterPanel_ = false;
    bool formationPanel_ = false;
};
