// The ship transfer dialog.
#include "screens/TranShipDlg.h"

#include "empire/player.h"
#include "foundation/Exception.h"
#include "game/Game.h"
#include "game/P_ShipAction.h"
#include "game/PacketStream.h"
#include "screens/FleetNameItem.h"
#include "screens/Overview.h"
#include "screens/RowLookups.h"
#include "screens/ShipItem.h"
#include "screens/ScreenHost.h"
#include "ui/Darklist.h"
#include "ui/Stxtpane.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Moves ships between the local player's fleets in one sector. Both sides list the same fleets,
// and each side's ship list follows the fleet selected there. The universe's selected object
// decides the sector, so it must be set before the fleet lists are filled. Transfer only sends a
// packet; the lists change when the player's fleet and ship messages reach OnCommand, which
// refills them.
const StringListId& kTexts = screen_texts::kTransferTexts;
constexpr int32_t kHintEntry = 5;

// Accepts null, as when nothing is selected: the cast then gives null and the result is -1, as for
// a row of another type.
int32_t FleetIdOf(const ListItem* row) {
    const auto* fleet = dynamic_cast<const FleetNameItem*>(row);
    return fleet != nullptr ? fleet->GetFleetId() : -1;
}

int32_t ShipIdOf(const ListItem* row) {
    const auto* ship = dynamic_cast<const ShipItem*>(row);
    return ship != nullptr ? ship->GetShipId() : -1;
}

}  // namespace

TranShipDlg* TranShipDlg::OpenOn(Fleet& fleet) {
    Universe* universe = GetUniverse();
    ScreenHost* app = ScreenHost::Get();
    if (GetLocalPlayer() == nullptr || universe == nullptr || app == nullptr) return nullptr;
    // The fleet is handed over through the universe's selection, which Start and FillFleets read,
    // so this must come before the dialog opens.
    universe->SetSelectedObject(&fleet);
    return dynamic_cast<TranShipDlg*>(app->OpenDialog(DialogKind::Transfer));
}

// The index is kept beside the pointer so that the destructor can compare players without reading
// a player_ that may be gone.
TranShipDlg::TranShipDlg(Window* window)
    : ScreenController(window), player_(GetLocalPlayer()), playerIndex_(player_ != nullptr ? player_->GetIndex() : -1) {}

TranShipDlg::~TranShipDlg() {
    // With no game left (it ended under the dialog) there is nothing to turn back on.
    player* local = GetLocalPlayer();
    if (local == nullptr || local->GetIndex() != playerIndex_) return;
    // The player object may have been replaced under the same index, so the current one is used
    // from here on.
    player_ = local;
    if (!player_->GetDisbandEmptyFleets()) {
        SendPacket(P_ShipAction(player_->GetIndex(), P_ShipAction::kCloseFleet, 0, P_ShipAction::kUnused));
    }
}

void TranShipDlg::Start() {
    // The code below and Transfer use player_ without testing it, so the dialog must not start
    // without one.
    if (player_ == nullptr) throw Exception("no local player");
    for (int32_t id : {kLeftShips, kRightShips, kLeftFleets, kRightFleets}) {
        RequireControl<Darklist>(id);
        ListenTo(id);
    }
    // Opened with no fleet of the player selected (the showcase does so), it shows the player's
    // first fleet.
    Universe* universe = GetUniverse();
    // Done before FillFleets, which finds its sector through the selected fleet and would
    // otherwise add no rows.
    if (SelectedOwnFleet() == nullptr && universe != nullptr && player_->GetFirstFleet() != nullptr) {
        universe->SetSelectedObject(player_->GetFirstFleet());
    }
    ListenTo(kTransferButton);
    ListenTo(kCloseButton);
    ListenToLocalPlayer();
    // The hint is optional, unlike the four lists, which are required.
    if (Stxtpane* hint = FindControl<Stxtpane>(kHint)) hint->SetText(rows::ListText(kTexts, kHintEntry));
    FillFleets(RequireControl<Darklist>(kLeftFleets));
    FillFleets(RequireControl<Darklist>(kRightFleets));
}

// A selected fleet of another owner counts as no selection. The IsFleet test must stay ahead of
// the static_cast, which checks nothing itself.
Fleet* TranShipDlg::SelectedOwnFleet() const {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    if (selected == nullptr || !selected->IsFleet()) return nullptr;
    auto* fleet = static_cast<Fleet*>(selected);
    return fleet->GetOwner() == player_ ? fleet : nullptr;
}

// Lists the player's fleets in the selected fleet's sector, then a row for a new fleet, so even a
// lone fleet has somewhere to send a ship. Without an own fleet selected, or without its sector,
// the list keeps the rows it has.
void TranShipDlg::FillFleets(Darklist& list) {
    Fleet* selected = SelectedOwnFleet();
    Sector* sector = selected != nullptr ? GetUniverse()->FindSectorOf(selected) : nullptr;
    if (sector == nullptr) return;
    list.RemoveAll();
    for (Fleet* fleet = sector->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
        if (fleet->GetOwner() == player_) list.AddItem(new FleetNameItem(fleet->GetId()), false);
    }
    list.AddItem(new FleetNameItem(FleetNameItem::kNewFleet), false);
    list.Update();
    list.SelectFirstSelectable();
    list.Refresh();
}

// Shows the ships of the fleet selected in the other list. If the lookup finds no fleet, or the
// fleet now belongs to someone else, the ship list ends up empty.
void TranShipDlg::FillShips(Darklist& ships, const Darklist& fleets) {
    ships.RemoveAll();
    const Fleet* fleet = rows::FindFleet(FleetIdOf(fleets.GetSelected()));
    if (fleet != nullptr && fleet->GetOwner() == player_) {
        for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
            ships.AddItem(new ShipItem(ship->GetId()), false);
        }
    }
    ships.Update();
    ships.SelectFirstSelectable();
    ships.Refresh();
}

// The direction follows from which side has a ship selected: ship 12 on the left with fleet 7
// selected on the right sends 12 to 7. The left side is tried first, so it wins if both sides have
// a full pair. With no full pair nothing is sent.
void TranShipDlg::Transfer() {
    const int32_t leftShip = ShipIdOf(RequireControl<Darklist>(kLeftShips).GetSelected());
    const int32_t rightShip = ShipIdOf(RequireControl<Darklist>(kRightShips).GetSelected());
    const int32_t leftFleet = FleetIdOf(RequireControl<Darklist>(kLeftFleets).GetSelected());
    const int32_t rightFleet = FleetIdOf(RequireControl<Darklist>(kRightFleets).GetSelected());
    int32_t ship = -1;
    int32_t destination = -1;
    if (leftShip != -1 && rightFleet != -1) {
        ship = leftShip;
        destination = rightFleet;
    } else if (rightShip != -1 && leftFleet != -1) {
        ship = rightShip;
        destination = leftFleet;
    } else {
        return;
    }
    // Handled before the fleet lookup, since the new-fleet row stands for no existing fleet; its
    // packet names only the ship.
    if (destination == FleetNameItem::kNewFleet) {
        if (Overview::Allows(P_ShipAction::RefuseMoveToNewFleet(player_, ship), ship, StringC())) {
            SendPacket(P_ShipAction(player_->GetIndex(), P_ShipAction::kMoveToNewFleet, ship, P_ShipAction::kUnused));
        }
        return;
    }
    const Fleet* chosen = rows::FindFleet(destination);
    // The move is checked here before sending, and the destination's name goes along for Allows,
    // empty if that fleet is gone.
    if (Overview::Allows(P_ShipAction::RefuseMove(player_, ship, destination), ship,
                         chosen != nullptr ? chosen->GetName() : StringC())) {
        SendPacket(P_ShipAction(player_->GetIndex(), P_ShipAction::kMoveToFleet, ship, destination));
    }
}

void TranShipDlg::OnCommand(int32_t message, void* data) {
    Darklist& leftShips = RequireControl<Darklist>(kLeftShips);
    Darklist& rightShips = RequireControl<Darklist>(kRightShips);
    Darklist& leftFleets = RequireControl<Darklist>(kLeftFleets);
    Darklist& rightFleets = RequireControl<Darklist>(kRightFleets);
    switch (message) {
    // Any of these can change which fleets belong in the lists, so both are rebuilt.
    case player::kSelectionChanged:
    case player::kFleetEnteredSector:
    case player::kFleetAdded:
    case player::kFleetRemoved:
        FillFleets(leftFleets);
        FillFleets(rightFleets);
        return;
    // The fleets stay listed and selected; only the ships under them are read again.
    case player::kShipAdded:
    case player::kShipRemoved:
        FillShips(leftShips, leftFleets);
        FillShips(rightShips, rightFleets);
        return;
    case kLeftFleets:
        FillShips(leftShips, leftFleets);
        return;
    case kRightFleets:
        FillShips(rightShips, rightFleets);
        return;
    case kLeftShips:
        // One side holds the chosen ship at a time. An empty fleet chosen as the destination
        // reports no ship and leaves the other side's choice alone.
        if (data != nullptr) {
            rightShips.DeselectAll();
            rightShips.Refresh();
        }
        return;
    case kRightShips:
        // Mirror of the left case: a ship chosen here clears the left choice, which Transfer would
        // otherwise take first.
        if (data != nullptr) {
            leftShips.DeselectAll();
            leftShips.Refresh();
        }
        return;
    case kTransferButton:
        Transfer();
        return;
    case kCloseButton:
        ScreenHost::Get()->CloseDialog();
        return;
    default:
        return;
    }
}
