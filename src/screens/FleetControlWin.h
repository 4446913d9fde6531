// The fleet screen: the local player's fleets with the ships of the chosen one, or the player's
// designs with the colonies that have a shipyard. From here ships are built, stopped, scrapped,
// moved between fleets (transfer dialog) or refitted (upgrade dialog), and a fleet is looked up
// on the universe screen or in its battle.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Darklist;
class Fleet;
class ListItem;
class Overview;
class ShipPane;
class UniverseObject;
class player;

class FleetControlWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{20000, 5, "Error making Fleet Window"};
    static ViewCmnder* Make(int32_t) { return Open<FleetControlWin>(kSpec); }

    static constexpr int32_t kMap = 20001;
    static constexpr int32_t kAdvisor = 20002;
    static constexpr int32_t kAdvisorButton = 20003;
    static constexpr int32_t kTransferButton = 20004;
    static constexpr int32_t kUpgradeButton = 20005;
    static constexpr int32_t kBuildButton = 20006;
    static constexpr int32_t kStopButton = 20007;
    static constexpr int32_t kScrapButton = 20008;
    static constexpr int32_t kShipsPanelButton = 20009;
    static constexpr int32_t kDesignsPanelButton = 20010;
    static constexpr int32_t kDesignGroup = 20020;
    static constexpr int32_t kShipyardList = 20021;
    static constexpr int32_t kFleetGroup = 20040;
    static constexpr int32_t kFleetList = 20041;
    static constexpr int32_t kShipList = 20043;
    static constexpr int32_t kShipTitle = 20045;
    static constexpr int32_t kFleetTitle = 20046;
    static constexpr int32_t kShipPane = 20047;
    static constexpr int32_t kFleetName = 20048;
    static constexpr int32_t kShipyardTitle = 20049;
    static constexpr int32_t kDesignTitle = 20050;
    static constexpr int32_t kShipyardDoubleClick = 20121;
    static constexpr int32_t kFleetDoubleClick = 20141;
    static constexpr int32_t kShipDoubleClick = 20143;

    static constexpr int32_t kShipsPanel = 0;
    static constexpr int32_t kDesignsPanel = 1;

    explicit FleetControlWin(Window* window);

    void OnCommand(int32_t message, void* data) override;

    int32_t GetPanel() const { return panel_; }
    // The fleet of the selected fleet row, or null.
    Fleet* SelectedFleet() const;

protected:
    void Start() override;

private:
    void FillFleetList();
    void FillShipyardList();
    void FillShipList();
    void SwitchPanel();
    void ApplyPanel();
    void FleetChosen(ListItem* row);
    void ShowShip();
    void UpdateScrapButton();
    // The panel-0 rules of the transfer and upgrade buttons.
    void UpdateFleetButtons();
    bool IsActive() const;
    bool WaitsAtOwnShipyard(const Fleet& fleet) const;
    void Enable(int32_t id, bool enabled);
    void Display(int32_t id, bool shown);
    void SelectRemembered(int32_t titleId, int32_t column);
    void StoreColumns();
    void Transfer();
    void Upgrade();
    void Build();
    void Stop();
    void Scrap();
    // Makes the fleet the map's selection, in its system: its battle's marker while it fights.
    // Null when it lies in no system; else what the map now shows selected.
    UniverseObject* SelectOnMap(Fleet& fleet);
    // Opens the universe screen on the fleet, or the combat screen on its battle; false when the
    // row names no fleet.
    bool GoToFleet(ListItem* row);

    player* player_ = nullptr;
    Darklist* fleets_ = nullptr;
    Darklist* shipyards_ = nullptr;
    Darklist* ships_ = nullptr;
    Overview* map_ = nullptr;
    ShipPane* shipPane_ = nullptr;
    bool ready_ = false;
    int32_t panel_ = kShipsPanel;
};
