// The foreign screen.
#include "screens/ForeignWin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "empire/Empire.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_Espionage.h"
#include "game/P_PlayerChange.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/PacketStream.h"
#include "screens/AdvisorDialogs.h"
#include "screens/EspMissionDlg.h"
#include "screens/EspionageMissionItem.h"
#include "screens/PersonelPane.h"
#include "screens/PlayerCB.h"
#include "screens/PlayerFlagItem.h"
#include "screens/PlayerItem.h"
#include "screens/RowLookups.h"
#include "screens/SendMessDlg.h"
#include "screens/TradeItemsDlg.h"
#include "screens/TradePkgItem.h"
#include "screens/ViewProposalDlg.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/TriStateBtn.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Its layout's captions: the controls read them by the ids the layout gives.
const StringListId kLayoutTexts{15001, 26, "foreign screen: captions and buttons"};

const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
constexpr int32_t kOfTheEntry = 2;
constexpr int32_t kUnknownEntry = 3;
constexpr int32_t kPercentEntry = 4;
constexpr int32_t kNoContactEntry = 6;
constexpr int32_t kUnlimitedEntry = 7;
const StringListId& kTreatyNames = TreatyRecord::kNameList;
constexpr int32_t kForeignAdvisor = 1;
constexpr int32_t kAdvisorPictureSet = 0;
// Shared by the rows of all three lists: odd, so a row can be chosen, and equal, so the key puts
// no row before another.
constexpr int32_t kRowKey = 1;

// A money or strength figure as the labels show it: truncated, within what an int32 holds.
int32_t Figure(double value) {
    // NaN has to go first: it would pass through the clamp unchanged, and converting it to an
    // integer is undefined.
    if (std::isnan(value)) return 0;
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    // The cast cuts toward zero, so 12.9 gives 12 and -12.9 gives -12; an infinite value ends at
    // 2147483647 or its negative.
    return static_cast<int32_t>(std::clamp(value, -kMost, kMost));
}

StringC Number(double value) { return StringC(CommaNumber(Figure(value))); }

}  // namespace

// The local player may be null here; Start throws in that case, so the later methods use local_
// unchecked.
ForeignWin::ForeignWin(Window* window) : ScreenController(window), local_(GetLocalPlayer()) {}

// The choice is kept as an index and looked up at each call. A negative index means that nobody is
// chosen, so callers must allow for null.
player* ForeignWin::GetSelected() const { return selected_ >= 0 ? ::GetPlayer(selected_) : nullptr; }

void ForeignWin::Start() {
    // The espionage manager is checked once here, because ShowEspionage, FillMissions and
    // SetCounterOps use it without a test.
    if (local_ == nullptr || local_->GetEspionageMan() == nullptr) throw Exception("no local player");
    players_ = &RequireControl<Darklist>(kPlayerList);
    proposals_ = &RequireControl<Darklist>(kProposalList);
    missions_ = &RequireControl<Darklist>(kMissionList);
    Slider& counterOps = RequireControl<Slider>(kCounterOpsControl);
    counterOps.SetMessageId(kCounterOpsControl);
    counterOps.SetMinimum(0);
    counterOps.SetMaximum(100);
    counterOps.SetLimit(100);
    // Figure cuts the share to a whole number, and SetCounterOps compares with the same cut value,
    // so the position set here does not count as a change.
    counterOps.SetValue(Figure(local_->GetEspionageMan()->GetCounterOpsShare()));
    ListenTo(kCounterOpsControl);
    ListenToLocalPlayer();
    for (int32_t id = kFirstTreatyButton; id < kFirstTreatyButton + TreatyRecord::kTypeCount; ++id) ListenTo(id);
    // This needs the ids from the message button to the remove-mission button to stand in one
    // unbroken range.
    for (int32_t id = kMessageButton; id <= kRemoveMissionButton; ++id) ListenTo(id);
    for (int32_t id : {kPlayerList, kProposalList, kMissionList}) ListenTo(id);
    // The references are not kept. Asking for the controls here makes a layout that lacks one fail
    // when the screen starts, not at some later update.
    for (int32_t id = kBudgetLabel; id <= kTradeLabel; ++id) RequireControl<TextLabel>(id);
    RequireControl<Pane>(kEliminatedMark);
    RequireControl<Pane>(kTreatyPanel);
    RequireControl<Pane>(kFiguresPanel);
    RequireControl<PersonelPane>(kAdvisor).Set(kForeignAdvisor, -1, kAdvisorPictureSet);
    // Must be set before the lists are filled: OnCommand drops everything until then, and the
    // selection message of FillPlayers is what sets selected_.
    ready_ = true;
    FillPlayers();
    FillProposals();
    FillMissions();
    UpdateRowButtons();
    ShowEspionage();
    // Called here as well as from the selection message, since a game with no other player has no
    // row to select and the buttons and labels would keep the layout's state.
    UpdateTreatyButtons();
    ShowStatus();
}

void ForeignWin::FillPlayers() {
    players_->RemoveAll();
    for (int32_t index = Empire::kMaxPlayers - 1; index >= 0; --index) {
        // Empty player slots and the local player get no row, so the list can end up empty.
        if (index == local_->GetIndex() || ::GetPlayer(index) == nullptr) continue;
        auto* row = new PlayerFlagItem(index);
        row->SetKey(kRowKey);
        players_->AddItem(row, false);
    }
    players_->Update();
    // Its selection message makes the first player the selected one.
    players_->SelectFirstSelectable();
    players_->Refresh();
}

// Rebuilds the list from two sources: one row for each treaty another player has proposed, then
// one for each trade package. A player who offers two treaties gets two rows. The first selectable
// row is chosen afterwards, so an earlier choice is not kept.
void ForeignWin::FillProposals() {
    proposals_->RemoveAll();
    const Game* game = GetGame();
    // Without a game the count is 0 and the treaty rows are left out; the trade packages are still
    // listed.
    const int32_t count = game != nullptr ? game->GetPlayerCount() : 0;
    for (int32_t index = 0; index < count; ++index) {
        if (index == local_->GetIndex()) continue;
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            // Only offers that wait for the local player's answer are listed; the player's own
            // open proposals show on the treaty buttons instead.
            if (local_->GetTreatyState(index, type) != TreatyRecord::kProposedByThem) continue;
            auto* row = new PlayerItem(index, type);
            row->SetKey(kRowKey);
            proposals_->AddItem(row, false);
        }
    }
    for (const TradePkg* package = local_->GetFirstProposal(); package != nullptr; package = package->GetNext()) {
        auto* row = new TradePkgItem(*package);
        row->SetKey(kRowKey);
        proposals_->AddItem(row, false);
    }
    proposals_->Update();
    proposals_->SelectFirstSelectable();
    proposals_->Refresh();
}

void ForeignWin::FillMissions() {
    missions_->RemoveAll();
    for (const EspionageMission* mission = local_->GetEspionageMan()->GetFirstMission(); mission != nullptr;
         mission = mission->GetNext()) {
        // The row gets the owner's index and the mission's serial, not the mission itself, so
        // RemoveMission has to ask the row for the mission and allow for null.
        auto* row = new EspionageMissionItem(local_->GetIndex(), mission->GetQueueSerial());
        row->SetKey(kRowKey);
        missions_->AddItem(row, false);
    }
    missions_->Update();
    missions_->SelectFirstSelectable();
    missions_->Refresh();
}

// Must run after each refill and each change of selection in the two lists, since the buttons
// follow whether a row is selected. An eliminated local player can still look through the rows,
// but both buttons stay off.
void ForeignWin::UpdateRowButtons() {
    const bool playing = !local_->IsEliminated();
    const std::pair<int32_t, Darklist*> buttons[] = {{kProposalButton, proposals_}, {kRemoveMissionButton, missions_}};
    for (const auto& [id, list] : buttons) {
        Button& button = RequireControl<Button>(id);
        button.Enable(playing && list->GetSelected() != nullptr);
        button.Refresh();
    }
}

void ForeignWin::ShowEspionage() {
    const EspionageMan& espionage = *local_->GetEspionageMan();
    const double budget = local_->GetFunds(player::kEspionageFunds);
    // The share is a percentage of the budget. With a budget of 50 and a share of 20,
    // counter-operations get 10 and the operations 40; the labels show ten times that: 500, 100
    // and 400.
    const double counterOps = espionage.GetCounterOpsShare() / 100.0 * budget;
    SetLabel(kBudgetLabel, Number(budget * 10.0));
    SetLabel(kCounterOpsLabel, Number(counterOps * 10.0));
    // Each label is cut to a whole number on its own, so the parts can fall short of the total: a
    // budget of 1.5 at a share of 50 shows 15, 7 and 7.
    SetLabel(kOperationsLabel, Number((budget - counterOps) * 10.0));
    // A player without colonies intercepts every mission: its strength has no bound, and says so.
    const double bound = espionage.GetCounterOpsStrength();
    // Infinity has to be caught before Number, which would show it as 2147483647. The percent
    // entry is added only behind a real number.
    StringC strength = std::isinf(bound) ? rows::ListText(kMoneyTexts, kUnlimitedEntry) : Number(bound);
    if (!std::isinf(bound)) strength.AppendString(rows::ListText(kMoneyTexts, kPercentEntry));
    SetLabel(kStrengthLabel, strength);
}

void ForeignWin::UpdateTreatyButtons() {
    const player* other = GetSelected();
    // The branch for active players uses the other player unchecked, so InContact must be false
    // when nobody is chosen.
    const bool active = EspMissionDlg::InContact(local_, other);
    for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
        TriStateBtn& button = RequireControl<TriStateBtn>(kFirstTreatyButton + type);
        if (active) {
            // Whether the button can be pressed and which state it shows are separate: a treaty
            // that cannot be changed now still shows how it stands.
            button.Enable(local_->CanSetTreaty(other->GetIndex(), type));
            button.SetState(local_->GetTreatyState(other->GetIndex(), type));
        } else {
            button.Enable(false);
            button.SetState(0);
        }
        button.Refresh();
    }
    // The loop counts on every id from the message button to the fourth espionage button belonging
    // to a Button.
    for (int32_t id = kMessageButton; id <= kFirstEspionageButton + 3; ++id) {
        Button& button = RequireControl<Button>(id);
        button.Enable(active);
        button.Refresh();
    }
    // The same test as for the mark in ShowStatus, so the mark appears as the two panels go. Code
    // that changes the selection has to call both methods, or the mark and the panels disagree.
    // With nobody chosen the panels stay shown.
    const bool out = other != nullptr && other->IsEliminated();
    for (int32_t id : {kTreatyPanel, kFiguresPanel}) {
        Pane& pane = RequireControl<Pane>(id);
        pane.Show(!out);
        pane.Refresh();
    }
}

void ForeignWin::SetLabel(int32_t id, const StringC& text, int32_t colour) {
    TextLabel& label = RequireControl<TextLabel>(id);
    label.SetText(text);
    // A negative colour leaves the label in the colour it has; 0 is a real colour and is set.
    if (colour >= 0) label.SetColor(static_cast<uint8_t>(colour));
    label.Refresh();
}

void ForeignWin::ShowStatus() {
    const player* other = GetSelected();
    Pane& mark = RequireControl<Pane>(kEliminatedMark);
    mark.Show(other != nullptr && other->IsEliminated());
    mark.Refresh();
    // Class 0 must also cover the case that nobody is chosen, because the figures at the end use
    // the other player unchecked. The class also serves as the index of the colour and, above 0,
    // as the entry number in the treaty names.
    const int32_t relation = PlayerCB::RelationClass(local_, other);
    const int32_t colour = kRelationColours[relation];
    SetLabel(kRelationLabel,
             relation == 0 ? rows::ListText(kMoneyTexts, kNoContactEntry) : rows::ListText(kTreatyNames, relation),
             colour);
    StringC name;
    // With nobody chosen the name stays empty, which clears the name shown before.
    if (other != nullptr) {
        name = other->GetName();
        name.AppendString(rows::ListText(kMoneyTexts, kOfTheEntry));
        name.AppendString(other->GetRace()->GetName());
    }
    SetLabel(kNameLabel, name, colour);
    if (relation == 0) {
        const StringC unknown = rows::ListText(kMoneyTexts, kUnknownEntry);
        // All four figures are overwritten, or those of the player chosen before would stay on the
        // screen. The loop needs the label ids from colonies to trade to be consecutive.
        for (int32_t id = kColoniesLabel; id <= kTradeLabel; ++id) SetLabel(id, unknown);
        return;
    }
    SetLabel(kColoniesLabel, Number(other->CountColonies()));
    SetLabel(kShipsLabel, Number(other->CountShips()));
    SetLabel(kFleetsLabel, Number(other->CountFleets()));
    StringC trade("$");
    trade.AppendString(Number(local_->GetTradeIncome(other->GetIndex())));
    SetLabel(kTradeLabel, trade);
}

// One press of a treaty button moves that treaty one step from its present state. P_TreatyProposal
// asks the other side; P_TreatyResponce sets a state without asking, and so also withdraws an
// offer or ends a treaty. A treaty the other player has proposed sends nothing from here: it is
// opened from the proposal list.
void ForeignWin::StepTreaty(int32_t type) {
    const player* other = GetSelected();
    if (other == nullptr || other == local_) return;
    const int32_t own = local_->GetIndex();
    const int32_t them = other->GetIndex();
    auto state = [&](int32_t t) { return local_->GetTreatyState(them, t); };
    const int32_t s = state(type);
    switch (type) {
    case TreatyRecord::kWar:
        // War is declared, never proposed: it is in force at once.
        if (s == TreatyRecord::kNone) {
            SendPacket(P_TreatyResponce(own, them, type, TreatyRecord::kInForce));
        } else {
            // War is ended through the peace button, so a press in any state but none is only
            // reported.
            ReportAssertion("ForeignWin", __LINE__);
        }
        break;
    case TreatyRecord::kPeace:
        if (s == TreatyRecord::kNone) {
            // Peace can be reached from two sides: at war it is proposed, out of an alliance it is
            // set at once. With neither in force nothing is sent.
            if (state(TreatyRecord::kWar) == TreatyRecord::kInForce) {
                SendPacket(P_TreatyProposal(own, them, type));
            } else if (state(TreatyRecord::kAlliance) == TreatyRecord::kInForce) {
                // Stepping down from an alliance needs no consent.
                SendPacket(P_TreatyResponce(own, them, type, TreatyRecord::kInForce));
            }
        } else if (s == TreatyRecord::kProposedByUs) {
            // A second press takes back the player's own open offer.
            SendPacket(P_TreatyResponce(own, them, type, TreatyRecord::kNone));
        } else if (s == TreatyRecord::kInForce) {
            ReportAssertion("ForeignWin", __LINE__);
        }
        break;
    case TreatyRecord::kAlliance:
        if (s == TreatyRecord::kNone) {
            SendPacket(P_TreatyProposal(own, them, type));
        } else if (s == TreatyRecord::kProposedByUs) {
            SendPacket(P_TreatyResponce(own, them, type, TreatyRecord::kNone));
        } else if (s == TreatyRecord::kInForce) {
            // An alliance in force is left through the peace button, so pressing its own button is
            // only reported.
            ReportAssertion("ForeignWin", __LINE__);
        }
        break;
    default:
        if (s == TreatyRecord::kNone) {
            SendPacket(P_TreatyProposal(own, them, type));
        } else if (s == TreatyRecord::kInForce || s == TreatyRecord::kProposedByUs) {
            // Unlike peace and alliance, the remaining treaties can be ended directly; ending one
            // and withdrawing an offer are the same packet.
            SendPacket(P_TreatyResponce(own, them, type, TreatyRecord::kNone));
        }
        break;
    }
    // On a single machine the packet has run; in a network game it runs at a later tick.
    UpdateTreatyButtons();
    ShowStatus();
}

void ForeignWin::SetCounterOps(int32_t value) {
    if (!ready_) return;
    // Sends no packet when the slider reports the value that already holds. The share is cut
    // first: with 33.7 stored, a slider at 33 counts as unchanged.
    if (value == Figure(local_->GetEspionageMan()->GetCounterOpsShare())) return;
    SendPacket(P_PlayerChange(local_->GetIndex(), P_PlayerChange::kCounterOpsShare, value, P_PlayerChange::kNoObject));
    // If the packet runs only at a later tick, this still shows the old split; kSettingsChanged
    // makes OnCommand show it again.
    ShowEspionage();
}

void ForeignWin::OpenEspionage(int32_t area) {
    // The cast gives null both when no dialog opened and when it is of another class; either way
    // it is reported and nothing is set.
    auto* dialog = dynamic_cast<EspMissionDlg*>(ScreenHost::Get()->OpenDialog(DialogKind::Espionage));
    if (dialog == nullptr) {
        ReportAssertion("ForeignWin", __LINE__);
        return;
    }
    dialog->SetTarget(GetSelected());
    dialog->SetArea(area);
}

void ForeignWin::ViewProposal() {
    // Read before the dialog opens, so that nothing is opened when no row is selected.
    ListItem* row = proposals_->GetSelected();
    if (row == nullptr) return;
    auto* dialog = dynamic_cast<ViewProposalDlg*>(ScreenHost::Get()->OpenDialog(DialogKind::Proposal));
    if (dialog == nullptr) {
        ReportAssertion("ForeignWin", __LINE__);
        return;
    }
    // The dialog opens on the newest proposal; the selected row's goes in its place.
    if (auto* treaty = dynamic_cast<PlayerItem*>(row)) {
        dialog->ShowTreatyProposal(treaty->GetPlayerIndex(), treaty->GetTreatyType());
    } else if (auto* package = dynamic_cast<TradePkgItem*>(row)) {
        dialog->ShowTradePackage(package->GetPackage());
    }
}

void ForeignWin::RemoveMission() {
    auto* row = dynamic_cast<EspionageMissionItem*>(missions_->GetSelected());
    // No selection, a row of another class and a row without a mission all end as null here, and
    // no packet is sent. The list is left alone: it is refilled when kMissionRemoved arrives.
    const EspionageMission* mission = row != nullptr ? row->GetMission() : nullptr;
    if (mission == nullptr) return;
    // A packet like every other order, so every machine of a network game drops the same mission.
    SendPacket(P_Espionage(local_->GetIndex(), mission->GetTargetPlayer(), mission->GetType(), mission->GetPlanetId(),
                           mission->GetOfficerId(), mission->GetFleetId(), mission->GetLevel(),
                           P_Espionage::kRemoveMission, StringC()));
}

// Takes the local player's change messages, the buttons, the slider and the lists in one switch.
// What data points to depends on the message: a number for the slider, a ListItem for the player
// list; the other cases do not read it.
void ForeignWin::OnCommand(int32_t message, void* data) {
    if (!ready_) return;
    switch (message) {
    case player::kShipAdded:
    case player::kShipRemoved:
    case player::kFleetAdded:
    case player::kFleetRemoved:
    case player::kColonyFounded:
    case player::kColonyLost:
        ShowStatus();
        break;
    case player::kMissionAdded:
    case player::kMissionRemoved:
        // The refill moves the selection, so the buttons are brought up to date after it.
        FillMissions();
        UpdateRowButtons();
        break;
    case player::kEconomyUpdated:
        // Both are needed: the trade income is shown by ShowStatus, the espionage funds by
        // ShowEspionage.
        ShowStatus();
        ShowEspionage();
        break;
    case Empire::kChangedEvent:
    case player::kProposalsChanged:
        FillProposals();
        UpdateRowButtons();
        ShowStatus();
        UpdateTreatyButtons();
        // The player rows are redrawn, not rebuilt, so the chosen player stays chosen.
        players_->Refresh();
        break;
    case player::kSettingsChanged:
        ShowEspionage();
        break;
    case kMessageButton:
        if (auto* dialog = dynamic_cast<SendMessDlg*>(ScreenHost::Get()->OpenDialog(DialogKind::Message))) {
            // This dialog takes the player's index, while the trade and espionage dialogs take the
            // player itself.
            dialog->SetRecipient(selected_);
        } else {
            ReportAssertion("ForeignWin", __LINE__);
        }
        break;
    case kTradeButton:
        if (auto* dialog = dynamic_cast<TradeItemsDlg*>(ScreenHost::Get()->OpenDialog(DialogKind::Trade))) {
            dialog->SetPartner(GetSelected());
        } else {
            ReportAssertion("ForeignWin", __LINE__);
        }
        break;
    case kCompareButton:
        if (ScreenHost::Get()->OpenDialog(DialogKind::Compare) == nullptr) ReportAssertion("ForeignWin", __LINE__);
        break;
    case kFirstEspionageButton:
    case kFirstEspionageButton + 1:
    case kFirstEspionageButton + 2:
    case kFirstEspionageButton + 3:
        // The distance from the first espionage button is the area, 0 to 3.
        OpenEspionage(message - kFirstEspionageButton);
        break;
    case kAdvisorButton:
        // An eliminated local player gets no advisor report; the press is ignored without a
        // report.
        if (local_->IsEliminated()) break;
        if (auto* dialog = dynamic_cast<AdvisorReportDlg*>(ScreenHost::Get()->OpenDialog(DialogKind::AdvisorReport))) {
            dialog->SetAdvisor(local_->FindPersonelByType(kForeignAdvisor), kForeignAdvisor);
        } else {
            ReportAssertion("ForeignWin", __LINE__);
        }
        break;
    case kProposalButton:
        ViewProposal();
        break;
    case kRemoveMissionButton:
        RemoveMission();
        break;
    // One case for each treaty button, and the distance from the first is the treaty type: the
    // third button gives 2. Start listens to kTypeCount buttons, so a further type needs a case
    // here too, or its button does nothing.
    case kFirstTreatyButton:
    case kFirstTreatyButton + 1:
    case kFirstTreatyButton + 2:
    case kFirstTreatyButton + 3:
    case kFirstTreatyButton + 4:
    case kFirstTreatyButton + 5:
    case kFirstTreatyButton + 6:
        StepTreaty(message - kFirstTreatyButton);
        break;
    case kCounterOpsControl:
        // The slider passes the address of its new value; without one there is nothing to set.
        if (data != nullptr) SetCounterOps(*static_cast<int32_t*>(data));
        break;
    case kPlayerList:
        // The pointer must be turned back into the ListItem it was sent as before the dynamic cast
        // can test its class. With null or another kind of row, selected_ keeps the player chosen
        // before.
        if (auto* row = dynamic_cast<PlayerFlagItem*>(static_cast<ListItem*>(data))) selected_ = row->GetPlayerIndex();
        ShowStatus();
        UpdateTreatyButtons();
        // An open message dialog follows the list, so choosing another player changes the
        // recipient. Dialogs of other kinds are not told.
        if (ScreenHost::Get()->GetDialogKind() == DialogKind::Message) {
            auto* dialog = dynamic_cast<SendMessDlg*>(ScreenHost::Get()->GetDialog());
            if (dialog != nullptr) dialog->SetRecipient(selected_);
        }
        break;
    case kProposalList:
    case kMissionList:
        // Choosing a proposal or mission row changes nothing but whether the two row buttons can
        // be pressed.
        UpdateRowButtons();
        break;
    default:
        break;
    }
}
