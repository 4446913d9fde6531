// The fleet screen, its ship pane and the ship transfer and upgrade dialogs over a real game:
// panels and buttons, the packets each button sends, remembered sort columns, going to a fleet,
// which ships and designs the dialogs offer, and how they look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "combat/Combat.h"
#include "combat/CombatMarker.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/ScreenSettings.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/P_ShipAction.h"
#include "game/Packet.h"
#include "screens/DesignItem.h"
#include "screens/FleetControlWin.h"
#include "screens/FleetItem.h"
#include "screens/FleetNameItem.h"
#include "screens/RowLookups.h"
#include "screens/ShipDesignItem.h"
#include "screens/ShipItem.h"
#include "screens/ShipPane.h"
#include "screens/ShipyardItem.h"
#include "screens/TranShipDlg.h"
#include "screens/UniverseWin.h"
#include "screens/UpgradeShipDlg.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/Stxtpane.h"
#include "ui/DarkTitle.h"
#include "ui/ItemList.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// Where the one fleet of the player waits in a case.
enum class Place { kOwnYard, kStar, kForeignYard, kNoFleet };

class FleetScreenTest : public ScreenHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    Universe& U() { return *GetUniverse(); }
    Planet& HomePlanet() { return *Local().GetColonyPlanets().front(); }
    Sector& HomeSector() { return *U().FindSectorOf(&HomePlanet()); }

    FleetControlWin* OpenFleets() { return dynamic_cast<FleetControlWin*>(Open(ScreenId::Fleets)); }
    Pane* Control(int32_t id) { return ScreenWindow()->FindById(id); }
    template <class T>
    T& Get(int32_t id) {
        T* control = dynamic_cast<T*>(Control(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    Pane* DialogControl(int32_t id) {
        ViewCmnder* dialog = app_->GetDialog();
        return dialog != nullptr ? dialog->GetWindow()->FindById(id) : nullptr;
    }
    Darklist& DialogList(int32_t id) { return *dynamic_cast<Darklist*>(DialogControl(id)); }

    void ClickPane(const Pane& pane) {
        const Rect frame = pane.GetFrameRect();
        Click(frame.GetCenterX(), frame.GetCenterY());
    }
    void ClickDialogControl(int32_t id) { ClickPane(*DialogControl(id)); }
    // Rows may be wider than their list: a click near the left edge.
    void ClickRow(const ListItem& row) { Click(row.GetRect().left + 10, row.GetRect().GetCenterY()); }
    void ClickColumn(int32_t titleId, int32_t column) {
        const Rect& rect = Get<DarkTitle>(titleId).GetColumns()[static_cast<size_t>(column)].rect;
        Click(rect.GetCenterX(), rect.GetCenterY());
    }

    // Rows of a list in their order, as ids.
    template <class Row, class Id>
    static std::vector<int32_t> Ids(const Darklist& list, Id id) {
        std::vector<int32_t> ids;
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            if (const auto* typed = dynamic_cast<const Row*>(row)) ids.push_back((typed->*id)());
        }
        return ids;
    }
    template <class Row>
    static Row* FindRow(const Darklist& list, bool (*match)(const Row&, int32_t), int32_t value) {
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            auto* typed = dynamic_cast<Row*>(row);
            if (typed != nullptr && match(*typed, value)) return typed;
        }
        return nullptr;
    }
    static FleetNameItem* FleetRow(const Darklist& list, int32_t fleetId) {
        return FindRow<FleetNameItem>(list, [](const FleetNameItem& row, int32_t id) { return row.GetFleetId() == id; },
                                      fleetId);
    }

    // The player's fleets are replaced by one fleet of two ships (designs 0 and 2) at the place.
    Fleet* PlaceFleet(Place place) {
        while (Fleet* fleet = Local().GetFirstFleet()) Local().DeleteFleet(fleet, false);
        if (place == Place::kNoFleet) return nullptr;
        UniverseObject* where = &HomePlanet();
        if (place == Place::kStar) where = &HomeSector().GetStar();
        if (place == Place::kForeignYard) where = GetGame()->GetPlayer(1)->GetColonyPlanets().front();
        Fleet* fleet = Local().CreateFleet(*where, false);
        for (int32_t slot : {0, 2}) fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(slot)), false);
        return fleet;
    }

    // A design of the player in a free slot: a copy of slot 0 (a new serial), its hull and its
    // finished flag as given.
    int32_t AddDesign(int32_t slot, int32_t hull, bool finished) {
        auto design = std::make_unique<Ship>(*Local().GetDesign(0));
        design->SetHull(hull);
        design->SetName(StringC(("Mark " + std::to_string(slot)).c_str()));
        EXPECT_EQ(Local().AddDesignAt(slot, std::move(design)), slot);
        Local().GetDesign(slot)->SetDesignFinished(finished ? 1 : 0);
        return slot;
    }

    // The commands handed to the network since Capture, decoded.
    std::vector<P_ShipAction> SentShipActions() const { return Sent<P_ShipAction>(kShipActionPacket); }
    std::vector<P_ItemBuild> SentBuilds() const { return Sent<P_ItemBuild>(kItemBuildPacket); }
    static std::vector<int32_t> Fields(const P_ShipAction& p) {
        return {p.GetPlayer(), p.GetAction(), p.GetFirst(), p.GetSecond()};
    }
    static std::vector<int32_t> Fields(const P_ItemBuild& p) {
        return {p.GetPlayer(), p.GetObject(), p.GetItem(), p.GetBuildType(), p.GetAction(), p.GetValue()};
    }

    static std::string Text(const StringC& text) { return std::string(text.Chars()); }
};

TEST_F(FleetScreenTest, ButtonsAndGroupsFollowThePanelAndTheFleet) {
    struct Case {
        const char* what;
        Place place;
        int32_t panel;
        bool transfer, upgrade, build, stop, scrap;
    } cases[] = {
        {"fleet at its own shipyard", Place::kOwnYard, 0, true, true, false, false, true},
        {"fleet at a star", Place::kStar, 0, true, false, false, false, true},
        // Another empire's yard refits nothing of ours.
        {"fleet at a foreign shipyard", Place::kForeignYard, 0, true, false, false, false, true},
        // No ship chosen: nothing to scrap.
        {"no fleet", Place::kNoFleet, 0, false, false, false, false, false},
        {"designs", Place::kOwnYard, 1, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        PlaceFleet(c.place);
        Local().GetScreenSettings().SetFleetPanelMode(c.panel);
        FleetControlWin* screen = OpenFleets();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPanel(), c.panel);
        EXPECT_EQ(Control(FleetControlWin::kTransferButton)->IsEnabled(), c.transfer);
        EXPECT_EQ(Control(FleetControlWin::kUpgradeButton)->IsEnabled(), c.upgrade);
        EXPECT_EQ(Control(FleetControlWin::kBuildButton)->IsEnabled(), c.build);
        EXPECT_EQ(Control(FleetControlWin::kStopButton)->IsEnabled(), c.stop);
        EXPECT_EQ(Control(FleetControlWin::kScrapButton)->IsEnabled(), c.scrap);
        const bool ships = c.panel == 0;
        EXPECT_EQ(Control(FleetControlWin::kFleetGroup)->IsVisible(), ships);
        EXPECT_EQ(Control(FleetControlWin::kDesignGroup)->IsVisible(), !ships);
        EXPECT_EQ(Control(FleetControlWin::kShipTitle)->IsVisible(), ships);
        EXPECT_EQ(Control(FleetControlWin::kDesignTitle)->IsVisible(), !ships);
        EXPECT_EQ(Get<Button>(FleetControlWin::kShipsPanelButton).IsPressed(), ships);
        EXPECT_EQ(Get<Button>(FleetControlWin::kDesignsPanelButton).IsPressed(), !ships);
        EXPECT_EQ(Get<ShipPane>(FleetControlWin::kShipPane).GetDesignMode(), ships ? 0 : 1);
        // The chosen fleet's two ships, none without a fleet, or every design.
        int32_t rows = c.place == Place::kNoFleet ? 0 : 2;
        if (!ships) {
            rows = 0;
            for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) rows += Local().GetDesign(slot) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(Get<Darklist>(FleetControlWin::kShipList).GetCount(), rows);
        Open(ScreenId::Hub);  // the next case starts a new game
    }
}

TEST_F(FleetScreenTest, ShipListShowsTheChosenFleetOrTheDesignsAndThePanelIsRemembered) {
    StartGame();
    FleetControlWin* screen = OpenFleets();
    ASSERT_NE(screen, nullptr);
    Darklist& fleets = Get<Darklist>(FleetControlWin::kFleetList);
    Darklist& ships = Get<Darklist>(FleetControlWin::kShipList);
    ShipPane& pane = Get<ShipPane>(FleetControlWin::kShipPane);
    // The two starting fleets, as the list orders them.
    const std::vector<int32_t> listed = Ids<FleetItem>(fleets, &FleetItem::GetFleetId);
    ASSERT_EQ(listed.size(), 2u);
    Fleet* first = U().FindFleet(listed[0]);
    Fleet* second = U().FindFleet(listed[1]);
    EXPECT_EQ(Text(Get<TextLabel>(FleetControlWin::kFleetName).GetText()), Text(first->GetName()));
    EXPECT_EQ(Ids<ShipItem>(ships, &ShipItem::GetShipId), std::vector<int32_t>{first->GetFirstShip()->GetId()});
    EXPECT_EQ(pane.GetObject(), first->GetFirstShip()->GetId());

    // A ship joins the other fleet; that fleet chosen shows its name and both ships.
    second->AddShip(std::make_unique<Ship>(*Local().GetDesign(1)), true);
    ClickRow(*fleets.GetFirst()->GetNext());
    EXPECT_EQ(Text(Get<TextLabel>(FleetControlWin::kFleetName).GetText()), Text(second->GetName()));
    ASSERT_EQ(ships.GetCount(), 2);
    const ListItem* lastShip = ships.GetFirst()->GetNext();
    ClickRow(*lastShip);
    EXPECT_EQ(pane.GetObject(), dynamic_cast<const ShipItem*>(lastShip)->GetShipId());

    // The shown panel's button is drawn pressed and takes no click; its command switches all
    // the same. The designs are the player's slots.
    ClickControl(FleetControlWin::kShipsPanelButton);
    EXPECT_EQ(screen->GetPanel(), 0);
    screen->OnCommand(FleetControlWin::kShipsPanelButton, nullptr);
    EXPECT_EQ(screen->GetPanel(), 1);
    std::vector<int32_t> slots;
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        if (Local().GetDesign(slot) != nullptr) slots.push_back(slot);
    }
    std::vector<int32_t> designs = Ids<ShipDesignItem>(ships, &ShipDesignItem::GetSlot);
    std::sort(designs.begin(), designs.end());
    EXPECT_EQ(designs, slots);
    EXPECT_EQ(pane.GetDesignMode(), ShipPane::kDesignMode);
    EXPECT_EQ(pane.GetObject(), dynamic_cast<const ShipDesignItem*>(ships.GetSelected())->GetSlot());
    EXPECT_EQ(Local().GetScreenSettings().GetFleetPanelMode(), 1);
    Open(ScreenId::Universe);
    ASSERT_NE(OpenFleets(), nullptr);
    EXPECT_EQ(dynamic_cast<FleetControlWin*>(app_->GetScreen())->GetPanel(), 1);
    ClickControl(FleetControlWin::kShipsPanelButton);
    EXPECT_EQ(dynamic_cast<FleetControlWin*>(app_->GetScreen())->GetPanel(), 0);
    EXPECT_EQ(Local().GetScreenSettings().GetFleetPanelMode(), 0);
}

TEST_F(FleetScreenTest, EachSortTitleRemembersItsOwnColumn) {
    using Getter = int32_t (ScreenSettings::*)() const;
    struct Case {
        int32_t title;
        int32_t panel;
        int32_t column;
        Getter remembered;
    } cases[] = {
        {FleetControlWin::kShipTitle, 0, 1, &ScreenSettings::GetFleetSortColumn1},
        {FleetControlWin::kDesignTitle, 1, 1, &ScreenSettings::GetFleetSortColumn2},
        {FleetControlWin::kFleetTitle, 0, 3, &ScreenSettings::GetFleetSortColumn3},
        {FleetControlWin::kShipyardTitle, 1, 2, &ScreenSettings::GetFleetSortColumn4},
    };
    const Getter all[] = {&ScreenSettings::GetFleetSortColumn1, &ScreenSettings::GetFleetSortColumn2,
                          &ScreenSettings::GetFleetSortColumn3, &ScreenSettings::GetFleetSortColumn4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        StartGame();
        ScreenSettings& settings = Local().GetScreenSettings();
        settings.SetFleetPanelMode(c.panel);
        ASSERT_NE(OpenFleets(), nullptr);
        ClickColumn(c.title, c.column);
        for (Getter getter : all) EXPECT_EQ((settings.*getter)(), getter == c.remembered ? c.column : 0);
        Open(ScreenId::Universe);
        ASSERT_NE(OpenFleets(), nullptr);
        EXPECT_EQ(Get<DarkTitle>(c.title).GetSelectedColumn(), c.column);
        Open(ScreenId::Hub);
    }
}

TEST_F(FleetScreenTest, ButtonsSendTheirPackets) {
    StartGame();
    Fleet* fleet = PlaceFleet(Place::kOwnYard);
    const int32_t me = Local().GetIndex();
    const int32_t ship = fleet->GetFirstShip()->GetId();
    const int32_t planet = HomePlanet().GetId();
    const int32_t unfinished = AddDesign(60, 0, false);
    ASSERT_NE(OpenFleets(), nullptr);
    Capture();
    // Panel 0: scrap the first ship; transfer only opens its dialog.
    ClickControl(FleetControlWin::kScrapButton);
    Answer(true);
    ClickControl(FleetControlWin::kTransferButton);
    ASSERT_EQ(SentShipActions().size(), 1u);
    EXPECT_EQ(Fields(SentShipActions()[0]), (std::vector<int32_t>{me, P_ShipAction::kScrap, ship, -1}));
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
    EXPECT_EQ(U().GetSelectedObject(), fleet);
    app_->CloseDialog();
    link_->queued.clear();

    // Panel 1: build the chosen finished design at the chosen yard, or stop the yard.
    ClickControl(FleetControlWin::kDesignsPanelButton);
    Darklist& designs = Get<Darklist>(FleetControlWin::kShipList);
    ClickRow(*FindRow<ShipDesignItem>(designs, [](const ShipDesignItem& row, int32_t slot) { return row.GetSlot() == slot; }, 0));
    ClickControl(FleetControlWin::kBuildButton);
    ClickControl(FleetControlWin::kStopButton);
    ClickRow(*FindRow<ShipDesignItem>(designs, [](const ShipDesignItem& row, int32_t slot) { return row.GetSlot() == slot; },
                                      unfinished));
    ClickControl(FleetControlWin::kBuildButton);  // an unfinished design is not built
    const std::vector<P_ItemBuild> builds = SentBuilds();
    ASSERT_EQ(builds.size(), 2u);
    EXPECT_EQ(Fields(builds[0]), (std::vector<int32_t>{me, planet, 0, 1, P_ItemBuild::kStartBuild, 0}));
    EXPECT_EQ(Fields(builds[1]), (std::vector<int32_t>{me, planet, 0, 2, P_ItemBuild::kCancelShip, 0}));
    EXPECT_EQ(builds[0].GetName().GetLength(), 0);
    EXPECT_TRUE(SentShipActions().empty());
}

TEST_F(FleetScreenTest, AdvisorAndShipyardRowsReachTheirTargets) {
    StartGame();
    PlaceFleet(Place::kStar);
    // The advisor's report is another dialog; any maker stands in for it here.
    OrvApp::SetDialogMaker(DialogKind::AdvisorReport, &UpgradeShipDlg::Make);
    Local().GetScreenSettings().SetFleetPanelMode(1);
    ASSERT_NE(OpenFleets(), nullptr);
    ClickControl(FleetControlWin::kAdvisorButton);
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::AdvisorReport);
    app_->CloseDialog();
    // A shipyard chosen becomes the selection, its system the current one.
    U().SetSelectedObject(nullptr);
    U().SetCurrentSector(U().GetSector(HomeSector().GetIndex() == 0 ? 1 : 0));
    Darklist& yards = Get<Darklist>(FleetControlWin::kShipyardList);
    yards.DeselectAll();  // a click on the chosen row reports nothing
    ClickRow(*yards.GetFirst());
    EXPECT_EQ(U().GetSelectedObject(), &HomePlanet());
    EXPECT_EQ(U().GetCurrentSector(), &HomeSector());
}

// Opening the transfer dialog, from either screen and as often as the player likes, makes no
// fleet: it used to open an empty one each time, and those piled up in the fleet list.
TEST_F(FleetScreenTest, OpeningTheTransferDialogMakesNoFleet) {
    StartGame();
    Fleet* fleet = PlaceFleet(Place::kOwnYard);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(OpenFleets(), nullptr);
        ClickControl(FleetControlWin::kTransferButton);
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
        Pass();
        EXPECT_EQ(Local().CountFleets(), 1);
        ClickDialogControl(TranShipDlg::kCloseButton);
        // From the universe screen, whatever system the map shows.
        U().SetCurrentSector(U().GetSector(HomeSector().GetIndex() == 0 ? 1 : 0));
        U().SetSelectedObject(fleet);
        ASSERT_NE(Open(ScreenId::Universe), nullptr);
        ClickControl(UniverseWin::kTransferButton);
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
        EXPECT_EQ(U().GetSelectedObject(), fleet);
        Pass();
        EXPECT_EQ(Local().CountFleets(), 1);
        app_->CloseDialog();
        Pass();
    }
    EXPECT_EQ(Local().CountFleets(), 1);
    EXPECT_TRUE(Local().GetDisbandEmptyFleets());
}

// The fleet screen and the map share one selection: the screen opens on the fleet selected on the
// map, and a fleet chosen on the screen is the one selected back on the map.
TEST_F(FleetScreenTest, TheFleetChosenIsTheMapsSelection) {
    StartGame();
    Fleet* first = PlaceFleet(Place::kOwnYard);
    Fleet* second = Local().CreateFleet(HomeSector().GetStar(), false);
    second->AddShip(std::make_unique<Ship>(*Local().GetDesign(0)), false);
    for (Fleet* onMap : {first, second}) {
        SCOPED_TRACE(onMap == first ? "first" : "second");
        U().SetSelectedObject(onMap);
        ASSERT_NE(OpenFleets(), nullptr);
        const auto* row = dynamic_cast<const FleetItem*>(Get<Darklist>(FleetControlWin::kFleetList).GetSelected());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetFleetId(), onMap->GetId());
        EXPECT_EQ(Get<TextLabel>(FleetControlWin::kFleetName).GetText(), onMap->GetName());
        // Opening chose nothing: the map keeps its selection.
        EXPECT_EQ(U().GetSelectedObject(), onMap);
        Fleet* other = onMap == first ? second : first;
        ClickRow(*FindRow<FleetItem>(Get<Darklist>(FleetControlWin::kFleetList),
                                     [](const FleetItem& item, int32_t id) { return item.GetFleetId() == id; }, other->GetId()));
        EXPECT_EQ(U().GetSelectedObject(), other);
        EXPECT_EQ(U().GetCurrentSector(), &HomeSector());
        ASSERT_NE(Open(ScreenId::Universe), nullptr);
        EXPECT_EQ(U().GetSelectedObject(), other);
    }
    // A planet selected on the map stays selected when the screen opens on its first fleet.
    U().SetSelectedObject(&HomePlanet());
    ASSERT_NE(OpenFleets(), nullptr);
    EXPECT_NE(Get<Darklist>(FleetControlWin::kFleetList).GetSelected(), nullptr);
    EXPECT_EQ(U().GetSelectedObject(), &HomePlanet());
}

TEST_F(FleetScreenTest, DoubleClickedFleetOpensTheUniverseOrItsBattle) {
    for (bool inBattle : {false, true}) {
        SCOPED_TRACE(inBattle ? "in a battle" : "at peace");
        StartGame();
        Fleet* fleet = PlaceFleet(Place::kStar);
        Combat* battle = nullptr;
        if (inBattle) {
            auto made = std::make_unique<Combat>();
            made->AddFleet(*fleet, Combat::kLeftSide);
            fleet->SetCombat(made.get());
            Fleet* enemy = GetGame()->GetPlayer(1)->CreateFleet(HomeSector().GetStar(), false);
            enemy->AddShip(std::make_unique<Ship>(*GetGame()->GetPlayer(1)->GetDesign(0)), false);
            made->AddFleet(*enemy, Combat::kRightSide);
            enemy->SetCombat(made.get());
            battle = made.get();
            GetGame()->AddCombat(std::move(made));
        }
        ASSERT_NE(OpenFleets(), nullptr);
        const ListItem* row = Get<Darklist>(FleetControlWin::kFleetList).GetFirst();
        ASSERT_NE(row, nullptr);
        DoubleClick(row->GetRect().GetCenterX(), row->GetRect().GetCenterY());
        EXPECT_EQ(U().GetCurrentSector(), &HomeSector());
        if (inBattle) {
            EXPECT_EQ(U().GetSelectedObject(), battle->GetMarker());
            EXPECT_EQ(app_->GetScreenId(), ScreenId::Combat);
        } else {
            EXPECT_EQ(U().GetSelectedObject(), fleet);
            EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
        }
        // The fleet screen is where the back button leads.
        Click(620, 9);
        EXPECT_EQ(app_->GetScreenId(), ScreenId::Fleets);
        Open(ScreenId::Hub);
    }
}

TEST_F(FleetScreenTest, TransferMovesAShipIntoANewFleetOnlyWhenOneIsMovedThere) {
    StartGame();
    Fleet* fleet = PlaceFleet(Place::kOwnYard);
    ASSERT_NE(OpenFleets(), nullptr);
    ClickControl(FleetControlWin::kTransferButton);
    ASSERT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
    // Both sides list the fleet, then the new fleet a moved ship would start.
    Darklist& leftFleets = DialogList(TranShipDlg::kLeftFleets);
    Darklist& rightFleets = DialogList(TranShipDlg::kRightFleets);
    Darklist& leftShips = DialogList(TranShipDlg::kLeftShips);
    Darklist& rightShips = DialogList(TranShipDlg::kRightShips);
    const std::vector<int32_t> offered{fleet->GetId(), FleetNameItem::kNewFleet};
    EXPECT_EQ(Ids<FleetNameItem>(leftFleets, &FleetNameItem::GetFleetId), offered);
    EXPECT_EQ(Ids<FleetNameItem>(rightFleets, &FleetNameItem::GetFleetId), offered);
    EXPECT_EQ(Local().CountFleets(), 1);
    // Only the right side holds a chosen ship after opening.
    EXPECT_EQ(leftShips.GetSelected(), nullptr);
    EXPECT_NE(rightShips.GetSelected(), nullptr);

    // A ship chosen on the left clears the right; the new fleet on the right keeps the left choice
    // and lists no ship.
    ClickRow(*leftShips.GetFirst()->GetNext());
    EXPECT_EQ(rightShips.GetSelected(), nullptr);
    ClickRow(*FleetRow(rightFleets, FleetNameItem::kNewFleet));
    EXPECT_EQ(rightShips.GetFirst(), nullptr);
    const auto* chosen = dynamic_cast<const ShipItem*>(leftShips.GetSelected());
    ASSERT_NE(chosen, nullptr);
    const int32_t moved = chosen->GetShipId();
    ClickDialogControl(TranShipDlg::kTransferButton);
    ASSERT_EQ(Local().CountFleets(), 2);
    Fleet* started = U().FindFleetOfShip(moved);
    ASSERT_NE(started, nullptr);
    EXPECT_NE(started, fleet);
    EXPECT_EQ(started->CountShips(), 1);
    EXPECT_EQ(fleet->CountShips(), 1);
    // The started fleet joins both lists, above the new fleet again.
    EXPECT_EQ(Ids<FleetNameItem>(leftFleets, &FleetNameItem::GetFleetId).size(), 3u);
    EXPECT_EQ(Ids<FleetNameItem>(leftFleets, &FleetNameItem::GetFleetId).back(), FleetNameItem::kNewFleet);

    // A fleet's only ship starts no fleet: it is one already.
    ClickRow(*FleetRow(leftFleets, fleet->GetId()));
    ClickRow(*FleetRow(rightFleets, FleetNameItem::kNewFleet));
    ClickRow(*leftShips.GetFirst());
    ClickDialogControl(TranShipDlg::kTransferButton);
    EXPECT_EQ(Local().CountFleets(), 2);
    // Moved back, the ship leaves its fleet empty, and the empty fleet goes with the clock.
    ClickRow(*FleetRow(leftFleets, started->GetId()));
    ClickRow(*FleetRow(rightFleets, fleet->GetId()));
    ClickRow(*leftShips.GetFirst());
    ClickDialogControl(TranShipDlg::kTransferButton);
    EXPECT_EQ(U().FindFleetOfShip(moved), fleet);
    GetGame()->RunTicks(1);
    EXPECT_EQ(Local().CountFleets(), 1);
    ClickDialogControl(TranShipDlg::kCloseButton);
    EXPECT_EQ(app_->GetDialog(), nullptr);
    EXPECT_TRUE(Local().GetDisbandEmptyFleets());
}

// A game saved while an empty fleet was open (as the dialog once did) keeps empty fleets: leaving
// the dialog in any way turns their removal back on, once.
TEST_F(FleetScreenTest, LeavingTheTransferDialogAnyWayTurnsTheRemovalBackOn) {
    enum class Leave { kCloseButton, kAnotherDialog, kAnotherScreen };
    for (Leave leave : {Leave::kCloseButton, Leave::kAnotherDialog, Leave::kAnotherScreen}) {
        SCOPED_TRACE(static_cast<int>(leave));
        StartGame();
        PlaceFleet(Place::kOwnYard);
        Local().SetDisbandEmptyFleets(false);
        ASSERT_NE(OpenFleets(), nullptr);
        Capture();
        ClickControl(FleetControlWin::kTransferButton);
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
        if (leave == Leave::kCloseButton) ClickDialogControl(TranShipDlg::kCloseButton);
        if (leave == Leave::kAnotherDialog) app_->OpenDialog(DialogKind::Upgrade);
        if (leave == Leave::kAnotherScreen) Open(ScreenId::Universe);
        Pass();
        ASSERT_EQ(SentShipActions().size(), 1u);
        EXPECT_EQ(Fields(SentShipActions()[0]), (std::vector<int32_t>{Local().GetIndex(), P_ShipAction::kCloseFleet, 0, -1}));
        link_.reset();
        Open(ScreenId::Hub);
    }
}

TEST_F(FleetScreenTest, UpgradeOffersFinishedDesignsOfTheShipsHullOnly) {
    StartGame();
    Fleet* fleet = PlaceFleet(Place::kOwnYard);
    const Ship& ship = *fleet->GetFirstShip();
    const int32_t hull = ship.GetHullKind();
    const int32_t otherHull = hull == 0 ? 1 : 0;
    struct Case {
        const char* what;
        int32_t slot;
        bool offered;
    } cases[] = {
        {"finished, same hull", AddDesign(50, hull, true), true},
        {"unfinished, same hull", AddDesign(51, hull, false), false},
        {"finished, another hull", AddDesign(52, otherHull, true), false},
        {"the ship's own design", ship.GetDesignIndex(), false},
        {"an empty slot", 53, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeShipDlg::OffersRefit(Local(), c.slot, ship.GetId()), c.offered) << c.what;
    }
    // The dialog lists the ships and, for the chosen one, the offered designs; upgrade refits.
    ASSERT_NE(OpenFleets(), nullptr);
    ClickControl(FleetControlWin::kUpgradeButton);
    ASSERT_EQ(app_->GetDialogKind(), DialogKind::Upgrade);
    Darklist& ships = DialogList(UpgradeShipDlg::kShipList);
    Darklist& designs = DialogList(UpgradeShipDlg::kDesignList);
    EXPECT_EQ(ships.GetCount(), 2);
    EXPECT_EQ(Text(dynamic_cast<TextLabel*>(DialogControl(UpgradeShipDlg::kFleetName))->GetText()), Text(fleet->GetName()));
    // Opened, the dialog has chosen its first ship and lists that ship's refits unasked.
    const auto* first = dynamic_cast<const ShipItem*>(ships.GetSelected());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, ships.GetFirst());
    std::vector<int32_t> offeredFirst;
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        if (UpgradeShipDlg::OffersRefit(Local(), slot, first->GetShipId())) offeredFirst.push_back(slot);
    }
    ASSERT_FALSE(offeredFirst.empty());
    EXPECT_EQ(Ids<DesignItem>(designs, &DesignItem::GetSlot), offeredFirst);
    ASSERT_NE(designs.GetSelected(), nullptr);
    ClickRow(*ships.GetFirst());
    const int32_t chosen = dynamic_cast<const ShipItem*>(ships.GetSelected())->GetShipId();
    std::vector<int32_t> offered;
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        if (UpgradeShipDlg::OffersRefit(Local(), slot, chosen)) offered.push_back(slot);
    }
    EXPECT_EQ(Ids<DesignItem>(designs, &DesignItem::GetSlot), offered);
    ASSERT_FALSE(offered.empty());
    Capture();
    ClickDialogControl(UpgradeShipDlg::kUpgradeButton);
    ASSERT_EQ(SentShipActions().size(), 1u);
    EXPECT_EQ(Fields(SentShipActions()[0]),
              (std::vector<int32_t>{Local().GetIndex(), P_ShipAction::kRefit, chosen, offered.front()}));
}

// Names longer than their place in the upgrade dialog end in "..." where the list or the label
// ends, never cut off by its frame.
TEST_F(FleetScreenTest, UpgradeDialogEndsLongNamesInDots) {
    StartGame();
    Fleet* fleet = PlaceFleet(Place::kOwnYard);
    for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
        AddDesign(50 + ship->GetDesignIndex(), ship->GetHullKind(), true);
    }
    ASSERT_NE(OpenFleets(), nullptr);
    U().SetSelectedObject(fleet);
    // The first row of a list, as the dialog shows it.
    auto firstRow = [&](int32_t list) {
        Rect band = DialogList(list).GetFirst() != nullptr ? DialogList(list).GetFirst()->GetRect() : Rect();
        band.Intersect(DialogControl(list)->GetFrameRect());
        return band;
    };
    // The fleet, its ships and every design of the player named alike.
    auto picture = [&](const char* name) {
        fleet->SetName(StringC(name));
        for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) ship->SetName(StringC(name));
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            if (Ship* design = Local().GetDesign(slot)) design->SetName(StringC(name));
        }
        if (app_->GetDialog() != nullptr) app_->CloseDialog();
        EXPECT_NE(app_->OpenDialog(DialogKind::Upgrade), nullptr);
        return Seen();
    };
    const std::vector<uint8_t> without = picture("");
    const std::vector<uint8_t> with = picture("Auditor Lancelot of the Outer Reaches and of the Far Rim beyond the Wormholes");
    struct Case {
        const char* what;
        Rect band;
    } cases[] = {
        {"the fleet's name", DialogControl(UpgradeShipDlg::kFleetName)->GetFrameRect()},
        {"a ship's name", firstRow(UpgradeShipDlg::kShipList)},
        {"a design's name", firstRow(UpgradeShipDlg::kDesignList)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.band.IsEmpty()) << c.what;
        EXPECT_TRUE(EndsInDots(with, without, c.band)) << c.what;
    }
}

TEST_F(FleetScreenTest, UpgradeListsShipsOnlyOfAFleetWaitingAtAnOwnShipyard) {
    struct Case {
        const char* what;
        Place place;
        bool orders;
        bool yardBusy;
        int32_t ships;
    } cases[] = {
        {"at its own yard", Place::kOwnYard, false, false, 2},
        {"with orders", Place::kOwnYard, true, false, 0},
        // The refit would take the stocks: the model refuses it, so nothing is offered.
        {"at its own yard building a ship", Place::kOwnYard, false, true, 0},
        {"at a star", Place::kStar, false, false, 0},
        {"at a foreign yard", Place::kForeignYard, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        Fleet* fleet = PlaceFleet(c.place);
        AddDesign(50, fleet->GetFirstShip()->GetHullKind(), true);
        if (c.orders) fleet->AppendOrder(std::make_unique<CourseNode>(Course(&HomeSector().GetStar())));
        if (c.yardBusy) {
            rows::ColonyOf(HomePlanet())->FindShipyard()->SetShipUnderConstruction(std::make_unique<Ship>(*Local().GetDesign(0)));
        }
        ASSERT_NE(OpenFleets(), nullptr);
        U().SetSelectedObject(fleet);
        ASSERT_NE(app_->OpenDialog(DialogKind::Upgrade), nullptr);
        EXPECT_EQ(DialogList(UpgradeShipDlg::kShipList).GetCount(), c.ships);
        if (c.ships == 0) {
            EXPECT_EQ(DialogList(UpgradeShipDlg::kDesignList).GetCount(), 0);
            Capture();
            ClickDialogControl(UpgradeShipDlg::kUpgradeButton);
            EXPECT_TRUE(SentShipActions().empty());
            link_.reset();
        }
        Open(ScreenId::Hub);
    }
}

TEST_F(FleetScreenTest, ShipPaneShowsTheShipOrTheDesignAndTurns) {
    StartGame();
    Fleet* fleet = PlaceFleet(Place::kOwnYard);
    const Ship& ship = *fleet->GetFirstShip();
    ASSERT_NE(OpenFleets(), nullptr);
    ShipPane& pane = Get<ShipPane>(FleetControlWin::kShipPane);
    ASSERT_EQ(pane.GetObject(), ship.GetId());
    const int32_t style = Local().GetShipStyle();
    const int32_t rotation = pane.GetRotation();
    EXPECT_EQ(pane.GetPictureId(), (style + 1) * 1000 + ship.GetHullKind() * 100 + rotation + 1);
    Wait(70);
    EXPECT_EQ(pane.GetRotation(), (rotation + 1) % ShipPane::kFrames);

    std::vector<ShipPane::Line> lines = pane.Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(Text(lines[1].label), "Crew");
    EXPECT_EQ(Text(lines[1].value), "Green");
    EXPECT_EQ(Text(lines[2].label), "Colony");
    ClickControl(FleetControlWin::kDesignsPanelButton);
    lines = pane.Lines();
    ASSERT_EQ(lines.size(), 10u) << "the build points and the cost follow";
    EXPECT_EQ(Text(lines[2].label), "Range");
    EXPECT_EQ(Text(lines[8].label), "Build");
    EXPECT_EQ(Text(lines[9].label), "Cost");
    const Ship& design = *Local().GetDesign(pane.GetObject());
    EXPECT_EQ(Text(lines[8].value), std::to_string(design.GetBuildPoints()));

    // A ship that has gone draws nothing.
    pane.SetDesignMode(ShipPane::kShipMode);
    pane.SetObject(-1);
    EXPECT_TRUE(pane.Lines().empty());
    EXPECT_EQ(pane.GetPictureId(), -1);
}

TEST_F(FleetScreenTest, ShipyardsSortByPlanetOrByTheShipOnTheStocks) {
    StartGame();
    // The home yards of the three empires: idle, a "Zeta" 30% built, an "Alpha" 80% built.
    std::vector<Planet*> homes;
    for (int32_t index = 0; index < 3; ++index) homes.push_back(GetGame()->GetPlayer(index)->GetColonyPlanets().front());
    const struct {
        const char* ship;
        double progress;
    } stocks[] = {{"Zeta", 0.3}, {"Alpha", 0.8}};
    for (int32_t i = 0; i < 2; ++i) {
        Installation* yard = rows::ColonyOf(*homes[static_cast<size_t>(i + 1)])->FindShipyard();
        auto ship = std::make_unique<Ship>(*Local().GetDesign(0));
        ship->SetName(StringC(stocks[i].ship));
        yard->SetShipUnderConstruction(std::move(ship));
        yard->SetShipProgress(stocks[i].progress);
    }
    std::vector<Planet*> byName = homes;
    std::sort(byName.begin(), byName.end(),
              [](const Planet* a, const Planet* b) { return std::string(a->GetName().Chars()) < std::string(b->GetName().Chars()); });
    struct Case {
        int32_t mode;
        std::vector<Planet*> order;
    } cases[] = {
        {700, byName},
        {703, {homes[2], homes[1], homes[0]}},  // by ship name, idle yards last
        {704, {homes[2], homes[1], homes[0]}},  // furthest first
    };
    for (const Case& c : cases) {
        ItemList list;
        list.SetSortMode(c.mode);
        for (Planet* home : homes) list.AddItem(new ShipyardItem(home->GetId()), false);
        list.Update();
        std::vector<Planet*> order;
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            order.push_back(rows::FindPlanet(static_cast<ShipyardItem*>(row)->GetPlanetId()));
        }
        EXPECT_EQ(order, c.order) << "mode " << c.mode;
    }
}

// The yards of one long-named system: each row keeps its planet's own part of the name, so no
// two read the same.
TEST_F(FleetScreenTest, TheShipyardRowsOfOneSystemEndInTheirPlanetsOwnNames) {
    StartGame();
    Sector& home = HomeSector();
    home.GetStar().SetName(StringC("Achernar Vey Majoris"));
    const int32_t yardTech = rows::ColonyOf(HomePlanet())->FindShipyard()->GetTechNumber();
    const char* const owns[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    int32_t yards = 1;
    int32_t n = 0;
    for (Planet* planet = home.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext(), ++n) {
        planet->SetName(StringC((std::string("Achernar Vey Majoris ") + owns[n % 8]).c_str()));
        if (yards < 2 && planet->GetColony() == nullptr && planet->GetAtmosphere() != Planet::kGiantAtmosphere) {
            Local().AddColony(*planet, false);
            ASSERT_NE(rows::ColonyOf(*planet)->BuildInstallation(yardTech), nullptr);
            ++yards;
        }
    }
    ASSERT_EQ(yards, 2) << "a second yard in the home system";
    Local().GetScreenSettings().SetFleetPanelMode(1);
    ASSERT_NE(OpenFleets(), nullptr);
    Darklist& list = Get<Darklist>(FleetControlWin::kShipyardList);
    std::vector<Planet*> yarded;
    for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
        Planet* planet = rows::FindPlanet(static_cast<ShipyardItem*>(row)->GetPlanetId());
        if (U().FindSectorOf(planet) == &home) yarded.push_back(planet);
    }
    ASSERT_EQ(yarded.size(), 2u);
    // The name's column of the planet's row as the player sees it, up to the condition figure.
    auto name = [&](const Planet* planet) {
        ScreenWindow()->Refresh();
        const std::vector<uint8_t> seen = Seen();
        std::vector<uint8_t> pixels;
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            if (static_cast<ShipyardItem*>(row)->GetPlanetId() != planet->GetId()) continue;
            const Rect r = row->GetRect();
            for (int32_t y = r.top; y < r.bottom; ++y) {
                for (int32_t x = r.left + 28; x < r.left + 130; ++x) pixels.push_back(seen[static_cast<size_t>(y * 640 + x)]);
            }
        }
        return pixels;
    };
    // Another own part on each yard's planet in turn must show in its row.
    for (Planet* planet : yarded) {
        const StringC was = planet->GetName();
        const std::vector<uint8_t> before = name(planet);
        ASSERT_FALSE(before.empty());
        planet->SetName(StringC("Achernar Vey Majoris nine"));
        EXPECT_TRUE(name(planet) != before) << was.Chars() << ": its row does not show the planet's own part";
        planet->SetName(was);
    }
    name(yarded[0]);
    Photograph("fleet-shipyard-names.png");
}

TEST_F(FleetScreenTest, LooksAsDrawn) {
    StartGame();
    PlaceFleet(Place::kOwnYard);
    // A refit for either ship of the fleet.
    AddDesign(50, Local().GetDesign(0)->GetHullKind(), true);
    AddDesign(51, Local().GetDesign(2)->GetHullKind(), true);
    ASSERT_NE(OpenFleets(), nullptr);
    ExpectLooksLike("fleet-screen.png");
    // The unfolded message list stays over the turning ship.
    Click(510, 9);
    ASSERT_EQ(Bar().GetMode(), MessageBar::kUnfolded);
    for (int i = 0; i < 3; ++i) Wait(70);
    ExpectLooksLike("fleet-screen-messages.png");
    Click(510, 9);
    ClickControl(FleetControlWin::kDesignsPanelButton);
    ExpectLooksLike("fleet-screen-designs.png");
    ClickControl(FleetControlWin::kShipsPanelButton);
    ClickControl(FleetControlWin::kTransferButton);
    // The turning ship under the dialog must not draw over it.
    for (int i = 0; i < 5; ++i) Wait(70);
    ExpectLooksLike("fleet-transfer.png");
    app_->CloseDialog();
    ClickControl(FleetControlWin::kUpgradeButton);
    ExpectLooksLike("fleet-upgrade.png");
}

// Scrapping an empire's last ship when it holds no colony says that the empire falls with it;
// the last ship of a fleet, in an empire that goes on, says only that the fleet goes.
// Every action on a ship is asked of the action's own check, which its packet asks too: where the
// game would drop it, the screen refuses it with the reason on the bar, asks and sends nothing,
// and the same packet sent anyway is refused for that reason.
TEST_F(FleetScreenTest, EveryShipActionTheGameWouldDropIsRefusedOnTheScreenAndByItsPacketForOneReason) {
    using R = P_ShipAction::Refusal;
    // A battle against a fleet of player 1 holds the fleet.
    auto holdInBattle = [this](Fleet& fleet) {
        auto battle = std::make_unique<Combat>();
        battle->AddFleet(fleet, Combat::kLeftSide);
        fleet.SetCombat(battle.get());
        player& other = *GetGame()->GetPlayer(1);
        Fleet* enemy = other.CreateFleet(*fleet.GetParent(), false);
        enemy->AddShip(std::make_unique<Ship>(*other.GetDesign(0)), false);
        battle->AddFleet(*enemy, Combat::kRightSide);
        enemy->SetCombat(battle.get());
        GetGame()->AddCombat(std::move(battle));
    };
    auto selectedShip = [](const Darklist& list) {
        const auto* row = dynamic_cast<const ShipItem*>(list.GetSelected());
        EXPECT_NE(row, nullptr);
        return row != nullptr ? row->GetShipId() : -1;
    };
    // In the transfer dialog: the left side's first ship of `from` into `to` on the right.
    auto transfer = [&](const Fleet& from, int32_t to) {
        ClickControl(FleetControlWin::kTransferButton);
        EXPECT_EQ(app_->GetDialogKind(), DialogKind::Transfer);
        // The right side first: a fleet chosen there chooses its first ship, which clears the left.
        ClickRow(*FleetRow(DialogList(TranShipDlg::kRightFleets), to));
        ClickRow(*FleetRow(DialogList(TranShipDlg::kLeftFleets), from.GetId()));
        ClickRow(*DialogList(TranShipDlg::kLeftShips).GetFirst());
        const int32_t ship = selectedShip(DialogList(TranShipDlg::kLeftShips));
        EXPECT_EQ(DialogList(TranShipDlg::kRightShips).GetSelected(), nullptr);
        Capture();
        ClickDialogControl(TranShipDlg::kTransferButton);
        return ship;
    };
    struct Case {
        const char* what;
        // Sets the action up and gives it on the screen; the packet the screen would have sent.
        std::function<P_ShipAction(Fleet& fleet)> give;
        R reason;
        const char* said;
    };
    const int32_t me = 0;
    const Case cases[] = {
        {"Scrap, a ship of a fleet held by a battle",
         [&](Fleet& fleet) {
             holdInBattle(fleet);
             Local().GetScreenSettings().SetFleetPanelMode(0);
             EXPECT_NE(OpenFleets(), nullptr);
             const int32_t ship = selectedShip(Get<Darklist>(FleetControlWin::kShipList));
             Capture();
             ClickControl(FleetControlWin::kScrapButton);
             return P_ShipAction(me, P_ShipAction::kScrap, ship, P_ShipAction::kUnused);
         },
         R::kInBattle, "battle"},
        {"Transfer into a new fleet, a ship of a fleet held by a battle",
         [&](Fleet& fleet) {
             holdInBattle(fleet);
             EXPECT_NE(OpenFleets(), nullptr);
             const int32_t ship = transfer(fleet, FleetNameItem::kNewFleet);
             return P_ShipAction(me, P_ShipAction::kMoveToNewFleet, ship, P_ShipAction::kUnused);
         },
         R::kInBattle, "battle"},
        {"Transfer into a fleet held by a battle",
         [&](Fleet& fleet) {
             Fleet& held = *Local().CreateFleet(*fleet.GetParent(), false);
             held.AddShip(std::make_unique<Ship>(*Local().GetDesign(0)), false);
             holdInBattle(held);
             EXPECT_NE(OpenFleets(), nullptr);
             const int32_t ship = transfer(fleet, held.GetId());
             return P_ShipAction(me, P_ShipAction::kMoveToFleet, ship, held.GetId());
         },
         R::kInBattle, "battle"},
        {"Transfer into the fleet the ship is in",
         [&](Fleet& fleet) {
             EXPECT_NE(OpenFleets(), nullptr);
             const int32_t ship = transfer(fleet, fleet.GetId());
             return P_ShipAction(me, P_ShipAction::kMoveToFleet, ship, fleet.GetId());
         },
         R::kSameFleet, "already"},
        {"Upgrade, a ship of a fleet held by a battle at the yard",
         [&](Fleet& fleet) {
             // A design of each ship's hull, so the dialog offers one whichever ship it chooses.
             int32_t slot = 50;
             for (Ship* ship = fleet.GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
                 AddDesign(slot++, ship->GetHullKind(), true);
             }
             holdInBattle(fleet);
             EXPECT_NE(OpenFleets(), nullptr);
             ClickControl(FleetControlWin::kUpgradeButton);
             EXPECT_EQ(app_->GetDialogKind(), DialogKind::Upgrade);
             ClickRow(*DialogList(UpgradeShipDlg::kShipList).GetFirst());
             const int32_t ship = selectedShip(DialogList(UpgradeShipDlg::kShipList));
             const auto* design = dynamic_cast<const DesignItem*>(DialogList(UpgradeShipDlg::kDesignList).GetSelected());
             EXPECT_NE(design, nullptr);
             Capture();
             ClickDialogControl(UpgradeShipDlg::kUpgradeButton);
             return P_ShipAction(me, P_ShipAction::kRefit, ship, design != nullptr ? design->GetSlot() : -1);
         },
         R::kInBattle, "battle"},
    };
    auto failures = [this] {
        int count = 0;
        for (int32_t id : {35400, 35300, 34800, 34100, 35200}) count += Played(id);
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        ASSERT_EQ(Local().GetIndex(), me);
        link_.reset();
        Fleet& fleet = *PlaceFleet(Place::kOwnYard);
        const int before = failures();
        P_ShipAction packet = c.give(fleet);
        EXPECT_TRUE(SentShipActions().empty());
        EXPECT_NE(app_->GetDialogKind(), DialogKind::Confirm);
        EXPECT_EQ(failures(), before + 1);
        const Ship* ship = rows::FindShip(packet.GetFirst());
        ASSERT_NE(ship, nullptr);
        const std::string said = NewestMessage();
        EXPECT_NE(said.find(ship->GetName().Chars()), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Sent anyway, the packet is refused for the same reason and changes nothing.
        const Fleet* holder = ship->GetFleet();
        const int32_t fleets = Local().CountFleets();
        ClearRecentReports();
        packet.SetSender(me);
        EXPECT_FALSE(packet.Execute());
        const std::string report = RecentReports().empty() ? std::string() : RecentReports().back().text;
        EXPECT_NE(report.find(P_ShipAction::Describe(c.reason)), std::string::npos) << report;
        EXPECT_EQ(U().FindFleetOfShip(packet.GetFirst()), holder);
        EXPECT_EQ(Local().CountFleets(), fleets);
        app_->CloseDialog();
        Open(ScreenId::Hub);
    }
}

TEST_F(FleetScreenTest, ScrappingTheLastShipOfAnEmpireWithoutColoniesSaysTheEmpireFalls) {
    for (const bool colonies : {true, false}) {
        SCOPED_TRACE(colonies ? "with a colony" : "without a colony");
        StartGame();
        Sector& home = HomeSector();
        while (Fleet* fleet = Local().GetFirstFleet()) Local().DeleteFleet(fleet, false);
        if (!colonies) {
            while (Pcontrol* colony = Local().GetFirstColony()) Local().RemoveColony(colony, false);
        }
        Fleet* fleet = Local().CreateFleet(home.GetStar(), false);
        fleet->AddShip(std::make_unique<Ship>(*Local().GetDesign(0)), false);
        Local().GetScreenSettings().SetFleetPanelMode(0);
        ASSERT_NE(OpenFleets(), nullptr);
        ASSERT_TRUE(Control(FleetControlWin::kScrapButton)->IsEnabled());
        ClickControl(FleetControlWin::kScrapButton);
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm);
        const auto* text = dynamic_cast<Stxtpane*>(app_->GetDialog()->GetWindow()->FindById(ConfirmDlg::kQuestion));
        ASSERT_NE(text, nullptr);
        const std::string question(text->GetText().Chars());
        EXPECT_EQ(question.find("your empire falls") != std::string::npos, !colonies) << question;
        if (!colonies) Photograph("scrap-last-ship-of-empire.png");
        Answer(false);
        Open(ScreenId::Hub);
    }
}

}  // namespace
