// Every screen and dialog of the tour, driven by the player's actions, must show after each step
// exactly what it shows when drawn whole in the same state: a panel left stale, a row drawn over
// another, a control drawn in a state it is not in, or an area never copied to the screen shows
// up as a difference. Animations hold their frame while the clock stands still, and the cursor is
// left out. With the clock running, every tick of the game (and step of its battle) is such a
// step: a row whose object changed between frames must be drawn anew, not over its old text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenHarness.h"
#include "combat/GameCombats.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "combat/Combat.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/Message.h"
#include "game/P_ShipAction.h"
#include "game/PacketStream.h"
#include "screens/CombatView.h"
#include "screens/CombatWin.h"
#include "combat/UnitList.h"
#include "drivers/ShowcaseGame.h"
#include "screens/FleetControlWin.h"
#include "screens/FleetItem.h"
#include "screens/UniverseWin.h"
#include "ui/Arwbtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ClickLabel.h"
#include "ui/ConfirmDlg.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/HotSpotButton.h"
#include "ui/ListItem.h"
#include "ui/TriStateBtn.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace {

class RedrawTest : public ScreenHarness {
protected:
    static std::string Step(const char* what, int32_t id, int32_t control = -1) {
        char name[64];
        if (control < 0) {
            std::snprintf(name, sizeof name, "redraw-%02d-%s", static_cast<int>(id), what);
        } else {
            std::snprintf(name, sizeof name, "redraw-%02d-%s-%d", static_cast<int>(id), what, static_cast<int>(control));
        }
        return name;
    }
    static std::string Step(const char* what, ScreenId id, int32_t control = -1) {
        return Step(what, static_cast<int32_t>(id), control);
    }
    static std::string Step(const char* what, DialogKind kind, int32_t control = -1) {
        return Step(what, static_cast<int32_t>(kind), control);
    }

    // Controls a player clicks, in layout order: buttons of every kind, list titles and lists.
    static void CollectControls(Pane* pane, std::vector<int32_t>& ids) {
        if (auto* view = dynamic_cast<View*>(pane)) {
            for (Pane* sub = view->GetFirstSubpane(); sub != nullptr; sub = sub->GetNextSibling()) {
                CollectControls(sub, ids);
            }
            return;
        }
        if (dynamic_cast<Button*>(pane) != nullptr || dynamic_cast<Checkbox*>(pane) != nullptr ||
            dynamic_cast<TriStateBtn*>(pane) != nullptr || dynamic_cast<HotSpotButton*>(pane) != nullptr ||
            dynamic_cast<ClickLabel*>(pane) != nullptr || dynamic_cast<DarkTitle*>(pane) != nullptr ||
            dynamic_cast<Arwbtn*>(pane) != nullptr || dynamic_cast<Darklist*>(pane) != nullptr) {
            ids.push_back(pane->GetId());
        }
    }

    // The control's window: the dialog's when one is open, else the screen's.
    Pane* FindShown(int32_t id) const {
        ViewCmnder* dialog = app_->GetDialog();
        Window* window = dialog != nullptr ? dialog->GetWindow() : ScreenWindow();
        return window != nullptr ? window->FindById(id) : nullptr;
    }

    // A click on the control as the player makes it; a list gets a click on each of its first
    // rows. False when the control is not there to click.
    bool ClickOn(int32_t id) {
        Pane* pane = FindShown(id);
        if (pane == nullptr || !pane->IsEnabled()) return false;
        if (auto* list = dynamic_cast<Darklist*>(pane)) {
            int row = 0;
            for (ListItem* item = list->GetFirst(); item != nullptr && row < 3; item = item->GetNext(), ++row) {
                const Rect r = item->GetRect();
                if (r.IsEmpty() || r.IsDisjoint(pane->GetFrameRect())) break;
                Click(r.left + 8, r.GetCenterY());
                // The click may have changed the list or closed the screen.
                pane = FindShown(id);
                list = dynamic_cast<Darklist*>(pane);
                if (list == nullptr) break;
                item = list->GetFirst();
                for (int i = 0; i < row && item != nullptr; ++i) item = item->GetNext();
                if (item == nullptr) break;
            }
            return true;
        }
        const Rect r = pane->GetFrameRect();
        Click(r.GetCenterX(), r.GetCenterY());
        return true;
    }

    void FollowTheFight();
    int CountEffectsInView() const;

    // Clicks every control of the screen (or the dialog over it) in turn, checking the screen
    // after each; whatever a click opened is checked too and then left, back to the screen.
    void ClickEveryControl(ScreenId screenId, DialogKind dialogKind = DialogKind::None) {
        auto reopen = [&] {
            if (GetGame() == nullptr) StartGame(4, 16);
            app_->SetRunState(Appl::kRunning);
            if (app_->GetDialog() != nullptr) app_->CloseDialog();
            if (app_->GetScreenId() != screenId) Open(screenId);
            if (dialogKind != DialogKind::None && app_->GetDialog() == nullptr) showcase::Stage(screenId, dialogKind);
        };
        reopen();
        std::vector<int32_t> ids;
        ViewCmnder* dialog = app_->GetDialog();
        CollectControls(dialog != nullptr ? dialog->GetWindow() : ScreenWindow(), ids);
        for (int32_t id : ids) {
            SCOPED_TRACE(id);
            if (!ClickOn(id)) continue;
            app_->SetRunState(Appl::kRunning);
            if (ScreenWindow() == nullptr) {
                reopen();
                continue;
            }
            ExpectDrawnWhole(dialogKind != DialogKind::None ? Step("dialog-control", dialogKind, id)
                                                            : Step("control", screenId, id));
            const bool left = app_->GetScreenId() != screenId || GetGame() == nullptr ||
                              (dialogKind == DialogKind::None) != (app_->GetDialog() == nullptr);
            if (left) {
                reopen();
                ExpectDrawnWhole(Step("back", screenId, id));
            }
        }
    }
};

TEST_F(RedrawTest, ScreensBeforeAGameShowWhatTheyHoldAfterEveryClick) {
    for (ScreenId id : kScreensBeforeTheHub) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_NE(app_->SetScreen(id, false), nullptr);
        ExpectDrawnWhole(Step("open", id));
        std::vector<int32_t> ids;
        CollectControls(ScreenWindow(), ids);
        for (int32_t control : ids) {
            SCOPED_TRACE(control);
            if (app_->GetScreenId() != id || app_->GetDialog() != nullptr) {
                if (app_->GetDialog() != nullptr) app_->CloseDialog();
                app_->SetRunState(Appl::kRunning);
                if (app_->SetScreen(id, false) == nullptr) break;
            }
            if (!ClickOn(control)) continue;
            app_->SetRunState(Appl::kRunning);
            if (ScreenWindow() != nullptr) ExpectDrawnWhole(Step("control", id, control));
        }
    }
}

TEST_F(RedrawTest, GameScreensShowWhatTheyHoldAfterEveryClick) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    // Every game screen but the battle's, which needs one running (below).
    for (const ScreenInfo& screen : kScreenList) {
        const ScreenId id = screen.id;
        if (id < OrvApp::kFirstGameScreen || id == ScreenId::Combat) continue;
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_NE(Open(id), nullptr);
        ExpectDrawnWhole(Step("open", id));
        ClickEveryControl(id);
    }
}

TEST_F(RedrawTest, DialogsShowWhatTheyHoldAfterEveryClick) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    for (const DialogInfo& dialog : kDialogList) {
        SCOPED_TRACE(dialog.name);
        ASSERT_TRUE(showcase::Stage(dialog.over, dialog.kind));
        ExpectDrawnWhole(Step("dialog-open", dialog.kind));
        ClickEveryControl(dialog.over, dialog.kind);
        if (app_->GetDialog() != nullptr) app_->CloseDialog();
        ExpectDrawnWhole(Step("dialog-closed", dialog.kind));
    }
}

TEST_F(RedrawTest, CombatScreenShowsWhatItHoldsAfterEveryClick) {
    ASSERT_TRUE(showcase::Show(ScreenId::Combat));
    ExpectDrawnWhole(Step("open", ScreenId::Combat));
    std::vector<int32_t> ids;
    CollectControls(ScreenWindow(), ids);
    for (int32_t control : ids) {
        SCOPED_TRACE(control);
        if (app_->GetScreenId() != ScreenId::Combat) break;
        if (!ClickOn(control)) continue;
        if (ScreenWindow() != nullptr) ExpectDrawnWhole(Step("control", ScreenId::Combat, control));
    }
}

TEST_F(RedrawTest, UniverseScreenShowsEachSelectionsPanel) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    ASSERT_NE(Open(ScreenId::Universe), nullptr);
    Universe& universe = *GetUniverse();
    player& local = *GetLocalPlayer();
    Planet* home = local.GetColonyPlanets().front();
    Sector& sector = *universe.FindSectorOf(home);
    Fleet* own = local.GetFirstFleet();
    Fleet* foreign = nullptr;
    for (int32_t i = 1; i < GetGame()->GetPlayerCount() && foreign == nullptr; ++i) {
        foreign = GetGame()->GetPlayer(i)->GetFirstFleet();
    }
    Wormhole* wormhole = sector.GetWormholeCount() > 0 ? sector.GetWormhole(0) : nullptr;
    ASSERT_NE(own, nullptr);
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(wormhole, nullptr);
    const std::pair<const char*, UniverseObject*> selections[] = {
        {"planet", home},   {"own-fleet", own}, {"planet-again", home}, {"star", &sector.GetStar()},
        {"wormhole", wormhole}, {"foreign-fleet", foreign}, {"own-fleet-again", own}, {"star-again", &sector.GetStar()},
    };
    for (const auto& [what, object] : selections) {
        universe.SetSelectedObject(object);
        ExpectDrawnWhole(Step(what, 10));
    }
    // The governor panel and back.
    Click(70, 467);
    ExpectDrawnWhole(Step("governor", 10));
    Click(70, 467);
    ExpectDrawnWhole(Step("governor-closed", 10));
    // A planet whose colony the player abandons keeps its selection.
    universe.SetSelectedObject(home);
    Pane* abandon = ScreenWindow()->FindById(UniverseWin::kAbandonButton);
    ASSERT_NE(abandon, nullptr);
    ASSERT_TRUE(abandon->IsVisible());
    Click(abandon->GetFrameRect().GetCenterX(), abandon->GetFrameRect().GetCenterY());
    ExpectDrawnWhole(Step("abandon-question", 10));
    ASSERT_NE(app_->GetDialog(), nullptr) << "the question";
    Pane* confirm = app_->GetDialog()->GetWindow()->FindById(ConfirmDlg::kConfirm);
    ASSERT_NE(confirm, nullptr);
    Click(confirm->GetFrameRect().GetCenterX(), confirm->GetFrameRect().GetCenterY());
    ExpectDrawnWhole(Step("abandoned", ScreenId::Universe));
}

TEST_F(RedrawTest, MessageListFoldsNewsArrivesAndScreensOpenUnderTheList) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    const ScreenId barScreens[] = {ScreenId::Universe,   ScreenId::Research, ScreenId::Planet,  ScreenId::ShipDesign,
                                   ScreenId::Domestic, ScreenId::Fleets,   ScreenId::Foreign, ScreenId::Options};
    for (size_t i = 0; i < std::size(barScreens); ++i) {
        const ScreenId id = barScreens[i];
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_NE(Open(id), nullptr);
        Bar().AddMessage(std::make_unique<NewsMessage>("News folded"));
        ExpectDrawnWhole(Step("news", id));
        Click(513, 9);  // unfold
        ASSERT_EQ(Bar().GetMode(), MessageBar::kUnfolded);
        ExpectDrawnWhole(Step("unfolded", id));
        Bar().AddMessage(std::make_unique<NewsMessage>("News unfolded"));
        ExpectDrawnWhole(Step("news-unfolded", id));
        // Another screen entered with the list still unfolded, its animations running under it.
        const ScreenId next = barScreens[(i + 1) % std::size(barScreens)];
        Open(next);
        ExpectDrawnWhole(Step("entered-unfolded", next));
        Wait(500);
        ExpectDrawnWhole(Step("animated-unfolded", next));
        Click(513, 9);  // fold
        ExpectDrawnWhole(Step("folded", next));
    }
}

TEST_F(RedrawTest, ADialogOpenedAndClosedLeavesItsScreenAsItWas) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    Bar().AddMessage(std::make_unique<NewsMessage>("News before the dialog"));
    for (const DialogInfo& dialog : kDialogList) {
        SCOPED_TRACE(dialog.name);
        ASSERT_TRUE(showcase::Stage(dialog.over, dialog.kind));
        ExpectDrawnWhole(Step("over", dialog.over, static_cast<int32_t>(dialog.kind)));
        app_->CloseDialog();
        Pass();
        ExpectDrawnWhole(Step("after", dialog.over, static_cast<int32_t>(dialog.kind)));
    }
}

// The combat screen's view scrolls, as the player does, to the newest effect of the battle, or to
// the player's first ship while there is none.
void RedrawTest::FollowTheFight() {
    auto* screen = dynamic_cast<CombatWin*>(app_->GetScreen());
    Combat* battle = GetCombats(*GetGame()).empty() ? nullptr : GetCombats(*GetGame()).front();
    if (screen == nullptr || screen->GetView() == nullptr || battle == nullptr) return;
    const CombatObject* unit = battle->GetEffects().GetFirst();
    if (unit == nullptr) unit = battle->GetLateEffects().GetFirst();
    if (unit == nullptr) unit = battle->GetShips(0).GetFirst();
    if (unit == nullptr) return;
    CombatView& view = *screen->GetView();
    const Point at = view.BattleToWindow(unit->GetPosition());
    const Rect frame = view.GetFrameRect();
    view.SetOrigin(Point(view.GetOrigin().x + at.x - frame.GetCenterX(), view.GetOrigin().y + at.y - frame.GetCenterY()));
}

int RedrawTest::CountEffectsInView() const {
    auto* screen = dynamic_cast<CombatWin*>(app_->GetScreen());
    Combat* battle = GetCombats(*GetGame()).empty() ? nullptr : GetCombats(*GetGame()).front();
    if (screen == nullptr || screen->GetView() == nullptr || battle == nullptr) return 0;
    int count = 0;
    for (const UnitList* list : {&battle->GetEffects(), &battle->GetLateEffects()}) {
        for (const CombatObject* unit = list->GetFirst(); unit != nullptr; unit = unit->GetNext()) {
            count += screen->GetView()->GetFrameRect().ContainsPoint(screen->GetView()->BattleToWindow(unit->GetPosition())) ? 1 : 0;
        }
    }
    return count;
}

// The clock runs over a game with a battle in progress. After every step of it each screen shows
// what it shows when drawn whole, a frame later as the player sees it.
TEST_F(RedrawTest, ScreensShowWhatTheyHoldAfterEveryTickOfARunningGame) {
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    ASSERT_TRUE(showcase::StageBattle(*GetGame()));
    const Combat* battle = GetCombats(*GetGame()).front();
    // The player's fleet in the battle: the one with the most ships.
    Fleet* fighting = nullptr;
    for (Fleet* fleet = GetLocalPlayer()->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (fighting == nullptr || fleet->CountShips() > fighting->CountShips()) fighting = fleet;
    }
    ASSERT_NE(fighting, nullptr);
    const int32_t fightingId = fighting->GetId();
    ASSERT_NE(battle, nullptr);
    GameTimer* timer = GetGameTimer();
    ASSERT_NE(timer, nullptr);
    auto nextTick = [&] {
        const int64_t before = timer->GetRunCount();
        for (int wait = 0; wait < 1000 && timer->GetRunCount() == before; ++wait) {
            Wait(static_cast<uint32_t>(std::max(1, timer->MsUntilDue())));
        }
        ASSERT_NE(timer->GetRunCount(), before) << "the clock does not run";
        // Frames on, as the player sees it: animated rows redraw on their own period, shorter
        // than a tick or a battle step; until two frames pass without another tick.
        for (int frames = 0, quiet = 0; frames < 20 && quiet < 2; ++frames) {
            const int64_t ticked = timer->GetRunCount();
            Wait(Darklist::kAnimationRate);
            quiet = timer->GetRunCount() == ticked ? quiet + 1 : 0;
        }
    };
    // The battle first, while both sides still fire.
    const std::pair<ScreenId, int> screens[] = {
        {ScreenId::Combat, 40},     {ScreenId::Fleets, 20},   {ScreenId::Universe, 30}, {ScreenId::Research, 20},
        {ScreenId::Planet, 20},     {ScreenId::ShipDesign, 20}, {ScreenId::Domestic, 20}, {ScreenId::Foreign, 20},
        {ScreenId::Options, 10},    {ScreenId::Developer, 10}, {ScreenId::Hub, 10},
    };
    for (const auto& [id, ticks] : screens) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_NE(Open(id), nullptr);
        if (id == ScreenId::Fleets) {
            auto* fleets = Find<Darklist>(FleetControlWin::kFleetList);
            ASSERT_NE(fleets, nullptr);
            for (ListItem* row = fleets->GetFirst(); row != nullptr; row = row->GetNext()) {
                const auto* item = dynamic_cast<const FleetItem*>(row);
                if (item != nullptr && item->GetFleetId() == fightingId) Click(row->GetRect().left + 8, row->GetRect().GetCenterY());
            }
        }
        ExpectDrawnWhole(Step("clock-open", id));
        int effectsSeen = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            if (id == ScreenId::Combat) FollowTheFight();
            nextTick();
            ExpectDrawnWhole(Step("clock", id, tick));
            if (HasFailure()) return;
            if (id == ScreenId::Combat) effectsSeen += CountEffectsInView();
        }
        if (id == ScreenId::Combat) {
            EXPECT_GT(effectsSeen, 0) << "the battle showed no explosion or hit";
        }
    }

    // A transfer while the universe screen shows the fleet: its ships in this fleet follow the
    // figures above them (the list kept the ship that had left).
    // Away from the battle, which would hold the ships.
    player* local = GetLocalPlayer();
    Universe* universe = GetUniverse();
    const Sector* fightingIn = universe->FindSectorOf(universe->FindFleet(fightingId));
    Planet* calm = local->GetColonyPlanets().front();
    if (universe->FindSectorOf(calm) == fightingIn) calm = nullptr;
    for (int32_t i = 0; i < universe->GetSectorCount() && calm == nullptr; ++i) {
        if (universe->GetSector(i) != fightingIn) calm = universe->GetSector(i)->GetFirstPlanet();
    }
    ASSERT_NE(calm, nullptr);
    Fleet* pair = local->CreateFleet(*calm, true);
    Fleet* other = local->CreateFleet(*calm, true);
    ASSERT_TRUE(pair != nullptr && other != nullptr);
    for (Fleet* fleet : {pair, pair, other}) fleet->AddShip(std::make_unique<Ship>(*local->GetDesign(0)), true);
    pair->SetAutoEngage(0);
    other->SetAutoEngage(0);
    GetUniverse()->SetSelectedObject(pair);
    ASSERT_NE(Open(ScreenId::Universe), nullptr);
    nextTick();
    ExpectDrawnWhole(Step("clock-transfer-before", 10));
    // The list is drawn from its rows, so a stale list redraws the same: its rows are counted.
    auto rows = [&] {
        int count = 0;
        auto* ships = Find<Darklist>(13901);
        for (ListItem* row = ships != nullptr ? ships->GetFirst() : nullptr; row != nullptr; row = row->GetNext()) ++count;
        return count;
    };
    ASSERT_EQ(rows(), 2);
    const int32_t moved = pair->GetFirstShip()->GetId();
    SendPacket(P_ShipAction(local->GetIndex(), P_ShipAction::kMoveToFleet, moved, other->GetId()));
    ASSERT_EQ(pair->CountShips(), 1);
    nextTick();
    ExpectDrawnWhole(Step("clock-transfer-out", 10));
    EXPECT_EQ(rows(), 1);
    SendPacket(P_ShipAction(local->GetIndex(), P_ShipAction::kMoveToFleet, moved, pair->GetId()));
    ASSERT_EQ(pair->CountShips(), 2);
    nextTick();
    ExpectDrawnWhole(Step("clock-transfer-in", 10));
    EXPECT_EQ(rows(), 2);
}

}  // namespace
