// The fleet screen.
#include "screens/FleetControlWin.h"

#include <utility>

#include "combat/Combat.h"
#include "combat/CombatMarker.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ScreenSettings.h"
#include "empire/player.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/P_ShipAction.h"
#include "game/PacketStream.h"
#include "screens/FleetItem.h"
#include "screens/Overview.h"
#include "screens/PersonelPane.h"
#include "screens/RefreshBelowBar.h"
#include "screens/RowLookups.h"
#include "screens/ShipDesignItem.h"
#include "screens/ShipItem.h"
#include "screens/ShipPane.h"
#include "screens/ShipyardItem.h"
#include "screens/TranShipDlg.h"
#include "screens/ScreenHost.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/ControlEvents.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// Runs the fleet screen: a fleet list, a shipyard list, a map, and a shared list, ships_, that
// holds either the selected fleet's ships or the player's designs, as panel_ says. Choosing a
// fleet goes through FleetChosen, which moves the map's selection and refills ships_; ShowShip
// passes the row chosen there to the ship pane. Rows carry ids, and the objects are looked up
// again on use, so one that has gone comes back as null. Build, stop and scrap orders are sent as
// packets. ready_ holds back the side effects of selections while Start fills the lists.
constexpr int32_t kFleetRowHeight = 18;
constexpr int32_t kFleetAdvisor = 3;
constexpr int32_t kAdvisorPictureSet = 2;
constexpr int32_t kStopShipType = 2;

// Reduces a row of any of the four kinds to one number. A design gives its slot and a yard its
// planet, so the number means nothing without knowing the kind of row; a null row gives -1.
int32_t RowId(const ListItem* row) {
    if (const auto* fleet = dynamic_cast<const FleetItem*>(row)) return fleet->GetFleetId();
    if (const auto* ship = dynamic_cast<const ShipItem*>(row)) return ship->GetShipId();
    if (const auto* design = dynamic_cast<const ShipDesignItem*>(row)) return design->GetSlot();
    if (const auto* yard = dynamic_cast<const ShipyardItem*>(row)) return yard->GetPlanetId();
    return -1;
}

}  // namespace

FleetControlWin::FleetControlWin(Window* window) : ScreenController(window), player_(GetLocalPlayer()) {}

void FleetControlWin::Start() {
    // The fill methods and StoreColumns use player_ without a check, so the screen must not start
    // without one.
    if (player_ == nullptr) throw Exception("no local player");
    fleets_ = &RequireControl<Darklist>(kFleetList);
    shipyards_ = &RequireControl<Darklist>(kShipyardList);
    map_ = &RequireControl<Overview>(kMap);
    ships_ = &RequireControl<Darklist>(kShipList);
    shipPane_ = &RequireControl<ShipPane>(kShipPane);
    RequireControl<TextLabel>(kFleetName);
    for (int32_t id : {kFleetGroup, kDesignGroup}) RequireControl<Pane>(id);
    // Relies on the button ids being consecutive from kAdvisorButton to kDesignsPanelButton.
    for (int32_t id = kAdvisorButton; id <= kDesignsPanelButton; ++id) {
        RequireControl<Button>(id);
        ListenTo(id);
    }
    for (int32_t id : {kShipTitle, kFleetTitle, kDesignTitle, kShipyardTitle}) {
        RequireControl<DarkTitle>(id);
        ListenTo(id);
    }
    ListenToLocalPlayer();
    ListenToGame();
    for (int32_t id : {kFleetList, kShipyardList, kShipList}) ListenTo(id);
    player_->AddListener(map_);
    map_->SetMode(Overview::kGalaxyMode);

    // While this is false, a column selected below is not written back to the settings and a
    // selected row does not move the map.
    ready_ = false;
    const ScreenSettings& settings = player_->GetScreenSettings();
    // Here column 2 belongs to the designs, 1 to the ships, 3 to the fleets and 4 to the
    // shipyards. StoreColumns and FillShipList use the same pairing, so a change has to be made in
    // all three.
    SelectRemembered(kDesignTitle, settings.GetFleetSortColumn2());
    SelectRemembered(kShipTitle, settings.GetFleetSortColumn1());
    SelectRemembered(kFleetTitle, settings.GetFleetSortColumn3());
    SelectRemembered(kShipyardTitle, settings.GetFleetSortColumn4());
    RequireControl<PersonelPane>(kAdvisor).Set(kFleetAdvisor, -1, kAdvisorPictureSet);
    // Fleets come before ships, because the ship list is filled from the selected fleet.
    FillFleetList();
    FillShipList();
    FillShipyardList();
    ready_ = true;
    // Switching flips the panel, so start from the other one to end on the remembered one.
    panel_ = settings.GetFleetPanelMode() == kDesignsPanel ? kShipsPanel : kDesignsPanel;
    SwitchPanel();
}

// A remembered column the title does not have is ignored and the title keeps its current one: with
// four columns, 0 to 3 are accepted, and -1 or 4 changes nothing.
void FleetControlWin::SelectRemembered(int32_t titleId, int32_t column) {
    DarkTitle& title = RequireControl<DarkTitle>(titleId);
    if (column >= 0 && column < static_cast<int32_t>(title.GetColumns().size())) title.SelectColumn(column);
}

void FleetControlWin::StoreColumns() {
    // Each title has its own remembered choice.
    ScreenSettings& settings = player_->GetScreenSettings();
    settings.SetFleetSortColumn1(RequireControl<DarkTitle>(kShipTitle).GetSelectedColumn());
    settings.SetFleetSortColumn2(RequireControl<DarkTitle>(kDesignTitle).GetSelectedColumn());
    settings.SetFleetSortColumn3(RequireControl<DarkTitle>(kFleetTitle).GetSelectedColumn());
    settings.SetFleetSortColumn4(RequireControl<DarkTitle>(kShipyardTitle).GetSelectedColumn());
}

// Null means either that no row is selected or that the selected row's fleet no longer exists;
// callers handle both alike.
Fleet* FleetControlWin::SelectedFleet() const {
    const auto* row = dynamic_cast<const FleetItem*>(fleets_->GetSelected());
    return row != nullptr ? rows::FindFleet(row->GetFleetId()) : nullptr;
}

// An eliminated player can still have the screen open, but the buttons that depend on this are
// disabled.
bool FleetControlWin::IsActive() const { return player_ != nullptr && !player_->IsEliminated(); }

// Goes from the fleet's parent to a planet, to its colony, to a shipyard, and fails at the first
// link missing. The static_cast is valid only behind the IsPlanet test, so a fleet whose parent is
// not a planet stops there.
bool FleetControlWin::WaitsAtOwnShipyard(const Fleet& fleet) const {
    UniverseObject* parent = fleet.GetParent();
    const auto* planet = parent != nullptr && parent->IsPlanet() ? static_cast<const Planet*>(parent) : nullptr;
    const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    // Only the player's own yards refit the player's ships.
    return colony != nullptr && colony->GetOwner() == player_ && colony->FindShipyard() != nullptr;
}

void FleetControlWin::Enable(int32_t id, bool enabled) {
    Pane& pane = RequireControl<Pane>(id);
    pane.Enable(enabled);
    pane.Refresh();
}

// Shows and enables together, so a hidden group or title is disabled as well. Unlike Enable it
// does not repaint; SwitchPanel refreshes the whole window once it is done.
void FleetControlWin::Display(int32_t id, bool shown) {
    Pane& pane = RequireControl<Pane>(id);
    pane.Show(shown);
    pane.Enable(shown);
}

void FleetControlWin::FillFleetList() {
    const auto* selected = dynamic_cast<const FleetItem*>(fleets_->GetSelected());
    const bool chosenHere = selected != nullptr;
    // The id is copied out before RemoveAll, since selected points at a row of the list being
    // emptied.
    int32_t remembered = chosenHere ? selected->GetFleetId() : -1;
    // The selection is the map's: a fleet of the player selected there is the one chosen here.
    Universe* universe = GetUniverse();
    const UniverseObject* onMap = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    // The map is asked only when no row is selected here, so a refill after a fleet event keeps
    // the player's row. IsFleet must be tested before the cast, and another player's fleet is
    // passed over.
    if (!chosenHere && onMap != nullptr && onMap->IsFleet() &&
        static_cast<const Fleet*>(onMap)->GetOwner() == player_) {
        remembered = onMap->GetId();
    }
    fleets_->RemoveAll();
    bool found = false;
    for (Fleet* fleet = player_->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        auto* row = new FleetItem(fleet->GetId(), kFleetRowHeight);
        if (fleet->GetId() == remembered) {
            row->SetSelected(true);
            found = true;
        }
        fleets_->AddItem(row, false);
    }
    // Reached when the remembered fleet is gone or when there was none to remember.
    if (!found) fleets_->SelectFirstSelectable();
    fleets_->Update();
    // The row taken from the map reports nothing by itself: its details are shown here.
    if (found && !chosenHere) FleetChosen(fleets_->GetSelected());
    fleets_->Refresh();
}

// Rebuilds the rows and keeps the selected yard by planet id, in the same way as the fleet list.
// If that planet has lost its yard or its owner, the first row is taken instead.
void FleetControlWin::FillShipyardList() {
    const auto* selected = dynamic_cast<const ShipyardItem*>(shipyards_->GetSelected());
    const int32_t remembered = selected != nullptr ? selected->GetPlanetId() : -1;
    shipyards_->RemoveAll();
    bool found = false;
    for (Planet* planet : player_->GetColonyPlanets()) {
        const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
        // Colony planets without a shipyard get no row, so a yard selected here had one when the
        // list was filled.
        if (colony == nullptr || colony->FindShipyard() == nullptr) continue;
        auto* row = new ShipyardItem(planet->GetId());
        if (planet->GetId() == remembered) {
            row->SetSelected(true);
            found = true;
        }
        shipyards_->AddItem(row, false);
    }
    if (!found) shipyards_->SelectFirstSelectable();
    shipyards_->Update();
    shipyards_->Refresh();
}

// Fills the shared list for the current panel, so its rows are ShipItem in one and ShipDesignItem
// in the other. Code that reads the selection casts to the kind it needs and gets null in the
// wrong panel.
void FleetControlWin::FillShipList() {
    ships_->RemoveAll();
    const ScreenSettings& settings = player_->GetScreenSettings();
    if (panel_ == kShipsPanel) {
        // With no fleet selected, the ship panel's list stays empty.
        if (const Fleet* fleet = SelectedFleet()) {
            SelectRemembered(kShipTitle, settings.GetFleetSortColumn1());
            for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
                ships_->AddItem(new ShipItem(ship->GetId()), false);
            }
        }
    } else {
        SelectRemembered(kDesignTitle, settings.GetFleetSortColumn2());
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            // The row carries the slot, not its position: with only slots 0 and 2 in use, the
            // second row holds 2, which is the number Build sends.
            if (player_->GetDesign(slot) != nullptr) ships_->AddItem(new ShipDesignItem(slot), false);
        }
    }
    ships_->SelectFirstSelectable();
    ships_->Update();
    ships_->Refresh();
}

// Flips the panel, so panel_ must hold the one being left. When the screen opens on a remembered
// kDesignsPanel, Start sets kShipsPanel, toShips comes out false and the designs are shown.
void FleetControlWin::SwitchPanel() {
    const bool toShips = panel_ == kDesignsPanel;
    panel_ = toShips ? kShipsPanel : kDesignsPanel;
    Display(kFleetGroup, toShips);
    Display(kDesignGroup, !toShips);
    Button& ships = RequireControl<Button>(kShipsPanelButton);
    Button& designs = RequireControl<Button>(kDesignsPanelButton);
    ships.SetPressed(toShips);
    designs.SetPressed(!toShips);
    ships.Refresh();
    designs.Refresh();
    // Stored at every switch, the one on opening included, where it writes back the panel just
    // read.
    player_->GetScreenSettings().SetFleetPanelMode(panel_);
    ApplyPanel();
    GetWindow()->Refresh();
}

// Brings the titles, the shared list, the ship pane and the order buttons into line with panel_,
// which must already hold the new panel.
void FleetControlWin::ApplyPanel() {
    const bool ships = panel_ == kShipsPanel;
    Display(kDesignTitle, !ships);
    Display(kShipTitle, ships);
    FillShipList();
    // The mode is set before ShowShip, because a ship id and a design slot both reach the pane as
    // a plain number.
    shipPane_->SetDesignMode(ships ? ShipPane::kShipMode : ShipPane::kDesignMode);
    ShowShip();
    if (ships) {
        UpdateFleetButtons();
        Enable(kBuildButton, false);
        Enable(kStopButton, false);
        UpdateScrapButton();
    } else {
        // These stay off for as long as the designs are shown, since UpdateFleetButtons and
        // UpdateScrapButton do nothing in that panel.
        for (int32_t id : {kTransferButton, kUpgradeButton, kScrapButton}) Enable(id, false);
        Enable(kBuildButton, IsActive());
        Enable(kStopButton, IsActive());
    }
}

void FleetControlWin::UpdateFleetButtons() {
    // Fleets can still be chosen while the designs are shown; without this test such a choice
    // would turn the fleet buttons back on.
    if (panel_ != kShipsPanel) return;
    const Fleet* fleet = SelectedFleet();
    Enable(kTransferButton, IsActive() && fleet != nullptr);
    Enable(kUpgradeButton, IsActive() && fleet != nullptr && WaitsAtOwnShipyard(*fleet));
}

// Passes -1 to the pane when no row is selected, so an emptied list does not leave the last ship's
// id there.
void FleetControlWin::ShowShip() {
    shipPane_->SetObject(RowId(ships_->GetSelected()));
    RefreshBelowBar(*shipPane_);
    UpdateScrapButton();
}

void FleetControlWin::UpdateScrapButton() {
    // Scrap acts on the chosen ship: with none chosen there is nothing to scrap.
    if (panel_ == kShipsPanel) Enable(kScrapButton, IsActive() && dynamic_cast<const ShipItem*>(ships_->GetSelected()) != nullptr);
}

void FleetControlWin::FleetChosen(ListItem* row) {
    // A list emptied under the screen reports no row: the fleet's details go with it.
    const auto* fleetRow = dynamic_cast<const FleetItem*>(row);
    Fleet* fleet = fleetRow != nullptr ? rows::FindFleet(fleetRow->GetFleetId()) : nullptr;
    // A fleet chosen here is the one the map selects; the first row the screen opens on is not a
    // choice, and leaves the map's selection alone.
    if (ready_ && fleet != nullptr) SelectOnMap(*fleet);
    TextLabel& name = RequireControl<TextLabel>(kFleetName);
    name.SetText(fleet != nullptr ? fleet->GetName() : StringC());
    name.Refresh();
    // This call and the next take the fleet from the list's selection and not from row, so row is
    // expected to be the selected one.
    UpdateFleetButtons();
    FillShipList();
}

void FleetControlWin::Transfer() {
    if (Fleet* fleet = SelectedFleet()) TranShipDlg::OpenOn(*fleet);
}

void FleetControlWin::Upgrade() {
    Fleet* fleet = SelectedFleet();
    Universe* universe = GetUniverse();
    if (fleet == nullptr || universe == nullptr) return;
    // OpenDialog is given only a kind, so the fleet is made the universe's selected object before
    // the dialog opens.
    universe->SetSelectedObject(fleet);
    ScreenHost::Get()->OpenDialog(DialogKind::Upgrade);
}

// Needs both a yard and a design row. In the ship panel the second cast gives null, so nothing is
// ordered.
void FleetControlWin::Build() {
    const auto* yard = dynamic_cast<const ShipyardItem*>(shipyards_->GetSelected());
    const auto* row = dynamic_cast<const ShipDesignItem*>(ships_->GetSelected());
    if (yard == nullptr || row == nullptr) return;
    const Ship* design = player_->GetDesign(row->GetSlot());
    // The slot may have been emptied since the row was added, and a design still unfinished is not
    // sent for building.
    if (design == nullptr || !design->IsDesignFinished()) return;
    SendPacket(P_ItemBuild(player_->GetIndex(), yard->GetPlanetId(), row->GetSlot(), ItemBuildMan::kBuildShip,
                           P_ItemBuild::kStartBuild, 0, StringC()));
    shipyards_->Refresh();
}

void FleetControlWin::Stop() {
    const auto* yard = dynamic_cast<const ShipyardItem*>(shipyards_->GetSelected());
    if (yard == nullptr) return;
    // The cancel order names the yard by its planet; the slot is sent as 0 because no design is
    // looked up here.
    SendPacket(P_ItemBuild(player_->GetIndex(), yard->GetPlanetId(), 0, kStopShipType, P_ItemBuild::kCancelShip, 0,
                           StringC()));
    shipyards_->Refresh();
}

// Checks the order, asks the player, and sends the packet only from the confirmed callback, so
// returning from here does not mean that the ship is scrapped.
void FleetControlWin::Scrap() {
    const Fleet* fleet = SelectedFleet();
    const auto* row = dynamic_cast<const ShipItem*>(ships_->GetSelected());
    if (fleet == nullptr || row == nullptr || fleet->GetOwner() != player_) return;
    Universe* universe = GetUniverse();
    const Ship* ship = universe != nullptr ? universe->FindShip(row->GetShipId()) : nullptr;
    // The button is looked up for its frame, which is passed on with the question below.
    Pane* button = FindControl<Pane>(kScrapButton);
    if (ship == nullptr || button == nullptr) return;
    // Nothing is asked about an order the game would not take.
    if (!Overview::Allows(P_ShipAction::RefuseScrap(player_, ship->GetId()), ship->GetId(), fleet->GetName())) return;
    ConfirmDlg::Question question;
    const bool last = fleet->CountShips() == 1;
    // An empire falls when it holds neither a colony nor a fleet.
    const bool empireFalls = last && player_->CountColonies() == 0 && player_->CountFleets() == 1;
    question.text = ConfirmDlg::Format(empireFalls ? ConfirmDlg::kAskScrapEmpire
                                       : last      ? ConfirmDlg::kAskScrapLast
                                                   : ConfirmDlg::kAskScrap,
                                       {ship->GetName().Chars(), fleet->GetName().Chars()});
    question.keepCaption = ConfirmDlg::kKeepShip;
    question.confirmCaption = ConfirmDlg::kScrapShip;
    question.pressed = button->GetFrameRect();
    // The order names the ship by id: one gone meanwhile is refused where it is carried out.
    question.confirmed = [owner = player_->GetIndex(), shipId = ship->GetId()] {
        SendPacket(P_ShipAction(owner, P_ShipAction::kScrap, shipId, P_ShipAction::kUnused));
    };
    ConfirmDlg::Ask(std::move(question));
}

// Returns the object it selected: the fleet itself, or the marker of the battle it is in.
// GoToFleet compares the result with the fleet to choose the screen.
UniverseObject* FleetControlWin::SelectOnMap(Fleet& fleet) {
    Universe* universe = GetUniverse();
    if (universe == nullptr) return nullptr;
    Combat* battle = fleet.GetCombat();
    CombatMarker* marker = battle != nullptr ? battle->GetMarker() : nullptr;
    UniverseObject* shown = &fleet;
    Sector* sector = universe->FindSectorOf(&fleet);
    if (marker != nullptr) {
        // A battle's marker knows its sector; the universe does not list it.
        shown = marker;
        sector = marker->GetSector();
    }
    // Tested before either setter, so a failed lookup leaves the map's sector and selection as
    // they were.
    if (sector == nullptr) {
        ReportAssertion("FleetControlWin", __LINE__);
        return nullptr;
    }
    universe->SetCurrentSector(sector);
    universe->SetSelectedObject(shown);
    return shown;
}

// False means that nothing was shown, either because the row's fleet is gone or because
// SelectOnMap failed; the caller then stays on this screen.
bool FleetControlWin::GoToFleet(ListItem* row) {
    const auto* fleetRow = dynamic_cast<const FleetItem*>(row);
    Fleet* fleet = fleetRow != nullptr ? rows::FindFleet(fleetRow->GetFleetId()) : nullptr;
    UniverseObject* shown = fleet != nullptr ? SelectOnMap(*fleet) : nullptr;
    if (shown == nullptr) return false;
    // The fleet coming back unchanged means there is no battle marker, which leads to the universe
    // screen; a marker leads to the combat screen.
    ScreenHost::Get()->SetScreen(shown == fleet ? ScreenId::Universe : ScreenId::Combat, true);
    return true;
}

void FleetControlWin::OnCommand(int32_t message, void* data) {
    if (player_ == nullptr) return;
    switch (message) {
    case player::kFleetEnteredSector:
    case player::kFleetAdded:
    case player::kFleetRemoved:
        // Rebuilds the rows, and by remembering the id keeps the chosen fleet selected if it is
        // still there.
        FillFleetList();
        return;
    case player::kShipAdded:
    case player::kShipRemoved:
    case Game::kBattleAddedEvent:
    case Game::kBattleRemovedEvent:
        // The set of fleets is the same, so their rows are only repainted, while the ship list is
        // built anew.
        fleets_->Refresh();
        FillShipList();
        return;
    case player::kEconomyUpdated:
        shipyards_->Refresh();
        return;
    case controls::kSortColumnChosen:
        // StoreColumns writes all four titles at once. Run while Start is still restoring them, it
        // would overwrite remembered columns with those of titles not yet restored.
        if (ready_) StoreColumns();
        return;
    case kAdvisorButton:
        // For an eliminated player the dialog is not opened and nothing is reported; a report is
        // made only when opening it gives null.
        if (IsActive() && ScreenHost::Get()->OpenDialog(DialogKind::AdvisorReport) == nullptr) {
            ReportAssertion("FleetControlWin", __LINE__);
        }
        return;
    case kTransferButton:
        Transfer();
        return;
    case kUpgradeButton:
        Upgrade();
        return;
    case kBuildButton:
        Build();
        return;
    case kStopButton:
        Stop();
        return;
    case kScrapButton:
        Scrap();
        return;
    case kShipsPanelButton:
    case kDesignsPanelButton:
        SwitchPanel();
        return;
    case kShipyardList: {
        // The data pointer of a list message is taken to be a ListItem; the dynamic_cast then
        // turns a null or another kind of row into null.
        const auto* row = dynamic_cast<const ShipyardItem*>(static_cast<ListItem*>(data));
        Universe* universe = GetUniverse();
        // The first row the screen opens on is no choice: the map keeps its selection.
        if (!ready_ || row == nullptr || universe == nullptr) return;
        Planet* planet = rows::FindPlanet(row->GetPlanetId());
        // If no sector is found the current one stays, but the planet is still selected.
        if (Sector* sector = planet != nullptr ? universe->FindSectorOf(planet) : nullptr) universe->SetCurrentSector(sector);
        if (planet != nullptr) universe->SetSelectedObject(planet);
        return;
    }
    case kFleetList:
        FleetChosen(static_cast<ListItem*>(data));
        return;
    case kShipList:
    case kShipDoubleClick:
        ShowShip();
        return;
    case kFleetDoubleClick:
        // When the fleet cannot be shown the screen stays open, and its ship list is refilled from
        // the current selection.
        if (!GoToFleet(static_cast<ListItem*>(data))) FillShipList();
        return;
    default:
        return;
    }
}
