// The table of the game's screens and dialogs. A screen adds one line: its id and its maker, a
// static function returning ScreenController::Open<TheScreen>(spec).
#include "screens/ScreenTable.h"

#include <cstdint>

#include "design/SpecSelectWin.h"
#include "design/ShipDesWin.h"
#include "design/SpeciesDesignWin.h"
#include "design/CheatWin.h"
#include "design/OptionWin.h"
#include "design/VictoryWin.h"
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
#include "ui/ItemList.h"

namespace {

struct Entry {
    int32_t id;  // screen id 0..19 or dialog kind 22..31
    OrvApp::ScreenMaker maker;
};

// Screen ids: 0 end of game, 1 start, 2-5 network, 6 species selection, 7 species design, 8 set-up,
// 9 hub, 10 universe, 11 research, 12 planet, 13 ship design, 14 domestic, 15 fleets, 16 foreign,
// 17 options, 18 combat, 19 developer. Dialog kinds: 22 message, 23 build ship, 24 transfer,
// 25 upgrade, 26 advisor report, 27 advisor appointment, 28 espionage mission, 29 trade,
// 30 compare, 31 proposal.
const Entry kEntries[] = {
    {1, &Gmstart::Make},
    {6, &SpecSelectWin::Make},
    {7, &SpeciesDesignWin::Make},
    {8, &Gmsupwin::Make},
    {9, &Mainctrl::Make},
    {10, &UniverseWin::Make},
    {11, &Reswind::Make},
    {12, &SurfaceWin::Make},
    {13, &ShipDesWin::Make},
    {18, &CombatWin::Make},
    {16, &ForeignWin::Make},
    {22, &SendMessDlg::Make},
    {30, &CompareDlg::Make},
    {17, &OptionWin::Make},
    {19, &CheatWin::Make},
    {0, &VictoryWin::Make},
    {26, &AdvisorReportDlg::Make},
    {27, &AdvisorFireDlg::Make},
    {28, &EspMissionDlg::Make},
    {29, &TradeItemsDlg::Make},
    {31, &ViewProposalDlg::Make},
    {15, &FleetControlWin::Make},
    {24, &TranShipDlg::Make},
    {25, &UpgradeShipDlg::Make},
    {14, &DomesticWin::Make},
    {23, &BuildShipDlg::Make},
    {2, &ProvidersWin::Make},
    {3, &LobbyWin::Make},
    {4, &HostWin::Make},
    {5, &WaitWin::Make},
    {OrvApp::kNoScreen, nullptr},
};

}  // namespace

void RegisterScreens() {
    for (const Entry& entry : kEntries) {
        if (entry.maker == nullptr) continue;
        if (entry.id >= OrvApp::kFirstDialog) {
            OrvApp::SetDialogMaker(entry.id, entry.maker);
        } else {
            OrvApp::SetScreenMaker(entry.id, entry.maker);
        }
    }
    ItemList::SetComparatorFactory(&ListComparators::Make);
}
