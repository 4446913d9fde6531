// The build-ship dialog over the universe screen: pages through the local player's finished
// designs, orders the one on show at the shipyard of the selected planet, or deletes it. Not
// modal: the selection on the map may change while it is open.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class ShipBuildPane;
class player;

class BuildShipDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{13700, 5, "Error making BuildShipDlg"};
    static ViewCmnder* Make(int32_t) { return Open<BuildShipDlg>(kSpec); }

    static constexpr int32_t kPrevious = 13701;
    static constexpr int32_t kNext = 13702;
    static constexpr int32_t kBuild = 13703;
    static constexpr int32_t kDelete = 13704;
    static constexpr int32_t kClose = 13705;
    static constexpr int32_t kPane = 13706;
    static constexpr int32_t kName = 13707;
    static constexpr int32_t kBalance = 13710;
    static constexpr int32_t kCost = 13711;

    explicit BuildShipDlg(Window* window);
    void OnCommand(int32_t message, void* data) override;

    ShipBuildPane& GetPane() const { return *pane_; }
    // Sends the build order when the selected planet is a colony of the player's whose shipyard
    // is free and the pane shows a finished design; true when it was sent.
    bool Build();

protected:
    void Start() override;

private:
    void StepDesign(int32_t step);
    void ShowTexts();
    void UpdateButtons();
    // Puts the design screen's question before the design on show goes. The question takes this
    // dialog's place, so either answer opens it again on the same design (the next, once it went).
    void AskToDelete();
    static void Reopen(int32_t slot);

    player* player_ = nullptr;
    ShipBuildPane* pane_ = nullptr;
};
