// The ship upgrade dialog: the ships of the selected fleet while it waits at a shipyard of the
// local player's own colony, and the player's finished designs of the chosen ship's hull that it
// can be refitted as.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Fleet;
class player;

class UpgradeShipDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{20700, 5, "Error making UpgradeShipDlg"};
    static ViewCmnder* Make(int32_t) { return Open<UpgradeShipDlg>(kSpec); }

    static constexpr int32_t kUpgradeButton = 20701;
    static constexpr int32_t kCloseButton = 20702;
    static constexpr int32_t kShipList = 20703;
    static constexpr int32_t kDesignList = 20704;
    static constexpr int32_t kFleetName = 20707;

    explicit UpgradeShipDlg(Window* window);

    void OnCommand(int32_t message, void* data) override;

    // Whether the fleet's ships can be refitted now (the player's fleet, and the refit's check of
    // where: no orders, at an idle shipyard of the player's).
    static bool CanRefitAt(const Fleet& fleet, const player& owner);
    // Whether a design slot of the player offers a refit for the ship (the refit's check of the
    // design: finished, of the ship's hull, not its own design).
    static bool OffersRefit(const player& owner, int32_t slot, int32_t shipId);

protected:
    void Start() override;

private:
    Fleet* SelectedOwnFleet() const;
    void FillShipList();
    void FillDesignList();
    void ShowFleetName();
    void Upgrade();

    player* player_ = nullptr;
};
