// The ship upgrade dialog.
#include "screens/UpgradeShipDlg.h"

#include "empire/player.h"
#include "foundation/Exception.h"
#include "game/Game.h"
#include "game/P_ShipAction.h"
#include "game/PacketStream.h"
#include "screens/DesignItem.h"
#include "screens/Overview.h"
#include "screens/RowLookups.h"
#include "screens/ShipItem.h"
#include "screens/ScreenHost.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"

namespace {

// The dialog's texts: why an upgrade clicked was not made, with no design listed for the ship
// (the ship's name) or no ship listed.
const StringListId kTexts{20700, 7, "UpgradeShipDlg: texts"};
// Index into kTexts; this entry goes through rows::Format, which is given the ship's name as its
// single argument.
constexpr int32_t kNoDesignText = 5;
constexpr int32_t kNoShipText = 6;

}  // namespace

// The local player is looked up once and kept as a plain pointer, which may be null; Start turns
// that case into an exception before using it.
UpgradeShipDlg::UpgradeShipDlg(Window* window) : ScreenController(window), player_(GetLocalPlayer()) {}

// The owner test comes first, so RefuseRefitAt is asked only about the owner's own fleets. kTaken
// is the answer that stands for no refusal.
bool UpgradeShipDlg::CanRefitAt(const Fleet& fleet, const player& owner) {
    return fleet.GetOwner() == &owner && P_ShipAction::RefuseRefitAt(owner, fleet) == P_ShipAction::Refusal::kTaken;
}

// The ship is found again by its id on each call, so a row whose ship has gone offers no design
// instead of leading to a stale pointer.
bool UpgradeShipDlg::OffersRefit(const player& owner, int32_t slot, int32_t shipId) {
    const Ship* ship = rows::FindShip(shipId);
    return ship != nullptr && P_ShipAction::RefuseRefitAs(owner, *ship, slot) == P_ShipAction::Refusal::kTaken;
}

void UpgradeShipDlg::Start() {
    if (player_ == nullptr) throw Exception("no local player");
    RequireControl<Darklist>(kShipList);
    RequireControl<Darklist>(kDesignList);
    RequireControl<TextLabel>(kFleetName);
    // Opened with no fleet of the player selected (the showcase does so), it shows the player's
    // first fleet that waits at one of its yards, else its first fleet.
    Universe* universe = GetUniverse();
    if (SelectedOwnFleet() == nullptr && universe != nullptr) {
        // The first fleet is the fallback and is replaced only by a match. Of fleets A, B and C,
        // where only B can refit and has ships, B is selected; if none qualifies it is A. With no
        // fleet at all it stays null and the selection is left alone.
        Fleet* shown = player_->GetFirstFleet();
        for (Fleet* fleet = shown; fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
            if (CanRefitAt(*fleet, *player_) && fleet->CountShips() > 0) {
                shown = fleet;
                break;
            }
        }
        // The choice goes into the universe's own selection, because FillShipList and
        // ShowFleetName read it back from there through SelectedOwnFleet.
        if (shown != nullptr) universe->SetSelectedObject(shown);
    }
    // Listening starts before FillShipList, so that a selection message from the ship list already
    // reaches OnCommand, which fills the design list in answer to it.
    for (int32_t id : {kUpgradeButton, kCloseButton, kShipList, kDesignList}) ListenTo(id);
    ListenToLocalPlayer();
    FillShipList();
    ShowFleetName();
}

// Read anew on each call, since the selection belongs to the universe and can change while the
// dialog is open. The IsFleet test is what makes the static_cast valid.
Fleet* UpgradeShipDlg::SelectedOwnFleet() const {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    if (selected == nullptr || !selected->IsFleet()) return nullptr;
    auto* fleet = static_cast<Fleet*>(selected);
    return fleet->GetOwner() == player_ ? fleet : nullptr;
}

// Rebuilds the list from the current selection. With no fleet of the player, or one that cannot
// refit where it is, the list ends empty.
void UpgradeShipDlg::FillShipList() {
    Darklist& ships = RequireControl<Darklist>(kShipList);
    ships.RemoveAll();
    const Fleet* fleet = SelectedOwnFleet();
    if (fleet != nullptr && CanRefitAt(*fleet, *player_)) {
        for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
            ships.AddItem(new ShipItem(ship->GetId()), false);
        }
    }
    ships.Update();
    // Also with no ship: the designs of a ship that has gone go with it.
    ships.SelectFirstSelectable();
    ships.Refresh();
}

// Works from the selected row of the ship list, so it has to run after that selection has changed.
// Without a selected ship the design list ends empty.
void UpgradeShipDlg::FillDesignList() {
    Darklist& designs = RequireControl<Darklist>(kDesignList);
    designs.RemoveAll();
    const auto* row = dynamic_cast<const ShipItem*>(RequireControl<Darklist>(kShipList).GetSelected());
    if (row != nullptr) {
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            if (OffersRefit(*player_, slot, row->GetShipId())) designs.AddItem(new DesignItem(slot), false);
        }
    }
    designs.Update();
    designs.SelectFirstSelectable();
    designs.Refresh();
}

void UpgradeShipDlg::ShowFleetName() {
    const Fleet* fleet = SelectedOwnFleet();
    TextLabel& label = RequireControl<TextLabel>(kFleetName);
    label.SetText(fleet != nullptr ? fleet->GetName() : StringC());
    label.Refresh();
}

// Ends in either a message to the player or one packet; nothing in the ship is changed here. The
// missing ship is handled first, since the text for a missing design needs a ship to name.
void UpgradeShipDlg::Upgrade() {
    const auto* ship = dynamic_cast<const ShipItem*>(RequireControl<Darklist>(kShipList).GetSelected());
    const auto* design = dynamic_cast<const DesignItem*>(RequireControl<Darklist>(kDesignList).GetSelected());
    if (ship == nullptr) {
        // The fleet left the yard, or lost its ships, since the list was made: its reason, when
        // it has one.
        const Fleet* fleet = SelectedOwnFleet();
        const Ship* first = fleet != nullptr ? fleet->GetFirstShip() : nullptr;
        // With no ship left to name, kTaken stands for having no reason to give, and the general
        // text below is shown.
        const P_ShipAction::Refusal refusal =
            first != nullptr ? P_ShipAction::RefuseRefitAt(*player_, *fleet) : P_ShipAction::Refusal::kTaken;
        if (refusal != P_ShipAction::Refusal::kTaken) {
            // The refusal is already known here, so the result of Allows is not needed.
            Overview::Allows(refusal, first->GetId(), StringC());
        } else {
            Overview::Refuse(rows::ListText(kTexts, kNoShipText));
        }
        return;
    }
    if (design == nullptr) {
        // The ship may have gone since its row was made; the text then gets an empty name.
        const Ship* listed = rows::FindShip(ship->GetShipId());
        Overview::Refuse(rows::Format(kTexts, kNoDesignText, {listed != nullptr ? listed->GetName() : StringC()}));
        return;
    }
    const Ship* chosen = player_->GetDesign(design->GetSlot());
    // The whole check runs again at the click, because the rows tell only what held when the two
    // lists were filled.
    if (!Overview::Allows(P_ShipAction::RefuseRefit(player_, ship->GetShipId(), design->GetSlot()), ship->GetShipId(),
                          chosen != nullptr ? chosen->GetName() : StringC())) {
        return;
    }
    SendPacket(P_ShipAction(player_->GetIndex(), P_ShipAction::kRefit, ship->GetShipId(), design->GetSlot()));
}

void UpgradeShipDlg::OnCommand(int32_t message, void* /*data*/) {
    switch (message) {
    // Each of these messages can change which ships are at the yard, so the whole list is built
    // again and the first selectable row is chosen anew.
    case player::kFleetEnteredSector:
    case player::kShipAdded:
    case player::kShipRemoved:
    case player::kFleetAdded:
    case player::kFleetRemoved:
        FillShipList();
        return;
    case kUpgradeButton:
        Upgrade();
        return;
    case kCloseButton:
        ScreenHost::Get()->CloseDialog();
        return;
    case kShipList:
        FillDesignList();
        return;
    default:
        return;
    }
}
