// The message bar on the game screens: its regions and modes, the screen back stack, the hundred
// messages it keeps, going to a message's screen, and how it looks over a running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "combat/Combat.h"
#include "game/Game.h"
#include "game/Message.h"
#include "game/SavedGame.h"
#include "platform/ReplaceFile.h"
#include "shell/OrvApp.h"
#include "game/TextMessage.h"
#include "screens/MessageDisplay.h"
#include "screens/RefusalMessage.h"
#include "draw/Gxfont.h"
#include "foundation/Strutil.h"
#include "shell/PlaceholderScreen.h"
#include "ui/Command.h"

namespace {

// A message of a test: a kind by the screen it opens, counting its go-to actions.
class ProbeMessage : public Message {
public:
    ProbeMessage(const char* text, ScreenId screen, int* goTos = nullptr) : goTos_(goTos) {
        Text() = StringC(text);
        SetScreen(screen);
    }
    void GoTo() override {
        if (goTos_ != nullptr) ++*goTos_;
        OpenScreen();
    }

private:
    int* goTos_;
};

// Hears the bar's fold events and the data byte they carry.
class FoldLog : public CommandListener {
public:
    void OnCommand(int32_t message, void* data) override {
        if (message == MessageBar::kFoldEvent) folds.push_back(*static_cast<uint8_t*>(data));
        if (message == MessageBar::kNewMessageEvent) news.push_back(static_cast<Message*>(data));
    }
    std::vector<int> folds;
    std::vector<Message*> news;
};

class MessageBarTest : public ScreenHarness {
protected:
    void Post(const char* text, ScreenId screen = ScreenId::None) {
        Bar().AddMessage(std::make_unique<ProbeMessage>(text, screen));
    }
    // The baseline of message line n, in screen coordinates.
    static int32_t LineY(int32_t line) {
        const Gxfont* font = OrvLook::GetFont(2);
        return font->GetHeight() - 2 + line * font->GetHeight() - 4;
    }
};

// A game started over a running one (as a scripted tour does) shows only its own news.
TEST_F(MessageBarTest, ANewGameOverAnotherShowsOnlyItsOwnNews) {
    StartGame();
    Post("News of the first game");
    StartGame();
    const int32_t own = Bar().CountMessages();
    for (int32_t i = 0; i < own; ++i) {
        EXPECT_NE(std::string(Bar().GetMessage(i)->GetText().Chars()), "News of the first game");
    }
    StartGame();
    EXPECT_EQ(Bar().CountMessages(), own) << "the start's news once, not once per game started";
}

// A load, quick or by name, replaces the news of the game it replaced with the word that it loaded.
TEST_F(MessageBarTest, ALoadShowsOnlyThatTheGameWasLoaded) {
    for (const char* name : {SavedGame::kQuickSave, "Before the war"}) {
        SCOPED_TRACE(name);
        StartGame();
        ASSERT_TRUE(app_->SaveGame(name));
        for (int i = 0; i < 3; ++i) Post("1022.3: Research complete: Hardened Deflector");
        if (std::string(name) == SavedGame::kQuickSave) {
            ASSERT_TRUE(app_->ObeyCommand(commands::kQuickLoad, 0));
        } else {
            ASSERT_TRUE(app_->LoadGame(name));
        }
        // Beside it only the speed the loaded game runs at.
        bool loaded = false;
        for (int32_t i = 0; i < Bar().CountMessages(); ++i) {
            const std::string shown(Bar().GetMessage(i)->GetText().Chars());
            EXPECT_EQ(shown.find("Research complete"), std::string::npos) << shown;
            loaded |= shown == SavedGame::kLoadedText;
        }
        EXPECT_TRUE(loaded);
    }
}

TEST_F(MessageBarTest, RegionsDependOnTheMode) {
    struct Case {
        int32_t mode;
        Point point;
        uint8_t region;
    };
    const Case cases[] = {
        {MessageBar::kFolded, {497, 3}, MessageBar::kFoldRegion},
        {MessageBar::kFolded, {528, 14}, MessageBar::kFoldRegion},
        {MessageBar::kFolded, {529, 14}, MessageBar::kNoRegion},  // right edges lie outside
        {MessageBar::kFolded, {601, 0}, MessageBar::kBackRegion},
        {MessageBar::kFolded, {639, 18}, MessageBar::kBackRegion},
        {MessageBar::kFolded, {639, 19}, MessageBar::kNoRegion},
        {MessageBar::kFolded, {11, 0}, MessageBar::kLineRegion},
        {MessageBar::kFolded, {436, 19}, MessageBar::kLineRegion},
        {MessageBar::kFolded, {200, 40}, MessageBar::kNoRegion},
        {MessageBar::kFolded, {5, 10}, MessageBar::kNoRegion},
        {MessageBar::kUnfolded, {11, 0}, MessageBar::kListRegion},
        {MessageBar::kUnfolded, {436, 150}, MessageBar::kListRegion},
        {MessageBar::kUnfolded, {436, 151}, MessageBar::kNoRegion},
        {MessageBar::kUnfolded, {497, 3}, MessageBar::kFoldRegion},
        {MessageBar::kDialog, {200, 10}, MessageBar::kLineRegion},
        {MessageBar::kDialog, {200, 40}, MessageBar::kNoRegion},
    };
    for (const Case& c : cases) {
        Bar().SetMode(c.mode);
        EXPECT_EQ(Bar().RegionAt(c.point), c.region) << "mode " << c.mode << " at " << c.point.x << "," << c.point.y;
        Bar().SetMode(MessageBar::kFolded);
    }
}

TEST_F(MessageBarTest, ModesGrowAndShrinkThePaneAndTellTheScreen) {
    struct Step {
        int32_t mode;
        int32_t height;
        std::vector<int> folds;  // kFoldEvent data sent by this step
    };
    const Step steps[] = {
        {MessageBar::kUnfolded, 151, {1}},
        {MessageBar::kUnfolded, 151, {1}},  // unfolding twice never grows the pane twice
        {MessageBar::kFolded, 20, {0}},
        {MessageBar::kFolded, 20, {}},
        {MessageBar::kDialog, 20, {1}},
        {MessageBar::kFolded, 20, {0}},
        {MessageBar::kUnfolded, 151, {1}},
        {MessageBar::kDialog, 20, {1}},  // the list closes under a dialog
        {MessageBar::kFolded, 20, {0}},
    };
    FoldLog log;
    Bar().AddListener(&log);
    for (const Step& step : steps) {
        log.folds.clear();
        Bar().SetMode(step.mode);
        EXPECT_EQ(Bar().GetFrameRect().GetHeight(), step.height) << "mode " << step.mode;
        EXPECT_EQ(log.folds, step.folds) << "mode " << step.mode;
    }
}

TEST_F(MessageBarTest, HitsOutsideTheStripAndListReachThePanesBelow) {
    StartGame();
    Open(ScreenId::Universe);
    Window* window = ScreenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FindPaneAt(Point(300, 10)), &Bar());
    EXPECT_NE(window->FindPaneAt(Point(300, 60)), &Bar());
    Bar().SetMode(MessageBar::kUnfolded);
    EXPECT_EQ(window->FindPaneAt(Point(300, 60)), &Bar());
    EXPECT_NE(window->FindPaneAt(Point(500, 60)), &Bar()) << "beside the list the frame is not the bar's";
}

TEST_F(MessageBarTest, TheBarRidesOnScreensTenToNineteenOnly) {
    StartGame();
    using enum ScreenId;
    struct Case {
        ScreenId screen;
        bool carried;
    };
    for (const Case c : {Case{Universe, true}, Case{Planet, true}, Case{Hub, false}, Case{Developer, true},
                         Case{Start, false}}) {
        Open(c.screen);
        EXPECT_EQ(Bar().GetSuperView() == ScreenWindow(), c.carried) << "screen " << static_cast<int>(c.screen);
        EXPECT_EQ(Bar().IsVisible(), c.carried) << "screen " << static_cast<int>(c.screen);
    }
}

TEST_F(MessageBarTest, TheBackStackRemembersGameScreensAndGoesBack) {
    StartGame();  // on the hub
    using enum ScreenId;
    struct Case {
        const char* what;
        std::vector<ScreenId> visits;  // opened in turn, each recorded
        std::vector<ScreenId> stack;
        ScreenId back;  // the screen going back lands on
    };
    const Case cases[] = {
        {"one step", {Universe}, {}, Hub},
        {"the hub is never pushed and empties the stack", {Universe, Planet, Hub, Domestic}, {}, Hub},
        {"pushes in order", {Universe, Planet, Domestic}, {Universe, Planet}, Planet},
        {"a screen seen again is pushed again",
         {Universe, Planet, Universe, Planet, Universe, Domestic},
         {Universe, Planet, Universe, Planet, Universe},
         Universe},
        {"repeats of the target collapse", {Planet, Universe, Universe, Planet, Domestic}, {Planet, Universe, Planet},
         Planet},
    };
    for (const Case& c : cases) {
        Open(Hub);
        Bar().RecordScreen(Hub);
        for (ScreenId screen : c.visits) Open(screen);
        EXPECT_EQ(Bar().GetBackStack(), c.stack) << c.what;
        Bar().GoBack();
        EXPECT_EQ(app_->GetScreenId(), c.back) << c.what;
    }
    // Two planet screens on top with the universe below: going back lands on the planet screen
    // in one step and leaves the universe.
    Open(Hub);
    Bar().RecordScreen(Hub);
    for (ScreenId screen : {Universe, Planet, Planet}) Bar().RecordScreen(screen);
    Bar().GoBack();
    EXPECT_EQ(app_->GetScreenId(), Planet);
    EXPECT_EQ(Bar().GetBackStack(), (std::vector<ScreenId>{Universe}));
}

TEST_F(MessageBarTest, GoingBackSkipsTheCombatScreenOnceItsBattleIsOver) {
    StartGame();
    Open(ScreenId::Hub);
    Bar().RecordScreen(ScreenId::Hub);
    for (ScreenId screen : {ScreenId::Universe, ScreenId::Combat, ScreenId::Combat}) Bar().RecordScreen(screen);
    MessageBar::SetShownBattleKey(7);  // no battle runs
    Bar().GoBack();
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe) << "the finished battle's screen is skipped";
    EXPECT_TRUE(Bar().GetBackStack().empty());
    MessageBar::SetShownBattleKey(-1);
}

TEST_F(MessageBarTest, TheBackButtonGoesBackAndTheRightButtonGoesToTheHub) {
    StartGame();
    Open(ScreenId::Universe);
    Open(ScreenId::Planet);
    Open(ScreenId::Domestic);
    Click(620, 10);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Planet);
    EXPECT_EQ(Played(MessageBar::kPressSound), 1);
    EXPECT_EQ(Played(MessageBar::kBackSound), 1);
    Click(620, 10, true);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    EXPECT_TRUE(Bar().GetBackStack().empty());
    EXPECT_EQ(app_->CountRetired(), 0) << "the screens left are deleted when the click has been handled";
}

TEST_F(MessageBarTest, APressReleasedOutsideItsButtonChangesNothing) {
    StartGame();
    Open(ScreenId::Universe);
    Press(510, 8);
    EXPECT_EQ(Bar().GetPressedRegion(), MessageBar::kFoldRegion);
    events_->SetPointer(560, 8);
    Pass();  // the tracker follows the held button
    EXPECT_FALSE(Bar().IsPressedInside());
    Release(560, 8);
    EXPECT_EQ(Bar().GetMode(), MessageBar::kFolded);
    EXPECT_EQ(Bar().GetPressedRegion(), MessageBar::kNoRegion);
    Click(510, 8);
    EXPECT_EQ(Bar().GetMode(), MessageBar::kUnfolded);
    EXPECT_EQ(Played(MessageBar::kFoldSound), 1);
}

// A message on the folded line stays there for its time on the wall clock, however fast the game
// runs and its news come: they wait, and then the line shows the newest. What the game tells the
// player (a refusal) goes before the news that waited with it.
TEST_F(MessageBarTest, AMessageStaysOnTheLineForItsTimeAtEverySpeed) {
    StartGame();
    Open(ScreenId::Universe);
    app_->GetPrefs().SetGameSpeed(6);
    const auto onLine = [this] {
        const std::vector<MessageBar::ShownLine> shown = Bar().ShownLines();
        return shown.empty() ? std::string() : shown[0].text;
    };
    constexpr uint32_t kStep = 100;
    const char* refusal = "Too far: the fleet's range ends two jumps short.";
    Wait(MessageBar::kReadMs);
    app_->Tell(refusal);
    ASSERT_EQ(onLine(), refusal);
    uint32_t shown = 0;
    for (int news = 0; shown + kStep < MessageBar::kReadMs; ++news, shown += kStep) {
        Post(("News of the fast game " + std::to_string(news)).c_str());
        Wait(kStep);
        ASSERT_EQ(onLine(), refusal) << "after " << shown + kStep << " ms";
    }
    Wait(kStep);
    EXPECT_EQ(Bar().GetLineSlot(), 0) << "its time over, the newest";
    EXPECT_NE(onLine(), refusal);

    // A refusal that comes while news hold the line, with more news after it, is next.
    Post("News held on the line");
    const std::string held = onLine();
    Wait(kStep);
    app_->Tell(refusal);
    Post("News after the refusal");
    EXPECT_EQ(onLine(), held);
    for (uint32_t waited = kStep; waited < MessageBar::kReadMs; waited += kStep) Wait(kStep);
    EXPECT_EQ(onLine(), refusal);
    for (uint32_t waited = 0; waited < MessageBar::kReadMs; waited += kStep) Wait(kStep);
    EXPECT_EQ(Bar().GetLineSlot(), 0);
}

// A taken order takes every refusal off the bar, the one on the line at once: what waited behind it
// shows next (what the game told before news), else the newest message left; what else the game
// told stays.
TEST_F(MessageBarTest, ATakenOrderTakesTheRefusalsOffTheBar) {
    StartGame();
    Open(ScreenId::Universe);
    Bar().Clear();
    const auto onLine = [this] {
        const Message* shown = Bar().GetMessage(Bar().GetLineSlot());
        return shown != nullptr ? std::string(shown->GetText().Chars()) : std::string();
    };
    // The texts on the bar, newest first (the game's own news may come among them).
    const auto texts = [this] {
        std::vector<std::string> all;
        for (int32_t slot = 0; slot < Bar().CountMessages(); ++slot) all.emplace_back(Bar().GetMessage(slot)->GetText().Chars());
        return all;
    };
    const auto holds = [&](const std::string& text) {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    const auto refuse = [this](const char* text) { Bar().AddMessage(std::make_unique<RefusalMessage>(StringC(text))); };
    app_->Tell("Game saved.");
    Wait(MessageBar::kReadMs);
    refuse("First refusal");
    Wait(MessageBar::kReadMs);
    refuse("Second refusal");
    Wait(100);
    app_->Tell("Saved while refused.");
    Post("News that waits");
    ASSERT_EQ(onLine(), "Second refusal");
    Bar().WithdrawRefusals();
    EXPECT_EQ(onLine(), "Saved while refused.") << "what waited is next, at once, what the game told first";
    EXPECT_FALSE(holds("First refusal")) << "the refusal the line had passed went too";
    EXPECT_FALSE(holds("Second refusal"));
    EXPECT_TRUE(holds("Game saved."));
    Wait(MessageBar::kReadMs);
    refuse("Third refusal");
    const std::vector<std::string> before = texts();
    Bar().WithdrawRefusals();
    EXPECT_EQ(Bar().GetLineSlot(), 0) << "nothing waited: the newest left";
    EXPECT_EQ(texts(), std::vector<std::string>(before.begin() + 1, before.end()));
    Bar().WithdrawRefusals();
    EXPECT_EQ(texts(), std::vector<std::string>(before.begin() + 1, before.end())) << "no refusal, nothing goes";
}

TEST_F(MessageBarTest, TheBarKeepsTheNewestHundredMessages) {
    FoldLog log;
    Bar().AddListener(&log);
    std::vector<std::string> texts;
    for (int i = 0; i < 101; ++i) texts.push_back("news " + std::to_string(i));
    for (const std::string& text : texts) Post(text.c_str());
    EXPECT_EQ(Bar().CountMessages(), 100);
    EXPECT_EQ(Bar().GetMessage(0)->GetText().Chars(), "news 100");
    EXPECT_EQ(Bar().GetMessage(99)->GetText().Chars(), "news 1") << "the oldest went";
    EXPECT_EQ(log.news.size(), 101u);
    EXPECT_EQ(log.news.back(), Bar().GetMessage(0));
    Bar().Clear();
    EXPECT_EQ(Bar().CountMessages(), 0);
}

TEST_F(MessageBarTest, FoldedOnlyTheNewestLineFits) {
    const Gxfont* font = OrvLook::GetFont(2);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Bar().LineAt(Point(100, 2)), 0);
    EXPECT_EQ(Bar().LineAt(Point(100, 19)), font->GetHeight() * 2 + font->GetDescent() <= 20 ? 1 : MessageBar::kNoLine);
    Bar().SetMode(MessageBar::kUnfolded);
    EXPECT_EQ(Bar().LineAt(Point(100, font->GetHeight() + font->GetDescent() + 1)), 1);
    EXPECT_EQ(Bar().LineAt(Point(100, 150)), MessageBar::kNoLine) << "a line cut by the panel's edge is none";
}

// A message longer than its line ends in "..." before the bar's edge, and so does the message
// display of the screens without the bar. (The unfolded list wraps it instead.)
TEST_F(MessageBarTest, AMessageLongerThanItsLineEndsInDots) {
    StartGame();  // the hub, without the bar
    const char* longText = "Governor Peregrine of the Thessaly system asks for more money to build on the new colony world before the war with the Outer Reaches";
    struct Case {
        const char* what;
        ScreenId screen;
        bool unfolded;
    } cases[] = {
        {"the message display", ScreenId::Hub, false},
        {"the folded line", ScreenId::Universe, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect band(11, 0, 437, 20);  // the newest message's line
        Bar().Clear();
        if (c.screen == ScreenId::Hub) {
            auto* display = new MessageDisplay(951, Rect(20, 440, 440, 460));
            ScreenWindow()->AddSubpane(display);
            display->SetPort(ScreenWindow()->GetScreenPort());
            display->FinishCreate();
            display->Show(true);
            band = display->GetFrameRect();
        } else {
            ASSERT_NE(Open(c.screen), nullptr);
        }
        if (c.unfolded) Bar().SetMode(MessageBar::kUnfolded);
        // Without text, but with what a message brings along (the display's plate, the lamp).
        Post(" ");
        ScreenWindow()->Refresh();
        const std::vector<uint8_t> without = Seen();
        Post(longText);
        EXPECT_TRUE(EndsInDots(Seen(), without, band));
        Bar().SetMode(MessageBar::kFolded);
    }
}

// A load refused because the game on show could not be kept names the cause first, so the folded
// line shows it whole, whichever cause it is, before the rest of the text is cut.
TEST_F(MessageBarTest, ALoadsRefusalShowsItsCauseOnTheFoldedLine) {
    const Gxfont* font = OrvLook::GetFont(2);
    ASSERT_NE(font, nullptr);
    using platform::WriteFault;
    for (const WriteFault fault : {WriteFault::InTheWay, WriteFault::TemporaryInTheWay, WriteFault::NoPermission,
                                   WriteFault::ReadOnlyDisk, WriteFault::DiskFull, WriteFault::TooLarge,
                                   WriteFault::AnotherWriter, WriteFault::FolderGone, WriteFault::FolderIsLinkToNothing,
                                   WriteFault::FolderIsFile, WriteFault::DiskFailed, WriteFault::TooManyOpenFiles,
                                   WriteFault::TemporaryRemoved}) {
        platform::WriteOutcome refused;
        refused.fault = fault;
        refused.thing = platform::EntryKind::Unseen;  // among the longest words of a thing
        const std::string cause = SavedGame::CauseWords(refused);
        SCOPED_TRACE(cause);
        std::string told = OrvApp::kNotKeptForText;
        told.replace(told.find("%s"), 2, cause);
        // The folded line: the message area right of where its text starts, in the bar's bold font.
        constexpr int32_t kTextLeft = 36;
        const std::vector<Gxfont::Line> lines = font->BreakLines(told.data(), static_cast<int32_t>(told.size()), 1,
                                                                  MessageBar::kFoldedLineRect.right - kTextLeft);
        ASSERT_FALSE(lines.empty());
        const std::string shown = told.substr(static_cast<size_t>(lines[0].start), static_cast<size_t>(lines[0].count));
        EXPECT_NE(shown.find(cause), std::string::npos) << shown;
    }
}

// The longest refusal of each kind (a save, a load that could not keep the game on show, a
// fleet's and a ship's order refused on the map) is read whole: the folded line shows it in parts
// that each fit, one after another for the line's time, each drawn as the line draws a message of
// just those words; news waiting behind it waits for its last part, and with none waiting its
// parts come round again. The unfolded list holds whole messages only: every row of it is whole,
// and the rows below the last message that fits stay empty.
TEST_F(MessageBarTest, TheLongestRefusalOfEachKindIsReadWholeOnTheLineAndInTheList) {
    StartGame();
    Open(ScreenId::Universe);
    const Gxfont* font = OrvLook::GetFont(2);
    ASSERT_NE(font, nullptr);
    const auto width = [font](const std::string& text) {
        return static_cast<int32_t>(font->GetTextWidth(text.data(), static_cast<int32_t>(text.size()), 1));
    };
    constexpr int32_t kTextLeft = 36;
    const int32_t lineWidth = MessageBar::kFoldedLineRect.right - kTextLeft;
    const auto longest = [&width](const std::vector<std::string>& texts) {
        return *std::max_element(texts.begin(), texts.end(),
                                 [&width](const std::string& a, const std::string& b) { return width(a) < width(b); });
    };
    // Every cause of a refused save, what stands at the name among them by its longest words.
    std::vector<std::string> saves;
    std::vector<std::string> loads;
    for (int fault = static_cast<int>(platform::WriteFault::InTheWay); fault <= static_cast<int>(platform::WriteFault::Other);
         ++fault) {
        platform::WriteOutcome refused;
        refused.fault = static_cast<platform::WriteFault>(fault);
        refused.thing = platform::EntryKind::Unseen;
        refused.error = ENAMETOOLONG;
        saves.push_back(SavedGame::NotWrittenText(refused) + " " + SavedGame::kEarlierKeptText);
        std::string load = OrvApp::kNotKeptForText;
        load.replace(load.find("%s"), 2, SavedGame::CauseWords(refused));
        loads.push_back(load);
    }
    // The map's refusals with long names in every place.
    const auto orders = [](int32_t list, int32_t count) {
        std::vector<std::string> texts;
        for (int32_t index = 0; index < count; ++index) {
            StringC entry;
            GetStringNamedByData(entry, list, index);
            std::string text(entry.Chars());
            for (const char* name : {"Second Fleet of the Outer Reaches", "Thessaly Prime", "12", "14"}) {
                if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
            }
            texts.push_back(text);
        }
        return texts;
    };
    const struct {
        const char* kind;
        std::string text;
    } refusals[] = {
        {"save", longest(saves)},
        {"load", longest(loads)},
        {"fleet", longest(orders(13010, 12))},
        {"ship", longest(orders(13011, 16))},
    };
    const Rect line = MessageBar::kFoldedLineRect;
    const auto band = [](const std::vector<uint8_t>& seen, const Rect& rect) {
        std::vector<uint8_t> pixels;
        for (int32_t y = rect.top; y < rect.bottom; ++y) {
            pixels.insert(pixels.end(), seen.begin() + y * 640 + rect.left, seen.begin() + y * 640 + rect.right);
        }
        return pixels;
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        ASSERT_GT(width(refusal.text), lineWidth) << "a refusal the line could show whole proves nothing";
        Bar().Clear();
        Bar().AddMessage(std::make_unique<RefusalMessage>(StringC(refusal.text.c_str())));
        const std::vector<std::string> pages = Bar().LinePages(*Bar().GetMessage(0));
        ASSERT_GE(pages.size(), 2u);
        // The words of the parts, without their marks, are the refusal's, in order.
        std::string words;
        for (size_t page = 0; page < pages.size(); ++page) {
            std::string part = pages[page];
            if (page > 0) {
                ASSERT_EQ(part.rfind("... ", 0), 0u) << part;
                part.erase(0, 4);
            }
            if (page + 1 < pages.size()) {
                ASSERT_GE(part.size(), 4u);
                ASSERT_EQ(part.substr(part.size() - 4), " ...") << part;
                part.erase(part.size() - 4);
            }
            words += (page > 0 ? " " : "") + part;
            EXPECT_LE(width(pages[page]), lineWidth) << pages[page];
        }
        EXPECT_EQ(words, refusal.text);
        // How the line draws a message of each part's words alone, which fits it.
        std::vector<std::vector<uint8_t>> drawn;
        for (const std::string& page : pages) {
            Bar().Clear();
            Post(page.c_str());
            drawn.push_back(band(Seen(), line));
        }
        Bar().Clear();
        Bar().AddMessage(std::make_unique<RefusalMessage>(StringC(refusal.text.c_str())));
        Post("News that waits for the refusal's last part");
        for (size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE("part " + std::to_string(page));
            ASSERT_EQ(Bar().GetLineSlot(), 1);
            EXPECT_EQ(Bar().GetLinePage(), static_cast<int32_t>(page));
            const std::vector<uint8_t> seen = Seen();
            EXPECT_TRUE(band(seen, line) == drawn[page]) << "the line does not show the part's words as they are";
            Photograph(std::string("refusal-line-") + refusal.kind + "-" + std::to_string(page + 1) + ".png");
            Wait(MessageBar::kReadMs);
        }
        EXPECT_EQ(Bar().GetLineSlot(), 0) << "the news that waited, once the last part had its time";
        // With nothing waiting, the parts come round again.
        Bar().Clear();
        Bar().AddMessage(std::make_unique<RefusalMessage>(StringC(refusal.text.c_str())));
        for (size_t turn = 0; turn <= pages.size(); ++turn) {
            EXPECT_EQ(Bar().GetLinePage(), static_cast<int32_t>(turn % pages.size()));
            Wait(MessageBar::kReadMs);
        }

        // The list, over older news of three rows each, enough to fill it twice, and a message
        // of the refusal's kind placed so that one of them would run past the list's last row.
        Bar().Clear();
        Bar().SetMode(MessageBar::kUnfolded);
        ScreenWindow()->Refresh();
        const std::vector<uint8_t> empty = Seen();
        const int32_t height = font->GetHeight();
        int32_t rows = 0;
        for (int32_t baseline = height - 2; baseline < MessageBar::kMessageAreaRect.bottom; baseline += height) ++rows;
        const int32_t listWidth = MessageBar::kMessageAreaRect.right - kTextLeft;
        const auto rowsOf = [font, listWidth](const std::string& text) {
            return static_cast<int32_t>(font->BreakLines(text.data(), static_cast<int32_t>(text.size()), 1, listWidth).size());
        };
        const std::string older =
            "Older news of the colonies of the Outer Reaches, long enough to take three rows of the list when it "
            "wraps at the edge of the panel, as the news of a busy year does";
        ASSERT_EQ(rowsOf(older), 3);
        for (int news = 0; news < 2 * rows / 3; ++news) Post(older.c_str());
        if ((rows - rowsOf(refusal.text)) % 3 == 0) Post("News of one row");
        Bar().AddMessage(std::make_unique<RefusalMessage>(StringC(refusal.text.c_str())));
        const std::vector<MessageBar::ShownLine> shown = Bar().ShownLines();
        ASSERT_FALSE(shown.empty());
        ASSERT_LT(static_cast<int32_t>(shown.size()), rows) << "no message runs past the last row";
        ASSERT_NE(Bar().GetMessage(shown.back().slot + 1), nullptr) << "no message runs past the last row";
        EXPECT_TRUE(shown.back().last) << "the last row ends its message";
        std::string newest;
        for (const MessageBar::ShownLine& row : shown) {
            if (row.slot == 0) newest += (newest.empty() ? "" : " ") + row.text;
        }
        EXPECT_EQ(newest, refusal.text);
        const std::vector<uint8_t> seen = Seen();
        Photograph(std::string("refusal-list-") + refusal.kind + ".png");
        const Rect area = MessageBar::kMessageAreaRect;
        for (int32_t row = 0; row < rows; ++row) {
            // From the row's top to below its descenders, within the panel.
            const Rect rowBand(area.left, std::max(row * height + height - 2 - font->GetAscent(), 0), area.right,
                               std::min(row * height + height - 2 + font->GetDescent() + 1, area.bottom));
            if (row < static_cast<int32_t>(shown.size())) {
                EXPECT_FALSE(EndsInDots(seen, empty, rowBand)) << "row " << row << " is cut: " << shown[row].text;
            } else {
                EXPECT_TRUE(band(seen, rowBand) == band(empty, rowBand)) << "row " << row << " below the last whole message";
            }
        }
        Bar().SetMode(MessageBar::kFolded);
    }
}

// In the unfolded list a message longer than its line wraps, so a reason or the ships a mission
// destroyed are read whole; each of its lines is that message to the pointer.
TEST_F(MessageBarTest, TheUnfoldedListWrapsALongMessageWhole) {
    StartGame();
    Open(ScreenId::Universe);
    int goTos = 0;
    const std::string reason =
        "The game could not be saved as \"a name far too long for a saved game of this empire\": a name has at "
        "most 64 characters, no path and none of the characters \\ / : * ? \" < > |.";
    Bar().AddMessage(std::make_unique<ProbeMessage>("an older message", ScreenId::Research, &goTos));
    Bar().AddMessage(std::make_unique<ProbeMessage>(reason.c_str(), ScreenId::Planet, &goTos));
    Click(510, 8);  // the fold button
    ASSERT_EQ(Bar().GetMode(), MessageBar::kUnfolded);
    const std::vector<MessageBar::ShownLine> lines = Bar().ShownLines();
    ASSERT_GE(lines.size(), 3u);
    std::string whole;
    size_t newest = 0;
    for (; newest < lines.size() && lines[newest].slot == 0; ++newest) whole += (newest > 0 ? " " : "") + lines[newest].text;
    EXPECT_GE(newest, 2u) << "the long message takes more than one line";
    EXPECT_EQ(whole, reason) << "every word is shown, in order";
    EXPECT_TRUE(lines[newest - 1].last);
    ASSERT_LT(newest, lines.size());
    EXPECT_EQ(lines[newest].slot, 1);
    EXPECT_EQ(lines[newest].text, "an older message");
    Photograph("message-list-wraps.png");
    // The second line of the newest message is that message; the line after it the older one.
    const Gxfont* font = OrvLook::GetFont(2);
    const int32_t second = font->GetHeight() + font->GetDescent() + 2;
    EXPECT_EQ(Bar().LineAt(Point(100, second)), 0);
    EXPECT_EQ(Bar().LineAt(Point(100, second + font->GetHeight() * static_cast<int32_t>(newest - 1))), 1);
    DoubleClick(100, second);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Planet);
    EXPECT_EQ(goTos, 1);
}

TEST_F(MessageBarTest, ADoubleClickOnAMessageRunsItsGoTo) {
    StartGame();
    Open(ScreenId::Universe);
    int goTos = 0;
    Bar().AddMessage(std::make_unique<ProbeMessage>("research done", ScreenId::Research, &goTos));
    Bar().AddMessage(std::make_unique<ProbeMessage>("a ship launched", ScreenId::Planet, &goTos));
    Click(100, 8);
    EXPECT_EQ(goTos, 0) << "one click does nothing";
    DoubleClick(100, 8);
    EXPECT_EQ(goTos, 1);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Planet) << "the folded line is the newest message";
    // Unfolded, the second line is the older message.
    Click(510, 8);
    ASSERT_EQ(Bar().GetMode(), MessageBar::kUnfolded);
    const Gxfont* font = OrvLook::GetFont(2);
    DoubleClick(100, font->GetHeight() + font->GetDescent() + 2);
    EXPECT_EQ(goTos, 2);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Research);
    EXPECT_EQ(Bar().GetBackStack(), (std::vector<ScreenId>{ScreenId::Universe, ScreenId::Planet}));
}

TEST_F(MessageBarTest, HoverHighlightsTheLineUnderThePointer) {
    StartGame();
    Open(ScreenId::Universe);
    Post("first");
    Post("second");
    Bar().SetMode(MessageBar::kUnfolded);
    const Gxfont* font = OrvLook::GetFont(2);
    MoveTo(100, font->GetHeight() + font->GetDescent() + 2);
    EXPECT_EQ(Bar().GetHoveredLine(), 1);
    MoveTo(300, 300);
    EXPECT_EQ(Bar().GetHoveredLine(), MessageBar::kNoLine);
}

TEST_F(MessageBarTest, ADialogFoldsTheBarAndLeavesItFolded) {
    StartGame();
    Open(ScreenId::Universe);
    OrvApp::SetDialogMaker(DialogKind::Message, &PlaceholderScreen::Make);
    for (int32_t before : {MessageBar::kFolded, MessageBar::kUnfolded}) {
        Bar().SetMode(before);
        ASSERT_NE(app_->OpenDialog(DialogKind::Message), nullptr);
        EXPECT_EQ(Bar().GetMode(), MessageBar::kDialog);
        app_->CloseDialog();
        EXPECT_EQ(Bar().GetMode(), MessageBar::kFolded) << "opened while mode " << before;
        EXPECT_EQ(Bar().GetFrameRect().GetHeight(), 20);
    }
}

TEST_F(MessageBarTest, NewsOfTheGameReachesTheBar) {
    StartGame();
    GetGame()->RunTicks(1);
    app_->ObeyCommand(commands::kFaster, 0);
    ASSERT_GE(Bar().CountMessages(), 1);
    EXPECT_EQ(Bar().GetMessage(0)->GetText().Chars(), "Speed set to 4.");
    app_->ShowStartScreen();
    EXPECT_EQ(Bar().CountMessages(), 0) << "leaving the game clears the bar";
}

}  // namespace

namespace {

TEST_F(MessageBarTest, ARunningGameShowsItsNewsInTheUnfoldedBar) {
    // The game the window's screenshot check shows too: the news of its first years.
    ASSERT_TRUE(showcase::Show(ScreenId::Universe, DialogKind::None, true));
    ASSERT_GE(Bar().CountMessages(), 9);
    ASSERT_EQ(Bar().GetMode(), MessageBar::kUnfolded);
    const Gxfont* font = OrvLook::GetFont(2);
    MoveTo(200, font->GetHeight() * 2 + font->GetDescent() + 2);
    EXPECT_EQ(Bar().GetHoveredLine(), 2);
    ExpectLooksLike("message-bar.png");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every picture the bar asked for exists";
}

}  // namespace

#include "foundation/MemoryStream.h"
#include "screens/MessageDisplay.h"
#include "screens/PersonelPane.h"
#include "ui/LayoutCompiler.h"

namespace {

TEST_F(MessageBarTest, LayoutsPlaceTheMessageDisplayAndThePersonnelPane) {
    const char* layout =
        "Window 950 0 0 640 480 1 1 0 \"Hub\" {\n"
        "\tMessageDisplay 951 20 440 420 20 1 1\n"
        "\tPersonelPane 952 500 300 64 72 1 1\n"
        "}\n";
    const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(layout, "hub.lay");
    MemoryStream in(compiled.record);
    std::unique_ptr<Persistent> object = ReadObject(in);
    auto* window = dynamic_cast<Window*>(object.get());
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<MessageDisplay*>(window->FindById(951)), nullptr);
    EXPECT_NE(dynamic_cast<PersonelPane*>(window->FindById(952)), nullptr);
    EXPECT_EQ(LayoutCompiler::PrintView(compiled.record).find("MessageDisplay") != std::string::npos, true);
}

TEST_F(MessageBarTest, TheMessageDisplayShowsTheNewestMessageAndGoesToItsScreen) {
    StartGame();  // the hub, without the bar
    auto* display = new MessageDisplay(951, Rect(20, 440, 440, 460));
    ScreenWindow()->AddSubpane(display);
    display->SetPort(ScreenWindow()->GetScreenPort());
    display->FinishCreate();
    display->Show(true);
    int goTos = 0;
    Bar().AddMessage(std::make_unique<ProbeMessage>("A new ship", ScreenId::Planet, &goTos));
    EXPECT_EQ(display->GetShown(), Bar().GetMessage(0));
    bool drawn = false;
    for (int32_t x = 25; x < 120 && !drawn; ++x) {
        for (int32_t y = 440; y < 460 && !drawn; ++y) drawn = Pixel(x, y) == 178;
    }
    EXPECT_TRUE(drawn) << "the text in the colour of colony news";
    DoubleClick(60, 450);
    EXPECT_EQ(goTos, 1);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Planet);
}

}  // namespace
