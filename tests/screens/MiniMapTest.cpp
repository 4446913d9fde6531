// The mini-map over a real game: what it draws for the local player's charts, and its clicks.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingCanvas.h"
#include "ScreenHarness.h"
#include "empire/player.h"
#include "foundation/CommandListener.h"
#include "game/Game.h"
#include "screens/CtrlRmOverview.h"
#include "ui/ControlEvents.h"
#include "ui/MouseEvent.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

// Keeps the message ids in order of arrival, so a test can compare the whole list and an extra or
// misplaced message fails it.
class Heard : public CommandListener {
public:
    void OnCommand(int32_t message, void* /*data*/) override { messages.push_back(message); }
    std::vector<int32_t> messages;
};

// Counts the redraws the map asks for.
class CountingMiniMap : public CtrlRmOverview {
public:
    using CtrlRmOverview::CtrlRmOverview;
    // Counts only and does not call the base, so a refresh the map asks for draws nothing here.
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class MiniMapTest : public ScreenHarness {
protected:
    // A pane as a layout makes it: built, then finished.
    void Make() {
        // The id is also the message a click must send; the frame is 180 units wide and high.
        map_ = std::make_unique<CountingMiniMap>(30500, Rect(100, 50, 280, 230));
        map_->FinishCreate();
        map_->AddListener(&heard_);
    }
    int Lines(const RecordingCanvas& canvas, uint8_t colour) const {
        int count = 0;
        for (const RecordingCanvas::Call& call : canvas.calls) count += call.kind == "line" && call.colour == colour ? 1 : 0;
        return count;
    }
    // Wormhole slots can be null, so only filled ones count. The map must draw one line for each
    // of them.
    int LinksOf(const Sector& sector) const {
        int count = 0;
        for (int32_t i = 0; i < sector.GetWormholeCount(); ++i) count += sector.GetWormhole(i) != nullptr ? 1 : 0;
        return count;
    }
    void TearDown() override {
        // The map goes while the harness is still up; left to the fixture's destructor, it would
        // outlive the base teardown.
        map_.reset();
        ScreenHarness::TearDown();
    }
    std::unique_ptr<CountingMiniMap> map_;
    // Declared after the map and so destroyed before it; TearDown has already reset the map, which
    // was given this listener's address.
    Heard heard_;
};

TEST_F(MiniMapTest, TransformScalesTheGalaxyIntoTheFrameTruncating) {
    struct Case {
        Point map;
        Rect frame;
        Point expected;
    };
    // Each axis scales by its own side over 450, drops the fraction and adds the frame's corner:
    // 225 x 90 / 450 = 45 and 300 x 45 / 450 = 30. With y = 1, 180 / 450 truncates to 0, which
    // leaves 50.
    const Case cases[] = {
        {{0, 0}, Rect(100, 50, 280, 230), {100, 50}},
        {{450, 450}, Rect(100, 50, 280, 230), {280, 230}},
        {{449, 1}, Rect(100, 50, 280, 230), {279, 50}},  // 449 x 180 / 450 = 179.6
        {{225, 300}, Rect(0, 0, 90, 45), {45, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CtrlRmOverview::MapToPane(c.map, c.frame), c.expected) << c.map.x << "," << c.map.y;
    }
}

TEST_F(MiniMapTest, DrawsEveryStarAndOnlyTheExploredLinks) {
    StartGame();
    Make();
    Universe& universe = *GetUniverse();
    const int32_t me = GetLocalPlayer()->GetIndex();
    Sector* current = universe.GetCurrentSector();
    ASSERT_NE(current, nullptr);
    // Nothing explored: stars only.
    std::vector<int32_t> saved;
    // The flags are noted before they are cleared, so the last loop can put the game's own
    // exploration back.
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        saved.push_back(universe.GetSector(i)->IsExploredBy(me) ? 1 : 0);
        universe.GetSector(i)->SetExplored(me, 0);
    }
    RecordingCanvas dark;
    map_->DrawMap(dark);
    // Colour 87 marks links of the current sector, 29 those of another explored one; with nothing
    // explored, neither may appear.
    EXPECT_EQ(Lines(dark, 29) + Lines(dark, 87), 0);
    EXPECT_FALSE(dark.calls.empty());
    EXPECT_EQ(dark.calls.back().kind, "picture");
    // One other sector and the current one explored: their links in their colours, under the stars.
    Sector* other = nullptr;
    for (int32_t i = 0; i < universe.GetSectorCount() && other == nullptr; ++i) {
        // A sector without links would let the count below pass with no line drawn, and the
        // current one has its own colour.
        if (universe.GetSector(i) != current && LinksOf(*universe.GetSector(i)) > 0) other = universe.GetSector(i);
    }
    ASSERT_NE(other, nullptr);
    other->SetExplored(me, 1);
    current->SetExplored(me, 1);
    RecordingCanvas charted;
    map_->DrawMap(charted);
    EXPECT_EQ(Lines(charted, 29), LinksOf(*other));
    EXPECT_EQ(Lines(charted, 87), LinksOf(*current));
    // The first recorded call must lie at this sector's place, so its links come before the
    // current sector's.
    const Point otherAt = CtrlRmOverview::MapToPane(other->GetMapPosition(), map_->GetFrameRect());
    EXPECT_EQ(charted.calls[0].x, otherAt.x);
    EXPECT_EQ(charted.calls[0].y, otherAt.y);
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) universe.GetSector(i)->SetExplored(me, saved[static_cast<size_t>(i)]);
}

TEST_F(MiniMapTest, ExplorationRedrawsAndAReleaseOnTheMapSendsItsId) {
    StartGame();
    Make();
    // The test never connects map and player, so the map must be listening by itself once made. Of
    // the two broadcasts only the exploration may cause a refresh.
    GetLocalPlayer()->Broadcast(player::kSectorExplored, nullptr);
    GetLocalPlayer()->Broadcast(player::kSettingsChanged, nullptr);
    EXPECT_EQ(map_->refreshes, 1);
    struct Case {
        Point release;
        bool sent;
    };
    // All four edges of the frame belong to the map: (280, 230) still sends, while one unit
    // further right or above the top does not.
    const Case cases[] = {
        {{190, 140}, true}, {{100, 50}, true}, {{280, 230}, true}, {{281, 140}, false}, {{190, 49}, false},
    };
    for (const Case& c : cases) {
        // One map serves all cases, so earlier messages must go before the full list is compared.
        heard_.messages.clear();
        MouseEvent event;
        event.global = c.release;
        map_->MouseDown(event, 1);
        map_->MouseUp(event, 1);
        EXPECT_EQ(heard_.messages, c.sent ? std::vector<int32_t>{30500} : std::vector<int32_t>{}) << c.release.x << "," << c.release.y;
    }
    heard_.messages.clear();
    MouseEvent over;
    over.global = Point(150, 150);
    map_->MouseWithin(over);
    map_->MouseLeft();
    // Entering and leaving send one message each, in that order, and no click id.
    EXPECT_EQ(heard_.messages, (std::vector<int32_t>{controls::kPointerOver, controls::kPointerLeft}));
}

}  // namespace
