// The universe screen: the galaxy and the current sector in two map panes (swappable), the
// selected object's details, and a command panel that follows the kind of the selection (planet,
// fleet, star, wormhole), the colony's installations or the sector's governor. Every order goes
// out as a packet; the screen re-reads the model when the model tells it something changed.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Overview;
class Pane;
class PersonelPane;
class Planet;
class UObjectPane;
class player;

class UniverseWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{13000, 5, "Error making Universe Window"};
    static ViewCmnder* Make(int32_t) { return Open<UniverseWin>(kSpec); }

    // The planet panel's buttons.
    static constexpr int32_t kPlanetScreenButton = 13201;
    static constexpr int32_t kColonizeButton = 13202;
    static constexpr int32_t kAbandonButton = 13203;
    static constexpr int32_t kBuildShipButton = 13204;
    static constexpr int32_t kInstallationsButton = 13205;
    static constexpr int32_t kCancelShipButton = 13206;
    // The fleet panel's buttons; move, attack and colonize set the maps' cursor.
    static constexpr int32_t kFleetScreenButton = 13221;
    static constexpr int32_t kMoveButton = 13222;
    static constexpr int32_t kAttackButton = 13223;
    static constexpr int32_t kAutoEngageButton = 13224;
    static constexpr int32_t kTransferButton = 13225;
    static constexpr int32_t kColonizeCursorButton = 13226;
    // The installation panel's buttons, one per kind of installation, and its way back.
    static constexpr int32_t kFighterBaseButton = 13231;
    static constexpr int32_t kMissileBaseButton = 13232;
    static constexpr int32_t kGunBaseButton = 13233;
    static constexpr int32_t kMinefieldButton = 13234;
    static constexpr int32_t kTrainingButton = 13235;
    static constexpr int32_t kShipyardButton = 13236;
    static constexpr int32_t kInstallationsBack = 13237;

    enum PanelMode : int32_t {
        kStarPanel = 0,
        kPlanetPanel = 1,
        kFleetPanel = 2,
        kWormholePanel = 3,
        kInstallationPanel = kInstallationsButton,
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
    void FollowSector();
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
    PersonelPane* portrait_ = nullptr;
    Pane* dismiss_ = nullptr;
    player* player_ = nullptr;
    int32_t view_ = 0;
    int32_t panelMode_ = kStarPanel;
};
