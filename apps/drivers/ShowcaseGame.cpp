// The showcase game.
#include "drivers/ShowcaseGame.h"
#include "combat/GameCombats.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "combat/Combat.h"
#include "combat/CombatObject.h"
#include "design/ShipDesWin.h"
#include "rules/RaceResource.h"
#include "rules/Racetmpl.h"
#include "empire/PlayerSetup.h"
#include "empire/TreatyRecord.h"
#include "empire/ScreenSettings.h"
#include "empire/player.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameDate.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/P_GSpin.h"
#include "game/P_NewShipDesign.h"
#include "game/P_TreatyProposal.h"
#include "net/NetDatagram.h"
#include "net/NetMessage.h"
#include "screens/CombatGroup.h"
#include "screens/CombatView.h"
#include "screens/CombatWin.h"
#include "screens/CompareDlg.h"
#include "screens/EspMissionDlg.h"
#include "screens/FleetControlWin.h"
#include "screens/FleetItem.h"
#include "screens/MessageBar.h"
#include "screens/Overview.h"
#include "screens/PlayerCB.h"
#include "screens/TradeItemsDlg.h"
#include "screens/UpgradeShipDlg.h"
#include "setup/LobbyWin.h"
#include "shell/OrvApp.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/Textpane.h"
#include "ui/Window.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace showcase {

namespace {
constexpr int32_t kPlayers = 4;
constexpr int32_t kSectors = 16;
constexpr int32_t kSeed = 20251;
constexpr int32_t kMessages = 9;
constexpr uint16_t kTicksAtOnce = 200;
constexpr int kMostChunks = 60;
constexpr int kMostTicksToBattle = 400;
constexpr uint16_t kFirstShownSpecies = 2;
constexpr int kMostBattleSteps = 2000;
// A year of play after the galaxy is explored: the computers meet the player and make their
// proposals, and the statistics gather several samples.
constexpr int kYearChunks = 2;
// The date's steps (a hundredth of a year) of the first economy step: the economy runs every
// tenth of a year.
constexpr int32_t kFirstEconomyStep = 10;
// Units this far apart on the field both fit in the combat screen's view (600 x 423, the
// field's y shortened by sin 35 degrees).
constexpr int32_t kInViewApart = 300;
// What a host of the lobby answers: one of two seats taken, two computers, twenty sectors.
constexpr int32_t kLobbySeed = 4711;
constexpr uint8_t kLobbyFigures[NetDatagram::kQueryFigures] = {1, 2, 2, 20};

int32_t StepsPlayed() {
    const GameDate& date = GetGame()->GetDate();
    return (date.GetYear() - GameDate::kFirstYear) * 100 + date.GetTenths();
}

// A treaty proposal from another empire that waits for the player's answer.
bool HasProposalFromOthers(const player& own) {
    if (own.GetFirstProposal() != nullptr) return true;
    for (int32_t other = 0; other < GetGame()->GetPlayerCount(); ++other) {
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            if (other != own.GetIndex() && own.GetTreatyState(other, type) == TreatyRecord::kProposedByThem) return true;
        }
    }
    return false;
}

// A newer design of each hull the player's fleets fly, drawn up as the designer's automatic
// design does and finished: the upgrade dialog then offers a refit for whichever fleet it shows.
void DesignNewerShips(player& own) {
    std::vector<int32_t> hulls;
    for (Fleet* fleet = own.GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        for (const Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
            if (std::find(hulls.begin(), hulls.end(), ship->GetHullKind()) == hulls.end()) hulls.push_back(ship->GetHullKind());
        }
    }
    for (int32_t hull : hulls) {
        P_NewShipDesign design(own.GetIndex(), P_NewShipDesign::kAutomaticDesign, hull, StringC(), P_NewShipDesign::kNone,
                               P_NewShipDesign::kNone, P_NewShipDesign::kNone, P_NewShipDesign::kNone);
        design.SetSender(own.GetIndex());
        design.Execute();
    }
    // The player looks them over in the designer and finishes them, so the yards can build them.
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        const Ship* drawn = own.GetDesign(slot);
        if (drawn == nullptr || drawn->IsDesignFinished()) continue;
        P_NewShipDesign finish(own.GetIndex(), P_NewShipDesign::kFinish, slot, StringC(), P_NewShipDesign::kNone,
                               P_NewShipDesign::kNone, P_NewShipDesign::kNone, P_NewShipDesign::kNone);
        finish.SetSender(own.GetIndex());
        finish.Execute();
    }
}

// The lobby as a host answered the query of the typed-in address: its session listed and
// selected, its galaxy previewed and its seats counted.
void AnswerLobby(LobbyWin& lobby) {
    Window* window = OrvApp::GetApp()->GetScreenWindow();
    auto* address = window != nullptr ? dynamic_cast<Textpane*>(window->FindById(LobbyWin::kAddress)) : nullptr;
    if (address == nullptr) return;
    address->SetText(StringC("192.168.1.20"));
    address->Refresh();
    lobby.RefreshSessions();
    NetDatagram reply(kNetQueryReply, NetDatagram::kSystemSender, 0, kLobbySeed);
    reply.payload.assign(std::begin(kLobbyFigures), std::end(kLobbyFigures));
    lobby.OnCommand(kNetEventQueryReply, &reply);
}

// A trade offer as the player puts it together with the dialog's buttons: a technology given,
// the partner's star charts asked for.
void FillTradeOffer(TradeItemsDlg& trade) {
    trade.OnCommand(TradeItemsDlg::kAddGivenButton, nullptr);
    trade.OnCommand(TradeItemsDlg::kTechsCategory, nullptr);
    trade.OnCommand(TradeItemsDlg::kAddButton, nullptr);
    trade.OnCommand(TradeItemsDlg::kDoneButton, nullptr);
    trade.OnCommand(TradeItemsDlg::kAddAskedButton, nullptr);
    trade.OnCommand(TradeItemsDlg::kChartsCategory, nullptr);
    trade.OnCommand(TradeItemsDlg::kAddButton, nullptr);
    trade.OnCommand(TradeItemsDlg::kDoneButton, nullptr);
}

// Every empire's line on the graph, each button pressed as a click does.
void ShowEveryLine(CompareDlg& compare) {
    Window* window = compare.GetWindow();
    for (int32_t k = 0; window != nullptr && k < CompareDlg::kPlayerButtons; ++k) {
        auto* button = dynamic_cast<PlayerCB*>(window->FindById(CompareDlg::kFirstPlayerButton + k));
        if (button == nullptr || button->GetPlayerIndex() == PlayerCB::kNoPlayer) continue;
        button->Hold(button->GetPlayerIndex(), true);
        uint8_t on = 1;
        compare.OnCommand(CompareDlg::kFirstPlayerButton + k, &on);
    }
}

// The fleet's row clicked in the fleet screen's list, which makes it the selected object too.
void PickFleet(Fleet& fleet) {
    OrvApp* app = OrvApp::GetApp();
    Window* window = app->GetScreenWindow();
    auto* list = window != nullptr ? dynamic_cast<Darklist*>(window->FindById(FleetControlWin::kFleetList)) : nullptr;
    if (list == nullptr || app->GetScreen() == nullptr) return;
    for (ListItem* row = list->GetFirst(); row != nullptr; row = row->GetNext()) {
        auto* fleetRow = dynamic_cast<FleetItem*>(row);
        if (fleetRow == nullptr || fleetRow->GetFleetId() != fleet.GetId()) continue;
        list->DeselectAll();
        row->SetSelected(true);
        list->Refresh();
        app->GetScreen()->OnCommand(FleetControlWin::kFleetList, row);
        break;
    }
    if (Universe* universe = GetUniverse()) universe->SetSelectedObject(&fleet);
}

// The nearest pair of units of the first two players in the battle, and how far apart they are
// on the larger axis; false while a side has no unit.
bool NearestPair(const Combat& battle, Point& own, Point& enemy, int32_t& apart) {
    apart = -1;
    for (CombatObject* a = battle.GetShips(0).GetFirst(); a != nullptr; a = a->GetNext()) {
        for (CombatObject* b = battle.GetShips(1).GetFirst(); b != nullptr; b = b->GetNext()) {
            const int32_t d = std::max(std::abs(a->GetPosition().x - b->GetPosition().x),
                                       std::abs(a->GetPosition().y - b->GetPosition().y));
            if (apart >= 0 && d >= apart) continue;
            apart = d;
            own = a->GetPosition();
            enemy = b->GetPosition();
        }
    }
    return apart >= 0;
}

// The battle fought on until the two sides are close enough to be in one view of the field,
// then the view centred between the nearest pair: both sides in view, in range of each other.
void CloseInAndCentre(Game& game, CombatWin& combat) {
    CombatView* view = combat.GetView();
    Combat* battle = view != nullptr ? view->GetCombat() : nullptr;
    if (battle == nullptr) return;
    const int32_t key = battle->GetKey();
    Point own;
    Point enemy;
    int32_t apart = 0;
    for (int step = 0; step < kMostBattleSteps; ++step) {
        battle = FindCombatByKey(game, key);
        if (battle == nullptr || !NearestPair(*battle, own, enemy, apart) || apart <= kInViewApart) break;
        game.StepCombat();
    }
    if (FindCombatByKey(game, key) == nullptr) return;
    const Rect frame = view->GetFrameRect();
    const Point middle = CombatView::Project(Point((own.x + enemy.x) / 2, (own.y + enemy.y) / 2));
    view->SetOrigin(Point(middle.x - frame.GetWidth() / 2, middle.y - frame.GetHeight() / 2));
}
}  // namespace

bool StageBattle(Game& game) {
    player* own = game.GetPlayer(0);
    player* other = game.GetPlayer(1);
    if (own == nullptr || other == nullptr) return false;
    own->SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
    other->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
    P_GSpin meeting(0, P_GSpin::kFleetBattle);
    meeting.SetSender(0);
    if (!meeting.Execute()) return false;
    for (int tick = 0; tick < kMostTicksToBattle && GetCombats(game).empty(); ++tick) game.RunTicks(1);
    if (GetCombats(game).empty()) return false;
    // The player leaves the fight to the computer, as its button does, so both sides close in.
    for (CombatObject* ship = GetCombats(game).front()->GetShips(0).GetFirst(); ship != nullptr; ship = ship->GetNext()) {
        CombatGroup::SendOrder(*ship, CombatGroup::kComputer, 0, Point(0, 0));
    }
    // Fought until the first unit is lost: the two sides are in the thick of it then.
    const int32_t key = GetCombats(game).front()->GetKey();
    for (int step = 0; step < kMostBattleSteps; ++step) {
        const Combat* battle = FindCombatByKey(game, key);
        if (battle == nullptr || battle->GetUnitsDestroyed() > 0) break;
        game.StepCombat();
    }
    return !GetCombats(game).empty();
}

void FillSetup(GameSetup& setup, int32_t players, int32_t sectors, int32_t seed) {
    setup.seed = seed;
    setup.sectorCount = sectors;
    setup.lastPlayerIndex = players - 1;
    setup.humanCount = 1;
    const uint16_t races = CountRaces();
    if (races == 0) throw Exception("the game data holds no species");
    for (int32_t i = 0; i < players; ++i) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % races)));
        if (resource == nullptr) throw Exception("a species record of the game data is not a species");
        const Racetmpl& race = resource->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
}

void PlayStandardGame() {
    OrvApp* app = OrvApp::GetApp();
    if (app == nullptr) throw Exception("no game program");
    GameSetup setup;
    FillSetup(setup, kPlayers, kSectors, kSeed);
    app->StartNewGame(setup);
    MessageBar* bar = app->GetMessageBar();
    for (int chunk = 0; chunk < kMostChunks && bar->CountMessages() < kMessages; ++chunk) GetGame()->RunTicks(kTicksAtOnce);
    player* own = GetGame()->GetPlayer(0);
    if (own == nullptr) throw Exception("the standard game has no player");
    // The developer screen's Explore: every system known, so the player has met every empire.
    P_GSpin explore(0, P_GSpin::kExploreAll);
    explore.SetSender(0);
    explore.Execute();
    DesignNewerShips(*own);
    for (int chunk = 0; chunk < kYearChunks; ++chunk) GetGame()->RunTicks(kTicksAtOnce);
    // The computers propose what their attitude allows; the second one asks for a trade
    // agreement if none had anything to ask, as its diplomacy would.
    if (!HasProposalFromOthers(*own)) {
        P_TreatyProposal proposal(1, 0, TreatyRecord::kTrade);
        proposal.SetSender(1);
        proposal.Execute();
    }
    if (StepsPlayed() < kFirstEconomyStep) throw Exception("the standard game has not passed its first economy step");
}

bool Stage(ScreenId screen, DialogKind dialogKind) {
    OrvApp* app = OrvApp::GetApp();
    if (app == nullptr) return false;
    // The screens before a game show without one: the galaxy preview never draws beside a game.
    if (screen < ScreenId::Hub && screen != ScreenId::EndOfGame) {
        // The design screen edits the species the selection screen hands over: the one that
        // screen starts on.
        if (screen == ScreenId::SpeciesDesign && app->GetRaceTemplate() == nullptr) {
            auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(kFirstShownSpecies));
            if (resource == nullptr) return false;
            app->SetRaceTemplate(resource->GetRace());
        }
        if (app->SetScreen(screen, false) == nullptr) return false;
        if (auto* lobby = dynamic_cast<LobbyWin*>(app->GetScreen()); lobby != nullptr && screen == ScreenId::Lobby) {
            AnswerLobby(*lobby);
        }
        return true;
    }
    if (GetGame() == nullptr) return false;
    // The domestic screen lists the player's own colonies (every world kind, "Other Planets" off),
    // the home world selected: with every planet of the explored galaxy shown, foreign colonies
    // sort first and push it out of view.
    if (screen == ScreenId::Domestic) {
        if (player* own = GetGame()->GetPlayer(0)) {
            ScreenSettings& settings = own->GetScreenSettings();
            settings.SetDomesticFilter1(1);
            settings.SetDomesticFilter2(1);
            settings.SetDomesticFilter3(1);
            settings.SetDomesticFilter4(1);
            settings.SetDomesticFilter5(0);
        }
    }
    // The fleet waiting at a yard: the player picks it in the fleet list before asking for a refit.
    Fleet* refitted = nullptr;
    if (dialogKind == DialogKind::Upgrade) {
        player* own = GetGame()->GetPlayer(0);
        for (Fleet* fleet = own != nullptr ? own->GetFirstFleet() : nullptr; fleet != nullptr && refitted == nullptr;
             fleet = fleet->GetNextOfOwner()) {
            if (UpgradeShipDlg::CanRefitAt(*fleet, *own) && fleet->CountShips() > 0) refitted = fleet;
        }
    }
    if (screen == ScreenId::Combat && !StageBattle(*GetGame())) return false;
    if (app->SetScreen(screen, true) == nullptr) return false;
    if (auto* combat = dynamic_cast<CombatWin*>(app->GetScreen())) CloseInAndCentre(*GetGame(), *combat);
    if (refitted != nullptr) PickFleet(*refitted);
    if (dialogKind == DialogKind::None) return true;
    // The question opens only when a destructive button asks it: the design screen's Delete
    // Design, over the design on show.
    if (dialogKind == DialogKind::Confirm) {
        if (dynamic_cast<ShipDesWin*>(app->GetScreen()) == nullptr) return false;
        app->GetScreen()->OnCommand(ShipDesWin::kDelete, nullptr);
        return app->GetDialogKind() == DialogKind::Confirm;
    }
    ViewCmnder* dialog = app->OpenDialog(dialogKind);
    if (dialog == nullptr) return false;
    // What the screen's button hands the dialog it opens, then what the player puts in. The
    // proposal dialog opens on the newest proposal by itself.
    player* partner = screen == ScreenId::Foreign ? GetGame()->GetPlayer(1) : nullptr;
    if (auto* espionage = dynamic_cast<EspMissionDlg*>(dialog); espionage != nullptr && dialogKind == DialogKind::Espionage) {
        if (partner != nullptr) espionage->SetTarget(partner);
        espionage->SetArea(0);
    }
    if (auto* trade = dynamic_cast<TradeItemsDlg*>(dialog); trade != nullptr && dialogKind == DialogKind::Trade) {
        if (partner != nullptr) trade->SetPartner(partner);
        FillTradeOffer(*trade);
    }
    if (auto* compare = dynamic_cast<CompareDlg*>(dialog); compare != nullptr && dialogKind == DialogKind::Compare) {
        ShowEveryLine(*compare);
    }
    return true;
}

std::string RequestFault(int32_t screen, int32_t dialogKind, bool unfoldBar) {
    const auto id = static_cast<ScreenId>(screen);
    if (FindScreen(id) == nullptr) {
        return "there is no screen " + std::to_string(screen) + "; the screens are 0 to " +
               std::to_string(static_cast<int32_t>(kLastScreen));
    }
    const auto first = static_cast<int32_t>(OrvApp::kFirstDialog);
    const auto last = static_cast<int32_t>(OrvApp::kLastDialog);
    if (dialogKind != 0 && (dialogKind < first || dialogKind > last)) {
        return "there is no dialog kind " + std::to_string(dialogKind) + "; the dialog kinds are " +
               std::to_string(first) + " to " + std::to_string(last);
    }
    // The screens before the hub show without a game, and no dialog opens over them.
    if (dialogKind != 0 && id < ScreenId::Hub && id != ScreenId::EndOfGame) {
        return "screen " + std::to_string(screen) + " opens no dialog";
    }
    if (unfoldBar && id < OrvApp::kFirstBarScreen) {
        return "screen " + std::to_string(screen) + " has no message bar; the screens from " +
               std::to_string(static_cast<int32_t>(OrvApp::kFirstBarScreen)) + " on have it";
    }
    return {};
}

bool Show(ScreenId screen, DialogKind dialogKind, bool unfoldBar) {
    OrvApp* app = OrvApp::GetApp();
    if (app == nullptr) return false;
    if (screen < ScreenId::Hub && screen != ScreenId::EndOfGame) return Stage(screen, dialogKind);
    PlayStandardGame();
    // The picture holds still: no tick moves the date or the news.
    if (GameTimer* timer = GetGameTimer()) timer->Unregister();
    if (!Stage(screen, dialogKind)) return false;
    MessageBar* bar = app->GetMessageBar();
    if (unfoldBar && dialogKind == DialogKind::None && screen >= OrvApp::kFirstBarScreen) {
        bar->SetMode(MessageBar::kUnfolded);
        bar->Refresh();
    }
    return true;
}

std::vector<MapPoint> SelectionPoints() {
    std::vector<MapPoint> points;
    OrvApp* app = OrvApp::GetApp();
    Window* window = app != nullptr ? app->GetScreenWindow() : nullptr;
    Universe* universe = GetUniverse();
    Sector* sector = universe != nullptr ? universe->GetCurrentSector() : nullptr;
    player* local = GetLocalPlayer();
    if (window == nullptr || sector == nullptr || local == nullptr) return points;
    Overview* map = nullptr;
    for (int32_t id : {13100, 13101}) {
        auto* found = dynamic_cast<Overview*>(window->FindById(id));
        if (found != nullptr && found->GetMode() == Overview::kSectorMode && map == nullptr) map = found;
    }
    if (map == nullptr) return points;
    // A planet no fleet orbits, so the click cannot pick the fleet instead.
    const Fleet* fleet = nullptr;
    for (Fleet* f = sector->GetFirstFleet(); f != nullptr && fleet == nullptr; f = f->GetNextInSector()) {
        if (f->GetOwner() == static_cast<UniverseOwner*>(local)) fleet = f;
    }
    const Planet* planet = nullptr;
    for (const Planet* p = sector->GetFirstPlanet(); p != nullptr; p = p->GetNext()) {
        bool orbited = false;
        for (Fleet* f = sector->GetFirstFleet(); f != nullptr; f = f->GetNextInSector()) {
            orbited |= f->GetParent() == static_cast<const UniverseObject*>(p);
        }
        if (!orbited && planet == nullptr) planet = p;
    }
    if (planet != nullptr) points.push_back({"planet", map->WorldToScreen(planet->GetPosition())});
    if (fleet != nullptr) points.push_back({"fleet", map->WorldToScreen(fleet->GetPosition())});
    points.push_back({"star", map->WorldToScreen(sector->GetStar().GetPosition())});
    if (sector->GetWormholeCount() > 0) {
        points.push_back({"wormhole", map->WorldToScreen(sector->GetWormhole(0)->GetPosition())});
    }
    return points;
}

}  // namespace showcase
