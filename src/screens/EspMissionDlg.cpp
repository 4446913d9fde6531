// The espionage mission dialog.
#include "screens/EspMissionDlg.h"

#include <iterator>

#include "empire/EspionageMission.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/MissionRefusedMessage.h"
#include "game/P_Espionage.h"
#include "game/PacketStream.h"
#include "screens/FleetNameItem.h"
#include "screens/PersonelItem.h"
#include "screens/PlanetNameItem.h"
#include "screens/RowLookups.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "foundation/StringListId.h"

namespace {

using M = EspionageMission;
// Runs a dialog in which the player picks an area, a mission, a level and, where the mission needs
// one, a row of the list, then sends the choice as a P_Espionage order. The choice lives in area_,
// missionButton_ and levelButton_; type, level and cost are worked out from these on each use, so
// a change sets the field and then redraws what depends on it. SetTarget and SetArea rebuild the
// list, the cost and the Launch button, and OnCommand leads button presses to the same helpers.
// Start has to run first, because it finds the list that the others fill.
const StringListId& kTreatyTexts = TreatyRecord::kNameList;
const StringListId kCaptions{40000, 19, "EspMissionDlg: captions"};
constexpr int32_t kAgainstEntry = 18;
constexpr int32_t N = EspMissionDlg::kNoMission;
// The ship count of a fleet row ends this far inside the list.
constexpr int32_t kCountMargin = 6;

// Area 0 theft, 1 subversion, 2 sabotage, 3 destabilisation.
constexpr EspMissionDlg::AreaRow kAreaRows[] = {
    {38, {M::kStealShip, M::kStealTech, N}, {3, 4, 2}},
    {39, {M::kSubvertAdvisor, M::kSubvertGovernor, N}, {6, 7, 2}},
    {40, {M::kSabotageShip, M::kSabotagePlanet, N}, {3, 5, 2}},
    {41, {M::kFomentRebellion, M::kAssassinateAdvisor, M::kToppleEmpire}, {8, 9, 10}},
};

// These two act on the empire as a whole: FillTargets lists nothing for them, the Launch button
// does not wait for a row, and the order carries kNoSubject for planet, officer and fleet.
bool NeedsNoTarget(int32_t type) { return type == M::kToppleEmpire || type == M::kStealTech; }

}  // namespace

// Area 3 gives the last row, while 4 and the initial area_ of -1 both give null, so a caller
// checks the result before reading it.
const EspMissionDlg::AreaRow* EspMissionDlg::RowOfArea(int32_t area) {
    return area >= 0 && area < kAreas ? &kAreaRows[area] : nullptr;
}

// Subtracting kFirstMission turns the button id into a column: area 1 with button 40004 is slot 1,
// kSubvertGovernor, and 40005 is slot 2, which holds kNoMission there.
int32_t EspMissionDlg::MissionType(int32_t area, int32_t button) {
    const AreaRow* row = RowOfArea(area);
    const int32_t slot = button - kFirstMission;
    if (row == nullptr || slot < 0 || slot >= kMissionButtons) return kNoMission;
    return row->types[slot];
}

int32_t EspMissionDlg::Cost(int32_t type, int32_t level) { return static_cast<int32_t>(M::CostOf(type, level)); }

bool EspMissionDlg::InContact(const player* local, const player* target) {
    // The null tests stand first because the later terms call through both pointers.
    return local != nullptr && target != nullptr && local != target && !local->IsEliminated() &&
           !target->IsEliminated() && local->TreatyLevelWith(target->GetIndex()) != TreatyRecord::kNoContact;
}

// Looks the player up again on each call, so the result can be null even after a target was set.
const player* EspMissionDlg::GetTarget() const { return target_ >= 0 ? GetPlayer(target_) : nullptr; }

void EspMissionDlg::Start() {
    player_ = GetLocalPlayer();
    list_ = &RequireControl<Darklist>(kList);
    RequireControl<TextLabel>(kCostLabel);
    RequireControl<TextLabel>(kTitleLabel);
    // The ids run without a gap from 40001 to 40008: Launch, Cancel, three missions and three
    // levels.
    for (int32_t id = kLaunchButton; id <= kFirstLevel + kLevels - 1; ++id) ListenTo(id);
    ListenTo(kList);
    ListenToLocalPlayer();
    // Opened without a target named, it aims at the first player met, else the first other.
    if (player_ == nullptr) return;
    player* first = nullptr;
    for (int32_t index = 0; index < player::kMaxPlayers; ++index) {
        player* other = GetPlayer(index);
        if (other == nullptr || other == player_) continue;
        if (first == nullptr) first = other;
        if (InContact(player_, other)) {
            first = other;
            break;
        }
    }
    // With area_ still -1, SetTarget only stores the index and writes the label; SetArea then
    // fills the list, cost and button once. A null first leaves target_ at -1 and Launch disabled.
    SetTarget(first);
    SetArea(0);
}

// Once an area is open, a new target goes through SetArea again so that the rows and the Launch
// button follow it. This also puts the mission and level back to the first button of each group.
void EspMissionDlg::SetTarget(player* target) {
    target_ = target != nullptr ? target->GetIndex() : -1;
    if (auto* label = FindControl<TextLabel>(kTargetLabel)) {
        StringC text;
        if (target != nullptr) {
            text = rows::ListText(kCaptions, kAgainstEntry);
            text.AppendString(target->GetName());
        }
        label->SetText(text);
        label->Refresh();
    }
    if (area_ >= 0) SetArea(area_);
}

// An area outside the table is reported and leaves the one on show as it was.
void EspMissionDlg::SetArea(int32_t area) {
    const AreaRow* row = RowOfArea(area);
    if (row == nullptr) {
        ReportAssertion("EspMissionDlg", __LINE__);
        return;
    }
    // Must be set before the calls below: GetMissionType reads it to decide which rows to list and
    // what to charge.
    area_ = area;
    for (int32_t slot = 0; slot < kMissionButtons; ++slot) {
        auto& button = RequireControl<Button>(kFirstMission + slot);
        button.SetCaption(row->captions[slot]);
        // An area with two missions shows two buttons, not a grey third one that offers nothing.
        const bool offered = row->types[slot] != kNoMission;
        button.Enable(offered);
        button.Show(offered);
        if (offered) button.Refresh();
    }
    // Both choices are reset before the list, cost and Launch button are worked out from them. The
    // first slot holds a real mission in all four rows of the table, so the type is valid from
    // here on.
    ChooseLevel(kFirstLevel);
    ChooseMission(kFirstMission);
    FillTargets();
    ShowCost();
    UpdateLaunchButton();
    auto& title = RequireControl<TextLabel>(kTitleLabel);
    title.SetText(rows::ListText(kTreatyTexts, row->title));
    title.Refresh();
}

// An id outside the range would leave the whole group unpressed.
void EspMissionDlg::PressInGroup(int32_t first, int32_t count, int32_t id) {
    for (int32_t button = first; button < first + count; ++button) {
        auto& control = RequireControl<Button>(button);
        control.SetPressed(button == id);
        control.Refresh();
    }
}

// Only records and draws the choice; the caller then has to bring the list, the cost and the
// Launch button up to date.
void EspMissionDlg::ChooseMission(int32_t id) {
    missionButton_ = id;
    PressInGroup(kFirstMission, kMissionButtons, id);
}

void EspMissionDlg::ChooseLevel(int32_t id) {
    levelButton_ = id;
    PressInGroup(kFirstLevel, kLevels, id);
}

// Lists what the chosen mission can be aimed at. Without contact the list stays empty, which keeps
// Launch disabled.
void EspMissionDlg::FillTargets() {
    list_->RemoveAll();
    const player* target = GetTarget();
    if (InContact(player_, target)) {
        switch (GetMissionType()) {
        case M::kStealShip:
        case M::kSabotageShip:
            for (const Fleet* fleet = target->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
                list_->AddItem(new FleetNameItem(fleet->GetId(), list_->GetFrameRect().GetWidth() - kCountMargin), false);
            }
            break;
        case M::kSabotagePlanet:
        case M::kFomentRebellion:
            for (const Pcontrol* colony = target->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
                list_->AddItem(new PlanetNameItem(colony->GetPlanetId()), false);
            }
            break;
        case M::kSubvertAdvisor:
        case M::kSubvertGovernor:
        case M::kAssassinateAdvisor: {
            const bool governors = GetMissionType() == M::kSubvertGovernor;
            for (const Personel* officer = target->GetFirstPersonel(); officer != nullptr; officer = officer->GetNext()) {
                // One test serves three missions: for kSubvertGovernor the flag is true and
                // officers who are not advisors are kept; for the two advisor missions it is false
                // and advisors are kept.
                if (officer->IsAdvisor() != governors) {
                    list_->AddItem(new PersonelItem(officer->GetId(), target->GetIndex()), false);
                }
            }
            break;
        }
        default:
            break;
        }
    }
    list_->Update();
    // UpdateLaunchButton has to run after this, since it asks the list for a selected row.
    list_->SelectFirstSelectable();
    list_->Refresh();
}

void EspMissionDlg::ShowCost() {
    auto& label = RequireControl<TextLabel>(kCostLabel);
    // GetLevel counts from 0, so button 40007 is charged as level 1.
    label.SetText(StringC(CommaNumber(Cost(GetMissionType(), GetLevel()))));
    label.Refresh();
}

void EspMissionDlg::UpdateLaunchButton() {
    const int32_t type = GetMissionType();
    bool ready = InContact(player_, GetTarget()) && type != kNoMission;
    if (ready && !NeedsNoTarget(type)) ready = list_->GetNextSelected(nullptr) != nullptr;
    auto& button = RequireControl<Button>(kLaunchButton);
    button.Enable(ready);
    button.Refresh();
}

void EspMissionDlg::Launch() {
    const int32_t type = GetMissionType();
    const player* target = GetTarget();
    if (player_ == nullptr || target == nullptr || type == kNoMission) return;
    // The class of the selected row decides which of the three ids is filled in; the others keep
    // kNoSubject.
    int32_t planetId = P_Espionage::kNoSubject;
    int32_t officerId = P_Espionage::kNoSubject;
    int32_t fleetId = P_Espionage::kNoSubject;
    if (!NeedsNoTarget(type)) {
        ListItem* row = list_->GetNextSelected(nullptr);
        if (row == nullptr) return;
        if (const auto* fleet = dynamic_cast<const FleetNameItem*>(row)) fleetId = fleet->GetFleetId();
        if (const auto* planet = dynamic_cast<const PlanetNameItem*>(row)) planetId = planet->GetPlanetId();
        if (const auto* officer = dynamic_cast<const PersonelItem*>(row)) officerId = officer->GetPersonelId();
    }
    const P_Espionage order(player_->GetIndex(), target->GetIndex(), type, planetId, officerId, fleetId, GetLevel(),
                            P_Espionage::kQueueMission, StringC());
    // The list was filled when the dialog opened: its fleet may have been lost or merged since.
    if (const P_Espionage::Refusal refusal = order.RefuseMission(*player_, *target);
        refusal != P_Espionage::Refusal::kTaken) {
        // The refusal goes out as a message to the player because OnCommand closes the dialog
        // straight after Launch, whatever came of it.
        MissionRefusedMessage::PostTo(*player_, type, static_cast<int32_t>(refusal));
        return;
    }
    SendPacket(order);
}

void EspMissionDlg::OnCommand(int32_t message, void* /*data*/) {
    // Without a local player Start returns before SetArea, so area_ stays -1 and Cancel is the one
    // button that still works.
    if (area_ < 0 && message != kCancelButton) return;
    if (message == kLaunchButton) {
        Launch();
        ScreenHost::Get()->CloseDialog();
    } else if (message == kCancelButton) {
        ScreenHost::Get()->CloseDialog();
    } else if (message >= kFirstMission && message < kFirstMission + kMissionButtons) {
        // Keeps missionButton_ from landing on a slot that has no type to price or launch.
        if (MissionType(area_, message) == kNoMission) return;
        ChooseMission(message);
        FillTargets();
        ShowCost();
        UpdateLaunchButton();
    } else if (message >= kFirstLevel && message < kFirstLevel + kLevels) {
        // The level changes the price but not the possible targets, so the list and its selected
        // row are left alone.
        ChooseLevel(message);
        ShowCost();
        UpdateLaunchButton();
    } else {
        // A row chosen, or a change of the player's treaties.
        UpdateLaunchButton();
    }
}
