// The strip across the top of the game screens: the newest game messages (one line folded, a list
// unfolded), the game date, the fold button and the back button with the stack of screens to go
// back to. The application owns the one bar and lends it to each game screen after the hub.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Broadcaster.h"
#include "foundation/EventCodes.h"
#include "foundation/Periodical.h"
#include "foundation/Rect.h"
#include "foundation/Stopwatch.h"
#include "game/ScreenId.h"
#include "ui/Pane.h"

class Message;

class MessageBar : public Pane, public Periodical, public Broadcaster {
public:
    static constexpr int32_t kMaxMessages = 100;
    enum Mode : int32_t { kFolded = 0, kUnfolded = 1, kDialog = 2 };
    // Regions of the bar, tested in this order; kNoRegion is none.
    enum Region : uint8_t { kFoldRegion = 0, kBackRegion = 1, kLineRegion = 2, kListRegion = 3, kNoRegion = 255 };
    static constexpr uint8_t kNoLine = 255;
    // A message on the folded line stays there this long on the wall clock, at every speed of the
    // game: a newer one waits until then (see AdvanceLine).
    static constexpr int32_t kReadMs = 2500;

    // Events the bar broadcasts: a new message (the message as data), and unfolded or folded (a
    // byte, 1 unfolded or dialog mode, 0 folded).
    ORV_MESSAGE_BAR_EVENTS(ORV_EVENT_MEMBER)

    // Geometry in the bar's coordinates (the bar lies at the screen's top-left corner).
    static constexpr Rect kStrip{0, 0, 640, 20};
    static constexpr Rect kListPanel{11, 20, 437, 151};
    static constexpr Rect kFoldedLineRect{11, 0, 437, 20};
    static constexpr Rect kMessageAreaRect{11, 0, 437, 151};
    static constexpr Rect kDateBox{541, 4, 590, 15};
    static constexpr Rect kFoldButtonRect{497, 3, 529, 15};
    static constexpr Rect kBackButtonRect{601, 0, 640, 19};
    static constexpr int32_t kListHeight = 131;

    // Pictures of the main picture file.
    static constexpr int32_t kStripPicture = 1000;
    static constexpr int32_t kListPicture = 1001;
    static constexpr int32_t kBackPressedPicture = 1010;
    static constexpr int32_t kBackPicture = 1011;
    static constexpr int32_t kFoldPressedPicture = 1020;  // + 1 unfolded
    static constexpr int32_t kNewsPicture = 1023;         // + the newest message's category

    // Sounds: a press of either button, a fold or unfold, a step back.
    static constexpr int32_t kPressSound = 15000;
    static constexpr int32_t kFoldSound = 15100;
    static constexpr int32_t kBackSound = 12000;

    MessageBar();
    ~MessageBar() override;

    // The bar owns the message from now on; the oldest of 100 goes.
    void AddMessage(std::unique_ptr<Message> message);
    // Deletes every message, forgets the press and the hover, and folds the bar.
    void Clear();
    // An order was taken: every refusal (RefusalMessage) goes, and a line that showed one takes
    // the next message that waited at once, or with none shows again the newest left.
    void WithdrawRefusals();
    // The screen being left: the hub empties the stack, any other is pushed.
    void RecordScreen(ScreenId screen);
    void EnterDialogMode();
    // Folds the bar, whatever its mode before the dialog opened.
    void LeaveDialogMode();
    void SetMode(int32_t mode);
    // To the screen on top of the stack (the hub when it is empty), skipping the combat screen
    // unless its battle still runs, and collapsing repeats.
    void GoBack();

    // The battle the combat screen shows, so going back finds it only while it runs.
    static void SetShownBattleKey(int32_t key) { shownBattleKey_ = key; }
    static int32_t GetShownBattleKey() { return shownBattleKey_; }
    // 0 news of research and plain texts, 1 news of colonies and ships, 2 foreign news.
    static int32_t CategoryOf(const Message& message);

    int32_t GetMode() const { return mode_; }
    // Slot 0 is the newest; null for an empty slot.
    Message* GetMessage(int32_t slot) const;
    // The slot of the message the folded line shows; -1 with none.
    int32_t GetLineSlot() const { return lineSlot_; }
    int32_t CountMessages() const;
    const std::vector<ScreenId>& GetBackStack() const { return backStack_; }
    uint8_t GetPressedRegion() const { return pressed_; }
    uint8_t GetHoveredLine() const { return hovered_; }
    bool IsPressedInside() const { return pressedInside_; }
    // The region under a point in the bar's coordinates, and the message line under it.
    uint8_t RegionAt(const Point& local) const;
    uint8_t LineAt(const Point& local) const;
    // The lines the bar shows, top down: each a message's slot and its text, or one wrapped
    // part of it, and whether it is the message's last. Unfolded, the list holds whole messages
    // only, newest first, as many as its rows take; folded, the line holds the page it shows of
    // its message.
    struct ShownLine {
        uint8_t slot;
        std::string text;
        bool last;
    };
    std::vector<ShownLine> ShownLines() const;
    // The pages the folded line shows of a message, one after another, each for the line's
    // reading time: one, the text itself, when it fits the line or is news (which the list tells
    // whole); a text the game tells the player (a refusal, a save) too long for the line is
    // read whole in parts, each but the last ending in " ..." and each but the first beginning
    // with "... ".
    std::vector<std::string> LinePages(const Message& message) const;
    // The page of its message the folded line shows; 0 with none.
    int32_t GetLinePage() const { return linePage_; }

    bool PointInside(const Point& point) const override;
    void DrawRect(const Rect& rect) override;
    // Repainted over a change below it, the bar draws as a whole pane does: it has no Draw.
    void DrawClipped(const Rect& rect) override { DrawRect(rect); }
    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;
    void Tick() override;
    int32_t MsUntilDue() const override;

private:
    Rect ToScreen(const Rect& local) const;
    void BroadcastFold(uint8_t unfolded);
    // Once the message on the folded line has had its time, the line takes the next: the newest
    // text told to the player (a refusal, a save) among those that waited, else the newest.
    // True when the line changed.
    bool AdvanceLine();
    // Of the newest `candidates` messages, the one the line takes next: the newest text told to
    // the player, else the newest.
    int32_t NextForLine(int32_t candidates) const;
    // How many pages the message on the folded line has; 0 with none.
    int32_t CountLinePages() const;
    // How many rows of that height the unfolded list has, each on a baseline within it.
    static int32_t CountListRows(int32_t lineHeight);
    void ClearPress();
    void DrawStrip();
    void DrawDate();
    void DrawLines();
    // Runs a message's go-to action; the message survives it even when the action posts news.
    void RunGoTo(Message* message);

    std::vector<ScreenId> backStack_;  // top at the back
    uint8_t pressed_ = kNoRegion;
    uint8_t hovered_ = kNoLine;
    bool tracking_ = false;
    bool pressedInside_ = false;
    int32_t mode_ = kFolded;
    Stopwatch dateClock_{10};
    int32_t lineSlot_ = -1;
    int32_t linePage_ = 0;
    Stopwatch lineClock_;
    // LinePages of the message on the line, kept: asked at every pass of the main loop.
    mutable const Message* pagedMessage_ = nullptr;
    mutable std::vector<std::string> pages_;
    std::array<std::unique_ptr<Message>, kMaxMessages> messages_;
    Message* goingTo_ = nullptr;
    std::unique_ptr<Message> pushedOut_;

    inline static int32_t shownBattleKey_ = -1;
};
