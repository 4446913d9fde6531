// The universe screen: the galaxy and the current sector in two map panes (swappable), the
// selected object's details, and a command panel that follows the kind of the selection (planet,
// fleet, star, wormhole), the colony's installations or the sector's governor. Every order goes
// out as a packet; the screen re-reads the model when the model tells it something changed.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Overview;
class Planet;
class UObjectPane;
class player;

class UniverseWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{13000, 5, "Error making Universe Window"};
    static ViewCmnder* Make(int32_t) { return Open<UniverseWin>(kSpec); }

    enum PanelMode : int32_t {
        kStarPanel = 0,
        kPlanetPanel = 1,
        kFleetPanel = 2,
        kWormholePanel = 3,
        kInstallationPanel = 13205,
        kGovernorPanel = 13800,
    };
    // The panes and groups the panel modes show or hide, in table order.
    static constexpr int32_t kPanelControls[11] = {13900, 13901, 13902, 13105, 13104, 13200,
                                                   13220, 13230, 13600, 13700, 13800};
    // Per mode and control: 1 show, 0 hide, -1 leave as it is.
    static const int8_t* PanelRow(int32_t mode);

    explicit UniverseWin(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;
    void SetPanelMode(int32_t mode);
    int32_t GetPanelMode() const { return panelMode_; }
    void ShowSelectionPanel();
    void RefreshGovernorPanel();
    // 0: the small pane shows the sector and the large one the galaxy; 1 the reverse.
    void SetView(int32_t view);
    int32_t GetView() const { return view_; }

protected:
    void Start() override;

private:
    void SetCursorModes(int32_t mode);
    void Display(int32_t id, bool shown);
    void SetPlanetButtons();
    void SetFleetButtons();
    void SetInstallationButtons();
    // Puts the question before the selected colony is abandoned, naming it and saying when it is
    // the home world; nothing without an own colony selected.
    void AskToAbandon();
    // Puts the question before the governor on show is dismissed.
    void AskToDismiss();
    bool InstallationButtonShown(int32_t button) const;
    void Colonize();
    // What OnCommand hands on: the model's news (true when the message was one), the screen's
    // own controls, the planet panel's buttons, the fleet panel's, and the installation panel's.
    bool FollowModel(int32_t message);
    void OnScreenCommand(int32_t message, void* data);
    void OnPlanetButton(int32_t button);
    void OnFleetButton(int32_t button);
    // Orders the best known installation of the button's category on the selected planet.
    void BuildInstallation(int32_t button);
    // The local player's index and the selected object's id, -1 without one.
    int32_t PlayerIndex() const;
    int32_t SelectedId() const;
    void HelpLine(int32_t button);
    Planet* SelectedPlanet() const;
    void SaySelection() const;

    Overview* sideMap_ = nullptr;
    Overview* largeMap_ = nullptr;
    UObjectPane* details_ = nullptr;
    player* player_ = nullptr;
    int32_t view_ = 0;
    int32_t panelMode_ = kStarPanel;
};
