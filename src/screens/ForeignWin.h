// The foreign screen: the other players as a row of flags, what is known of the one selected and
// the treaties with it, the proposals received, the local player's espionage missions and the
// share of the espionage budget kept for counter-operations. Every decision goes out as a packet;
// the message, trade, compare, espionage, advisor and proposal dialogs open from here.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "screens/ScreenController.h"

class Darklist;
class ListItem;
class player;

class ForeignWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{15000, 12, "Error making Foreign Window"};
    static ViewCmnder* Make(int32_t) { return Open<ForeignWin>(kSpec); }

    static constexpr int32_t kMessageButton = 15001;
    static constexpr int32_t kTradeButton = 15002;
    // Has no action of its own: the layout keeps it hidden.
    static constexpr int32_t kSpareButton = 15003;
    static constexpr int32_t kCompareButton = 15004;
    static constexpr int32_t kFirstEspionageButton = 15005;  // areas 0..3
    static constexpr int32_t kAdvisorButton = 15009;
    static constexpr int32_t kProposalButton = 15010;
    static constexpr int32_t kRemoveMissionButton = 15011;
    static constexpr int32_t kFirstTreatyButton = 15012;  // types 0..6
    static constexpr int32_t kBudgetLabel = 15019;
    static constexpr int32_t kCounterOpsLabel = 15020;
    static constexpr int32_t kOperationsLabel = 15021;
    static constexpr int32_t kStrengthLabel = 15022;
    static constexpr int32_t kNameLabel = 15023;
    static constexpr int32_t kRelationLabel = 15024;
    static constexpr int32_t kColoniesLabel = 15025;
    static constexpr int32_t kShipsLabel = 15026;
    static constexpr int32_t kFleetsLabel = 15027;
    static constexpr int32_t kTradeLabel = 15028;
    static constexpr int32_t kAdvisor = 15029;
    static constexpr int32_t kCounterOpsControl = 15030;
    static constexpr int32_t kEliminatedMark = 15031;
    static constexpr int32_t kPlayerList = 15032;
    static constexpr int32_t kProposalList = 15033;
    static constexpr int32_t kMissionList = 15034;
    static constexpr int32_t kTreatyPanel = 15053;
    static constexpr int32_t kFiguresPanel = 15054;


    // Relation classes: their text colours by class 0..3.
    static constexpr uint8_t kRelationColours[4] = {255, 18, 38, 22};

    explicit ForeignWin(Window* window);

    void OnCommand(int32_t message, void* data) override;

    player* GetSelected() const;
    int32_t GetSelectedIndex() const { return selected_; }

protected:
    void Start() override;

private:
    void FillPlayers();
    void FillProposals();
    void FillMissions();
    void UpdateRowButtons();
    void ShowEspionage();
    void UpdateTreatyButtons();
    void ShowStatus();
    void StepTreaty(int32_t type);
    void SetCounterOps(int32_t value);
    void OpenEspionage(int32_t area);
    void ViewProposal();
    void RemoveMission();
    void SetLabel(int32_t id, const StringC& text, int32_t colour = -1);

    player* local_ = nullptr;
    int32_t selected_ = -1;
    Darklist* players_ = nullptr;
    Darklist* proposals_ = nullptr;
    Darklist* missions_ = nullptr;
    bool ready_ = false;
};
