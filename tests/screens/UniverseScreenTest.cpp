// The hub and the universe screen over a real game: opening, buttons, panels, map clicks, orders
// as packets, and how they look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RecordingCanvas.h"
#include "ScreenHarness.h"
#include "combat/Combat.h"
#include "combat/CombatMarker.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Geometry.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/P_Colonize.h"
#include "game/P_ItemBuild.h"
#include "game/P_SndFlt.h"
#include "game/Packet.h"
#include "game/PacketStream.h"
#include "platform/VirtualKey.h"
#include "screens/FleetControlWin.h"
#include "screens/FleetItem.h"
#include "screens/Mainctrl.h"
#include "screens/Overview.h"
#include "screens/PortCanvas.h"
#include "screens/RowLookups.h"
#include "screens/UObjectPane.h"
#include "screens/UniverseWin.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/ScreenPalette.h"
#include "ui/ConfirmDlg.h"
#include "ui/TextLabel.h"
#include "ui/Darklist.h"
#include "ui/KeyEvent.h"
#include "ui/ListItem.h"
#include "ui/Stxtpane.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace {

class UniverseScreenTest : public ScreenHarness {
protected:
    UniverseWin* OpenUniverse() { return dynamic_cast<UniverseWin*>(Open(ScreenId::Universe)); }
    Overview* Map(int32_t id) { return dynamic_cast<Overview*>(ScreenWindow()->FindById(id)); }
    Pane* Control(int32_t id) { return ScreenWindow()->FindById(id); }
    Universe& U() { return *GetUniverse(); }
    player& Local() { return *GetLocalPlayer(); }
    Fleet* OwnFleet() { return Local().GetFirstFleet(); }

    // The fleet orders handed to the network (they run at a later tick there, so nothing has
    // changed yet when the screen goes on).
    std::vector<P_SndFlt> SentOrders() const { return Sent<P_SndFlt>(kSendFleetPacket); }
    int FailureSounds() const {
        int count = 0;
        for (int32_t id : {35400, 35300, 34800, 34100, 35200}) count += Played(id);
        return count;
    }
    int SuccessSounds() const {
        int count = 0;
        for (int32_t id : {33000, 34300, 34200, 33300, 34000, 37800}) count += Played(id);
        return count;
    }
    // The screen point of a sector on a galaxy-mode map.
    Point OnMap(Overview& map, const Sector& sector) { return map.WorldToScreen(sector.GetMapPosition()); }

    Planet& Home() { return *Local().GetColonyPlanets().front(); }
    // What a stray click could lose or start: the player's colonies, what each builds, its ships.
    std::string Irreversible() {
        std::string state;
        for (const Pcontrol* colony = Local().GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
            state += std::to_string(colony->GetPlanetId());
            if (const Installation* unfinished = colony->FindUnfinishedInstallation()) {
                state += " builds " + std::to_string(unfinished->GetTechNumber());
            }
            const Installation* yard = colony->FindShipyard();
            if (yard != nullptr && yard->GetShipUnderConstruction() != nullptr) state += " builds a ship";
            state += "; ";
        }
        return state + std::to_string(Local().CountShips()) + " ships";
    }
    // The command panel's buttons shown now, with their centres.
    std::vector<std::pair<int32_t, Point>> ShownButtons() {
        std::vector<std::pair<int32_t, Point>> shown;
        using U = UniverseWin;
        for (auto [first, last] : {std::pair{U::kPlanetScreenButton, U::kCancelShipButton},
                                   std::pair{U::kFleetScreenButton, U::kColonizeCursorButton},
                                   std::pair{U::kFighterBaseButton, U::kInstallationsBack}}) {
            for (int32_t id = first; id <= last; ++id) {
                Pane* button = Control(id);
                if (button == nullptr || !button->IsVisible()) continue;
                // A button is shown only when its group is.
                if (Pane* group = button->GetSuperView(); group != nullptr && !group->IsVisible()) continue;
                const Rect frame = button->GetFrameRect();
                shown.emplace_back(id, Point(frame.GetCenterX(), frame.GetCenterY()));
            }
        }
        return shown;
    }

    // A battle of one ship of the local player against one of player 1 at the sector's star; its marker.
    CombatMarker* StartBattleAt(Sector& sector) {
        Fleet* fleet = Local().CreateFleet(sector.GetStar(), false);
        fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(0)), false);
        auto battle = std::make_unique<Combat>();
        battle->AddFleet(*fleet, Combat::kLeftSide);
        fleet->SetCombat(battle.get());
        Fleet* enemy = GetGame()->GetPlayer(1)->CreateFleet(sector.GetStar(), false);
        enemy->AddShip(std::make_unique<Ship>(*GetGame()->GetPlayer(1)->GetDesign(0)), false);
        battle->AddFleet(*enemy, Combat::kRightSide);
        enemy->SetCombat(battle.get());
        CombatMarker* marker = battle->GetMarker();
        GetGame()->AddCombat(std::move(battle));
        return marker;
    }

    // A new game on the universe screen, showing the home system with such a battle at its star;
    // the battle's marker, or null when the screen did not open.
    CombatMarker* OpenUniverseOnABattleAtHome() {
        StartGame();
        Sector& sector = *U().FindSectorOf(&Home());
        CombatMarker* marker = StartBattleAt(sector);
        U().SetCurrentSector(&sector);
        return OpenUniverse() != nullptr ? marker : nullptr;
    }
};

// The map's keys act as soon as a screen with a map shows the chosen fleet (the universe screen,
// the fleet screen, the hub), however the screen opened and whichever list chose the fleet, and
// again once a dialog over it has closed: no click on the map comes first.
TEST_F(UniverseScreenTest, TheMapKeysActWithoutAClickHoweverTheScreenOpened) {
    auto type = [this](uint8_t character) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Char;
        event.character = character;
        events_->Push(event);
        Pass();
    };
    auto press = [this](int32_t key) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::KeyDown;
        event.key = key;
        events_->Push(event);
        Pass();
    };
    constexpr uint8_t kBackspace = 8;
    constexpr uint8_t kEscape = 27;
    // The fleet screen opened on another fleet of the player's, then the fleet chosen by a click
    // on its row.
    auto chooseInFleetList = [this](const Fleet& fleet) {
        Fleet* other = Local().CreateFleet(Home(), false);
        other->AddShip(std::make_unique<Ship>(*Local().GetDesign(0)), false);
        U().SetSelectedObject(other);
        Open(ScreenId::Fleets);
        for (const ListItem* row = Find<Darklist>(FleetControlWin::kFleetList)->GetFirst(); row != nullptr;
             row = row->GetNext()) {
            const auto* item = dynamic_cast<const FleetItem*>(row);
            if (item != nullptr && item->GetFleetId() == fleet.GetId()) {
                Click(row->GetRect().left + 10, row->GetRect().GetCenterY());
            }
        }
    };
    // The screen's transfer button opens its dialog, and Escape closes it.
    auto transferClosedByEscape = [&](int32_t button) {
        ClickControl(button);
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
        type(kEscape);
        ASSERT_EQ(app_->GetDialog(), nullptr);
    };
    struct Case {
        const char* what;
        std::function<void(Fleet& fleet)> open;
        // The screen whose map shows the fleet when the keys come.
        ScreenId screen;
    };
    const Case cases[] = {
        {"F2 on the hub",
         [&](Fleet& fleet) {
             U().SetSelectedObject(&fleet);
             press(platform::FunctionKey(2));
         },
         ScreenId::Universe},
        {"a double click on the fleet in the fleet screen's list",
         [&](Fleet&) {
             Open(ScreenId::Fleets);
             const ListItem* row = Find<Darklist>(FleetControlWin::kFleetList)->GetFirst();
             ASSERT_NE(row, nullptr);
             DoubleClick(row->GetRect().left + 10, row->GetRect().GetCenterY());
         },
         ScreenId::Universe},
        {"F2, then the transfer dialog opened and closed by Escape",
         [&](Fleet& fleet) {
             U().SetSelectedObject(&fleet);
             press(platform::FunctionKey(2));
             transferClosedByEscape(UniverseWin::kTransferButton);
         },
         ScreenId::Universe},
        {"a click on the fleet in the fleet screen's list",
         [&](Fleet& fleet) { chooseInFleetList(fleet); },
         ScreenId::Fleets},
        {"F4 from the universe screen, where the fleet was chosen",
         [&](Fleet& fleet) {
             Open(ScreenId::Universe);
             U().SetSelectedObject(&fleet);
             press(platform::FunctionKey(4));
         },
         ScreenId::Fleets},
        {"the fleet screen's transfer dialog closed by Escape",
         [&](Fleet& fleet) {
             chooseInFleetList(fleet);
             transferClosedByEscape(FleetControlWin::kTransferButton);
         },
         ScreenId::Fleets},
        {"a click in the fleet screen's list, then F1 to the hub",
         [&](Fleet& fleet) {
             chooseInFleetList(fleet);
             press(platform::FunctionKey(1));
         },
         ScreenId::Hub},
        {"chosen on the universe screen, then F1 to the hub",
         [&](Fleet& fleet) {
             Open(ScreenId::Universe);
             U().SetSelectedObject(&fleet);
             press(platform::FunctionKey(1));
         },
         ScreenId::Hub},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        // The player's one fleet: colony ships orbiting a free planet they can settle.
        while (Fleet* fleet = OwnFleet()) Local().DeleteFleet(fleet, false);
        Planet* planet = nullptr;
        Fleet* fleet = nullptr;
        for (int32_t i = 0; i < U().GetSectorCount() && planet == nullptr; ++i) {
            for (Planet* p = U().GetSector(i)->GetFirstPlanet(); p != nullptr && planet == nullptr; p = p->GetNext()) {
                if (p->GetColony() != nullptr || p->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
                fleet = Local().CreateFleet(*p, false);
                for (int ship = 0; ship < 2; ++ship) fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(2)), false);
                if (fleet->RefuseSettlingHere(&Local(), p) == Fleet::Refusal::kTaken) {
                    planet = p;
                } else {
                    Local().DeleteFleet(fleet, false);
                }
            }
        }
        ASSERT_NE(planet, nullptr);
        c.open(*fleet);
        ASSERT_EQ(app_->GetScreenId(), c.screen);
        ASSERT_EQ(U().GetSelectedObject(), fleet);
        link_.reset();
        Capture();
        type('c');
        const std::vector<P_Colonize> settled = Sent<P_Colonize>(kColonizePacket);
        EXPECT_EQ(settled.size(), 1u) << "C gave no order";
        for (const P_Colonize& order : settled) {
            EXPECT_EQ(order.GetPlanetId(), planet->GetId());
            EXPECT_EQ(order.GetFleetId(), fleet->GetId());
        }
        type(kBackspace);
        press(platform::kKeyDelete);
        const std::vector<P_SndFlt> stops = SentOrders();
        EXPECT_EQ(stops.size(), 2u) << "Backspace and Delete gave no stop";
        for (const P_SndFlt& stop : stops) {
            EXPECT_EQ(stop.GetFleetId(), fleet->GetId());
            EXPECT_EQ(stop.GetKind(), P_SndFlt::kStop);
        }
        link_.reset();
        Open(ScreenId::Hub);
    }
}

TEST_F(UniverseScreenTest, ASecondClickWhereAPanelButtonWasLosesNoColonyAndStartsNothing) {
    // The command panel's states a player meets, each reached from a new game on the universe screen.
    struct PanelState {
        const char* what;
        std::function<void()> reach;
        int32_t mode;
    };
    const PanelState states[] = {
        {"the home world", [this] { U().SetSelectedObject(&Home()); }, UniverseWin::kPlanetPanel},
        {"the home world building a ship",
         [this] {
             SendPacket(P_ItemBuild(Local().GetIndex(), Home().GetId(), 0, ItemBuildMan::kBuildShip,
                                    P_ItemBuild::kStartBuild, 0, StringC()));
             U().SetSelectedObject(&Home());
         },
         UniverseWin::kPlanetPanel},
        {"its installations",
         [this] {
             U().SetSelectedObject(&Home());
             ClickControl(UniverseWin::kInstallationsButton);
         },
         UniverseWin::kInstallationPanel},
        {"an own fleet", [this] { U().SetSelectedObject(OwnFleet()); }, UniverseWin::kFleetPanel},
    };
    auto start = [this](const PanelState& state) {
        StartGame();
        // Every installation is on offer, so the planet shows Installations and its panel is full;
        // the upgrades the new knowledge starts are finished at once.
        Local().GetResearchMan()->GrantAllTechs();
        Local().GetFirstColony()->SpendProduction(true);
        UniverseWin* screen = OpenUniverse();
        ASSERT_NE(screen, nullptr);
        state.reach();
        Pass();
        ASSERT_EQ(screen->GetPanelMode(), state.mode) << state.what;
    };
    for (const PanelState& state : states) {
        start(state);
        const std::vector<std::pair<int32_t, Point>> buttons = ShownButtons();
        ASSERT_FALSE(buttons.empty()) << state.what;
        for (const auto& [id, centre] : buttons) {
            SCOPED_TRACE(std::string(state.what) + ", button " + std::to_string(id));
            start(state);
            Click(centre.x, centre.y);
            const std::string once = Irreversible();
            start(state);
            DoubleClick(centre.x, centre.y);
            EXPECT_EQ(Irreversible(), once) << "the second click did more than the first";
        }
    }
}

// The pointer over each command button of each panel shows that button's own help line, the
// installation panel's way back included, and reads no list past its declaration.
TEST_F(UniverseScreenTest, EveryCommandButtonShowsItsOwnHelpLine) {
    const std::pair<const char*, std::function<void()>> panels[] = {
        {"the home world building a ship",
         [this] {
             SendPacket(P_ItemBuild(Local().GetIndex(), Home().GetId(), 0, ItemBuildMan::kBuildShip,
                                    P_ItemBuild::kStartBuild, 0, StringC()));
             U().SetSelectedObject(&Home());
         }},
        {"its installations",
         [this] {
             U().SetSelectedObject(&Home());
             ClickControl(UniverseWin::kInstallationsButton);
         }},
        {"an own fleet", [this] { U().SetSelectedObject(OwnFleet()); }},
    };
    std::map<std::string, int32_t> lines;
    std::set<int32_t> hovered;
    for (const auto& [what, reach] : panels) {
        // Every installation is on offer, so the installation panel is full.
        StartGame();
        Local().GetResearchMan()->GrantAllTechs();
        Local().GetFirstColony()->SpendProduction(true);
        ASSERT_NE(OpenUniverse(), nullptr);
        reach();
        Pass();
        for (const auto& [id, centre] : ShownButtons()) {
            SCOPED_TRACE(std::string(what) + ", button " + std::to_string(id));
            MoveTo(-10, -10);
            MoveTo(centre.x, centre.y);
            const std::string line(Find<TextLabel>(13105)->GetText().Chars());
            EXPECT_FALSE(line.empty());
            const auto [other, added] = lines.emplace(line, id);
            EXPECT_TRUE(added || other->second == id) << "\"" << line << "\" is also button " << other->second << "'s";
            hovered.insert(id);
        }
    }
    EXPECT_EQ(hovered.count(UniverseWin::kInstallationsBack), 1u);
    EXPECT_EQ(hovered.count(UniverseWin::kCancelShipButton), 1u);
    EXPECT_EQ(ReadsPastADeclaration(), "");
}

TEST_F(UniverseScreenTest, AbandoningAColonyAsksFirstNamingItAndWhetherItIsTheHomeWorld) {
    for (bool homeWorld : {true, false}) {
        SCOPED_TRACE(homeWorld ? "the home world" : "a later colony");
        StartGame();
        Planet* colony = &Home();
        if (!homeWorld) {
            Sector& sector = *U().FindSectorOf(colony);
            Planet* other = nullptr;
            for (Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
                if (planet->GetColony() == nullptr && planet->GetAtmosphere() != Planet::kGiantAtmosphere) other = planet;
            }
            ASSERT_NE(other, nullptr);
            Local().AddColony(*other, false);
            colony = other;
        }
        UniverseWin* screen = OpenUniverse();
        ASSERT_NE(screen, nullptr);
        for (bool keep : {true, false}) {
            U().SetSelectedObject(colony);
            ClickControl(UniverseWin::kAbandonButton);
            ASSERT_NE(colony->GetColony(), nullptr) << "nothing is lost before the answer";
            ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm);
            Window* dialog = app_->GetDialog()->GetWindow();
            const std::string question(dynamic_cast<Stxtpane*>(dialog->FindById(ConfirmDlg::kQuestion))->GetText().Chars());
            EXPECT_NE(question.find(colony->GetName().Chars()), std::string::npos) << question;
            EXPECT_EQ(question.find("home world") != std::string::npos, homeWorld) << question;
            ExpectDrawnWhole(homeWorld ? "abandon-home" : "abandon-colony");
            const Rect answer = dialog->FindById(keep ? ConfirmDlg::kKeep : ConfirmDlg::kConfirm)->GetFrameRect();
            Click(answer.GetCenterX(), answer.GetCenterY());
            EXPECT_EQ(app_->GetDialog(), nullptr);
            EXPECT_EQ(colony->GetColony() != nullptr, keep);
            EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kPlanetPanel);
        }
    }
}

TEST_F(UniverseScreenTest, ADoubleClickOnABattleOpensItOnEitherMap) {
    for (int32_t mapId : {13100, 13101}) {
        SCOPED_TRACE(mapId);
        CombatMarker* marker = OpenUniverseOnABattleAtHome();
        ASSERT_NE(marker, nullptr);
        Sector& sector = *U().FindSectorOf(&Home());
        Overview& map = *Map(mapId);
        const Point at = map.GetMode() == Overview::kSectorMode ? map.WorldToScreen(marker->GetPosition())
                                                              : OnMap(map, sector);
        DoubleClick(at.x, at.y);
        EXPECT_EQ(U().GetSelectedObject(), marker);
        EXPECT_EQ(app_->GetScreenId(), ScreenId::Combat);
    }
}

TEST_F(UniverseScreenTest, TransformsTruncateTowardZero) {
    struct Case {
        Rect frame;
        int32_t mode;
        Point world;
        Point screen;
    } cases[] = {
        {Rect(10, 20, 235, 245), Overview::kGalaxyMode, Point(449, 449), Point(10 + 224, 20 + 224)},
        {Rect(10, 20, 235, 245), Overview::kGalaxyMode, Point(0, 0), Point(10, 20)},
        {Rect(168, 24, 504, 360), Overview::kGalaxyMode, Point(225, 100), Point(168 + 168, 24 + 74)},
        {Rect(168, 24, 504, 360), Overview::kSectorMode, Point(220, 220), Point(168 + 167, 24 + 167)},
        {Rect(0, 0, 441, 441), Overview::kSectorMode, Point(440, 1), Point(440, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overview::WorldToScreen(c.world, c.frame, c.mode), c.screen) << c.world.x << "," << c.world.y;
    }
    // Back from a point local to the pane: 224 of 225 pixels is 448 map units.
    EXPECT_EQ(Overview::ScreenToWorld(Point(224, 224), Rect(0, 0, 225, 225), Overview::kGalaxyMode), Point(448, 448));
    EXPECT_EQ(Overview::ScreenToWorld(Point(167, 0), Rect(0, 0, 336, 336), Overview::kSectorMode), Point(219, 0));
}

TEST_F(UniverseScreenTest, RouteHopsAreSuppliedWhileSupplyIsInReach) {
    // A line of sectors 0-1-2-3-4; jumps are index differences.
    auto jumps = [](int32_t a, int32_t b) { return a > b ? a - b : b - a; };
    struct Case {
        const char* what;
        std::vector<bool> supply;  // per sector
        int32_t rangeLeft;
        int32_t maxRange;
        std::vector<bool> hops;
    } cases[] = {
        {"all supplied", {true, true, true, true, true}, 1, 3, {true, true, true, true}},
        {"supply behind in reach", {true, false, false, false, false}, 3, 3, {true, false, false, false}},
        {"longer range reaches back", {true, false, false, false, false}, 5, 5, {true, true, false, false}},
        {"range runs out", {false, false, false, false, false}, 2, 2, {false, false, false, false}},
        {"supply refills range", {false, false, true, false, false}, 1, 3, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        auto supplied = [&](int32_t sector) { return c.supply[static_cast<size_t>(sector)]; };
        EXPECT_EQ(Overview::ColourRoute({0, 1, 2, 3, 4}, c.rangeLeft, c.maxRange, supplied, jumps, 5), c.hops)
            << c.what;
    }
}

TEST_F(UniverseScreenTest, PanelModesShowTheirGroups) {
    StartGame();
    UniverseWin* screen = OpenUniverse();
    ASSERT_NE(screen, nullptr);
    for (int32_t mode : {UniverseWin::kStarPanel, UniverseWin::kPlanetPanel, UniverseWin::kFleetPanel,
                         UniverseWin::kWormholePanel, UniverseWin::kInstallationPanel, UniverseWin::kGovernorPanel}) {
        screen->SetPanelMode(UniverseWin::kFleetPanel);  // a known state for the "unchanged" entries
        screen->SetPanelMode(mode);
        EXPECT_EQ(screen->GetPanelMode(), mode);
        const int8_t* row = UniverseWin::PanelRow(mode);
        ASSERT_NE(row, nullptr);
        for (size_t i = 0; i < std::size(UniverseWin::kPanelControls); ++i) {
            const int32_t id = UniverseWin::kPanelControls[i];
            const bool expected = row[i] < 0 ? true : row[i] == 1;
            EXPECT_EQ(Control(id)->IsVisible(), expected) << "mode " << mode << " control " << id;
        }
    }
    ClearRecentReports();
    screen->SetPanelMode(7);
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kGovernorPanel);
}

TEST_F(UniverseScreenTest, SelectionPicksThePanelAndTheGovernorButtonTogglesBack) {
    StartGame();
    UniverseWin* screen = OpenUniverse();
    ASSERT_NE(screen, nullptr);
    Sector& home = *U().FindSectorOf(OwnFleet());
    U().SetSelectedObject(&home.GetStar());
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kStarPanel);
    U().SetSelectedObject(OwnFleet());
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kFleetPanel);
    EXPECT_TRUE(Control(UniverseWin::kMoveButton)->IsVisible());
    Click(70, 467);  // governor
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kGovernorPanel);
    Click(70, 467);
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kFleetPanel);
}

TEST_F(UniverseScreenTest, RightClickOnAFarSectorSendsStopAndOneHopPerWormhole) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(0);
    ASSERT_NE(OpenUniverse(), nullptr);
    Fleet* fleet = OwnFleet();
    ASSERT_NE(fleet, nullptr);
    U().SetSelectedObject(fleet);
    Sector& from = *U().FindSectorOf(fleet);
    // The sector farthest in jumps that the fleet can reach.
    Sector* target = nullptr;
    int32_t hops = 0;
    for (int32_t i = 0; i < U().GetSectorCount(); ++i) {
        Universe::Path path;
        U().FindRoute(from, *U().GetSector(i), path);
        const int32_t jumps = U().GetJumpDistance(from.GetIndex(), i);
        if (jumps > hops && U().CanReach(from, *U().GetSector(i), path, *fleet)) {
            target = U().GetSector(i);
            hops = jumps;
        }
    }
    ASSERT_NE(target, nullptr);
    Overview& map = *Map(13100);
    ASSERT_EQ(map.GetMode(), Overview::kGalaxyMode);
    Capture();
    const Point at = OnMap(map, *target);
    Click(at.x, at.y, true);
    const std::vector<P_SndFlt> orders = SentOrders();
    ASSERT_EQ(orders.size(), static_cast<size_t>(1 + hops));
    EXPECT_EQ(orders[0].GetKind(), P_SndFlt::kStop);
    EXPECT_EQ(orders[0].GetTargetId(), P_SndFlt::kNoTarget);
    EXPECT_EQ(orders[0].GetPoint(), P_SndFlt::NoPoint());
    for (size_t i = 1; i < orders.size(); ++i) {
        EXPECT_EQ(orders[i].GetFleetId(), fleet->GetId());
        EXPECT_EQ(orders[i].GetKind(), P_SndFlt::kGo);
        EXPECT_NE(U().FindWormhole(orders[i].GetTargetId()), nullptr);
        EXPECT_EQ(orders[i].GetPoint(), P_SndFlt::NoPoint());
    }
    EXPECT_EQ(SuccessSounds(), 1);
    EXPECT_EQ(FailureSounds(), 0);
    // The selection and the current sector stay: an order click selects nothing.
    EXPECT_EQ(U().GetSelectedObject(), fleet);
}

TEST_F(UniverseScreenTest, AnOrderThatWouldFailSendsNothingAndSoundsTheFailure) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(0);
    UniverseWin* screen = OpenUniverse();
    ASSERT_NE(screen, nullptr);
    Fleet* fleet = OwnFleet();
    U().SetSelectedObject(fleet);
    Overview& map = *Map(13100);
    // Out of range: no jump left.
    Sector& from = *U().FindSectorOf(fleet);
    Sector* neighbour = nullptr;
    for (int32_t i = 0; i < U().GetSectorCount() && neighbour == nullptr; ++i) {
        if (U().GetJumpDistance(from.GetIndex(), i) == 1) neighbour = U().GetSector(i);
    }
    ASSERT_NE(neighbour, nullptr);
    while (fleet->GetRangeLeft() > 0) fleet->UseRange();
    Capture();
    Click(70, 443);  // swap: the small pane shows the galaxy now
    Click(70, 443);
    screen->OnCommand(UniverseWin::kMoveButton, nullptr);  // move cursor
    EXPECT_EQ(map.GetCursorMode(), Overview::kMove);
    const Point at = OnMap(map, *neighbour);
    Click(at.x, at.y);
    EXPECT_TRUE(SentOrders().empty());
    EXPECT_EQ(FailureSounds(), 1);
    EXPECT_EQ(SuccessSounds(), 0);
    // Every order click ends the cursor mode.
    EXPECT_EQ(map.GetCursorMode(), Overview::kNormal);
}

TEST_F(UniverseScreenTest, ClicksSelectAndAForeignFleetIsNeverOrdered) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(0);
    ASSERT_NE(OpenUniverse(), nullptr);
    Overview& map = *Map(13100);
    Sector* other = nullptr;
    for (int32_t i = 0; i < U().GetSectorCount() && other == nullptr; ++i) {
        if (U().GetSector(i) != U().GetCurrentSector()) other = U().GetSector(i);
    }
    const Point at = OnMap(map, *other);
    Click(at.x, at.y);
    EXPECT_EQ(U().GetCurrentSector(), other);
    // A fleet of another player selected: a right click only selects.
    player* foreign = GetGame()->GetPlayer(1);
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(foreign->GetFirstFleet(), nullptr);
    U().SetSelectedObject(foreign->GetFirstFleet());
    Capture();
    Click(at.x, at.y, true);
    EXPECT_TRUE(SentOrders().empty());
    EXPECT_EQ(FailureSounds() + SuccessSounds(), 0);
}

TEST_F(UniverseScreenTest, AFleetCrossesThreeWormholesAndSettlesAPlanetByClicks) {
    // A new fleet's range of two jumps takes it one sector beyond supply, and only its home
    // colony supplies it. Supply treaties with both neighbours let it refuel at their colonies;
    // in this galaxy one lies two jumps out, so a sector three jumps out is within reach. The
    // neighbours think well of the player, so they keep the treaties while the fleet travels.
    StartGame(3, 12, 7);
    for (int32_t other : {1, 2}) {
        GetGame()->GetPlayer(other)->SetAttitude(0, Empire::kMaxAttitude);
        for (int32_t treaty : {TreatyRecord::kPeace, TreatyRecord::kSupply}) {
            ASSERT_TRUE(Local().SetTreaty(other, treaty, TreatyRecord::kInForce));
            ASSERT_TRUE(GetGame()->GetPlayer(other)->SetTreaty(0, treaty, TreatyRecord::kInForce));
        }
    }

    Local().GetScreenSettings().SetUniverseViewMode(1);  // the home sector on the large map
    UniverseWin* screen = OpenUniverse();
    ASSERT_NE(screen, nullptr);
    Overview& large = *Map(13100);
    ASSERT_EQ(large.GetMode(), Overview::kSectorMode);
    // The starting fleet that carries the colony ship.
    Fleet* fleet = nullptr;
    for (Fleet* f = OwnFleet(); f != nullptr && fleet == nullptr; f = f->GetNextOfOwner()) {
        if (f->CountColonyShips() > 0) fleet = f;
    }
    ASSERT_NE(fleet, nullptr);
    Sector& home = *U().FindSectorOf(fleet);
    ASSERT_EQ(U().GetCurrentSector(), &home);
    // Three jumps away, reachable, with a free planet the colony ship can settle.
    Sector* target = nullptr;
    Planet* planet = nullptr;
    for (int32_t i = 0; i < U().GetSectorCount() && target == nullptr; ++i) {
        Sector& sector = *U().GetSector(i);
        Universe::Path path;
        U().FindRoute(home, sector, path);
        if (U().GetJumpDistance(home.GetIndex(), i) != 3 || !U().CanReach(home, sector, path, *fleet)) continue;
        for (Planet* p = sector.GetFirstPlanet(); p != nullptr && target == nullptr; p = p->GetNext()) {
            if (p->GetColony() == nullptr && fleet->CanColonize(*p)) {
                target = &sector;
                planet = p;
            }
        }
    }
    ASSERT_NE(target, nullptr);

    // The fleet is picked on the map where it is drawn: on its orbit round the home planet from
    // the start, not in the sector's corner until the first tick.
    ASSERT_NE(fleet->GetParent(), nullptr);
    EXPECT_NEAR(GetDistance(fleet->GetPosition(), fleet->GetParent()->GetPosition()), fleet->GetOrbitRadius(), 1.5);
    const Point fleetAt = large.WorldToScreen(fleet->GetPosition());
    Click(fleetAt.x, fleetAt.y);
    ASSERT_EQ(U().GetSelectedObject(), fleet);
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kFleetPanel);

    // The galaxy on the large map; a right click on the far sector orders the three jumps.
    Click(70, 443);
    ASSERT_EQ(large.GetMode(), Overview::kGalaxyMode);
    const Point targetAt = OnMap(large, *target);
    Click(targetAt.x, targetAt.y, true);
    EXPECT_EQ(SuccessSounds(), 1);
    EXPECT_EQ(FailureSounds(), 0);
    for (int32_t tick = 0; tick < 20000 && U().FindSectorOf(fleet) != target; tick += 50) {
        GetGame()->RunTicks(50);
        Pass();
    }
    ASSERT_EQ(U().FindSectorOf(fleet), target);
    // The selected fleet took the current sector along.
    EXPECT_EQ(U().GetCurrentSector(), target);
    EXPECT_EQ(U().GetSelectedObject(), fleet);

    // Back to the sector: the planet is picked on the map and its colonise button settles it.
    Click(70, 443);
    ASSERT_EQ(large.GetMode(), Overview::kSectorMode);
    const Point planetAt = large.WorldToScreen(planet->GetPosition());
    Click(planetAt.x, planetAt.y);
    ASSERT_EQ(U().GetSelectedObject(), planet);
    ASSERT_EQ(screen->GetPanelMode(), UniverseWin::kPlanetPanel);
    Pane* colonise = Control(UniverseWin::kColonizeButton);
    ASSERT_TRUE(colonise->IsVisible());
    Click(colonise->GetFrameRect().GetCenterX(), colonise->GetFrameRect().GetCenterY());
    for (int32_t tick = 0; tick < 20000 && planet->GetColony() == nullptr; tick += 50) {
        GetGame()->RunTicks(50);
        Pass();
    }
    ASSERT_NE(planet->GetColony(), nullptr);
    const std::vector<Planet*> colonies = Local().GetColonyPlanets();
    EXPECT_NE(std::find(colonies.begin(), colonies.end(), planet), colonies.end());
}

// A fleet parked over its planet: a click where both lie, nearer the planet's middle, picks the
// player's fleet; clicks there go on through what lies there and come back to the fleet; a double
// click opens what its first click picked.
TEST_F(UniverseScreenTest, AClickOnAnOverlapPicksTheOwnFleetFirstThenGoesThrough) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(1);
    ASSERT_NE(OpenUniverse(), nullptr);
    Overview& large = *Map(13100);
    ASSERT_EQ(large.GetMode(), Overview::kSectorMode);
    Fleet* fleet = OwnFleet();
    ASSERT_NE(fleet, nullptr);
    UniverseObject* planet = fleet->GetParent();
    ASSERT_TRUE(planet != nullptr && planet->IsPlanet());
    U().SetSelectedObject(nullptr);
    // A pixel whose map point both hold, nearer the planet.
    const Rect frame = large.GetFrameRect();
    const Point fleetAt = large.WorldToScreen(fleet->GetPosition());
    Point click(-1, -1);
    for (int32_t y = fleetAt.y - 20; y <= fleetAt.y + 20 && click.x < 0; ++y) {
        for (int32_t x = fleetAt.x - 20; x <= fleetAt.x + 20 && click.x < 0; ++x) {
            const Point world = Overview::ScreenToWorld(Point(x - frame.left, y - frame.top), frame, Overview::kSectorMode);
            if (fleet->GetBounds().ContainsPoint(world) && planet->GetBounds().ContainsPoint(world) &&
                GetDistance(world, planet->GetPosition()) < GetDistance(world, fleet->GetPosition())) {
                click = Point(x, y);
            }
        }
    }
    ASSERT_GE(click.x, 0) << "the fleet does not lie over its planet";
    Click(click.x, click.y);
    EXPECT_EQ(U().GetSelectedObject(), fleet);
    std::vector<UniverseObject*> picked;
    for (int i = 0; i < 8 && (picked.empty() || picked.back() != fleet); ++i) {
        Click(click.x, click.y);
        picked.push_back(U().GetSelectedObject());
    }
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.back(), fleet) << "the clicks never came back to the fleet";
    EXPECT_NE(std::find(picked.begin(), picked.end(), planet), picked.end()) << "the planet was never picked";
    // Its first click picks the planet after the fleet; the double click opens the planet.
    ASSERT_EQ(U().GetSelectedObject(), fleet);
    DoubleClick(click.x, click.y);
    EXPECT_EQ(U().GetSelectedObject(), picked.front());
}

TEST_F(UniverseScreenTest, DetailsPaneDrawsEachKindForItsViewer) {
    StartGame();
    ASSERT_NE(OpenUniverse(), nullptr);
    auto& pane = *dynamic_cast<UObjectPane*>(Control(13104));
    const int32_t top = pane.GetFrameRect().top;
    auto draw = [&](UniverseObject* object) {
        U().SetSelectedObject(object);
        RecordingCanvas canvas;
        pane.DrawPanel(canvas);
        return canvas;
    };
    // Another player's colony: its outputs are not shown.
    Planet* foreignHome = GetGame()->GetPlayer(1)->GetColonyPlanets().front();
    RecordingCanvas foreign = draw(foreignHome);
    for (int32_t row : {79, 96, 113, 130}) {
        const std::vector<std::string> texts = foreign.TextsAt(top + row);
        ASSERT_EQ(texts.size(), 2u) << row;
        EXPECT_EQ(texts[1], "--") << row;
    }
    EXPECT_EQ(foreign.TextsAt(top + 51).back(), "");
    // The own home colony: money with its sign, a population bar that fits its frame.
    RecordingCanvas own = draw(Local().GetColonyPlanets().front());
    EXPECT_EQ(own.TextsAt(top + 79).back().substr(0, 1), "$");
    EXPECT_EQ(own.CountPictures(1, 22120 + Local().GetColonyPlanets().front()->GetAtmosphere()), 1);
    // A fleet without colony ships shows neither the colony picture nor its count.
    Fleet* fleet = OwnFleet();
    RecordingCanvas fleetDraw = draw(fleet);
    EXPECT_EQ(fleetDraw.CountPictures(0, 13010), fleet->CountColonyShips() > 0 ? 1 : 0);
    EXPECT_EQ(fleetDraw.TextsAt(top + 58).back(), std::to_string(fleet->CountShips()));
    // A star of an unexplored sector: only the frame picture.
    Sector* unexplored = nullptr;
    for (int32_t i = 0; i < U().GetSectorCount() && unexplored == nullptr; ++i) {
        if (!U().GetSector(i)->IsExploredBy(Local().GetIndex())) unexplored = U().GetSector(i);
    }
    ASSERT_NE(unexplored, nullptr);
    RecordingCanvas star = draw(&unexplored->GetStar());
    ASSERT_EQ(star.calls.size(), 1u);
    EXPECT_EQ(star.calls[0].id, 13012);
    EXPECT_EQ(pane.GetFrame(), 0);
}

// Right after its colony ship settled a planet, the used-up fleet waits for its disbanding without
// ships: the details pane shows its ships and orders, but no speed, hull or range of its own (the
// model's figures for it are the bounds no ship has lowered, 9999).
TEST_F(UniverseScreenTest, AFleetWithoutShipsShowsNoMadeUpFigures) {
    StartGame();
    ASSERT_NE(OpenUniverse(), nullptr);
    auto& pane = *dynamic_cast<UObjectPane*>(Control(13104));
    const int32_t top = pane.GetFrameRect().top;
    Fleet* colonyFleet = nullptr;
    for (Fleet* fleet = OwnFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (fleet->IsColonyFleet()) colonyFleet = fleet;
    }
    ASSERT_NE(colonyFleet, nullptr);
    Planet* settled = nullptr;
    for (int32_t i = 0; i < U().GetSectorCount() && settled == nullptr; ++i) {
        for (Planet* planet = U().GetSector(i)->GetFirstPlanet(); planet != nullptr && settled == nullptr; planet = planet->GetNext()) {
            if (planet->GetColony() == nullptr && colonyFleet->CanColonize(*planet)) settled = planet;
        }
    }
    ASSERT_NE(settled, nullptr);
    U().SetSelectedObject(colonyFleet);
    colonyFleet->UseColonyShip(*settled);
    ASSERT_EQ(colonyFleet->CountShips(), 0);
    RecordingCanvas canvas;
    pane.DrawPanel(canvas);
    for (int32_t row : {32, 45, 84}) {
        const std::vector<std::string> texts = canvas.TextsAt(top + row);
        ASSERT_EQ(texts.size(), 2u) << row;
        EXPECT_EQ(texts[1], "--") << row;
    }
    EXPECT_EQ(canvas.TextsAt(top + 58).back(), "0");
    for (const RecordingCanvas::Call& call : canvas.calls) {
        EXPECT_EQ(call.text.find("9999"), std::string::npos) << call.text;
        EXPECT_EQ(call.text.find("9,999"), std::string::npos) << call.text;
    }
}

// A fleet's long name in the details pane ends before the colony ships' mark beside it: the
// name's pixels and the mark's are drawn apart and must not meet.
TEST_F(UniverseScreenTest, AFleetsLongNameEndsBeforeItsColonyShipsMark) {
    StartGame();
    ASSERT_NE(OpenUniverse(), nullptr);
    auto& pane = *dynamic_cast<UObjectPane*>(Control(13104));
    Fleet* fleet = OwnFleet();
    while (fleet != nullptr && fleet->CountColonyShips() == 0) fleet = fleet->GetNextOfOwner();
    ASSERT_NE(fleet, nullptr) << "a new game has a colony ship";
    fleet->SetName(StringC(("Draconis Minor Fleet " + std::string(rows::Number(Stream::kMaxCounter, 0).Chars())).c_str()));
    U().SetSelectedObject(fleet);
    const Rect frame = pane.GetFrameRect();
    // Draws only the fleet's name or only the mark, and gives the columns they cover.
    class OneThing : public PortCanvas {
    public:
        OneThing(DrawPort& port, const Rect& frame, bool name) : PortCanvas(port), frame_(frame), name_(name) {}
        void Picture(int fileKind, int32_t id, int32_t x, int32_t y, int alignment) override {
            if (!name_ && id == 13010) PortCanvas::Picture(fileKind, id, x, y, alignment);
        }
        void Text(int fontSlot, uint8_t style, uint8_t colour, int32_t x, int32_t y, const std::string& text,
                  uint8_t alignment) override {
            if (name_ && x == frame_.left + 6 && y == frame_.top + 15) {
                PortCanvas::Text(fontSlot, style, colour, x, y, text, alignment);
            }
        }
        void Line(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}
        void FrameBox(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}
        void FillBox(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}

    private:
        Rect frame_;
        bool name_;
    };
    auto columns = [&](bool name) {
        Offscreen surface;
        surface.Create(640, 480);
        const Rect all(0, 0, 640, 480);
        surface.FillRect(&all, 0);
        DrawPort port(&surface);
        port.SetClipRect(all);
        OneThing canvas(port, frame, name);
        pane.DrawPanel(canvas);
        std::pair<int32_t, int32_t> drawn{640, -1};
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                if (surface.GetPixel(x, y) == 0) continue;
                drawn.first = std::min(drawn.first, x);
                drawn.second = std::max(drawn.second, x);
            }
        }
        return drawn;
    };
    const auto name = columns(true);
    const auto mark = columns(false);
    ASSERT_GE(name.second, 0) << "the name is drawn";
    ASSERT_GE(mark.second, 0) << "the mark is drawn";
    EXPECT_LT(name.second, mark.first - 2) << "the name runs into the mark";
}

TEST_F(UniverseScreenTest, HubLabelShowsAfterTheRestAndButtonsOpenTheirScreens) {
    StartGame();
    Mainctrl* hub = dynamic_cast<Mainctrl*>(Open(ScreenId::Hub));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Played(Mainctrl::kAmbientSound), 1);
    Pane* label = Control(22101);
    MoveTo(90, 90);
    EXPECT_EQ(hub->GetHoveredButton(), 22001);
    EXPECT_FALSE(label->IsVisible());
    Wait(450);
    MoveTo(91, 90);
    EXPECT_TRUE(label->IsVisible());
    // Straight to another button: the first label goes at once.
    MoveTo(540, 90);
    MoveTo(541, 90);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_EQ(hub->GetHoveredButton(), 22002);
    struct Case {
        int32_t button;
        ScreenId screen;
    } cases[] = {{22001, ScreenId::Fleets},   {22002, ScreenId::Research},   {22003, ScreenId::Foreign},
                 {22004, ScreenId::Domestic}, {22005, ScreenId::ShipDesign}, {22006, ScreenId::Planet},
                 {22007, ScreenId::Options}};
    for (const Case& c : cases) EXPECT_EQ(Mainctrl::ScreenOf(c.button), c.screen);
    Click(90, 90);
    EXPECT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::Fleets);
}

// The hub's emblems carry solid, shaded shapes like the plates around them, not thin flat lines:
// inside each ring a good part of the face is the glyph, in many shades of its light.
TEST_F(UniverseScreenTest, HubEmblemsAreSolidShadedShapes) {
    StartGame();
    ASSERT_NE(dynamic_cast<Mainctrl*>(Open(ScreenId::Hub)), nullptr);
    MoveTo(320, 470);
    Wait(50);
    app_->GetCursor()->SetPosition(Point(-200, -200));
    Appl::AddDirtyRect(ScreenRect);
    app_->Refresh();
    const PaletteEntries& palette = GetScreenPalette();
    for (int32_t id = 22201; id <= 22207; ++id) {
        SCOPED_TRACE(id);
        const Rect frame = Control(id)->GetFrameRect();
        const int32_t cx = frame.left + 48, cy = frame.top + 48;
        int inside = 0;
        int glyph = 0;
        std::set<int> shades;
        for (int32_t y = cy - 34; y <= cy + 34; ++y) {
            for (int32_t x = cx - 34; x <= cx + 34; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 34 * 34) continue;
                ++inside;
                const PaletteEntry& c = palette[GetPrimary().GetPixel(x, y)];
                const int light = (c.red * 3 + c.green * 6 + c.blue) / 10;
                if (light < 100) continue;
                ++glyph;
                shades.insert(light / 8);
            }
        }
        EXPECT_GT(glyph * 100, inside * 12) << "the glyph covers " << glyph << " of " << inside;
        EXPECT_GE(shades.size(), 6u);
    }
}

TEST_F(UniverseScreenTest, HubLooksFinished) {
    StartGame();
    ASSERT_NE(dynamic_cast<Mainctrl*>(Open(ScreenId::Hub)), nullptr);
    Wait(50);
    ExpectLooksLike("hub-screen.png");
}

TEST_F(UniverseScreenTest, UniverseScreenLooksFinishedInBothViews) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(0);
    UniverseWin* screen = OpenUniverse();
    ASSERT_NE(screen, nullptr);
    Wait(50);
    ExpectLooksLike("universe-galaxy.png");
    Click(70, 443);  // swap
    Wait(50);
    EXPECT_EQ(screen->GetView(), 1);
    ExpectLooksLike("universe-sector.png");
}


// Back from a battle opened by its marker, the marker stays selected while the battle runs: the
// details pane shows the system the battle is in, as the panel beside it does, not an empty pane.
TEST_F(UniverseScreenTest, BackFromABattleTheDetailsPaneShowsItsSystem) {
    CombatMarker* marker = OpenUniverseOnABattleAtHome();
    ASSERT_NE(marker, nullptr);
    Sector& sector = *U().FindSectorOf(&Home());
    ASSERT_EQ(Map(13100)->GetMode(), Overview::kSectorMode);
    const Point at = Map(13100)->WorldToScreen(marker->GetPosition());
    DoubleClick(at.x, at.y);
    ASSERT_EQ(app_->GetScreenId(), ScreenId::Combat);
    Bar().GoBack();
    Pass();
    auto* screen = dynamic_cast<UniverseWin*>(app_->GetScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(U().GetSelectedObject(), marker);
    EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kStarPanel);
    auto& pane = *dynamic_cast<UObjectPane*>(Control(13104));
    RecordingCanvas shown;
    pane.DrawPanel(shown);
    // What the pane shows of the system's star, frame for frame.
    pane.SetObject(&Local(), &sector.GetStar());
    RecordingCanvas system;
    pane.DrawPanel(system);
    pane.SetObject(&Local(), marker);
    ASSERT_GT(system.calls.size(), 1u);
    ASSERT_EQ(shown.calls.size(), system.calls.size());
    for (size_t i = 0; i < shown.calls.size(); ++i) {
        EXPECT_EQ(shown.calls[i].id, system.calls[i].id) << i;
        EXPECT_EQ(shown.calls[i].text, system.calls[i].text) << i;
    }
    Wait(50);
    ExpectDrawnWhole("back-from-battle");
    const std::vector<uint8_t> seen = Seen();
    PixelBuffer buffer{const_cast<uint8_t*>(seen.data()), 640, 480, 640};
    PngFile(buffer, GetScreenPalette()).Write((old_ / "back-from-battle.png").string());
}


// A selected wormhole's label names the system it leads to, centred under it: a name longer than the map
// has room for around it ends in "..." within the map, as every text a frame would cut does.
TEST_F(UniverseScreenTest, AWormholesLongLabelEndsInDotsWithinTheMap) {
    StartGame();
    Sector& sector = *U().FindSectorOf(&Home());
    U().SetCurrentSector(&sector);
    ASSERT_NE(OpenUniverse(), nullptr);
    Overview& map = *Map(13100);
    ASSERT_EQ(map.GetMode(), Overview::kSectorMode);
    Wormhole* wormhole = sector.GetWormhole(0);
    ASSERT_NE(wormhole, nullptr);
    ASSERT_NE(wormhole->GetTwinSector(), nullptr);
    const std::string name = "Aldebaran Prime of the Outer Reaches beyond the Far Rim";
    wormhole->GetTwinSector()->GetStar().SetName(StringC(name.c_str()));
    U().SetSelectedObject(wormhole);
    const Rect frame = map.GetFrameRect();
    const Point at = map.WorldToScreen(wormhole->GetPosition());
    RecordingCanvas canvas;
    map.DrawMap(canvas);
    const RecordingCanvas::Call* label = nullptr;
    for (const RecordingCanvas::Call& call : canvas.calls) {
        if (call.kind == "text" && call.x == at.x && call.y == at.y + 22) label = &call;
    }
    ASSERT_NE(label, nullptr);
    // The recording canvas's letters are 7 wide.
    const int32_t half = static_cast<int32_t>(label->text.size()) * 7 / 2;
    EXPECT_GE(at.x - half, frame.left) << label->text;
    EXPECT_LE(at.x + half, frame.right) << label->text;
    ASSERT_GE(label->text.size(), 4u);
    EXPECT_EQ(label->text.substr(label->text.size() - 3), "...");
    EXPECT_EQ(name.rfind(label->text.substr(0, label->text.size() - 3), 0), 0u) << label->text;
    Wait(50);
    const std::vector<uint8_t> seen = Seen();
    PixelBuffer buffer{const_cast<uint8_t*>(seen.data()), 640, 480, 640};
    PngFile(buffer, GetScreenPalette()).Write((old_ / "long-wormhole-label.png").string());
}

}  // namespace

namespace {

class FleetRefusalTest : public UniverseScreenTest {};

// An order the game would drop is refused where it is given: the failure sound, nothing sent,
// the reason on the message bar, and no route drawn for it while the pointer rests there.
TEST_F(FleetRefusalTest, AnOrderTheFleetWouldNotTakeIsRefusedWithItsReasonAndNothingDrawn) {
    struct Case {
        const char* what;
        // Makes the fleet to order and picks the system to send it to.
        std::function<Fleet*(Sector*& target)> reach;
        const char* reason;
    };
    // A system the fleet may not go to for want of range, as the game counts it.
    auto beyondRange = [this](Fleet& fleet) -> Sector* {
        Sector& from = *U().FindSectorOf(&fleet);
        for (int32_t i = 0; i < U().GetSectorCount(); ++i) {
            Sector& far = *U().GetSector(i);
            if (fleet.RefuseRoute(from, far) == Fleet::Refusal::kBeyondRange) return &far;
        }
        return nullptr;
    };
    auto neighbour = [this](Fleet& fleet) -> Sector* {
        Sector& from = *U().FindSectorOf(&fleet);
        for (int32_t i = 0; i < U().GetSectorCount(); ++i) {
            if (U().GetJumpDistance(from.GetIndex(), i) == 1) return U().GetSector(i);
        }
        return nullptr;
    };
    const Case cases[] = {
        {"a fleet of range 1/2 sent four jumps away",
         [&](Sector*& target) {
             Fleet* fleet = OwnFleet();
             while (fleet->GetRangeLeft() > 1) fleet->UseRange();
             target = beyondRange(*fleet);
             return fleet;
         },
         "range"},
        {"a fleet without ships",
         [&](Sector*& target) {
             Fleet* fleet = Local().CreateFleet(Home(), false);
             target = neighbour(*fleet);
             return fleet;
         },
         "no ships"},
        {"a fleet held by a battle",
         [&](Sector*& target) {
             StartBattleAt(*U().FindSectorOf(&Home()));
             Fleet* fleet = nullptr;
             for (Fleet* own = OwnFleet(); own != nullptr; own = own->GetNextOfOwner()) {
                 if (own->InCombat()) fleet = own;
             }
             if (fleet != nullptr) target = neighbour(*fleet);
             return fleet;
         },
         "battle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        Local().GetScreenSettings().SetUniverseViewMode(0);
        ASSERT_NE(OpenUniverse(), nullptr);
        Sector* target = nullptr;
        Fleet* fleet = c.reach(target);
        ASSERT_NE(fleet, nullptr);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(fleet->GetOwner(), static_cast<UniverseOwner*>(&Local()));
        U().SetSelectedObject(fleet);
        Overview& map = *Map(13100);
        ASSERT_EQ(map.GetMode(), Overview::kGalaxyMode);
        const Point at = OnMap(map, *target);
        // The pointer on the system: the route the map would draw there. (The game is not run on:
        // a fleet without ships would be gone.)
        MoveTo(at.x, at.y);
        if (fleet->RefuseRoute(*U().FindSectorOf(fleet), *target) != Fleet::Refusal::kTaken) {
            EXPECT_TRUE(map.RoutePreview().empty()) << "a route is drawn that the fleet would not take";
        }
        // A link of its own for each game (the one before leaves no link behind when it goes).
        link_.reset();
        Capture();
        ASSERT_TRUE(IsNetworkGame());
        const int failures = FailureSounds();
        Click(at.x, at.y, true);
        EXPECT_TRUE(SentOrders().empty());
        EXPECT_EQ(FailureSounds(), failures + 1);
        EXPECT_EQ(fleet->CountOrders(), 0);
        const std::string said = NewestMessage();
        EXPECT_NE(said.find(fleet->GetName().Chars()), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        Photograph(std::string("refused-") + c.reason + ".png");
        // The stop key of the map (its command part is the target after the click) asks the same.
        KeyEvent stop;
        stop.code = KeyEvent::kBackspace;
        ASSERT_TRUE(map.HandleKeyPress(stop));
        const bool stops = fleet->RefuseStop(&Local()) == Fleet::Refusal::kTaken;
        EXPECT_EQ(SentOrders().size(), stops ? 1u : 0u);
        EXPECT_EQ(FailureSounds(), failures + (stops ? 1 : 2));
    }
}

// Every order the screens give is asked of the fleet's own check for its kind, which the packet
// asks too: where the game would drop the order, the screen refuses it with the reason on the bar
// and sends nothing, and the same packet sent anyway is refused for that reason.
TEST_F(FleetRefusalTest, EveryOrderTheGameWouldDropIsRefusedOnTheScreenAndByItsPacketForOneReason) {
    using R = Fleet::Refusal;
    // A fleet of two colony ships at the object (parked round it).
    auto colonyFleetAt = [this](UniverseObject& where) {
        Fleet* fleet = Local().CreateFleet(where, false);
        for (int i = 0; i < 2; ++i) fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(2)), false);
        EXPECT_EQ(fleet->CountColonyShips(), 2);
        return fleet;
    };
    // A planet that passes the test, where a click finds the planet and not a fleet over it.
    auto planetWhere = [this](const std::function<bool(const Planet&)>& test) -> Planet* {
        for (int32_t i = 0; i < U().GetSectorCount(); ++i) {
            Sector& sector = *U().GetSector(i);
            for (Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
                if (test(*planet) && sector.FindFleetAt(planet->GetPosition()) == nullptr) return planet;
            }
        }
        return nullptr;
    };
    auto giant = [&] {
        return planetWhere([](const Planet& p) { return p.GetAtmosphere() == Planet::kGiantAtmosphere; });
    };
    // A click on the object in its system, on the large map in sector mode, in the cursor mode.
    auto clickOn = [this](UniverseObject& object, int32_t cursor) {
        U().SetCurrentSector(U().FindSectorOf(&object));
        Overview& map = *Map(13100);
        if (map.GetMode() != Overview::kSectorMode) Click(70, 443);
        map.SetCursorMode(cursor);
        const Point at = map.WorldToScreen(object.GetPosition());
        Click(at.x, at.y);
    };
    // A system next to the fleet's, and the wormhole that leads there.
    auto nextDoor = [this](const Fleet& fleet) {
        Sector& from = *U().FindSectorOf(&fleet);
        Wormhole* wormhole = from.GetWormhole(0);
        EXPECT_NE(wormhole, nullptr);
        return wormhole;
    };
    // A click on a system on the large map in galaxy mode.
    auto clickOnSystem = [this](Sector& sector, int32_t cursor, bool right) {
        Overview& map = *Map(13100);
        if (map.GetMode() != Overview::kGalaxyMode) Click(70, 443);
        map.SetCursorMode(cursor);
        const Point at = OnMap(map, sector);
        Click(at.x, at.y, right);
    };
    struct Given {
        Fleet* fleet;
        // What the screen would have sent.
        std::unique_ptr<Packet> packet;
    };
    struct Case {
        const char* what;
        // Sets the order up and gives it on the screen.
        std::function<Given()> give;
        R reason;
        const char* said;
    };
    const Point nowhere = P_SndFlt::NoPoint();
    const Case cases[] = {
        {"Colonise, a click on a gas giant",
         [&] {
             Planet* planet = giant();
             EXPECT_NE(planet, nullptr);
             Fleet* fleet = colonyFleetAt(U().FindSectorOf(planet)->GetStar());
             U().SetSelectedObject(fleet);
             clickOn(*planet, Overview::kColonize);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGoAndColonize, planet->GetId(), nowhere)};
         },
         R::kGasGiant, "gas giant"},
        {"the Colonise button of a gas giant",
         [&] {
             Planet* planet = giant();
             Fleet* fleet = colonyFleetAt(U().FindSectorOf(planet)->GetStar());
             U().SetCurrentSector(U().FindSectorOf(planet));
             U().SetSelectedObject(planet);
             Pass();
             EXPECT_TRUE(Control(UniverseWin::kColonizeButton)->IsVisible());
             ClickControl(UniverseWin::kColonizeButton);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGoAndColonize, planet->GetId(), nowhere)};
         },
         R::kGasGiant, "gas giant"},
        {"the colonise key at a gas giant the fleet orbits",
         [&] {
             Planet* planet = giant();
             Fleet* fleet = colonyFleetAt(*planet);
             U().SetCurrentSector(U().FindSectorOf(planet));
             U().SetSelectedObject(fleet);
             KeyEvent key;
             key.code = 'c';
             EXPECT_TRUE(Map(13100)->HandleKeyPress(key));
             return Given{fleet, std::make_unique<P_Colonize>(planet->GetId(), Local().GetIndex(), fleet->GetId())};
         },
         R::kGasGiant, "gas giant"},
        {"Colonise, a click on a settled planet",
         [&] {
             Planet* planet = planetWhere([](const Planet& p) { return p.GetColony() != nullptr; });
             EXPECT_NE(planet, nullptr);
             Fleet* fleet = colonyFleetAt(U().FindSectorOf(planet)->GetStar());
             U().SetSelectedObject(fleet);
             clickOn(*planet, Overview::kColonize);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGoAndColonize, planet->GetId(), nowhere)};
         },
         R::kSettled, "settled already"},
        {"Colonise, a click on a star",
         [&] {
             Star& star = U().FindSectorOf(&Home())->GetStar();
             Fleet* fleet = colonyFleetAt(Home());
             U().SetSelectedObject(fleet);
             clickOn(star, Overview::kColonize);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGoAndColonize, star.GetId(), nowhere)};
         },
         R::kNotAPlanet, "only a planet"},
        {"Colonise on the galaxy map",
         [&] {
             Fleet* fleet = colonyFleetAt(Home());
             U().SetSelectedObject(fleet);
             Wormhole* wormhole = nextDoor(*fleet);
             clickOnSystem(*wormhole->GetTwinSector(), Overview::kColonize, false);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGoAndColonize, wormhole->GetId(), nowhere)};
         },
         R::kNotAPlanet, "only a planet"},
        {"a move with one jump left into a system without supply",
         [&] {
             Fleet* fleet = Local().CreateFleet(Home(), false);
             fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(0)), false);
             while (fleet->GetRangeLeft() > 1) fleet->UseRange();
             U().SetSelectedObject(fleet);
             Wormhole* wormhole = nullptr;
             Sector& home = *U().FindSectorOf(&Home());
             for (int32_t i = 0; i < home.GetWormholeCount() && wormhole == nullptr; ++i) {
                 if (!home.GetWormhole(i)->GetTwinSector()->HasSupply(Local())) wormhole = home.GetWormhole(i);
             }
             EXPECT_NE(wormhole, nullptr);
             clickOnSystem(*wormhole->GetTwinSector(), Overview::kNormal, true);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGo, wormhole->GetId(), nowhere)};
         },
         R::kBeyondRange, "out of range"},
        {"Attack with a fleet without ships",
         [&] {
             Fleet* fleet = Local().CreateFleet(Home(), false);
             Star& star = U().FindSectorOf(&Home())->GetStar();
             U().SetSelectedObject(fleet);
             clickOn(star, Overview::kAttack);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kGoAndAttack, star.GetId(), nowhere)};
         },
         R::kNoShips, "no ships"},
        {"auto-engage for a fleet held by a battle",
         [&] {
             StartBattleAt(*U().FindSectorOf(&Home()));
             Fleet* fleet = nullptr;
             for (Fleet* own = OwnFleet(); own != nullptr; own = own->GetNextOfOwner()) {
                 if (own->InCombat()) fleet = own;
             }
             U().SetSelectedObject(fleet);
             Pass();
             ClickControl(UniverseWin::kAutoEngageButton);
             return Given{fleet, std::make_unique<P_SndFlt>(fleet->GetId(), P_SndFlt::kToggleAutoEngage, P_SndFlt::kNoTarget, nowhere)};
         },
         R::kInBattle, "battle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        ASSERT_TRUE(Local().GetDesign(2)->CanColonize());
        Local().GetScreenSettings().SetUniverseViewMode(1);
        ASSERT_NE(OpenUniverse(), nullptr);
        link_.reset();
        Capture();
        const int failures = FailureSounds();
        const int32_t colonies = Local().CountColonies();
        Given given = c.give();
        ASSERT_NE(given.fleet, nullptr);
        Fleet& fleet = *given.fleet;
        EXPECT_TRUE(SentOrders().empty());
        EXPECT_TRUE(Sent<P_Colonize>(kColonizePacket).empty());
        EXPECT_EQ(FailureSounds(), failures + 1);
        const std::string said = NewestMessage();
        EXPECT_NE(said.find(fleet.GetName().Chars()), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Sent anyway, the packet is refused for the same reason and changes nothing.
        const int32_t orders = fleet.CountOrders();
        const uint8_t engaged = fleet.GetAutoEngage();
        ClearRecentReports();
        given.packet->SetSender(Local().GetIndex());
        EXPECT_FALSE(given.packet->Execute());
        const std::string report = RecentReports().empty() ? std::string() : RecentReports().back().text;
        EXPECT_NE(report.find(Fleet::Describe(c.reason)), std::string::npos) << report;
        EXPECT_EQ(fleet.CountOrders(), orders);
        EXPECT_EQ(fleet.GetAutoEngage(), engaged);
        EXPECT_EQ(Local().CountColonies(), colonies);
    }
}

// After the small map moves the screen to another system, the details pane shows that system,
// not a planet or wormhole of the one left; a chosen fleet stays chosen for its order.
TEST_F(UniverseScreenTest, TheDetailsPaneFollowsTheSystemTheSmallMapMovesTo) {
    StartGame();
    Local().GetScreenSettings().SetUniverseViewMode(1);
    ASSERT_NE(OpenUniverse(), nullptr);
    Sector& home = *U().FindSectorOf(&Home());
    U().SetCurrentSector(&home);
    Wormhole* wormhole = home.GetWormhole(0);
    ASSERT_NE(wormhole, nullptr);
    for (UniverseObject* chosen : {static_cast<UniverseObject*>(&Home()), static_cast<UniverseObject*>(wormhole)}) {
        U().SetCurrentSector(&home);
        U().SetSelectedObject(chosen);
        Pass();
        // The galaxy on the small map: a click there moves to the system the wormhole leads to.
        Overview& small = *Map(13101);
        ASSERT_EQ(small.GetMode(), Overview::kGalaxyMode);
        Sector& other = *wormhole->GetTwinSector();
        const Point at = OnMap(small, other);
        Click(at.x, at.y);
        ASSERT_EQ(U().GetCurrentSector(), &other);
        EXPECT_EQ(U().GetSelectedObject(), &other.GetStar());
        auto* screen = dynamic_cast<UniverseWin*>(app_->GetScreen());
        EXPECT_EQ(screen->GetPanelMode(), UniverseWin::kStarPanel);
        Wait(50);
        ExpectDrawnWhole("followed-system");
        Photograph(chosen == wormhole ? "followed-from-wormhole.png" : "followed-from-planet.png");
    }
    // A fleet chosen for an order stays chosen.
    U().SetCurrentSector(&home);
    U().SetSelectedObject(OwnFleet());
    const Point at = OnMap(*Map(13101), *wormhole->GetTwinSector());
    Click(at.x, at.y);
    EXPECT_EQ(U().GetSelectedObject(), OwnFleet());
}

// The governor panel of a system without a governor has nobody to dismiss.
TEST_F(UniverseScreenTest, TheGovernorPanelOfASystemWithoutAGovernorCannotDismiss) {
    StartGame();
    ASSERT_NE(OpenUniverse(), nullptr);
    Sector& home = *U().FindSectorOf(&Home());
    U().SetCurrentSector(&home);
    ClickControl(13103);
    auto* screen = dynamic_cast<UniverseWin*>(app_->GetScreen());
    ASSERT_EQ(screen->GetPanelMode(), UniverseWin::kGovernorPanel);
    EXPECT_TRUE(Control(13801)->IsEnabled());
    Sector* empty = nullptr;
    for (int32_t i = 0; i < U().GetSectorCount() && empty == nullptr; ++i) {
        if (Local().FindPersonel(Personel::kGovernor, U().GetSector(i)) == nullptr) empty = U().GetSector(i);
    }
    ASSERT_NE(empty, nullptr);
    U().SetCurrentSector(empty);
    Pass();
    EXPECT_FALSE(Control(13801)->IsEnabled());
    Photograph("governor-panel-without-governor.png");
    U().SetCurrentSector(&home);
    Pass();
    EXPECT_TRUE(Control(13801)->IsEnabled());
}

}  // namespace
