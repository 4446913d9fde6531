// The universe screen.
#include "screens/UniverseWin.h"

#include <array>
#include <string>
#include <utility>

#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/P_Personel.h"
#include "game/P_SndFlt.h"
#include "game/PacketStream.h"
#include "platform/SystemServices.h"
#include "screens/Overview.h"
#include "screens/PersonelPane.h"
#include "screens/RowLookups.h"
#include "screens/ShipPictureItem.h"
#include "screens/TranShipDlg.h"
#include "screens/UObjectPane.h"
#include "screens/ScreenHost.h"
#include "ui/ConfirmDlg.h"
#include "ui/ControlEvents.h"
#include "ui/Darklist.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// The second value is the number of texts, so entries run from 0 to 29. Start reads the last two,
// 28 and 29, for the notes in panes 13601 and 13701.
const StringListId kNoteTexts{13200, 30, "universe screen: panel notes"};
const StringListId& kGovernorNotes = screen_texts::kGovernorNotes;
// The command buttons with a help line, panel by panel; their lines follow one another in this
// order, so the list holds one line a button.
struct HelpButtons {
    // Both ends belong to the range, so the ids from first to last must be consecutive with no
    // other control in between.
    int32_t first;
    int32_t last;
};
// HelpLine and CountHelpLines walk this table the same way. The ranges hold 6, 6 and 7 buttons, so
// their help lines start at entries 0, 6 and 12. A button added inside a range moves the lines of
// the panels after it.
constexpr HelpButtons kHelpButtons[] = {
    {UniverseWin::kPlanetScreenButton, UniverseWin::kCancelShipButton},
    {UniverseWin::kFleetScreenButton, UniverseWin::kColonizeCursorButton},
    {UniverseWin::kFighterBaseButton, UniverseWin::kInstallationsBack},
};
// The + 1 counts the last button of each range: 6 + 6 + 7 gives 19 lines, which sizes kHelpLines
// at compile time.
constexpr int32_t CountHelpLines() {
    int32_t lines = 0;
    for (const HelpButtons& panel : kHelpButtons) lines += panel.last - panel.first + 1;
    return lines;
}
const StringListId kHelpLines{13100, CountHelpLines(), "universe screen: help lines of the command buttons"};

constexpr int32_t kLargeMap = 13100;
constexpr int32_t kSideMap = 13101;
constexpr int32_t kSwap = 13102;
constexpr int32_t kGovernorButton = 13103;
constexpr int32_t kDetails = 13104;
constexpr int32_t kHelp = 13105;
constexpr int32_t kShipList = 13901;
constexpr int32_t kGovernorGroup = 13800;
constexpr int32_t kDismiss = 13801;
constexpr int32_t kPortrait = 13802;
constexpr int32_t kSkillLabels[4] = {13803, 13804, 13805, 13806};
// Skill area shown by the label at the same place in kSkillLabels: label 13803 shows area 2, 13804
// area 0, 13805 area 1 and 13806 area 3.
constexpr int32_t kSkillAreas[4] = {2, 0, 1, 3};
// Pane i of this pair takes entry 2 + i of kGovernorNotes.
constexpr int32_t kNotes[2] = {13812, 13813};
constexpr int32_t kGovernorPictureSet = 2;
constexpr int32_t kNoItem = 0;
// The build type a cancelled ship's order carries, as on the fleet screen.
constexpr int32_t kStopShipType = 2;
// Largest count for the installation kinds that can be added to: at 9 units the button is still
// offered, at 10 it is not.
constexpr int32_t kMaxUnits = 10;
// The category each installation button builds, from kFighterBaseButton on.
constexpr int32_t kInstallationCategories[6] = {9, 7, 8, 10, 6, 5};


// Rows of the panel-mode table, in the order of kPanelControls.
constexpr int8_t kStarRow[11] = {0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0};
constexpr int8_t kPlanetRow[11] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr int8_t kFleetRow[11] = {1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0};
constexpr int8_t kWormholeRow[11] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0};
// The -1 leaves control 13900 as the panel before had it, while the row still sets all the others.
constexpr int8_t kInstallationRow[11] = {-1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0};
// The only row that hides the details pane (13104). It shares 13600 with the star panel and adds
// the governor group, 13800.
constexpr int8_t kGovernorRow[11] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1};

// A player's home world: its oldest colony in the system it started in (player i starts in
// sector i), which stays so while the player holds it. The game keeps no mark of the home planet
// once a game is set up, so it is found again from the colonies' order, which a save keeps.
bool IsHomeWorld(const player& owner, const Pcontrol& colony) {
    // Walks the owner's whole colony list and keeps overwriting the match, so the last colony
    // found in the home sector wins. The answer is false for every colony when the owner holds
    // none in that sector.
    Universe* universe = GetUniverse();
    const Pcontrol* oldest = nullptr;
    for (const Pcontrol* held = owner.GetFirstColony(); held != nullptr; held = held->GetNext()) {
        Sector* sector = universe != nullptr ? universe->FindSectorOf(held->GetPlanet()) : nullptr;
        // New colonies go to the front of the list, so the last one found is the oldest.
        if (sector != nullptr && sector->GetIndex() == owner.GetIndex()) oldest = held;
    }
    // Compares addresses, so the caller must pass the colony object from the owner's list and not
    // a copy.
    return oldest == &colony;
}

std::string Percent(double skill) {
    char buffer[CommaNumber::kTextSize];
    CommaNumber(static_cast<int32_t>(skill * 100)).Format(buffer);
    return std::string(buffer) + "%";
}

}  // namespace

// Maps a panel mode to its row. Null for an unknown mode is what lets SetPanelMode refuse it
// before anything on the screen changes.
const int8_t* UniverseWin::PanelRow(int32_t mode) {
    switch (mode) {
    case kStarPanel:
        return kStarRow;
    case kPlanetPanel:
        return kPlanetRow;
    case kFleetPanel:
        return kFleetRow;
    case kWormholePanel:
        return kWormholeRow;
    case kInstallationPanel:
        return kInstallationRow;
    case kGovernorPanel:
        return kGovernorRow;
    default:
        return nullptr;
    }
}

// Fills the control pointers first, because SetView, ShowSelectionPanel and RefreshGovernorPanel
// use them without a null test. Then it registers for messages, and only at the end does it draw
// the first state from the model.
void UniverseWin::Start() {
    sideMap_ = &RequireControl<Overview>(kSideMap);
    largeMap_ = &RequireControl<Overview>(kLargeMap);
    details_ = &RequireControl<UObjectPane>(kDetails);
    // The results are dropped on purpose: HelpLine and SetFleetButtons look the help line and ship
    // list up again later and count on them being there.
    RequireControl<TextLabel>(kHelp);
    RequireControl<Darklist>(kShipList);
    portrait_ = &RequireControl<PersonelPane>(kPortrait);
    dismiss_ = &RequireControl<Pane>(kDismiss);
    for (int32_t id : kPanelControls) RequireControl<Pane>(id);
    player_ = GetLocalPlayer();
    // The ids listened to here and in the loops below are the ones OnCommand sorts by range. A new
    // button needs both: an id listened to here and a range or case there.
    for (int32_t id : {kSwap, kGovernorButton, kDismiss}) ListenTo(id);
    for (int32_t id = kPlanetScreenButton; id <= kCancelShipButton; ++id) ListenTo(id);
    for (int32_t id = kFleetScreenButton; id <= kColonizeCursorButton; ++id) ListenTo(id);
    for (int32_t id = kFighterBaseButton; id <= kInstallationsBack; ++id) ListenTo(id);
    sideMap_->AddListener(this);
    largeMap_->AddListener(this);
    // The player's news reaches this screen through OnCommand and FollowModel. Without a local
    // player the screen still opens, but follows no model changes.
    if (player_ != nullptr) {
        player_->AddListener(sideMap_);
        player_->AddListener(largeMap_);
        player_->AddListener(this);
        player_->AddListener(details_);
    }
    for (const auto& [pane, entry] : {std::pair{13601, 28}, std::pair{13701, 29}}) {
        StringC text;
        GetString(text, kNoteTexts, entry);
        if (Stxtpane* note = FindControl<Stxtpane>(pane)) note->SetText(text);
    }
    largeMap_->SetLarge(true);
    // Opens in the view the player last used. A stored value other than 1, or no player, gives
    // view 0.
    SetView(player_ != nullptr && player_->GetScreenSettings().GetUniverseViewMode() == 1 ? 1 : 0);
    // Runs before ShowSelectionPanel so that the first panel already describes an object of the
    // current sector, or a fleet that was still selected.
    FollowSector();
    ShowSelectionPanel();
    SaySelection();
    RefreshGovernorPanel();
}

// Gives the two maps opposite modes, so one shows the galaxy while the other shows the sector. The
// choice is written back to the player's settings, where Start reads it the next time.
void UniverseWin::SetView(int32_t view) {
    view_ = view == 1 ? 1 : 0;
    sideMap_->SetMode(view_ == 0 ? Overview::kSectorMode : Overview::kGalaxyMode);
    largeMap_->SetMode(view_ == 0 ? Overview::kGalaxyMode : Overview::kSectorMode);
    if (player_ != nullptr) player_->GetScreenSettings().SetUniverseViewMode(view_);
}

// Sets both maps together, so an order such as a move can be aimed in either one.
void UniverseWin::SetCursorModes(int32_t mode) {
    sideMap_->SetCursorMode(mode);
    largeMap_->SetCursorMode(mode);
}

// Shows and enables in one step, so a control that is hidden is disabled as well. An id without a
// control is passed over.
void UniverseWin::Display(int32_t id, bool shown) {
    Pane* pane = FindControl<Pane>(id);
    if (pane == nullptr) return;
    pane->Show(shown);
    pane->Enable(shown);
}

void UniverseWin::SaySelection() const {
    // Lets a scripted run wait for what a click picked instead of guessing how long it takes.
    Universe* universe = GetUniverse();
    const UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    // Stays "other" for a selected object that none of the casts below recognise.
    const char* kind = "other";
    if (selected == nullptr) kind = "nothing";
    // These tests need no null check of their own: a dynamic_cast of a null pointer gives null, so
    // "nothing" is kept when no object is selected.
    if (dynamic_cast<const Fleet*>(selected) != nullptr) kind = "fleet";
    if (dynamic_cast<const Planet*>(selected) != nullptr) kind = "planet";
    if (dynamic_cast<const Star*>(selected) != nullptr) kind = "star";
    if (dynamic_cast<const Wormhole*>(selected) != nullptr) kind = "wormhole";
    platform::DebugOutput(std::string("Selected on the universe screen: ") + kind + ".\n");
}

// Null both when nothing is selected and when the selection is of another kind. Callers use that
// one test for both cases.
Planet* UniverseWin::SelectedPlanet() const {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    return selected != nullptr && selected->IsPlanet() ? static_cast<Planet*>(selected) : nullptr;
}

// Rebuilds the command side from the current selection. The cursor mode is dropped first, since a
// move or attack that was being aimed belonged to the object selected before.
void UniverseWin::ShowSelectionPanel() {
    SetCursorModes(Overview::kNormal);
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    details_->SetObject(player_, selected);
    // The star panel also serves when nothing is selected or the object is none of the three kinds
    // tested below.
    int32_t mode = kStarPanel;
    if (selected != nullptr) {
        if (selected->IsPlanet()) mode = kPlanetPanel;
        else if (selected->IsFleet()) mode = kFleetPanel;
        else if (selected->IsWormhole()) mode = kWormholePanel;
    }
    SetPanelMode(mode);
    // Comes after SetPanelMode because that call is what shows the details pane again, for
    // instance after the governor panel had hidden it.
    details_->Refresh();
}

// Applies the mode's table row, then lets the panel's own method decide about its single buttons.
// Calling it again with the mode already set is useful: it works the buttons out anew from the
// model. An unknown mode is reported and leaves the present panel standing.
void UniverseWin::SetPanelMode(int32_t mode) {
    const int8_t* row = PanelRow(mode);
    if (row == nullptr) {
        ReportAssertion("UniverseWin", __LINE__);
        return;
    }
    panelMode_ = mode;
    for (size_t i = 0; i < std::size(kPanelControls); ++i) {
        if (row[i] < 0) continue;
        // Empties the ship list whenever the panel hides it, so no pictures of an earlier fleet
        // remain in it. SetFleetButtons fills it again.
        if (kPanelControls[i] == kShipList && row[i] == 0) FindControl<Darklist>(kShipList)->RemoveAll();
        Display(kPanelControls[i], row[i] == 1);
    }
    // Must follow the loop: the row switches whole groups, and these methods then show or hide the
    // buttons one by one.
    if (mode == kPlanetPanel) SetPlanetButtons();
    if (mode == kFleetPanel) SetFleetButtons();
    if (mode == kInstallationPanel) SetInstallationButtons();
}

void UniverseWin::AskToAbandon() {
    Planet* planet = SelectedPlanet();
    const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    Pane* button = FindControl<Pane>(kAbandonButton);
    // Checks the colony and its owner again at the press, so the question is put only for a colony
    // the local player holds at that moment.
    if (colony == nullptr || player_ == nullptr || colony->GetOwner() != player_ || button == nullptr) return;
    ConfirmDlg::Question question;
    question.text = ConfirmDlg::Format(IsHomeWorld(*player_, *colony) ? ConfirmDlg::kAskAbandonHome : ConfirmDlg::kAskAbandon,
                                       {planet->GetName().Chars()});
    question.keepCaption = ConfirmDlg::kKeepColony;
    question.confirmCaption = ConfirmDlg::kAbandonColony;
    question.pressed = button->GetFrameRect();
    // The order names the planet; a colony lost meanwhile is refused where it is carried out.
    question.confirmed = [owner = PlayerIndex(), planetId = planet->GetId()] {
        // The order is built from two captured numbers and no pointers, so it does not depend on
        // the planet, the selection or this screen being the same when the answer comes.
        SendPacket(P_ItemBuild(owner, planetId, kNoItem, ItemBuildMan::kBuildImprovement, P_ItemBuild::kAbandonWorld, 0,
                               StringC()));
    };
    ConfirmDlg::Ask(std::move(question));
}

// Settles the planet panel for three cases in turn: no colony, another owner's colony, and the
// player's own. The planet screen button is shown in all of them.
void UniverseWin::SetPlanetButtons() {
    Planet* planet = SelectedPlanet();
    Display(kPlanetScreenButton, true);
    const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    if (planet == nullptr || colony == nullptr) {
        Universe* universe = GetUniverse();
        Sector* sector = planet != nullptr && universe != nullptr ? universe->FindSectorOf(planet) : nullptr;
        // On a planet without a colony, colonizing is offered only while the player has a colony
        // fleet in the same sector. With no planet selected the sector stays null and the button
        // is hidden.
        Display(kColonizeButton, sector != nullptr && player_ != nullptr && sector->HasColonyFleetOf(*player_));
        for (int32_t id = kAbandonButton; id <= kCancelShipButton; ++id) Display(id, false);
        return;
    }
    if (colony->GetOwner() != player_) {
        for (int32_t id = kColonizeButton; id <= kCancelShipButton; ++id) Display(id, false);
        return;
    }
    const Installation* yard = colony->FindShipyard();
    // A ship under way and an unfinished installation each block new building: both the ship and
    // the installations button below need neither to be present.
    const bool shipUnderWay = yard != nullptr && yard->GetShipUnderConstruction() != nullptr;
    const bool unfinished = colony->FindUnfinishedInstallation() != nullptr;
    bool anyInstallation = false;
    // Asks the same question the installation panel asks for each button, so the way into that
    // panel is offered only when at least one button would be shown there.
    for (int32_t button = kFighterBaseButton; button <= kShipyardButton; ++button) {
        anyInstallation |= InstallationButtonShown(button);
    }
    Display(kColonizeButton, false);
    Display(kAbandonButton, true);
    Display(kBuildShipButton, !shipUnderWay && yard != nullptr && !unfinished);
    Display(kInstallationsButton, !unfinished && !shipUnderWay && anyInstallation);
    // Its order cancels only a ship: an unfinished installation cannot be stopped, so it is not offered.
    Display(kCancelShipButton, shipUnderWay);
}

// Another owner's fleet still gets its ships listed, but the order buttons show only for the
// player's own.
void UniverseWin::SetFleetButtons() {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    const Fleet* fleet = selected != nullptr && selected->IsFleet() ? static_cast<const Fleet*>(selected) : nullptr;
    // GetOwner gives the base type, so the player is cast up to it for the comparison.
    const bool own = fleet != nullptr && fleet->GetOwner() == static_cast<UniverseOwner*>(player_);
    for (int32_t id = kFleetScreenButton; id <= kTransferButton; ++id) Display(id, own);
    // A true own implies that fleet is not null, so the count on the right is reached only with a
    // fleet.
    Display(kColonizeCursorButton, own && fleet->CountColonyShips() > 0);
    Darklist* list = FindControl<Darklist>(kShipList);
    list->RemoveAll();
    if (fleet != nullptr) {
        for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
            // The row is given the ship's id and not its pointer.
            list->AddItem(new ShipPictureItem(ship->GetId()), false);
        }
    }
    list->Update();
    list->Refresh();
}

// Decides whether one more installation of the button's kind may be offered: the colony must have
// room for it and the player must hold the technologies it needs. It is false without a colony or
// research, and it does not test who owns the colony; SetPlanetButtons does that first.
bool UniverseWin::InstallationButtonShown(int32_t button) const {
    Planet* planet = SelectedPlanet();
    const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    const ResearchMan* research = player_ != nullptr ? player_->GetResearchMan() : nullptr;
    if (colony == nullptr || research == nullptr) return false;
    auto has = [&](int32_t category) { return research->HasTechOfCategory(category); };
    // A kind not built yet has no installation object, which counts as room.
    auto room = [](const Installation* installation) {
        return installation == nullptr || installation->GetCount() < kMaxUnits;
    };
    switch (button) {
    case kFighterBaseButton:
        // Needs two technology categories together: 9, the one BuildInstallation orders from, and
        // 22.
        return room(colony->FindFighterBase()) && has(9) && has(22);
    case kMissileBaseButton:
        return room(colony->FindKind7Installation()) && has(7) && has(17);
    case kGunBaseButton:
        // Category 8 is required, and with it any one of 15, 16 or 19 is enough.
        return room(colony->FindKind8Installation()) && has(8) && (has(15) || has(16) || has(19));
    case kMinefieldButton:
        return room(colony->FindMinefield()) && has(10);
    case kTrainingButton:
        // This kind and the shipyard below exist once per colony, so the button goes as soon as
        // there is one, whatever its count.
        return colony->FindKind6Installation() == nullptr && has(6);
    case kShipyardButton:
        return colony->FindShipyard() == nullptr && has(5);
    default:
        return false;
    }
}

// Stops at the shipyard button, leaving the way back out: InstallationButtonShown would answer
// false for it and hide it.
void UniverseWin::SetInstallationButtons() {
    for (int32_t button = kFighterBaseButton; button <= kShipyardButton; ++button) {
        Display(button, InstallationButtonShown(button));
    }
}

void UniverseWin::FollowSector() {
    // The details show what lies in the system on show: a planet, star or wormhole of the system
    // left gives way to the new system's star. A fleet stays chosen, for the order it is to take
    // there.
    Universe* universe = GetUniverse();
    Sector* sector = universe != nullptr ? universe->GetCurrentSector() : nullptr;
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    if (sector == nullptr || (selected != nullptr && selected->IsFleet())) return;
    // A selection that already lies in the current sector is kept, so repeated calls do not pull
    // the player back to the star.
    if (selected != nullptr && universe->FindSectorOf(selected) == sector) return;
    universe->SetSelectedObject(&sector->GetStar());
}

// Fills the governor controls even while the panel is hidden, so they are current when it opens,
// and repaints the portrait and labels only when visible.
void UniverseWin::RefreshGovernorPanel() {
    Universe* universe = GetUniverse();
    Sector* sector = universe != nullptr ? universe->GetCurrentSector() : nullptr;
    // Must come before FindMember, which answers for the sector set here. Without a sector the
    // index is -1.
    portrait_->Set(PersonelPane::kGovernor, sector != nullptr ? sector->GetIndex() : -1, kGovernorPictureSet);
    if (portrait_->IsVisible()) portrait_->Refresh();
    const Personel* governor = portrait_->FindMember();
    // A system without a governor leaves nobody to dismiss.
    if (panelMode_ == kGovernorPanel) {
        dismiss_->Enable(governor != nullptr && player_ != nullptr && !player_->IsEliminated());
        dismiss_->Refresh();
    }
    // Label i shows skill area kSkillAreas[i]. Without a governor the labels are emptied, so the
    // figures of the system shown before do not linger.
    for (int32_t i = 0; i < 4; ++i) {
        TextLabel* label = FindControl<TextLabel>(kSkillLabels[i]);
        if (label == nullptr) continue;
        label->SetText(StringC(governor != nullptr ? Percent(governor->GetSkill(kSkillAreas[i])).c_str() : ""));
        if (label->IsVisible()) label->Refresh();
    }
    for (int32_t i = 0; i < 2; ++i) {
        if (Stxtpane* note = FindControl<Stxtpane>(kNotes[i])) {
            StringC text;
            GetString(text, kGovernorNotes, 2 + i);
            note->SetText(text);
        }
    }
}

// Finds the button's text by adding up the sizes of the panels before its own. For 13224 the
// planet panel adds 6 and the button is 3 past 13221, so entry 9 is shown. An id outside the table
// keeps -1 and clears the line.
void UniverseWin::HelpLine(int32_t button) {
    int32_t entry = -1;
    int32_t panelFirst = 0;
    for (const HelpButtons& panel : kHelpButtons) {
        if (button >= panel.first && button <= panel.last) entry = panelFirst + button - panel.first;
        panelFirst += panel.last - panel.first + 1;
    }
    StringC text;
    if (entry >= 0) GetString(text, kHelpLines, entry);
    TextLabel* help = FindControl<TextLabel>(kHelp);
    help->SetText(text);
    help->Refresh();
}

// Sends at most one fleet to the selected planet. When the player has no colony fleet in the
// sector, nothing is sent and nothing is said.
void UniverseWin::Colonize() {
    Universe* universe = GetUniverse();
    Planet* planet = SelectedPlanet();
    if (universe == nullptr || planet == nullptr || player_ == nullptr) return;
    Sector* sector = universe->FindSectorOf(planet);
    ORV_ASSERT(sector != nullptr);
    if (sector == nullptr) return;
    // The first of the player's colony fleets there that would take the order goes; when none
    // would, the first says why.
    Fleet* refused = nullptr;
    Fleet::Refusal refusal = Fleet::Refusal::kTaken;
    for (Fleet* fleet = sector->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
        if (fleet->GetOwner() != static_cast<UniverseOwner*>(player_) || fleet->CountColonyShips() == 0) continue;
        // Asks with the sector the fleet will be in after its queued orders and with their number,
        // so the new order is judged as one more at the end of the queue.
        const Fleet::Refusal asked = fleet->RefuseCourse(player_, planet, Fleet::kArriveColonize,
                                                         fleet->SectorAfterOrders(), fleet->CountOrders());
        if (asked == Fleet::Refusal::kTaken) {
            SendPacket(P_SndFlt(fleet->GetId(), P_SndFlt::kGoAndColonize, planet->GetId(), P_SndFlt::NoPoint()));
            Overview::OrderTaken();
            return;
        }
        // Keeps only the first refusal, while the loop goes on in case a later fleet can take the
        // order.
        if (refused == nullptr) {
            refused = fleet;
            refusal = asked;
        }
    }
    if (refused != nullptr) Overview::Allows(*refused, refusal, planet->GetName());
}

// Model news is tried first and ends the matter when it was such a message. What is left is sorted
// by button range, and ids outside the ranges go to OnScreenCommand.
void UniverseWin::OnCommand(int32_t message, void* data) {
    if (FollowModel(message)) return;
    if (message >= kPlanetScreenButton && message <= kCancelShipButton) {
        OnPlanetButton(message);
    } else if (message >= kFleetScreenButton && message <= kColonizeCursorButton) {
        OnFleetButton(message);
    } else if (message >= kFighterBaseButton && message <= kShipyardButton) {
        // The range ends at the shipyard button because BuildInstallation uses the distance from
        // the first button as an index into a table of six. The way back, 13237, would be index 6
        // and has its own branch.
        BuildInstallation(message);
    } else if (message == kInstallationsBack) {
        SetPanelMode(kPlanetPanel);
    } else {
        OnScreenCommand(message, data);
    }
}

bool UniverseWin::FollowModel(int32_t message) {
    switch (message) {
    case player::kColonyFounded:
    case player::kColonyLost:
    case player::kFleetAdded:
    case player::kFleetRemoved:
    case player::kFleetEnteredSector:
        // The planet's buttons follow its colony and the colony fleets in reach.
        if (panelMode_ == kPlanetPanel) {
            // Setting the mode it already has runs SetPlanetButtons again, which is how the
            // buttons catch up with the change.
            SetPanelMode(panelMode_);
            details_->Refresh();
        }
        if (message == player::kColonyFounded) RefreshGovernorPanel();
        return true;
    case player::kShipAdded:
    case player::kShipRemoved:
        // A transfer changes the selected fleet's ships: its list and its figures follow.
        if (panelMode_ == kFleetPanel) {
            SetPanelMode(kFleetPanel);
            details_->Refresh();
        }
        return true;
    case player::kCurrentSectorChanged: {
        // The governor panel stays open over the systems the player looks through.
        const bool governors = panelMode_ == kGovernorPanel;
        FollowSector();
        if (governors && panelMode_ != kGovernorPanel) SetPanelMode(kGovernorPanel);
        RefreshGovernorPanel();
        return true;
    }
    case player::kPersonelChanged:
        RefreshGovernorPanel();
        return true;
    case player::kSelectionChanged:
        ShowSelectionPanel();
        SaySelection();
        return true;
    case player::kBuildOrder:
    case player::kInstallationFinished:
    case player::kShipLaunched:
        // Works for whichever panel is open: the planet and installation panels recompute their
        // buttons, since building makes some of them come or go.
        SetPanelMode(panelMode_);
        // The selected planet's pane names what its colony builds.
        details_->Refresh();
        return true;
    default:
        return false;
    }
}

void UniverseWin::OnScreenCommand(int32_t message, void* data) {
    switch (message) {
    case Overview::kOrderGiven:
        // An order given in one map ends the aiming in both.
        SetCursorModes(Overview::kNormal);
        return;
    case controls::kPointerOver:
        // The data points to the id of the control under the pointer. Null is treated as id 0,
        // which has no help line and so clears the text.
        HelpLine(data != nullptr ? *static_cast<int32_t*>(data) : 0);
        return;
    case controls::kPointerLeft:
        HelpLine(0);
        return;
    case kSwap:
        SetView(view_ == 0 ? 1 : 0);
        return;
    case kGovernorButton: {
        Pane* group = FindControl<Pane>(kGovernorGroup);
        // The button works as a toggle: with the governor group open, it goes back to the panel of
        // the selection.
        if (group != nullptr && group->IsVisible()) {
            ShowSelectionPanel();
        } else if (player_ != nullptr && !player_->IsEliminated()) {
            // The mode is set first because RefreshGovernorPanel updates the dismiss button only
            // in governor mode and repaints the portrait only once it is visible.
            SetPanelMode(kGovernorPanel);
            RefreshGovernorPanel();
        }
        return;
    }
    case kDismiss:
        AskToDismiss();
        return;
    default:
        return;
    }
}

// Asks about the governor the portrait shows. The order goes out only from the confirmed callback,
// which keeps the governor's id and not the pointer.
void UniverseWin::AskToDismiss() {
    const Personel* governor = portrait_->FindMember();
    if (governor == nullptr) return;
    const Sector* sector = governor->GetSector();
    ConfirmDlg::Question question;
    question.text = ConfirmDlg::Format(ConfirmDlg::kAskDismiss,
                                       {sector != nullptr ? sector->GetStar().GetName().Chars() : ""});
    question.keepCaption = ConfirmDlg::kKeepGovernor;
    question.confirmCaption = ConfirmDlg::kDismissGovernor;
    question.pressed = dismiss_->GetFrameRect();
    // The order names the governor asked about: one that left meanwhile is not replaced by another.
    question.confirmed = [owner = PlayerIndex(), id = governor->GetId()] {
        SendPacket(P_Personel(owner, P_Personel::kDismissGovernor, id, P_Personel::kNoArea));
    };
    ConfirmDlg::Ask(std::move(question));
}

void UniverseWin::OnPlanetButton(int32_t button) {
    ScreenHost* app = ScreenHost::Get();
    switch (button) {
    case kPlanetScreenButton:
        if (app != nullptr) app->SetScreen(ScreenId::Planet, true);
        return;
    case kColonizeButton:
        Colonize();
        return;
    case kAbandonButton:
        AskToAbandon();
        return;
    case kBuildShipButton:
        if (app != nullptr) app->OpenDialog(DialogKind::BuildShip);
        return;
    case kInstallationsButton:
        SetPanelMode(kInstallationPanel);
        return;
    case kCancelShipButton:
        // Goes out at once, without a question, unlike abandoning the colony. The button
        // disappears only when the model's news makes the panel recompute.
        SendPacket(P_ItemBuild(PlayerIndex(), SelectedId(), kNoItem, kStopShipType, P_ItemBuild::kCancelShip, 0,
                               StringC()));
        return;
    default:
        return;
    }
}

void UniverseWin::OnFleetButton(int32_t button) {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    switch (button) {
    case kFleetScreenButton:
        // Ends any aiming on the maps before the fleet screen takes over.
        SetCursorModes(Overview::kNormal);
        if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Fleets, true);
        return;
    case kMoveButton:
        // Only arms the maps: no order leaves from here or from the attack and colonize cases. The
        // cursor returns to normal when a map reports kOrderGiven.
        SetCursorModes(Overview::kMove);
        return;
    case kAttackButton:
        SetCursorModes(Overview::kAttack);
        return;
    case kColonizeCursorButton:
        SetCursorModes(Overview::kColonize);
        return;
    case kAutoEngageButton:
        // The tests run left to right: IsFleet makes the cast valid, and Overview::Allows then
        // decides from the fleet's own refusal whether the toggle is sent.
        if (selected != nullptr && selected->IsFleet() &&
            Overview::Allows(*static_cast<Fleet*>(selected), static_cast<Fleet*>(selected)->RefuseStop(player_),
                             StringC())) {
            SendPacket(
                P_SndFlt(selected->GetId(), P_SndFlt::kToggleAutoEngage, P_SndFlt::kNoTarget, P_SndFlt::NoPoint()));
        }
        // Runs whether or not the toggle was allowed, so a pending move or attack cursor is
        // dropped either way.
        SetCursorModes(Overview::kNormal);
        return;
    case kTransferButton:
        if (selected != nullptr && selected->IsFleet()) TranShipDlg::OpenOn(*static_cast<Fleet*>(selected));
        return;
    default:
        return;
    }
}

void UniverseWin::BuildInstallation(int32_t button) {
    const ResearchMan* research = player_ != nullptr ? player_->GetResearchMan() : nullptr;
    // The button's distance from the first one picks the category: 13234 - 13231 = 3, which is
    // category 10, the same one InstallationButtonShown tests for that button. Without research
    // the result is -1 and no order is sent.
    const int32_t tech =
        research != nullptr ? research->FindBestTechOfCategory(kInstallationCategories[button - kFighterBaseButton]) : -1;
    if (tech >= 0) {
        SendPacket(P_ItemBuild(PlayerIndex(), SelectedId(), tech, ItemBuildMan::kBuildInstallation,
                               P_ItemBuild::kStartBuild, 0, StringC()));
    }
    // Returns to the planet panel in either case, without waiting for the order to take effect.
    // FollowModel refreshes the buttons when kBuildOrder arrives.
    SetPanelMode(kPlanetPanel);
}

int32_t UniverseWin::PlayerIndex() const { return player_ != nullptr ? player_->GetIndex() : -1; }

int32_t UniverseWin::SelectedId() const {
    Universe* universe = GetUniverse();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    return selected != nullptr ? selected->GetId() : -1;
}
