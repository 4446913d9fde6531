// The tables of the game's screens and dialogs. A screen adds one line: its id and its maker, a
// static function returning ScreenController::Open<TheScreen>(spec); a dialog its kind, its
// maker and the buttons that Enter and Escape press.
#include "shell/ScreenTable.h"

#include <cstdint>
#include <iterator>

#include "design/SpecSelectWin.h"
#include "design/ShipDesWin.h"
#include "design/SpeciesDesignWin.h"
#include "design/CheatWin.h"
#include "design/OptionWin.h"
#include "design/VictoryWin.h"
#include "game/ScreenId.h"
#include "screens/CombatWin.h"
#include "screens/ListComparators.h"
#include "screens/Mainctrl.h"
#include "screens/Reswind.h"
#include "screens/UniverseWin.h"
#include "setup/Gmstart.h"
#include "setup/Gmsupwin.h"
#include "screens/AdvisorDialogs.h"
#include "screens/EspMissionDlg.h"
#include "screens/TradeItemsDlg.h"
#include "screens/ViewProposalDlg.h"
#include "screens/SurfaceWin.h"
#include "screens/ForeignWin.h"
#include "screens/SendMessDlg.h"
#include "screens/CompareDlg.h"
#include "screens/FleetControlWin.h"
#include "screens/TranShipDlg.h"
#include "screens/UpgradeShipDlg.h"
#include "screens/DomesticWin.h"
#include "design/BuildShipDlg.h"
#include "setup/HostWin.h"
#include "setup/LobbyWin.h"
#include "setup/ProvidersWin.h"
#include "setup/WaitWin.h"
#include "shell/OrvApp.h"
#include "ui/ConfirmDlg.h"
#include "ui/ItemList.h"

namespace {

// Ties each screen and dialog to the function that makes it and hands these ties to OrvApp at
// start-up. Two constant tables hold the rows, and compile-time checks compare them with
// kScreenList and kDialogList, so a missing, extra or misplaced row stops the build.
// RegisterScreens then walks both tables and also gives ItemList its comparator factory. Nothing
// here opens a screen; only the addresses of the makers are passed on.
struct ScreenRow {
    ScreenId id;
    OrvApp::ScreenMaker maker;
};

// Every screen of the list, in its order.
constexpr ScreenRow kScreens[] = {
    {ScreenId::EndOfGame, &VictoryWin::Make},
    {ScreenId::Start, &Gmstart::Make},
    {ScreenId::Providers, &ProvidersWin::Make},
    {ScreenId::Lobby, &LobbyWin::Make},
    {ScreenId::Host, &HostWin::Make},
    {ScreenId::Wait, &WaitWin::Make},
    {ScreenId::SpeciesSelection, &SpecSelectWin::Make},
    {ScreenId::SpeciesDesign, &SpeciesDesignWin::Make},
    {ScreenId::Setup, &Gmsupwin::Make},
    {ScreenId::Hub, &Mainctrl::Make},
    {ScreenId::Universe, &UniverseWin::Make},
    {ScreenId::Research, &Reswind::Make},
    {ScreenId::Planet, &SurfaceWin::Make},
    {ScreenId::ShipDesign, &ShipDesWin::Make},
    {ScreenId::Domestic, &DomesticWin::Make},
    {ScreenId::Fleets, &FleetControlWin::Make},
    {ScreenId::Foreign, &ForeignWin::Make},
    {ScreenId::Options, &OptionWin::Make},
    {ScreenId::Combat, &CombatWin::Make},
    {ScreenId::Developer, &CheatWin::Make},
};

// Runs in the compiler only. With Lobby and Host swapped, for example, the ids differ at index 3
// and the result is false.
constexpr bool EveryScreenHasItsMaker() {
    // The sizes are compared first, so the loop below never indexes past the end of kScreens.
    if (std::size(kScreens) != static_cast<size_t>(kScreenCount)) return false;
    for (int32_t i = 0; i < kScreenCount; ++i) {
        if (kScreens[i].id != kScreenList[i].id) return false;
    }
    return true;
}
static_assert(EveryScreenHasItsMaker(), "every screen of the list has its maker, in the list's order");

// One dialog's row. The harmless buttons are a short list: most rows name one, while Trade names
// two, in order of preference.
struct DialogRow {
    DialogKind kind;
    OrvApp::ScreenMaker maker;
    // What Enter and Escape press: the answer that destroys nothing.
    OrvApp::HarmlessButtons harmless;
};

// Every dialog of the list, in its order.
constexpr DialogRow kDialogs[] = {
    {DialogKind::Message, &SendMessDlg::Make, {SendMessDlg::kCloseButton}},
    {DialogKind::BuildShip, &BuildShipDlg::Make, {BuildShipDlg::kClose}},
    {DialogKind::Transfer, &TranShipDlg::Make, {TranShipDlg::kCloseButton}},
    {DialogKind::Upgrade, &UpgradeShipDlg::Make, {UpgradeShipDlg::kCloseButton}},
    {DialogKind::AdvisorReport, &AdvisorReportDlg::Make, {AdvisorReportDlg::kCloseButton}},
    {DialogKind::AdvisorAppointment, &AdvisorFireDlg::Make, {AdvisorFireDlg::kCloseButton}},
    {DialogKind::Espionage, &EspMissionDlg::Make, {EspMissionDlg::kCancelButton}},
    // The chooser's Done first: it goes back to the package and adds nothing.
    {DialogKind::Trade, &TradeItemsDlg::Make, {TradeItemsDlg::kDoneButton, TradeItemsDlg::kCancelButton}},
    {DialogKind::Compare, &CompareDlg::Make, {CompareDlg::kCloseButton}},
    {DialogKind::Proposal, &ViewProposalDlg::Make, {ViewProposalDlg::kCloseButton}},
    // Keep, or the notice's OK.
    {DialogKind::Confirm, &ConfirmDlg::Make, {ConfirmDlg::kKeep}},
};

// The same check as for the screens, with one more demand: the first harmless button must not be
// 0.
constexpr bool EveryDialogHasItsMaker() {
    if (std::size(kDialogs) != static_cast<size_t>(kDialogCount)) return false;
    for (int32_t i = 0; i < kDialogCount; ++i) {
        // Buttons left out of a row are filled with 0, so a row without an answer for Enter and
        // Escape is caught here. It follows that a button with id 0 cannot be a dialog's first
        // harmless answer.
        if (kDialogs[i].kind != kDialogList[i].kind || kDialogs[i].harmless[0] == 0) return false;
    }
    return true;
}
static_assert(EveryDialogHasItsMaker(), "every dialog of the list has its line, with its harmless answer, in the list's order");

}  // namespace

// Has to run before OrvApp is asked for a screen or dialog from these tables, as it is what
// supplies their makers.
void RegisterScreens() {
    for (const auto& screen : kScreens) OrvApp::SetScreenMaker(screen.id, screen.maker);
    // A dialog's harmless buttons travel with its maker, so OrvApp can answer Enter and Escape
    // without knowing the dialog's class.
    for (const auto& dialog : kDialogs) OrvApp::SetDialogMaker(dialog.kind, dialog.maker, dialog.harmless);
    // The list control gets its comparators through a function pointer, so the ui code need not
    // include anything from the screens.
    ItemList::SetComparatorFactory(&ListComparators::Make);
}
