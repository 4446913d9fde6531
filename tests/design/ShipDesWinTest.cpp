// The ship design screen over a real game: stepping through the slots, which buttons work when,
// the packet each design action sends, the rows of every component tab, a ship designed by
// clicks, the unfinished designs that go when editing ends, and the screen's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <cstring>
#include <vector>

#include "DesignHarness.h"
#include "design/DesignDiagramPane.h"
#include "draw/Gxfont.h"
#include "draw/OrvLook.h"
#include "design/ShipDesWin.h"
#include "empire/ResearchMan.h"
#include "empire/ScreenSettings.h"
#include "rules/T_Armor.h"
#include "rules/Tech.h"
#include "rules/T_Range.h"
#include "empire/player.h"
#include "foundation/HullResource.h"
#include "foundation/ResHandle.h"
#include "foundation/ResFile.h"
#include "foundation/ImageFiles.h"
#include "foundation/Gxpict.h"
#include "game/Game.h"
#include "game/P_NewShipDesign.h"
#include "game/Packet.h"
#include "screens/RowLookups.h"
#include "screens/StringListItem.h"
#include "screens/TechItem.h"
#include "screens/TechPicturePane.h"
#include "screens/Techcap.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/Pictpane.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

namespace {

using W = ShipDesWin;

// Each case starts a game, opens the screen and then works mostly by clicks. The fixture keeps no
// state of its own: player, screen and list are looked up again on every call, so a helper never
// holds a pointer to a screen that a later Open has replaced.
class ShipDesWinTest : public DesignHarness {
public:
    // The cases' lambdas reach the fixture from outside.
    using DesignHarness::ClickOn;
    using DesignHarness::Get;
    player& Local() { return *GetLocalPlayer(); }
    // Null while some other screen is open, because the cast fails; callers that dereference it
    // must have the design screen showing.
    ShipDesWin* Screen() { return dynamic_cast<ShipDesWin*>(app_->GetScreen()); }
    // The EXPECT in here does not stop a case, so callers assert on the returned pointer before
    // they go on.
    ShipDesWin* OpenDesigns() {
        auto* screen = dynamic_cast<ShipDesWin*>(Open(ScreenId::ShipDesign));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The id must belong to the open screen, since the window found is dereferenced without a
    // check.
    bool Enabled(int32_t id) { return ScreenWindow()->FindById(id)->IsEnabled(); }
    Darklist& List() { return Get<Darklist>(W::kComponentList); }
    // Clicks the list row that the test picks.
    template <class Pick>
    bool ClickRow(Pick pick) {
        // Tries the first row that pick accepts and no later one. The result is true only if that
        // very row ended up selected, so a click that landed elsewhere and a list without a match
        // both come back false.
        Darklist& list = List();
        const Rect frame = list.GetFrameRect();
        for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) {
            if (!pick(*row)) continue;
            // Scrolled into the frame first, then clicked near its left end.
            list.LayoutRows();
            // The rows are laid out again after each scroll because the loop condition reads the
            // row's rectangle. The limit of 100 steps keeps a list that can scroll no further from
            // hanging the test.
            for (int i = 0; i < 100 && row->GetRect().bottom > frame.bottom; ++i) {
                list.ScrollForward();
                list.LayoutRows();
            }
            // Covers a row that lies above the frame, either from the start or because the loop
            // before scrolled too far.
            for (int i = 0; i < 100 && row->GetRect().top < frame.top; ++i) {
                list.ScrollBack();
                list.LayoutRows();
            }
            Click(frame.left + 20, row->GetRect().GetCenterY());
            return list.GetSelected() == row;
        }
        return false;
    }
    bool ClickTechRow(int32_t tech, bool installed) {
        // An indented row is an available component and one that is not indented is installed in
        // the design. The same technology can be either, so the flag picks which is meant: with
        // installed true, only a row with IsIndented() false matches.
        return ClickRow([&](const ListItem& row) { return row.GetTechId() == tech && row.IsIndented() != installed; });
    }
    // Known technologies of a category, lowest number first.
    std::vector<int32_t> Known(int32_t first, int32_t last) {
        // Technology numbers start at 1 and run up to and including the count. Both category
        // bounds are inclusive, so Known(12, 12) asks for one category. The result may be empty,
        // and cases that call front() on it rely on the starting player knowing at least one such
        // technology.
        std::vector<int32_t> found;
        for (int32_t n = 1; n <= ResearchMan::CountTechnologies(); ++n) {
            const int32_t category = ResearchMan::FindTech(n)->GetCategory();
            if (category >= first && category <= last && Local().GetResearchMan()->IsTechKnown(n)) found.push_back(n);
        }
        return found;
    }
    // Empty slots are skipped. Cases call this before opening the screen, so that the screen
    // starts from the slots they set up.
    void RemoveAllDesigns() {
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            if (Local().GetDesign(slot) != nullptr) Local().RemoveDesign(slot, false);
        }
    }
    void FillAllSlots() {
        // Fills only the gaps and leaves designs that are already there alone. The new ones are
        // marked finished, so they count as ordinary designs and not as one being edited.
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            if (Local().GetDesign(slot) == nullptr) {
                auto design = std::make_unique<Ship>();
                design->SetDesignFinished(1);
                Local().AddDesignAt(slot, std::move(design));
            }
        }
    }
    // Starts a copy of the design on show and waits for it on one machine.
    void StartNewDesign() {
        // Needs a free slot, and a game whose packets run at once: after Capture() the copy would
        // still be waiting in the queue and the check for a design would fail. A failed ASSERT
        // leaves this helper but not the case that called it.
        ClickOn(W::kNew);
        ASSERT_FALSE(Screen()->IsBrowsing());
        ASSERT_NE(Screen()->GetDesign(), nullptr);
        ASSERT_EQ(Screen()->GetDesign()->IsDesignFinished(), 0);
    }

    std::vector<P_NewShipDesign> Sent() const { return DialogHarness::Sent<P_NewShipDesign>(kNewShipDesignPacket); }
    // The later tick: the waiting packets run as the lock-step would run them.
    void Deliver() {
        // The packets are copied out and the queue emptied before any of them runs. What the
        // screen sends in answer to one of them therefore stays queued for the next Deliver()
        // instead of being wiped or run in the same tick.
        std::vector<P_NewShipDesign> packets = Sent();
        link_->queued.clear();
        for (P_NewShipDesign& packet : packets) {
            // These packets come straight from the queue, so the sender is filled in here from the
            // player each one names.
            packet.SetSender(packet.GetPlayer());
            packet.Execute();
        }
    }
};

// StepSlot takes the question "is this slot used" as a function, so it can be tested without a
// game or a screen.
TEST(ShipDesignSlots, StepRoundTheSlotsAndEndOnTheOnlyOne) {
    struct Case {
        std::set<int32_t> used;
        // The slot to start from. It may be -1 for none, an unused slot such as 50, or a number
        // past the end such as 140; in each case a used slot is found if there is one, otherwise
        // the answer is -1.
        int32_t slot;
        // 1 goes up, -1 goes down, and both wrap: from 99 up comes 0, from 0 down comes 99. From
        // -1, up gives the lowest used slot and down the highest. 0 keeps a used slot, as 3 stays
        // 3, but moves up from an unused one: from 6 with 4 and 9 used it gives 9.
        int32_t direction;
        int32_t expected;
    } cases[] = {
        {{5}, 5, 1, 5},        {{5}, 5, -1, 5},       {{}, -1, 1, -1},     {{}, -1, -1, -1},
        {{2, 7}, -1, 1, 2},    {{2, 7}, -1, -1, 7},   {{2, 7}, 2, 1, 7},   {{2, 7}, 7, 1, 2},
        {{2, 7}, 2, -1, 7},    {{2, 7}, 7, -1, 2},    {{0, 99}, 99, 1, 0}, {{0, 99}, 0, -1, 99},
        {{3}, 50, 1, 3},       {{3}, 50, -1, 3},      {{3}, 3, 0, 3},      {{4, 9}, 6, 0, 9},
        {{1}, 140, 1, 1},
    };
    for (const Case& c : cases) {
        const int32_t got = ShipDesWin::StepSlot(c.slot, c.direction, [&](int32_t s) { return c.used.count(s) > 0; });
        EXPECT_EQ(got, c.expected) << "from " << c.slot << " direction " << c.direction;
    }
}

TEST_F(ShipDesWinTest, PreviousAndNextStepThroughTheDesignsAndAreRemembered) {
    StartGame();
    RemoveAllDesigns();
    auto design = std::make_unique<Ship>();
    design->SetDesignFinished(1);
    Local().AddDesignAt(5, std::move(design));
    // With no slot remembered, the screen has to find slot 5 by itself instead of reading it from
    // the settings.
    Local().GetScreenSettings().SetDesignSlot(-1);
    ASSERT_NE(OpenDesigns(), nullptr);
    EXPECT_EQ(Screen()->GetDesignSlot(), 5);
    // With one design each step comes back to the same slot, and that slot must be written to the
    // settings as well.
    for (int32_t button : {W::kPrevious, W::kNext, W::kNext}) {
        ClickOn(button);
        EXPECT_EQ(Screen()->GetDesignSlot(), 5);
        EXPECT_EQ(Local().GetScreenSettings().GetDesignSlot(), 5);
    }
    // A second design: next goes round to it and the screen reopens there.
    auto second = std::make_unique<Ship>();
    second->SetDesignFinished(1);
    // Slot 2 lies below the one on show, so the step up from 5 has to wrap past the last slot to
    // reach it.
    Local().AddDesignAt(2, std::move(second));
    ClickOn(W::kNext);
    EXPECT_EQ(Screen()->GetDesignSlot(), 2);
    // Going to another screen and back forces the slot to be read from the player's settings, not
    // from the old screen.
    Open(ScreenId::Research);
    ASSERT_NE(OpenDesigns(), nullptr);
    EXPECT_EQ(Screen()->GetDesignSlot(), 2);
}

// Both pictures show the design on show: after a delete, the design that takes its place.
TEST_F(ShipDesWinTest, ThePicturesFollowTheDesignOnShow) {
    StartGame();
    RemoveAllDesigns();
    // The two designs get different hulls, so the picture numbers tell which of them is on show.
    for (const auto& [slot, hull] : {std::pair{2, 1}, std::pair{5, 3}}) {
        auto design = std::make_unique<Ship>();
        design->SetHull(hull);
        design->SetDesignFinished(1);
        Local().AddDesignAt(slot, std::move(design));
    }
    Local().GetScreenSettings().SetDesignSlot(5);
    ASSERT_NE(OpenDesigns(), nullptr);
    // Worked through for ship style 2 and hull 3, the big picture is 2 * 10 + 10 + 3 = 33. The
    // small pane is checked by mode and hull number instead.
    const auto expectPicturesOf = [this](int32_t hull) {
        EXPECT_EQ(Get<TechPicturePane>(W::kPicture).GetMode(), TechPicturePane::kHull);
        EXPECT_EQ(Get<TechPicturePane>(W::kPicture).GetNumber(), hull);
        // The big picture: ten of each ship style, one for each hull after the first ten.
        EXPECT_EQ(Get<Pictpane>(W::kShipPicture).GetPicture(), Local().GetShipStyle() * 10 + 10 + hull);
    };
    expectPicturesOf(3);
    // Delete asks first, and nothing goes until the question is answered. With slot 5 gone, slot 2
    // is the one design left to show.
    ClickOn(W::kDelete);
    Answer(true);
    ASSERT_EQ(Screen()->GetDesignSlot(), 2);
    expectPicturesOf(1);
}

TEST_F(ShipDesWinTest, ButtonsWorkOnlyWhereTheModelWouldAccept) {
    // The fields are in the order of the checks at the end of the loop; the rows of the table are
    // filled by position, so a new field must be added in both places.
    struct State {
        bool previous, next, del, add, remove, finish, newDesign, builder;
    };
    // A case is a name, the steps that bring the open screen into a state, and the buttons that
    // must then be enabled. An ASSERT that fails in such a step leaves the step only, and the
    // button checks still run.
    struct Case {
        const char* what;
        std::function<void(ShipDesWinTest&)> arrange;  // after opening
        State expected;
    } cases[] = {
        {"no design at all", [](ShipDesWinTest&) {}, {false, false, false, false, false, false, true, false}},
        {"browsing a finished design",
         [](ShipDesWinTest& t) {
             t.ClickOn(W::kNext);
         },
         {true, true, true, false, false, false, true, false}},
        {"editing on the hull tab",
         [](ShipDesWinTest& t) { t.StartNewDesign(); },
         {false, false, false, true, false, true, false, true}},
        {"editing an installed option",
         [](ShipDesWinTest& t) {
             t.StartNewDesign();
             t.ClickOn(W::kOptionTab);
             // The design's own option is the one row that is not indented. With it selected
             // Remove becomes enabled, unlike on the hull tab in the case before.
             t.ClickRow([](const ListItem& row) { return !row.IsIndented(); });
         },
         {false, false, false, true, true, true, false, true}},
        {"editing an overfull design",
         [](ShipDesWinTest& t) {
             t.StartNewDesign();
             t.ClickOn(W::kForwardTab);
             const std::vector<int32_t> weapons = t.Known(Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory);
             ASSERT_FALSE(weapons.empty());
             // The first one is picked from the available rows. Once it is fitted the technology
             // is listed as installed on this arc, so the later clicks must ask for the installed
             // row.
             ASSERT_TRUE(t.ClickTechRow(weapons.front(), false));
             t.ClickOn(W::kAdd);
             const Ship& design = *t.Screen()->GetDesign();
             // A design exactly at capacity still fits, hence <= as the condition for going on.
             // The reference stays on the design being edited, so each Add shows in the next
             // reading; 200 rounds are the limit if the size never grows enough.
             for (int i = 0; i < 200 && design.GetSizeUsed() <= design.GetHull()->GetCapacity(); ++i) {
                 ASSERT_TRUE(t.ClickTechRow(weapons.front(), true));
                 t.ClickOn(W::kAdd);
             }
             // Selects the weapon once more, so that Add and Remove have a row to act on when the
             // buttons are read. Finish alone is blocked by the excess size.
             ASSERT_TRUE(t.ClickTechRow(weapons.front(), true));
         },
         {false, false, false, true, true, false, false, true}},
        {"all slots used, browsing",
         [](ShipDesWinTest& t) {
             // The slots are filled directly in the player while the screen is open. The step that
             // follows takes place with none free, and New must then be disabled.
             t.FillAllSlots();
             t.ClickOn(W::kNext);
         },
         {true, true, true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        // The empty case is recognised by its text, because its designs must go before the screen
        // opens and arrange runs after. Changing the text in the table means changing it here too.
        const bool designs = std::string(c.what) != "no design at all";
        if (!designs) {
            RemoveAllDesigns();
            Local().GetScreenSettings().SetDesignSlot(-1);
        }
        ASSERT_NE(OpenDesigns(), nullptr);
        c.arrange(*this);
        const State& e = c.expected;
        EXPECT_EQ(Enabled(W::kPrevious), e.previous);
        EXPECT_EQ(Enabled(W::kNext), e.next);
        EXPECT_EQ(Enabled(W::kDelete), e.del);
        EXPECT_EQ(Enabled(W::kAdd), e.add);
        EXPECT_EQ(Enabled(W::kRemove), e.remove);
        EXPECT_EQ(Enabled(W::kFinish), e.finish);
        EXPECT_EQ(Enabled(W::kNew), e.newDesign);
        EXPECT_EQ(Enabled(W::kBuilder), e.builder);
        // Leaving the screen ends any edit the case began before the next one starts its own game.
        Open(ScreenId::Hub);
    }
}

TEST_F(ShipDesWinTest, RemovingFromAnOverfullDesignEnablesFinishAgain) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    ClickOn(W::kForwardTab);
    const int32_t weapon = Known(Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory).front();
    ASSERT_TRUE(ClickTechRow(weapon, false));
    ClickOn(W::kAdd);
    const Ship& design = *Screen()->GetDesign();
    const int32_t capacity = design.GetHull()->GetCapacity();
    // Keeps adding the same weapon until the size passes the capacity. If 95 of 100 were used and
    // the weapon took 10, one more would make 105 and end the loop.
    for (int i = 0; i < 200 && design.GetSizeUsed() <= capacity; ++i) {
        ASSERT_TRUE(ClickTechRow(weapon, true));
        ClickOn(W::kAdd);
    }
    ASSERT_GT(design.GetSizeUsed(), capacity);
    EXPECT_FALSE(Enabled(W::kFinish));
    // The click goes to a disabled button on purpose: the screen must stay in edit mode and the
    // design unfinished.
    ClickOn(W::kFinish);
    EXPECT_FALSE(Screen()->IsBrowsing()) << "an overfull design cannot be finished";
    EXPECT_EQ(design.IsDesignFinished(), 0);
    // Takes weapons off one at a time and stops as soon as the size is back at the capacity or
    // below. The row has to be selected again before each Remove, and it stays installed while at
    // least one is fitted.
    for (int i = 0; i < 200 && design.GetSizeUsed() > capacity; ++i) {
        ASSERT_TRUE(ClickTechRow(weapon, true));
        ClickOn(W::kRemove);
    }
    EXPECT_TRUE(Enabled(W::kFinish));
}

TEST_F(ShipDesWinTest, EachDesignActionSendsItsFields) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    // The step records the slot on show in the settings. The second half of the case comes back to
    // this design.
    ClickOn(W::kNext);
    const int32_t original = Screen()->GetDesignSlot();
    const int32_t me = Local().GetIndex();
    // The copy is made and its weapon fitted before Capture(), while packets still run at once.
    // From then on packets are only collected, so the design stays as prepared here through the
    // whole table.
    StartNewDesign();
    const int32_t slot = Screen()->GetDesignSlot();
    const int32_t hull = Screen()->GetDesign()->GetHullKind();
    const int32_t weapon = Known(Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory).front();
    // A weapon in the left arc, so that the remove case has something fitted.
    ClickOn(W::kForwardTab + 1);
    ASSERT_TRUE(ClickTechRow(weapon, false));
    ClickOn(W::kAdd);
    // Because nothing captured is executed, the order of the cases does not change the design: the
    // weapon stays installed on the left arc, which is why both the add and the remove case select
    // the installed row.
    struct Case {
        const char* what;
        std::function<void(ShipDesWinTest&)> act;
        // A field that an action does not use must be -1. The design builder uses the fields in
        // its own way: the hull kind travels in the slot's place and the slot in the hull's.
        std::vector<std::vector<int32_t>> packets;  // action, slot, tech, arc, option, hull
        const char* name;                           // of the first packet
    } cases[] = {
        {"add a weapon on the left arc",
         [&](ShipDesWinTest& t) {
             t.ClickOn(W::kForwardTab + 1);
             t.ClickTechRow(weapon, true);
             t.ClickOn(W::kAdd);
         },
         {{4, slot, weapon, 1, -1, -1}}, ""},
        {"remove it",
         [&](ShipDesWinTest& t) {
             t.ClickOn(W::kForwardTab + 1);
             t.ClickTechRow(weapon, true);
             t.ClickOn(W::kRemove);
         },
         {{7, slot, weapon, 1, -1, -1}}, ""},
        {"set an option",
         [&](ShipDesWinTest& t) {
             t.ClickOn(W::kOptionTab);
             // Picks option 3 from the available rows. The option number is the row's text index
             // less kOptionText, and that number is what the packet must carry.
             t.ClickRow([](const ListItem& row) {
                 return row.IsIndented() && static_cast<const StringListItem&>(row).GetIndex() == W::kOptionText + 3;
             });
             t.ClickOn(W::kAdd);
         },
         {{5, slot, -1, -1, 3, -1}}, ""},
        {"remove the option",
         [&](ShipDesWinTest& t) {
             t.ClickOn(W::kOptionTab);
             // There is no separate action for taking an option off: the same action 5 is sent
             // with option 0.
             t.ClickRow([](const ListItem& row) { return !row.IsIndented(); });
             t.ClickOn(W::kRemove);
         },
         {{5, slot, -1, -1, 0, -1}}, ""},
        {"set a hull",
         [&](ShipDesWinTest& t) {
             t.ClickOn(W::kHullTab);
             // Needs a hull other than the design's own, so it takes 0, or 1 when the design
             // already has hull 0. The expected packet makes the same choice.
             t.ClickRow([&](const ListItem& row) {
                 return static_cast<const StringListItem&>(row).GetIndex() == W::kHullText + (hull == 0 ? 1 : 0);
             });
             t.ClickOn(W::kAdd);
         },
         {{6, slot, -1, -1, -1, hull == 0 ? 1 : 0}}, ""},
        {"design builder", [](ShipDesWinTest& t) { t.ClickOn(W::kBuilder); }, {{8, hull, -1, -1, -1, slot}}, ""},
        {"finish", [](ShipDesWinTest& t) { t.ClickOn(W::kFinish); }, {{0, slot, -1, -1, -1, -1}, {2, slot, -1, -1, -1, -1}},
         "Trial"},
    };
    // The name is typed once before the table runs, yet it may appear only in the first packet of
    // the finish case; the others must go out with an empty name.
    Get<Textpane>(W::kName).SetText(StringC("Trial"));
    Capture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link_->queued.clear();
        c.act(*this);
        const std::vector<P_NewShipDesign> sent = Sent();
        // An ASSERT, because the loop after it indexes the expected packets by the same i and
        // would read past their end if more were sent.
        ASSERT_EQ(sent.size(), c.packets.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            const P_NewShipDesign& p = sent[i];
            EXPECT_EQ(p.GetPlayer(), me);
            EXPECT_EQ((std::vector<int32_t>{p.GetAction(), p.GetSlot(), p.GetTech(), p.GetArc(), p.GetOption(), p.GetHull()}),
                      c.packets[i]);
            EXPECT_STREQ(p.GetName().GetCString(), i == 0 ? c.name : "");
        }
    }
    // In browse mode, on the original: new copies it, delete deletes it.
    link_->queued.clear();
    // Ends the capture, so that leaving the edit works on one machine again and the unfinished
    // copy is cleared before the browse half.
    link_.reset();
    Open(ScreenId::Hub);
    // Puts the screen back on the finished original, whichever slot was remembered last.
    Local().GetScreenSettings().SetDesignSlot(original);
    ASSERT_NE(OpenDesigns(), nullptr);
    Capture();
    // The delete is captured but not carried out, so the original is still on show and New can
    // copy it. Both packets therefore name the same slot: 3 deletes, 1 copies.
    ClickOn(W::kDelete);
    Answer(true);
    ClickOn(W::kNew);
    const std::vector<P_NewShipDesign> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].GetAction(), 3);
    EXPECT_EQ(sent[0].GetSlot(), original);
    EXPECT_EQ(sent[1].GetAction(), 1);
    EXPECT_EQ(sent[1].GetSlot(), original);
    for (const P_NewShipDesign& p : sent) {
        EXPECT_EQ((std::vector<int32_t>{p.GetTech(), p.GetArc(), p.GetOption(), p.GetHull()}), std::vector<int32_t>(4, -1));
    }
}

TEST_F(ShipDesWinTest, EachTabListsTheKnownComponentsAndTheDesignsOwn) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    // One weapon in each of two arcs, so installed rows differ by tab.
    const int32_t weapon = Known(Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory).front();
    // The forward arc gets two of the weapon and the rear arc one; the left and right arcs get
    // none from here. A row with the wrong arc or the wrong count then shows up as a difference.
    for (int32_t tab : {W::kForwardTab, W::kRearTab}) {
        ClickOn(tab);
        ASSERT_TRUE(ClickTechRow(weapon, false));
        ClickOn(W::kAdd);
        if (tab == W::kForwardTab) ClickOn(W::kAdd);
    }
    const Ship& design = *Screen()->GetDesign();
    struct Case {
        int32_t tab;
        // first and last are an inclusive range; also is one further category outside it, with 0
        // for none. The special tab lists 1 to 4 and 22.
        int32_t first, last, also;  // categories
        // The negative values stand for tabs whose rows carry a count; a kind of 0 or more is
        // passed to GetSystems as it is.
        int kind;                  // installed systems; -1 weapons of the tab's arc; -2 specials and bays
    } cases[] = {
        {W::kRangeTab, 11, 11, 0, Ship::kRange},       {W::kEngineTab, 12, 12, 0, Ship::kEngine},
        {W::kForwardTab, 15, 19, 0, -1},               {W::kForwardTab + 1, 15, 19, 0, -1},
        {W::kForwardTab + 2, 15, 19, 0, -1},           {W::kRearTab, 15, 19, 0, -1},
        {W::kDefenceTab, 14, 14, 0, Ship::kDefense},   {W::kFireControlTab, 13, 13, 0, Ship::kFireControl},
        {W::kShieldTab, 20, 21, 0, Ship::kShield},     {W::kSpecialTab, 1, 4, 22, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickOn(c.tab);
        EXPECT_TRUE(Get<Button>(c.tab).IsPressed());
        // The arc is the tab's distance from the forward tab: 0 for forward, 1 for the tab after
        // it. Tabs without arcs ask for -1.
        const int32_t arc = c.kind == -1 ? c.tab - W::kForwardTab : -1;
        // Rows are compared as texts in a multiset: the order in the list does not matter, but a
        // row listed twice does. Two of technology 40 on an arc read "installed 40 x2".
        std::multiset<std::string> expected;
        std::vector<int32_t> known = Known(c.first, c.last);
        if (c.also != 0) {
            const std::vector<int32_t> more = Known(c.also, c.also);
            known.insert(known.end(), more.begin(), more.end());
        }
        auto installedRow = [&](const Shipsys& s, bool counted) {
            expected.insert("installed " + std::to_string(s.GetTech()->GetId()) +
                            (counted ? " x" + std::to_string(s.GetCount()) : ""));
        };
        // A known technology counts as available only while it is not fitted in this arc. A weapon
        // mounted forward is thus installed on that tab and still available on an arc without it.
        for (int32_t tech : known) {
            if (design.FindSystem(tech, arc) == nullptr) expected.insert("available " + std::to_string(tech));
        }
        if (c.kind >= 0) {
            for (const Shipsys* s = design.GetSystems(c.kind); s != nullptr; s = s->GetNext()) installedRow(*s, false);
        } else if (c.kind == -1) {
            for (const Shipsys* s = design.GetSystems(Ship::kWeapons); s != nullptr; s = s->GetNext()) {
                if (s->GetArc() == arc) installedRow(*s, true);
            }
        } else {
            for (int kind : {Ship::kSpecials, Ship::kFighters}) {
                for (const Shipsys* s = design.GetSystems(kind); s != nullptr; s = s->GetNext()) installedRow(*s, true);
            }
        }
        std::multiset<std::string> listed;
        for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) {
            const auto* item = dynamic_cast<const TechItem*>(row);
            // ASSERT and not EXPECT, as the count is read through this pointer further down.
            ASSERT_NE(item, nullptr);
            std::string text = (row->IsIndented() ? "available " : "installed ") + std::to_string(row->GetTechId());
            // Adds the count under the same condition as the expected side, the tabs with a
            // negative kind. Without that match the texts would differ even for correct rows.
            if (!row->IsIndented() && c.kind < 0) text += " x" + std::to_string(item->GetCount());
            listed.insert(text);
        }
        EXPECT_EQ(listed, expected);
    }
    // The forward weapon shows twice mounted, and not as available.
    ClickOn(W::kForwardTab);
    ASSERT_TRUE(ClickTechRow(weapon, true));
    EXPECT_EQ(static_cast<const TechItem*>(List().GetSelected())->GetCount(), 2);
    // Looks for the same technology among the indented rows; false here means that no such row
    // could be selected.
    EXPECT_FALSE(ClickTechRow(weapon, false));

    // Hulls: those the armour allows, the design's own as the installed row.
    ClickOn(W::kHullTab);
    const auto* armour = dynamic_cast<const T_Armor*>(ResearchMan::FindTech(Local().GetArmorTech()));
    ASSERT_NE(armour, nullptr);
    std::multiset<std::string> hulls;
    std::multiset<std::string> expectedHulls{"installed " + std::to_string(design.GetHullKind())};
    // Hull kinds go from 0 to 5, so the armour's limit is cut off at 5. The design's own hull is
    // left out of the loop because it is already expected as the installed row.
    for (int32_t kind = 0; kind <= std::min<int32_t>(5, armour->GetLargestHull()); ++kind) {
        if (kind != design.GetHullKind()) expectedHulls.insert("available " + std::to_string(kind));
    }
    for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) {
        // A cast to a reference throws when the row is of another type, so a wrong kind of row
        // fails the case here.
        const auto& item = dynamic_cast<const StringListItem&>(*row);
        hulls.insert((row->IsIndented() ? "available " : "installed ") + std::to_string(item.GetIndex() - W::kHullText));
    }
    EXPECT_EQ(hulls, expectedHulls);
    // Options: the four others and the design's own.
    ClickOn(W::kOptionTab);
    std::multiset<std::string> options;
    for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) {
        const auto& item = dynamic_cast<const StringListItem&>(*row);
        options.insert((row->IsIndented() ? "available " : "installed ") + std::to_string(item.GetIndex() - W::kOptionText));
    }
    std::multiset<std::string> expectedOptions{"installed " + std::to_string(design.GetOption())};
    // Option numbers run from 0 to 4, and each must appear exactly once, either as the installed
    // row or as an available one.
    for (int32_t option = 0; option < 5; ++option) {
        if (option != design.GetOption()) expectedOptions.insert("available " + std::to_string(option));
    }
    EXPECT_EQ(options, expectedOptions);
}

TEST_F(ShipDesWinTest, AHullTheArmourNoLongerAllowsShowsOnlyAsInstalled) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    const auto* armour = dynamic_cast<const T_Armor*>(ResearchMan::FindTech(Local().GetArmorTech()));
    ASSERT_NE(armour, nullptr);
    // The case needs a hull beyond the armour's limit. If the starting armour allowed hull 5, the
    // expected rows would name it twice.
    ASSERT_LT(armour->GetLargestHull(), 5) << "the starting armour allows every hull";
    // Set directly on the player's design, since the list does not offer this hull for a click.
    // OnDesignChanged() then tells the player about a change that no packet made.
    Screen()->GetDesign()->SetHull(5);
    Local().OnDesignChanged();
    ClickOn(W::kHullTab);
    std::vector<std::string> rows;
    for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) {
        const int32_t kind = static_cast<const StringListItem*>(row)->GetIndex() - W::kHullText;
        rows.push_back((row->IsIndented() ? "available " : "installed ") + std::to_string(kind));
    }
    // Sorting puts the "available" texts before "installed 5", and one-digit hull numbers in
    // rising order, which is the order in which the expected list is built.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected;
    for (int32_t kind = 0; kind <= armour->GetLargestHull(); ++kind) expected.push_back("available " + std::to_string(kind));
    expected.push_back("installed 5");
    EXPECT_EQ(rows, expected);
    EXPECT_FALSE(Enabled(W::kRemove)) << "a hull is never removed";
}

TEST_F(ShipDesWinTest, ADesignMadeByClicksIsFinishedInTheModel) {
    StartGame();
    RemoveAllDesigns();
    Local().GetScreenSettings().SetDesignSlot(-1);
    ASSERT_NE(OpenDesigns(), nullptr);
    // With no design to copy, New starts from a blank one. It runs at once here, so its slot can
    // be read straight away and is used again after Finish.
    ClickOn(W::kNew);
    ASSERT_FALSE(Screen()->IsBrowsing());
    const int32_t slot = Screen()->GetDesignSlot();
    ASSERT_GE(slot, 0) << "the blank design is on show";
    EXPECT_EQ(Local().GetScreenSettings().GetDesignSlot(), -1) << "remembered only when stepping";
    // Hull: the largest the armour allows.
    ClickOn(W::kHullTab);
    const auto* armour = dynamic_cast<const T_Armor*>(ResearchMan::FindTech(Local().GetArmorTech()));
    const int32_t hull = std::min<int32_t>(5, armour->GetLargestHull());
    // The blank design may already have this hull, so a click that does not succeed is accepted if
    // the hull is right anyway.
    ASSERT_TRUE(ClickRow([&](const ListItem& row) {
        return static_cast<const StringListItem&>(row).GetIndex() == W::kHullText + hull;
    }) || Screen()->GetDesign()->GetHullKind() == hull);
    ClickOn(W::kAdd);
    // An engine, and a weapon forward twice (the second by a double click).
    ClickOn(W::kEngineTab);
    const int32_t engine = Known(12, 12).front();
    ASSERT_TRUE(ClickTechRow(engine, false));
    ClickOn(W::kAdd);
    ClickOn(W::kForwardTab);
    // The smallest weapon, so that two fit on any hull.
    std::vector<int32_t> weapons = Known(Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory);
    ASSERT_FALSE(weapons.empty());
    // Sizes are asked from the player, as the same technology need not be the same size for each
    // player. Among equals min_element takes the first, which is the lowest number.
    const int32_t weapon = *std::min_element(weapons.begin(), weapons.end(), [&](int32_t a, int32_t b) {
        return Local().GetTechSize(*ResearchMan::FindTech(a)) < Local().GetTechSize(*ResearchMan::FindTech(b));
    });
    ASSERT_TRUE(ClickTechRow(weapon, false));
    ClickOn(W::kAdd);
    // The first weapon has moved from the available to the installed rows, so it is the installed
    // row that gets the double click. Its rectangle is taken just before, while this row is
    // selected.
    ASSERT_TRUE(ClickTechRow(weapon, true));
    const Rect r = List().GetSelected()->GetRect();
    DoubleClick(List().GetFrameRect().left + 20, r.GetCenterY());
    Get<Textpane>(W::kName).SetText(StringC("Lancer"));
    ASSERT_TRUE(Enabled(W::kFinish));
    ClickOn(W::kFinish);

    EXPECT_TRUE(Screen()->IsBrowsing());
    // Read from the player by slot and not through the screen, so the checks show what the model
    // holds after Finish.
    const Ship* design = Local().GetDesign(slot);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->IsDesignFinished(), 1);
    EXPECT_EQ(design->GetName(), StringC("Lancer"));
    EXPECT_EQ(design->GetHullKind(), hull);
    // Systems without an arc are looked up with -1, while the weapon is looked up in arc 0,
    // forward. The count of 2 proves that the double click added to the first mount instead of
    // making another system.
    ASSERT_NE(design->FindSystem(engine, -1), nullptr);
    ASSERT_NE(design->FindSystem(weapon, 0), nullptr);
    EXPECT_EQ(design->FindSystem(weapon, 0)->GetCount(), 2);
    // The blank design itself became the finished one; a copy left behind would make this 2.
    EXPECT_EQ(Local().CountDesigns(), 1);
    // The screen shows it: its name, hull and the diagram.
    EXPECT_EQ(Get<Textpane>(W::kName).GetText(), StringC("Lancer"));
    EXPECT_EQ(Get<TextLabel>(26035).GetText(), rows::ListText(W::kTexts, W::kHullText + hull));
    // The upkeep the economy charges for it each period: a tenth of its price.
    EXPECT_EQ(Get<TextLabel>(26036).GetText(), StringC("Upkeep ").AppendString(rows::Number(design->GetCost() / 10.0, 1)));
    EXPECT_EQ(Get<DesignDiagramPane>(W::kDiagram).GetSlot(), slot);
    int32_t forward = 0;
    // Adds up the three bands of the forward arc, because which of them the weapon reaches depends
    // on the weapon chosen above.
    for (int32_t band = 0; band < 3; ++band) forward += DesignDiagramPane::Firepower(*design, 0, band);
    EXPECT_GT(forward, 0);
    // The picture shows the state built by the steps above, name and hull included, so changing
    // those steps changes what it has to match.
    ExpectLooksLike("ship-design-browse.png");
}

TEST_F(ShipDesWinTest, TheBuilderReplacesTheDesignBeingEdited) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    const int32_t copy = Screen()->GetDesignSlot();
    // Counted with the copy already made, so an equal count after the builder means replaced, not
    // added.
    const int32_t before = Local().CountDesigns();
    ClickOn(W::kBuilder);
    EXPECT_EQ(Local().CountDesigns(), before);
    const Ship* made = Screen()->GetDesign();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->IsDesignFinished(), 0);
    EXPECT_FALSE(Screen()->IsBrowsing());
    // More than one system shows that the builder really fitted the design out.
    EXPECT_GT(made->CountSystems(), 1);
    EXPECT_EQ(Local().GetDesign(copy), made) << "the builder's design took the copy's slot";
    ClickOn(W::kForwardTab);
    ExpectLooksLike("ship-design-edit.png");
    // Cancelling deletes the builder's design too.
    ClickOn(W::kCancel);
    // One fewer than with the copy: the builder's design took the copy's place, so cancelling has
    // one unfinished design to delete.
    EXPECT_EQ(Local().CountDesigns(), before - 1);
}

TEST_F(ShipDesWinTest, EndingAnEditDeletesOnlyTheUnfinishedDesignItMade) {
    struct Case {
        const char* what;
        // True holds the packets in the queue, so the edit ends while the requested copy does not
        // exist yet.
        bool network;
        bool leave;  // another screen instead of cancel
    } cases[] = {
        {"cancel on one machine", false, false},
        {"leave on one machine", false, true},
        {"cancel before the copy arrives", true, false},
        {"leave before the copy arrives", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        ASSERT_NE(OpenDesigns(), nullptr);
        ClickOn(W::kNext);
        const int32_t original = Screen()->GetDesignSlot();
        const int32_t designs = Local().CountDesigns();
        // Capture starts after the step, so New is the first design action to wait in the queue.
        if (c.network) Capture();
        // A plain click and not StartNewDesign(), whose check for a design on show would fail
        // while the copy is still on its way. The screen must enter edit mode at once all the
        // same.
        ClickOn(W::kNew);
        EXPECT_FALSE(Screen()->IsBrowsing());
        if (c.leave) {
            Open(ScreenId::Hub);
        } else {
            ClickOn(W::kCancel);
            EXPECT_TRUE(Screen()->IsBrowsing());
        }
        if (c.network) {
            // While the copy is missing, the finished original is the design that a careless
            // cancel could hit, so no delete may name its slot.
            for (const P_NewShipDesign& p : Sent()) {
                EXPECT_FALSE(p.GetAction() == 3 && p.GetSlot() == original) << "the finished original was deleted";
            }
            // After a cancel the screen is still open when the copy arrives. It answers with a
            // delete, which waits in the queue for the second Deliver(), and only then is the
            // number of designs back to what it was.
            Deliver();  // the copy arrives
            if (!c.leave) {
                Deliver();  // the screen's delete of the copy it gave up
                EXPECT_EQ(Local().CountDesigns(), designs);
            }
            // The capture must end inside this round, or the next case's game would start with its
            // packets held back.
            link_.reset();
        } else {
            EXPECT_EQ(Local().CountDesigns(), designs);
        }
        // Checked for each way of ending: the original is still in its slot and still finished.
        ASSERT_NE(Local().GetDesign(original), nullptr);
        EXPECT_EQ(Local().GetDesign(original)->IsDesignFinished(), 1);
        Open(ScreenId::Hub);
    }
    // Leaving in browse mode deletes nothing.
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    const int32_t designs = Local().CountDesigns();
    Open(ScreenId::Hub);
    EXPECT_EQ(Local().CountDesigns(), designs);
}

TEST_F(ShipDesWinTest, ADesignRemovedElsewhereLeavesTheEditAsItIs) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    ClickOn(W::kNext);
    const int32_t original = Screen()->GetDesignSlot();
    StartNewDesign();
    const int32_t copy = Screen()->GetDesignSlot();
    int32_t other = -1;
    // Finds a design that is neither the one copied nor the copy; the loop ends at the first, as
    // other is then no longer negative.
    for (int32_t slot = 0; slot < player::kDesignSlotCount && other < 0; ++slot) {
        if (slot != original && slot != copy && Local().GetDesign(slot) != nullptr) other = slot;
    }
    ASSERT_GE(other, 0);
    // This number includes the copy being edited. Two are gone at the end: the design removed here
    // and the copy deleted by Cancel.
    const int32_t designs = Local().CountDesigns();
    Local().RemoveDesign(other, true);
    EXPECT_EQ(Screen()->GetDesignSlot(), copy);
    ClickOn(W::kCancel);
    EXPECT_EQ(Local().GetDesign(copy), nullptr);
    EXPECT_EQ(Local().CountDesigns(), designs - 2);
    // The step at the start stored the original's slot, and starting a new design does not change
    // what is remembered, so Cancel has a slot to go back to.
    EXPECT_EQ(Screen()->GetDesignSlot(), original) << "back on the remembered design";
}

TEST_F(ShipDesWinTest, WithEverySlotUsedNothingAddsADesign) {
    StartGame();
    FillAllSlots();
    ASSERT_NE(OpenDesigns(), nullptr);
    EXPECT_FALSE(Enabled(W::kNew));
    // New is disabled, and clicking it anyway must neither start an edit nor add a design.
    ClickOn(W::kNew);
    EXPECT_TRUE(Screen()->IsBrowsing());
    EXPECT_EQ(Local().CountDesigns(), player::kDesignSlotCount);
    // One slot free: a copy takes it, and the builder may still replace that copy.
    ClickOn(W::kDelete);
    Answer(true);
    ASSERT_EQ(Local().CountDesigns(), player::kDesignSlotCount - 1);
    StartNewDesign();
    EXPECT_EQ(Local().CountDesigns(), player::kDesignSlotCount);
    // No slot is free at this point, but the builder's design goes into the copy's own slot and
    // needs no other. The count stays at the limit after the click.
    EXPECT_TRUE(Enabled(W::kBuilder));
    ClickOn(W::kBuilder);
    EXPECT_EQ(Local().CountDesigns(), player::kDesignSlotCount);
    ClickOn(W::kCancel);
    EXPECT_EQ(Local().CountDesigns(), player::kDesignSlotCount - 1);
    // In a network game the copy on its way holds the last free slot already.
    Capture();
    // The copy is requested but not delivered, so the player still counts one free slot while
    // there is nothing yet for the builder to replace.
    ClickOn(W::kNew);
    EXPECT_FALSE(Screen()->IsBrowsing());
    EXPECT_FALSE(Enabled(W::kBuilder));
    ClickOn(W::kBuilder);
    // Just the request for the copy: the click on the disabled builder must add no packet of its
    // own.
    EXPECT_EQ(Sent().size(), 1u);
    // No report may name this screen, so the refused clicks must have passed quietly.
    for (const ReportRecord& report : RecentReports()) EXPECT_EQ(report.text.find("ShipDesWin"), std::string::npos);
}

TEST_F(ShipDesWinTest, TheTurningHullStaysUnderTheUnfoldedMessageList) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    ASSERT_NE(Screen()->GetDesign(), nullptr);
    Bar().SetMode(MessageBar::kUnfolded);
    // Lets some frames pass, so the unfolded list is drawn before its pixels are taken as the
    // reference.
    for (int i = 0; i < 3; ++i) Wait(70);
    // The picture's frame where the list covers it.
    const Rect picture = ScreenWindow()->FindById(W::kPicture)->GetFrameRect();
    // Collects the pixels of the picture's frame from its top down to the list's lower edge or the
    // picture's, whichever comes first. Comparing two such lists shows any change in the covered
    // part.
    auto covered = [&] {
        std::vector<uint8_t> pixels;
        for (int32_t y = picture.top; y < std::min(picture.bottom, MessageBar::kListPanel.bottom); ++y) {
            for (int32_t x = picture.left; x < picture.right; ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    };
    const std::vector<uint8_t> before = covered();
    // Several frames are compared, because a hull drawn over the list could look the same in one
    // of them.
    for (int i = 0; i < 10; ++i) {
        Wait(70);
        EXPECT_EQ(covered(), before) << "after " << i + 1 << " frames";
    }
    // Folded, the hull turns in view.
    Bar().SetMode(MessageBar::kFolded);
    // Waits again so that the folded bar is drawn, then takes a new reference; it must differ from
    // the old one since the list is gone.
    for (int i = 0; i < 3; ++i) Wait(70);
    const std::vector<uint8_t> folded = covered();
    EXPECT_NE(folded, before);
    bool turned = false;
    // One turn of the hull may leave this part of the picture unchanged, so up to five are tried
    // and the first difference is enough.
    for (int i = 0; i < 5 && !turned; ++i) {
        Wait(70);
        turned = covered() != folded;
    }
    EXPECT_TRUE(turned);
}

TEST_F(ShipDesWinTest, TheDiagramDrawsTheBandsThatHaveFirepower) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    Ship& design = *Screen()->GetDesign();
    // Takes the first fitted weapon away until GetSystems returns null, so the copied design
    // starts without firepower in any arc.
    while (const Shipsys* fitted = design.GetSystems(Ship::kWeapons)) {
        design.RemoveSystem(fitted->GetTech()->GetId(), fitted->GetArc());
    }
    Local().OnDesignChanged();
    Wait(10);
    // A point in the middle of each band on its arc's centre line, away from the numbers.
    auto inside = [](const DesignDiagramPane::Band& band) {
        // Distances from the centre, by arc and then band. Arc 3 has one real distance; a zero
        // would give the centre itself.
        static const int32_t kMiddle[4][3] = {{20, 39, 64}, {24, 48, 73}, {24, 48, 73}, {29, 0, 0}};
        const int32_t r = kMiddle[band.arc][band.band];
        switch (band.arc) {
        case 0:
            return Point(392, 281 - r);
        case 1:
            return Point(392 - r, 281);
        case 2:
            return Point(392 + r, 281);
        default:
            return Point(392, 281 + r);
        }
    };
    // The pixel of each band without weapons, stored in the order of Bands(). The loop further
    // down counts i along in the same order to find its partner.
    std::vector<uint8_t> empty;
    for (const DesignDiagramPane::Band& band : DesignDiagramPane::Bands()) {
        const Point p = inside(band);
        empty.push_back(Pixel(p.x, p.y));
    }
    const int32_t weapon = Known(Tech::kFirstWeaponCategory, Tech::kLastWeaponCategory).front();
    // The weapons add up: in the second round arc 3 is still armed when arc 1 gets its weapon, so
    // both must show together.
    for (int32_t arc : {3, 1}) {
        SCOPED_TRACE(arc);
        design.AddSystem(weapon, arc);
        Local().OnDesignChanged();
        Wait(10);
        size_t i = 0;
        for (const DesignDiagramPane::Band& band : DesignDiagramPane::Bands()) {
            const Point p = inside(band);
            const bool armed = DesignDiagramPane::Firepower(design, band.arc, band.band) > 0;
            // Tested in both directions: a band with firepower must change its pixel, and one
            // without must look as it did on the empty diagram.
            EXPECT_EQ(Pixel(p.x, p.y) != empty[i], armed) << "arc " << band.arc << " band " << band.band;
            // Arc 0 never gets a weapon here, so there is always one arc that has to stay unlit.
            if (band.arc == 0) {
                EXPECT_FALSE(armed);
            }
            ++i;
        }
    }
}

// Each figure of up to three digits lies on its own band and on no other band's picture, which
// would cover it: written beside its band, the short band's figure lay on the medium band.
TEST_F(ShipDesWinTest, EachFigureOfTheDiagramLiesOnItsOwnBand) {
    StartGame();
    const Gxfont* font = OrvLook::GetFont(1);
    ASSERT_NE(font, nullptr);
    ResFile* pictures = GetResFile(0);
    ASSERT_NE(pictures, nullptr);
    const auto& bands = DesignDiagramPane::Bands();
    // Whether the band's picture shows at a window point.
    auto shows = [&](const DesignDiagramPane::Band& band, int32_t x, int32_t y) {
        // A missing picture counts as showing nowhere. It then covers no figure, but the check for
        // its own band fails because no point is found on it.
        auto* picture = dynamic_cast<Gxpict*>(pictures->GetPicture(band.picture));
        if (picture == nullptr) return false;
        ResHandle hold(picture);
        // Turns the window point into a point inside the picture by taking off the picture's own
        // position.
        return !picture->IsTransparentAt(Point(x - band.pictureX, y - band.pictureY));
    };
    for (const char* figure : {"8", "32", "888"}) {
        const int32_t width = font->GetTextWidth(figure, static_cast<int32_t>(std::strlen(figure)), 0);
        for (const DesignDiagramPane::Band& band : bands) {
            SCOPED_TRACE(testing::Message() << figure << " on arc " << band.arc << " band " << band.band);
            // Digits stand on the baseline and reach most of the ascent.
            const Point at = DesignDiagramPane::FigurePoint(band, *font);
            int32_t onOwn = 0;
            // FigurePoint gives the middle of the figure across and its baseline down. With an
            // ascent of 12 the box is the 9 rows above the baseline; with a width of 7 it runs
            // from 3 left of the middle to 3 right of it.
            for (int32_t y = at.y - font->GetAscent() * 3 / 4; y < at.y; ++y) {
                for (int32_t x = at.x - width / 2; x < at.x + (width + 1) / 2; ++x) {
                    onOwn += shows(band, x, y) ? 1 : 0;
                    for (const DesignDiagramPane::Band& other : bands) {
                        // Bands are told apart by address, which works because both loops walk the
                        // same container by reference.
                        if (&other != &band && shows(other, x, y)) {
                            ADD_FAILURE() << "(" << x << ", " << y << ") lies on arc " << other.arc << " band " << other.band;
                            // Stops at the first covered point, as one misplaced figure would
                            // otherwise report a failure for each of its pixels.
                            return;
                        }
                    }
                }
            }
            // Lying on no other band is not enough: a figure outside the diagram would pass that,
            // so some point must be on its own band.
            EXPECT_GT(onOwn, 0);
        }
    }
}

TEST_F(ShipDesWinTest, EveryTabShowsItsRowsPictureWithoutAReport) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    // Clears what opening the screen and starting the design may have reported, so the last loop
    // sees only reports from the tabs.
    ClearRecentReports();
    const Shipsys* armour = Screen()->GetDesign()->GetSystems(Ship::kArmor);
    ASSERT_NE(armour, nullptr);
    // The armour's grade is its distance from the first technology of category 23, so that first
    // one has grade 0.
    const int32_t grade = armour->GetTech()->GetId() - ResearchMan::GetFirstTechOfCategory(23);
    auto& picture = Get<TechPicturePane>(W::kPicture);
    // Relies on the tab ids being consecutive from the hull tab to the special tab.
    for (int32_t tab = W::kHullTab; tab <= W::kSpecialTab; ++tab) {
        SCOPED_TRACE(tab);
        ClickOn(tab);
        const ListItem* row = List().GetSelected();
        // A tab with no row selected has no picture to compare, so it is passed over.
        if (row == nullptr) continue;
        int32_t file = 0;
        if (tab == W::kHullTab) {
            EXPECT_EQ(picture.GetMode(), TechPicturePane::kHull);
        } else if (tab == W::kOptionTab) {
            EXPECT_EQ(picture.GetMode(), TechPicturePane::kOption);
            const int32_t option = static_cast<const StringListItem*>(row)->GetIndex() - W::kOptionText;
            // Option 2 with armour grade 3 at frame 4 gives 300000 + 7000 + 150 + 4 = 307154. The
            // frame is taken from the pane because the picture turns.
            EXPECT_EQ(picture.GetPictureId(file), (option + 1) * 100000 + 7000 + 50 * grade + picture.GetFrame());
        } else {
            EXPECT_EQ(picture.GetMode(), TechPicturePane::kTech);
            EXPECT_EQ(picture.GetNumber(), row->GetTechId());
            EXPECT_EQ(Get<Techcap>(W::kCapabilities).GetTech(), row->GetTechId());
        }
        // Lets the pane go through a few frames, so that a picture missing further on in the turn
        // would be reported too.
        for (int i = 0; i < 4; ++i) Wait(70);
    }
    for (const ReportRecord& report : RecentReports()) ADD_FAILURE() << report.text;
}

// The range figure is what the built ship will have: a range part made for smaller hulls gives a
// larger one none, as the fleet screen shows it.
TEST_F(ShipDesWinTest, TheRangeFigureIsTheRangeTheBuiltShipWillHave) {
    StartGame();
    ASSERT_NE(OpenDesigns(), nullptr);
    StartNewDesign();
    Ship& design = *Screen()->GetDesign();
    const Shipsys* fitted = design.GetSystems(Ship::kRange);
    ASSERT_NE(fitted, nullptr);
    const auto* part = dynamic_cast<const T_Range*>(fitted->GetTech());
    ASSERT_NE(part, nullptr);
    // Without a hull that the part cannot serve, the loop would never reach the case where the
    // range is zero.
    ASSERT_LT(part->GetLargestHullFitted(), 5) << "the case needs a hull the part does not serve";
    // The hull is changed directly on the design while the range part stays fitted. If the part
    // serves hulls up to 3, then 0 to 3 have a range and 4 and 5 have none.
    for (int32_t hull = 0; hull <= 5; ++hull) {
        SCOPED_TRACE(hull);
        design.SetHull(hull);
        Local().OnDesignChanged();
        Wait(10);
        const bool served = hull <= part->GetLargestHullFitted();
        EXPECT_EQ(design.GetRange() > 0, served && part->GetRange() > 0);
        // The label shows the design's own figure as a plain number, so a hull without range reads
        // "0" and is not left blank.
        EXPECT_EQ(std::string(Get<TextLabel>(26039).GetText().Chars()), std::to_string(design.GetRange()));
    }
}

TEST_F(ShipDesWinTest, WithoutADesignEveryFigureIsEmpty) {
    StartGame();
    RemoveAllDesigns();
    Local().GetScreenSettings().SetDesignSlot(-1);
    ASSERT_NE(OpenDesigns(), nullptr);
    EXPECT_EQ(Screen()->GetDesign(), nullptr);
    // The figure labels have consecutive ids, so the loop reaches each one from first to last.
    for (int32_t id = W::kFirstFigure; id <= W::kLastFigure; ++id) EXPECT_EQ(Get<TextLabel>(id).GetText(), StringC()) << id;
    EXPECT_EQ(Get<TextLabel>(W::kSpace).GetText(), StringC());
    // -1 tells that the diagram has no design to draw, in place of one left over from before.
    EXPECT_EQ(Get<DesignDiagramPane>(W::kDiagram).GetSlot(), -1);
}

// The warnings before a design goes count what a design is, as the player does: a colony ship,
// a warship (guns, or fighter bays alone, as a carrier), or neither (an unarmed scout).
TEST_F(ShipDesWinTest, TheLastDesignWarningsCountArmedAndColonyDesignsAsThePlayerDoes) {
    StartGame();
    // The premade designs: slot 0 an unarmed scout, 1 a frigate with guns, 2 a colony transport,
    // 5 a carrier.
    auto copyOf = [this](int32_t slot) { return std::make_unique<Ship>(*Local().GetDesign(slot)); };
    // The copies are taken before the table runs, because each of its cases removes the premade
    // designs from the player.
    auto scout = copyOf(0);
    auto frigate = copyOf(1);
    auto colony = copyOf(2);
    auto carrier = copyOf(5);
    // A carrier of fighters alone.
    while (const Shipsys* gun = carrier->GetWeapons()) carrier->RemoveSystemRecord(gun);
    // These checks hold the premade designs to the roles the table gives them; if the slots were
    // filled in another way, the expected warnings would mean nothing.
    ASSERT_EQ(scout->GetWeapons(), nullptr);
    ASSERT_EQ(scout->GetSystems(Ship::kFighters), nullptr);
    ASSERT_NE(frigate->GetWeapons(), nullptr);
    ASSERT_NE(carrier->GetSystems(Ship::kFighters), nullptr);
    ASSERT_TRUE(colony->CanColonize());
    // The array and the enum after it must keep the same order, since the table's numbers index
    // the array.
    std::unique_ptr<Ship>* designs[] = {&scout, &frigate, &colony, &carrier};
    enum { kScout, kFrigate, kColony, kCarrier };
    const std::string plain = "It cannot be brought back";
    const std::string warship = "last warship design";
    const std::string colonyShip = "last colony ship design";
    const struct Case {
        const char* what;
        // The designs the player has before the deletion, the deleted one included. With scout,
        // carrier and colony ship, losing the carrier leaves no warship and must warn; with the
        // frigate in the scout's place one remains, and the plain text is expected.
        std::vector<int> held;
        int deleted;
        // Refers to the strings above, which live longer than the table.
        const std::string& warns;
    } cases[] = {
        {"the scout beside a colony ship", {kScout, kColony}, kScout, plain},
        {"the carrier beside a scout", {kScout, kCarrier, kColony}, kCarrier, warship},
        {"the carrier beside a frigate", {kFrigate, kCarrier, kColony}, kCarrier, plain},
        {"the frigate beside a scout", {kScout, kFrigate, kColony}, kFrigate, warship},
        {"the colony ship beside a carrier", {kCarrier, kColony}, kColony, colonyShip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveAllDesigns();
        int32_t deletedSlot = -1;
        for (size_t i = 0; i < c.held.size(); ++i) {
            // A new copy each time, because the player takes the design over and later cases need
            // the same one again.
            auto design = std::make_unique<Ship>(**designs[c.held[i]]);
            design->SetDesignFinished(1);
            // The slot is taken from the return value and not assumed to be i, and the one to be
            // deleted is noted as it is added.
            const int32_t slot = Local().AddDesignAt(static_cast<int32_t>(i), std::move(design));
            if (c.held[i] == c.deleted) deletedSlot = slot;
        }
        ASSERT_GE(deletedSlot, 0);
        // The question is only built and read here, not shown or answered, so no design is
        // deleted.
        const auto question = ShipDesWin::DeleteQuestion(Local(), deletedSlot, Rect(100, 100, 180, 124));
        ASSERT_TRUE(question.has_value());
        const std::string text(question->text.Chars());
        EXPECT_NE(text.find(c.warns), std::string::npos) << text;
    }
}

// While browsing, the name field takes no typing that stepping to the next design would throw
// away; a design being made takes its name.
TEST_F(ShipDesWinTest, TheNameFieldTakesTypingOnlyForADesignBeingMade) {
    StartGame();
    ShipDesWin* screen = OpenDesigns();
    ASSERT_NE(screen, nullptr);
    // Fetched once while browsing and used again after New, so both checks look at the same pane.
    auto& name = Get<Textpane>(W::kName);
    EXPECT_FALSE(name.IsEnabled());
    ClickOn(W::kNew);
    Pass();
    EXPECT_TRUE(name.IsEnabled());
}

}  // namespace
