// The combat screen: its projection and formations, orders from keys, buttons and clicks, draw
// order, the panels, and a battle fought through the screen to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ScreenHarness.h"
#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatShip.h"
#include "combat/CombatTarget.h"
#include "combat/GameCombats.h"
#include "rules/Tech.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/Techres.h"
#include "draw/ScreenPalette.h"
#include "game/Game.h"
#include "game/P_GSpin.h"
#include "screens/CombatGroup.h"
#include "screens/CombatMap.h"
#include "screens/CombatView.h"
#include "screens/CombatWin.h"
#include "ui/KeyEvent.h"
#include "ui/View.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "universe/Universe.h"

namespace {

TEST(CombatProjection, ProjectsClampsAndComesBack) {
    struct Case {
        Point battle;
        Point projected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}}, {{3000, 3000}, {3000, 1721}}, {{1500, 1000}, {1500, 574}}, {{10, 1}, {10, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombatView::Project(c.battle), c.projected) << c.battle.x << "," << c.battle.y;
        // Back within one unit of rounding on the shortened axis.
        const Point back = CombatView::Unproject(c.projected);
        EXPECT_EQ(back.x, c.battle.x);
        EXPECT_LE(std::abs(back.y - c.battle.y), 1);
    }
    struct ClampCase {
        Point origin;
        int32_t width;
        int32_t height;
        Point clamped;
    };
    const ClampCase clamps[] = {
        {{-5, -9}, 600, 423, {0, 0}},       {{5000, 5000}, 600, 423, {2400, 1297}},
        {{2200, 1000}, 600, 423, {2200, 1000}}, {{2700, 1500}, 442, 334, {2558, 1386}},
    };
    for (const ClampCase& c : clamps) {
        EXPECT_EQ(CombatView::ClampOrigin(c.origin, c.width, c.height), c.clamped);
    }
}

TEST(CombatFormations, SlotsFollowTheClampedPoint) {
    struct Case {
        CombatGroup::Formation formation;
        int32_t count;
        Point at;
        std::vector<Point> slots;
    };
    const Case cases[] = {
        {CombatGroup::kHorizontal, 3, {3000, 1500}, {{2915, 1500}, {2830, 1500}, {3000, 1500}}},
        {CombatGroup::kVertical, 3, {1500, 3000}, {{1500, 2873}, {1500, 2788}, {1500, 2958}}},
        {CombatGroup::kVertical, 1, {0, 0}, {{42, 84}}},
        {CombatGroup::kRising, 3, {1500, 1500}, {{1500, 1500}, {1430, 1571}, {1571, 1430}}},
        {CombatGroup::kFalling, 2, {1500, 1500}, {{1500, 1500}, {1430, 1430}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombatGroup::FormationSlots(c.formation, c.count, c.at), c.slots) << c.formation << " " << c.count;
    }
    const std::vector<Point> many = CombatGroup::FormationSlots(CombatGroup::kHorizontal, 40, Point(1500, 1500));
    // More units than any slot table: every unit gets a slot, and a line longer than the field
    // keeps its middle where the two clamps meet.
    ASSERT_EQ(many.size(), 40u);
    EXPECT_EQ(many[0], Point(1542, 1500));
    EXPECT_EQ(many[39], Point(1542 - 20 * 85, 1500));
}

int32_t FirstOfCategory(int32_t category) {
    for (int32_t number = 1; number <= CountTechs(); ++number) {
        const auto* tech = dynamic_cast<const Tech*>(GetTech(number));
        if (tech && tech->GetCategory() == category) return number;
    }
    return 0;
}

// Records what the units draw, in order.
class RecordingPort : public CombatDrawPort {
public:
    bool GetPictureSize(int32_t, int32_t& width, int32_t& height) override {
        width = 20;
        height = 20;
        return true;
    }
    void DrawPicture(int32_t id, const Point& corner, int32_t colour, int32_t) override {
        drawn.push_back({id, corner, colour});
    }
    // Held still: the first frame and the first look.
    bool IsFrameDue(Stopwatch&) override { return false; }
    int32_t PickLook(int32_t) override { return 0; }
    struct Drawn {
        int32_t id;
        Point corner;
        int32_t colour;
    };
    std::vector<Drawn> drawn;
};

class CombatScreenTest : public ScreenHarness {
protected:
    // A battle of the player's fleet (left) against a computer player's fleet (right).
    Combat& StartBattle(int32_t ownShips = 3, int32_t enemyShips = 3) {
        StartGame();
        return AddBattle(ownShips, enemyShips, 0);
    }
    Combat& AddBattle(int32_t ownShips, int32_t enemyShips, int32_t sectorIndex) {
        Game* game = GetGame();
        Sector& sector = *GetUniverse()->GetSector(sectorIndex);
        auto battle = std::make_unique<Combat>();
        for (int32_t side = 0; side < 2; ++side) {
            player* owner = game->GetPlayer(side);
            Fleet* fleet = owner->CreateFleet(sector.GetStar(), false);
            for (int32_t i = 0; i < (side == 0 ? ownShips : enemyShips); ++i) {
                Ship design;
                design.SetHull(2 + i % 2);
                for (int32_t category : {12, 13, 20}) design.AddSystem(FirstOfCategory(category), Shipsys::kNoArc);
                design.AddSystem(FirstOfCategory(15), 0);
                design.AddSystem(FirstOfCategory(15), 0);
                fleet->AddShip(std::make_unique<Ship>(design), false);
            }
            battle->AddFleet(*fleet, side == 0 ? Combat::kLeftSide : Combat::kRightSide);
            fleet->SetCombat(battle.get());
        }
        Combat& running = *battle;
        game->AddCombat(std::move(battle));
        return running;
    }
    CombatWin* OpenCombat() { return dynamic_cast<CombatWin*>(Open(ScreenId::Combat)); }
    void Key(int16_t code) {
        KeyEvent key;
        key.code = code;
        Cmnder::GetTargetCommander()->HandleKeyPress(key);
    }
    static std::vector<CombatShip*> Ships(const Combat& battle, int32_t owner) {
        std::vector<CombatShip*> ships;
        for (CombatObject* unit = battle.GetShips(owner).GetFirst(); unit; unit = unit->GetNext()) {
            ships.push_back(static_cast<CombatShip*>(unit));
        }
        return ships;
    }
};

TEST_F(CombatScreenTest, OpensOnlyOverABattleOfThePlayer) {
    StartGame();
    ASSERT_NE(Open(ScreenId::Universe), nullptr);
    EXPECT_EQ(OpenCombat(), nullptr);
    // The screen that was there stays, with its window: the screen keys go on working.
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
    EXPECT_NE(ScreenWindow(), nullptr);
    EXPECT_NE(Open(ScreenId::Fleets), nullptr);
}

TEST_F(CombatScreenTest, HidingTheSidePaneAtTheFieldsRightEdgeKeepsTheBattleInPlace) {
    StartBattle();
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    view.SetOrigin(Point(CombatView::kExtentX, view.GetOrigin().y));
    screen->OnCommand(24150, nullptr);  // the side pane
    ASSERT_EQ(view.GetFrameRect().left, CombatView::kSideLeft);
    const Point spot(CombatView::kExtentX - 100, 1500);
    const Point before = view.BattleToWindow(spot);
    screen->OnCommand(24150, nullptr);
    ASSERT_EQ(view.GetFrameRect().left, CombatView::kFullLeft);
    EXPECT_EQ(view.BattleToWindow(spot), before);
}

// A panel that changes the field's frame while the ships stay where they were on the screen
// leaves the sky where it was too: every pixel of the field that both frames show, and no pane
// covers, stays as it was, opening the panel and closing it again.
TEST_F(CombatScreenTest, TheSkyStaysWithTheShipsWhenAPanelChangesTheField) {
    StartBattle();
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    MoveTo(320, 200);  // away from the edges, which scroll
    // Where panes lie over the field now: everything shown in the window but the field itself.
    auto covered = [&] {
        std::vector<bool> mask(static_cast<size_t>(640 * 480), false);
        std::vector<Pane*> panes{ScreenWindow()};
        while (!panes.empty()) {
            Pane* pane = panes.back();
            panes.pop_back();
            if (!pane->IsVisible() || pane == &view) continue;
            if (auto* group = dynamic_cast<View*>(pane)) {
                for (Pane* sub = group->GetFirstSubpane(); sub != nullptr; sub = sub->GetNextSibling()) panes.push_back(sub);
            }
            if (pane == ScreenWindow()) continue;
            const Rect frame = pane->GetFrameRect();
            for (int32_t y = std::max(frame.top, 0); y < std::min(frame.bottom, 480); ++y) {
                for (int32_t x = std::max(frame.left, 0); x < std::min(frame.right, 640); ++x) {
                    mask[static_cast<size_t>(y * 640 + x)] = true;
                }
            }
        }
        return mask;
    };
    struct Case {
        const char* what;
        int32_t button;
    } cases[] = {{"the order panel", 24153}, {"the side pane", 24150}};
    for (const Case& c : cases) {
        for (const char* step : {"opened", "closed"}) {
            SCOPED_TRACE(std::string(c.what) + " " + step);
            const Rect before = view.GetFrameRect();
            const Point spot = view.BattleToWindow(Point(1500, 1500));
            const std::vector<uint8_t> was = Seen();
            const std::vector<bool> coveredBefore = covered();
            screen->OnCommand(c.button, nullptr);
            ASSERT_EQ(view.BattleToWindow(Point(1500, 1500)), spot) << "the ships moved";
            const std::vector<uint8_t> now = Seen();
            const std::vector<bool> coveredNow = covered();
            Rect both = view.GetFrameRect();
            both.Intersect(before);
            ASSERT_FALSE(both.IsEmpty());
            int differ = 0;
            for (int32_t y = both.top; y < both.bottom; ++y) {
                for (int32_t x = both.left; x < both.right; ++x) {
                    const size_t at = static_cast<size_t>(y * 640 + x);
                    if (was[at] != now[at] && !coveredBefore[at] && !coveredNow[at]) ++differ;
                }
            }
            EXPECT_EQ(differ, 0);
        }
    }
}

TEST_F(CombatScreenTest, TheSidePaneShowsItsKeyList) {
    StartBattle();
    ASSERT_NE(OpenCombat(), nullptr);
    Pane* key = ScreenWindow()->FindById(24200);
    ASSERT_NE(key, nullptr);
    ClickControl(24150);
    EXPECT_TRUE(key->IsVisible());
    ExpectDrawnWhole("combat-side-pane");
}

TEST_F(CombatScreenTest, KeysAndButtonsGiveOrdersToTheSelection) {
    Combat& battle = StartBattle();
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    Key('0');
    ASSERT_EQ(view.GetGroup().GetCount(), 3);
    const std::vector<CombatShip*> enemies = Ships(battle, 1);
    ASSERT_FALSE(enemies.empty());
    CombatShip& enemy = *enemies.front();
    // Mode by key, then a click on the battle field runs it.
    struct Case {
        int16_t key;
        Point at;
        int32_t state;  // the order state every selected ship is left in
    };
    const Case cases[] = {
        {'m', Point(1500, 1500), CombatShip::kMoveToPoint},
        {'f', Point(1500, 1400), CombatShip::kTurnToPoint},
        {'a', enemy.GetPosition(), CombatShip::kAttackUnit},
    };
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_NE(view.GetCommandMode(), 0);
        view.ExecuteCommand(c.at);
        EXPECT_EQ(view.GetCommandMode(), 0);
        for (CombatShip* ship : Ships(battle, 0)) EXPECT_EQ(ship->GetOrderState(), c.state) << c.key;
    }
    for (CombatShip* ship : Ships(battle, 0)) EXPECT_EQ(ship->GetOrderedTarget(), &enemy);
    // A horizontal line: the newest in the selection takes the middle slot.
    Key('h');
    view.ExecuteCommand(Point(3000, 1500));
    const std::vector<Point> slots = CombatGroup::FormationSlots(CombatGroup::kHorizontal, 3, Point(3000, 1500));
    const std::vector<CombatObject*>& units = view.GetGroup().GetUnits();
    for (size_t i = 0; i < units.size(); ++i) {
        const auto* ship = static_cast<CombatShip*>(units[i]);
        ASSERT_NE(ship->GetMoveTarget(), nullptr);
        EXPECT_EQ(ship->GetMoveTarget()->GetPoint().x, slots[i].x);
        EXPECT_EQ(ship->GetMoveTarget()->GetPoint().y, slots[i].y);
    }
    // Retreat from its button runs at once.
    screen->OnCommand(24107, nullptr);
    for (CombatShip* ship : Ships(battle, 0)) EXPECT_EQ(ship->GetOrderState(), CombatShip::kRetreat);
    EXPECT_GE(Played(33000) + Played(33300) + Played(36200) + Played(37800), 5);
}

TEST_F(CombatScreenTest, PanelsFollowTheSelectionAndTheMapShrinksTheView) {
    StartBattle();
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    Window* window = ScreenWindow();
    auto shown = [&](int32_t id) { return window->FindById(id)->IsVisible(); };
    EXPECT_TRUE(screen->IsMapShown());
    EXPECT_EQ(view.GetFrameRect().GetHeight(), CombatView::kFullHeight);
    screen->OnCommand(24153, nullptr);  // the order panel with nothing selected
    EXPECT_EQ(view.GetFrameRect().GetHeight(), CombatView::kPanelHeight);
    EXPECT_FALSE(shown(24100));
    Key('0');
    EXPECT_TRUE(shown(24100) && shown(24103) && shown(24107));
    // One unit: no formations.
    CombatObject* one = view.GetGroup().GetUnits().front();
    view.GetGroup().Clear();
    view.GetGroup().Add(*one);
    int32_t count = 1;
    screen->OnCommand(CombatView::kSelectionChanged, &count);
    EXPECT_TRUE(shown(24100));
    EXPECT_FALSE(shown(24103));
    // A pending mode hides the buttons and shows its prompt.
    Key('m');
    EXPECT_FALSE(shown(24100));
    // The side pane moves the origin so the battle stays put; the map restores the full frame.
    const Point before = view.GetOrigin();
    screen->OnCommand(24150, nullptr);
    EXPECT_EQ(view.GetFrameRect().left, CombatView::kSideLeft);
    EXPECT_EQ(view.GetOrigin().x, std::min(before.x + 158, CombatView::kExtentX - CombatView::kSideWidth));
    screen->OnCommand(24151, nullptr);
    EXPECT_EQ(view.GetFrameRect().left, CombatView::kFullLeft);
    EXPECT_EQ(view.GetFrameRect().GetHeight(), CombatView::kFullHeight);
    screen->OnCommand(24151, nullptr);
    EXPECT_EQ(view.GetFrameRect().left, CombatView::kSideLeft);
    EXPECT_EQ(view.GetFrameRect().GetHeight(), CombatView::kPanelHeight);
}

TEST_F(CombatScreenTest, MapShowsTheViewFromTheStartAndScrollsIt) {
    StartBattle();
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMap()->GetViewOrigin(), screen->GetView()->GetOrigin());
    const Rect map = screen->GetMap()->GetFrameRect();
    Click(map.left + 10, map.top + 10);
    EXPECT_EQ(screen->GetView()->GetOrigin(), Point(0, 0));
    EXPECT_EQ(screen->GetMap()->GetViewOrigin(), Point(0, 0));
    // Keys still reach the view.
    Key(KeyEvent::kRight);
    EXPECT_EQ(screen->GetView()->GetOrigin(), Point(20, 0));
}

TEST_F(CombatScreenTest, TheFieldRedrawsBelowTheUnfoldedMessageList) {
    StartBattle();
    ASSERT_NE(OpenCombat(), nullptr);
    MoveTo(320, 200);
    Bar().SetMode(MessageBar::kUnfolded);
    Bar().Refresh();
    const Rect& list = MessageBar::kListPanel;
    auto listPixels = [&] {
        std::vector<uint8_t> pixels;
        for (int32_t y = list.top; y < list.bottom; ++y) {
            for (int32_t x = list.left; x < list.right; ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    };
    const std::vector<uint8_t> shown = listPixels();
    // The battle goes on and the field redraws many times; the list stays as it was.
    for (int32_t i = 0; i < 10; ++i) Wait(40);
    EXPECT_TRUE(listPixels() == shown);
    // Folded again, the field takes the area back.
    Bar().SetMode(MessageBar::kFolded);
    for (int32_t i = 0; i < 3; ++i) Wait(40);
    EXPECT_FALSE(listPixels() == shown);
}

TEST_F(CombatScreenTest, UnitsDrawWeaponsAndEffectsBeforeShipsLeftToRight) {
    Combat& battle = StartBattle(4, 4);
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    // An effect of the first list, one of the second, and all ships within the view's columns: the
    // second list lies beneath everything else, the first over the ships.
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, 0, 0.0, 0.0, DPoint(300, 300), nullptr)));
    battle.AddEffectLate(battle.Adopt(std::make_unique<CombatEffect>(battle, 1, 0.0, 0.0, DPoint(300, 300), nullptr)));
    CombatView& view = *screen->GetView();
    view.SetOrigin(Point(0, 0));
    RecordingPort port;
    view.DrawUnits(port);
    ASSERT_GE(port.drawn.size(), 3u);
    EXPECT_EQ(port.drawn.front().id, 21050);
    EXPECT_EQ(port.drawn.back().id, 21000);
    std::vector<int32_t> columns;
    for (const RecordingPort::Drawn& d : port.drawn) {
        if (d.id >= 1000 && d.id < 20000) columns.push_back((d.corner.x + 10 + view.GetOrigin().x - view.GetFrameRect().left) / 20);
    }
    size_t inView = 0;
    for (int32_t owner : {0, 1}) {
        for (CombatShip* ship : Ships(battle, owner)) inView += ship->GetPosition().x / 20 <= (600 + 200) / 20 ? 1 : 0;
    }
    EXPECT_EQ(columns.size(), inView);
    EXPECT_GT(inView, 0u);
    EXPECT_TRUE(std::is_sorted(columns.begin(), columns.end()));
    // The selected ship draws its outline in the player's colour.
    view.GetGroup().Add(*battle.GetShips(0).GetFirst());
    port.drawn.clear();
    view.DrawUnits(port);
    EXPECT_TRUE(std::any_of(port.drawn.begin(), port.drawn.end(), [](const RecordingPort::Drawn& d) { return d.id > 100000; }));
}

TEST_F(CombatScreenTest, EachSectorsBattlesHaveTheirOwnSky) {
    // Four skies in turn by the sector's index; each is in the universe pictures.
    StartBattle(1, 1);
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    EXPECT_EQ(view.GetSkyPicture(), 40);
    for (int32_t sectorIndex : {1, 6}) {
        view.SetCombat(&AddBattle(1, 1, sectorIndex));
        EXPECT_EQ(view.GetSkyPicture(), 40 + sectorIndex % 4) << "sector " << sectorIndex;
    }
}

// Each sky fills the view without showing its repeat: the tile is larger than the view both ways
// (a smaller one showed its nebula twice, left and right, and its star twice), it holds one star's
// glow, and its edges meet as smoothly as its neighbouring pixels do.
TEST_F(CombatScreenTest, EachSkyTilesWithoutRepeatsSeamsOrASecondSun) {
    StartBattle(1, 1);
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    const Rect view = screen->GetView()->GetFrameRect();
    const PaletteEntries& palette = GetScreenPalette();
    ResFile* pictures = GetResFile(1);
    ASSERT_NE(pictures, nullptr);
    for (int32_t sky = 40; sky < 44; ++sky) {
        SCOPED_TRACE(sky);
        auto* picture = dynamic_cast<Gxpict*>(pictures->GetPicture(sky));
        ASSERT_NE(picture, nullptr);
        ResHandle hold(picture);
        const int32_t width = picture->GetWidth();
        const int32_t height = picture->GetHeight();
        EXPECT_GT(width, view.GetWidth());
        EXPECT_GT(height, view.GetHeight());
        std::vector<int> light(static_cast<size_t>(width * height));
        std::vector<uint8_t> row(static_cast<size_t>(width));
        for (int32_t y = 0; y < height; ++y) {
            picture->DecodeRow(y, row.data());
            for (int32_t x = 0; x < width; ++x) {
                const PaletteEntry& c = palette[row[static_cast<size_t>(x)]];
                light[static_cast<size_t>(y * width + x)] = (c.red * 3 + c.green * 6 + c.blue) / 10;
            }
        }
        auto at = [&](int32_t x, int32_t y) {
            return light[static_cast<size_t>(((y % height + height) % height) * width + (x % width + width) % width)];
        };
        // The seam: neighbours across the edges differ no more than neighbours inside.
        double inside = 0;
        double across = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 1; x < width; ++x) inside += std::abs(at(x, y) - at(x - 1, y));
            across += std::abs(at(0, y) - at(width - 1, y));
        }
        EXPECT_LT(across / height, 2.0 * inside / (height * (width - 1)) + 2.0) << "left and right edges";
        inside = across = 0;
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 1; y < height; ++y) inside += std::abs(at(x, y) - at(x, y - 1));
            across += std::abs(at(x, 0) - at(x, height - 1));
        }
        EXPECT_LT(across / width, 2.0 * inside / (width * (height - 1)) + 2.0) << "top and bottom edges";
        // Suns: bright patches wider than a star (whose glow spans at most 3 x 3), counted once
        // across the wrap.
        std::vector<uint8_t> seen(light.size(), 0);
        int suns = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if (seen[static_cast<size_t>(y * width + x)] != 0 || at(x, y) < 200) continue;
                int size = 0;
                std::vector<std::pair<int32_t, int32_t>> open{{x, y}};
                seen[static_cast<size_t>(y * width + x)] = 1;
                while (!open.empty()) {
                    const auto [px, py] = open.back();
                    open.pop_back();
                    ++size;
                    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                        const int32_t nx = (px + dx + width) % width;
                        const int32_t ny = (py + dy + height) % height;
                        uint8_t& mark = seen[static_cast<size_t>(ny * width + nx)];
                        if (mark == 0 && at(nx, ny) >= 200) {
                            mark = 1;
                            open.emplace_back(nx, ny);
                        }
                    }
                }
                suns += size > 9 ? 1 : 0;
            }
        }
        EXPECT_EQ(suns, 1);
    }
}

TEST_F(CombatScreenTest, PlanetAssaultShowsTheDefencesOnThePlanet) {
    // The developer packet arms the computer's colony and sends the player's fleet of every
    // design against it.
    StartGame();
    Game* game = GetGame();
    game->GetPlayer(0)->SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
    game->GetPlayer(1)->SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
    P_GSpin packet(0, P_GSpin::kPlanetAssault);
    packet.SetSender(0);
    ASSERT_TRUE(packet.Execute());
    game->GetPlayer(0)->GetFirstFleet()->Arrive();
    Universe& universe = *GetUniverse();
    for (int32_t turn = 0; turn < 50 && GetCombats(*game).empty(); ++turn) {
        for (int32_t i = 0; i < universe.GetSectorCount(); ++i) universe.GetSector(i)->Turn();
    }
    ASSERT_FALSE(GetCombats(*game).empty());
    Combat& battle = *GetCombats(*game).front();
    ASSERT_NE(battle.GetCombatPlanet(), nullptr);
    CombatWin* screen = OpenCombat();
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    // Every unit kind draws, the planet's buildings before anything in space.
    RecordingPort port;
    view.DrawUnits(port);
    auto drawnIn = [&](int32_t first, int32_t last) -> size_t {
        return std::find_if(port.drawn.begin(), port.drawn.end(),
                            [&](const RecordingPort::Drawn& d) { return d.id >= first && d.id <= last; }) - port.drawn.begin();
    };
    const size_t buildings = drawnIn(20100, 20309);
    const size_t orbitals = drawnIn(17000, 19991);
    const size_t mines = drawnIn(19050, 19081);
    const size_t ships = drawnIn(1001, 16582);
    EXPECT_EQ(buildings, 0u);
    EXPECT_LT(orbitals, mines);
    EXPECT_LT(mines, ships);
    EXPECT_LT(ships, port.drawn.size());
    // The player's ships close in on the planet, which the view shows at the field's corner.
    MoveTo(320, 200);
    int32_t row = 0;
    for (CombatShip* ship : Ships(battle, 0)) {
        ship->ClearFootprint();
        ship->SetPosition(Point(2330 + 70 * (row % 4), 2330 + 90 * (row / 4)));
        ship->MarkFootprint();
        ++row;
    }
    view.SetOrigin(Point(CombatView::kExtentX, CombatView::kExtentY));
    for (int32_t i = 0; i < 12; ++i) Wait(40);
    ExpectLooksLike("combat-screen-planet.png");
}

TEST_F(CombatScreenTest, BattleIsFoughtThroughTheScreenToItsEnd) {
    Combat& battle = StartBattle(3, 2);
    ASSERT_NE(OpenCombat(), nullptr);
    const int32_t key = battle.GetKey();
    MoveTo(320, 200);  // away from the edges, which scroll
    Wait(40);
    ExpectLooksLike("combat-screen-start.png");
    // The player attacks with everything.
    CombatWin* screen = dynamic_cast<CombatWin*>(app_->GetScreen());
    ASSERT_NE(screen, nullptr);
    CombatView& view = *screen->GetView();
    Key('0');
    const CombatObject* enemy = battle.GetShips(1).GetFirst();
    ASSERT_NE(enemy, nullptr);
    view.SetCommandMode(CombatView::kAttackMode);
    view.ExecuteCommand(enemy->GetPosition());
    for (int32_t i = 0; i < 60; ++i) Wait(40);
    Key(' ');
    Wait(40);
    ExpectLooksLike("combat-screen-middle.png");
    // Outgunned, the player pulls out through the retreat button; the battle ends when the
    // last ship has left the field.
    screen->OnCommand(24153, nullptr);
    Key('0');
    const Rect retreat = ScreenWindow()->FindById(24107)->GetFrameRect();
    Click(retreat.GetCenterX(), retreat.GetCenterY());
    for (CombatShip* ship : Ships(battle, 0)) EXPECT_EQ(ship->GetOrderState(), CombatShip::kRetreat);
    for (int32_t i = 0; i < 3000 && FindCombatByKey(*GetGame(), key) != nullptr; ++i) Wait(40);
    EXPECT_EQ(FindCombatByKey(*GetGame(), key), nullptr);
    Pass();
    EXPECT_EQ(dynamic_cast<CombatWin*>(app_->GetScreen()), nullptr);
}

}  // namespace
