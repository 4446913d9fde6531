// The ship transfer dialog: the local player's fleets in the system of the selected fleet, twice
// side by side, each with the ships of the fleet chosen above; a ship chosen on one side joins the
// fleet chosen on the other. Below the fleets of each side lies a new fleet: a ship moved there
// starts a fleet of its own, so the dialog makes a fleet only when a ship goes into it.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class Darklist;
class Fleet;
class player;

class TranShipDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{13400, 5, "Error making TranShipDlg"};
    static ViewCmnder* Make(int32_t) { return Open<TranShipDlg>(kSpec); }

    static constexpr int32_t kLeftShips = 13401;
    static constexpr int32_t kRightShips = 13402;
    static constexpr int32_t kLeftFleets = 13403;
    static constexpr int32_t kRightFleets = 13404;
    static constexpr int32_t kTransferButton = 13409;
    static constexpr int32_t kCloseButton = 13410;
    static constexpr int32_t kHint = 13416;


    // What the fleet screen and the universe screen do to open the dialog on a fleet of the
    // local player: the fleet becomes the selection and the dialog opens. Null when the dialog
    // did not open.
    static TranShipDlg* OpenOn(Fleet& fleet);

    explicit TranShipDlg(Window* window);
    // Turns the removal of empty fleets back on when a saved game left it off.
    ~TranShipDlg() override;

    void OnCommand(int32_t message, void* data) override;

protected:
    void Start() override;

private:
    // The selected object when it is a fleet of the local player; else null.
    Fleet* SelectedOwnFleet() const;
    void FillFleets(Darklist& list);
    void FillShips(Darklist& ships, const Darklist& fleets);
    void Transfer();

    player* player_ = nullptr;
    // Who the dialog was opened for: a later game's player may live at the same address.
    int32_t playerIndex_ = -1;
};
