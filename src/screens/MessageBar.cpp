// The message bar.
#include "screens/MessageBar.h"

#include <algorithm>

#include "combat/GameCombats.h"

#include "combat/Combat.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/GameDate.h"
#include "game/Message.h"
#include "game/TextMessage.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "screens/RefusalMessage.h"
#include "screens/ScreenHost.h"
#include "ui/ControlSupport.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/View.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"
#include "ui/ColumnText.h"

namespace {

// Keeps the latest messages in a fixed set of slots, newest in slot 0, and shows them on a strip
// with the date, a fold button and a back button. AddMessage shifts the slots; AdvanceLine, called
// there and from Tick, chooses the slot and page on the folded line. ShownLines turns that state
// into rows, which DrawLines paints and LineAt maps back to slots for the mouse. Code that moves
// or deletes messages must also correct lineSlot_, reset pagedMessage_ and spare the message in
// goingTo_.
constexpr int kDateFont = 1;
constexpr int kLineFont = 2;
constexpr uint8_t kBold = 1;
constexpr uint8_t kDateColour = 22;
constexpr uint8_t kHoverColour = 255;
// Indexed by CategoryOf: a message leading to the foreign screen gives 2 and so colour 18, one
// leading to a planet gives 1 and colour 16.
constexpr uint8_t kCategoryColours[] = {22, 16, 18};
constexpr int32_t kDatePointX = 588;
constexpr int32_t kDatePointY = 13;
constexpr int32_t kLineX = 36;
// The date clock while the bar is hidden: nothing to draw, so no reason to wake the loop.
constexpr int32_t kHiddenWakeMs = 1000;

}  // namespace

MessageBar::MessageBar() : Pane(0, kStrip, false, true) {
    lineClock_.SetPeriod(kReadMs);
    Periodical::Register();
}

MessageBar::~MessageBar() = default;

// The result also picks the news picture on the fold button, so a further category needs both a
// colour and a picture at its index.
int32_t MessageBar::CategoryOf(const Message& message) {
    switch (message.GetScreen()) {
    case ScreenId::Foreign:
        return 2;
    case ScreenId::Universe:
    case ScreenId::Planet:
        return 1;
    default:
        return 0;
    }
}

Message* MessageBar::GetMessage(int32_t slot) const {
    if (slot < 0 || slot >= kMaxMessages) return nullptr;
    return messages_[static_cast<size_t>(slot)].get();
}

int32_t MessageBar::CountMessages() const {
    int32_t count = 0;
    for (const auto& message : messages_) count += message != nullptr ? 1 : 0;
    return count;
}

Rect MessageBar::ToScreen(const Rect& local) const {
    Rect rect = local;
    rect.Offset(GetFrameOrigin().x, GetFrameOrigin().y);
    return rect;
}

// Takes ownership and puts the message in slot 0; null is ignored. The line stays with its message
// by moving up a slot with it. If that message fell off the end, the line is left empty and
// AdvanceLine fills it again.
void MessageBar::AddMessage(std::unique_ptr<Message> message) {
    if (message == nullptr) return;
    std::unique_ptr<Message>& oldest = messages_[kMaxMessages - 1];
    // A message whose go-to action is running stays alive until the action returns.
    if (oldest != nullptr && oldest.get() == goingTo_) pushedOut_ = std::move(oldest);
    oldest.reset();
    // A message made later may take the address of one deleted.
    pagedMessage_ = nullptr;
    // Runs from the last slot down, so each message moves into a slot already emptied. Upwards,
    // the message of slot 0 would be carried to the end and the others lost.
    for (int32_t slot = kMaxMessages - 1; slot > 0; --slot) {
        messages_[static_cast<size_t>(slot)] = std::move(messages_[static_cast<size_t>(slot - 1)]);
    }
    messages_[0] = std::move(message);
    if (lineSlot_ >= 0) ++lineSlot_;
    if (lineSlot_ >= kMaxMessages) {
        lineSlot_ = -1;
        linePage_ = 0;
    }
    AdvanceLine();
    Broadcast(kNewMessageEvent, messages_[0].get());
    if (mode_ == kUnfolded && GetSuperView() != nullptr) GetSuperView()->DrawRect(ToScreen(kListPanel));
    Refresh();
}

void MessageBar::Clear() {
    for (auto& message : messages_) {
        // After the move the slot is null, so the reset below deletes every message except the one
        // whose action is running.
        if (message != nullptr && message.get() == goingTo_) pushedOut_ = std::move(message);
        message.reset();
    }
    lineSlot_ = -1;
    linePage_ = 0;
    pagedMessage_ = nullptr;
    ClearPress();
    hovered_ = kNoLine;
    SetMode(kFolded);
    Refresh();
}

// The hub is the root of the way back: recording it forgets the path, and GoBack on an empty stack
// leads to the hub.
void MessageBar::RecordScreen(ScreenId screen) {
    if (screen == ScreenId::Hub) {
        backStack_.clear();
        return;
    }
    if (screen == ScreenId::None) return;
    backStack_.push_back(screen);
}

void MessageBar::EnterDialogMode() {
    SetMode(kDialog);
    Refresh();
}

void MessageBar::LeaveDialogMode() {
    if (mode_ == kFolded) return;
    SetMode(kFolded);
    Refresh();
}

void MessageBar::BroadcastFold(uint8_t unfolded) {
    // The data lives on the stack for the broadcast only, like every control's event.
    uint8_t state = unfolded;
    Broadcast(kFoldEvent, &state);
}

// The frame grows by kListHeight only on entering the unfolded mode and shrinks only on leaving
// it, so a repeated mode does not add up. Unfolded and dialog broadcast 1 on every call, even
// without a change, while folding broadcasts 0 only if the bar was not folded already. Other
// values are ignored.
void MessageBar::SetMode(int32_t mode) {
    if (mode == kFolded) {
        const int32_t was = mode_;
        mode_ = kFolded;
        if (was == kUnfolded) {
            Rect frame = GetFrameRect();
            frame.bottom -= kListHeight;
            SetFrame(frame);
            // The mode and the frame are already those of the folded bar, so if the parent's
            // redraw reaches this pane, no list is painted again.
            if (GetSuperView() != nullptr && IsVisible()) GetSuperView()->DrawRect(ToScreen(kListPanel));
        }
        if (was == kUnfolded || was == kDialog) BroadcastFold(0);
        return;
    }
    if (mode != kUnfolded && mode != kDialog) return;
    const int32_t was = mode_;
    mode_ = mode;
    if (mode == kUnfolded && was != kUnfolded) {
        Rect frame = GetFrameRect();
        frame.bottom += kListHeight;
        SetFrame(frame);
    } else if (mode == kDialog && was == kUnfolded) {
        // The list goes away under the dialog; the pane keeps only its strip.
        Rect frame = GetFrameRect();
        frame.bottom -= kListHeight;
        SetFrame(frame);
        if (GetSuperView() != nullptr && IsVisible()) GetSuperView()->DrawRect(ToScreen(kListPanel));
    }
    BroadcastFold(1);
}

// Opens the last recorded screen. A combat entry counts only while the newest combat is still the
// battle that was shown; otherwise the next entry is tried, and the loop ends because an empty
// stack gives the hub. Entries equal to the target directly below it are dropped too: Planet,
// Fleets, Fleets opens Fleets and leaves Planet, so the next step back really changes the screen.
void MessageBar::GoBack() {
    auto pop = [this]() -> ScreenId {
        if (backStack_.empty()) return ScreenId::Hub;
        const ScreenId top = backStack_.back();
        backStack_.pop_back();
        return top;
    };
    ScreenId target = pop();
    while (target == ScreenId::Combat) {
        const Game* game = GetGame();
        const Combat* newest = game != nullptr ? GetNewestCombat(*game) : nullptr;
        if (newest != nullptr && newest->GetKey() == shownBattleKey_) break;
        target = pop();
    }
    while (!backStack_.empty() && backStack_.back() == target) backStack_.pop_back();
    if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(target, false);
}

// Moves the folded line to its next page or message and returns true when it changed, which tells
// Tick to repaint. Newer messages enter at slot 0, so those waiting lie before lineSlot_: with the
// line on slot 2, slots 0 and 1 wait.
bool MessageBar::AdvanceLine() {
    if (messages_[0] == nullptr) return false;
    // Messages that come together (in one millisecond: a refusal and the news of the step that
    // follows it) are one arrival, the one on the line not yet seen among them.
    const bool together = lineSlot_ > 0 && lineClock_.GetStart() == GetTimeMs();
    if (lineSlot_ >= 0 && !together) {
        if (lineClock_.MsUntilDue() > 0) return false;
        // A message in parts is read to its end before the next takes the line; with none
        // waiting, its parts come round again, so the whole is there to read whenever one looks.
        const int32_t pages = CountLinePages();
        if (linePage_ + 1 < pages || (lineSlot_ == 0 && pages > 1)) {
            linePage_ = (linePage_ + 1) % pages;
            lineClock_.Restart();
            return true;
        }
        if (lineSlot_ == 0) return false;
    }
    // An empty line takes slot 0. For a joint arrival the message on the line is a candidate too:
    // if a TextMessage is pushed to slot 1 by another kind in the same millisecond, two candidates
    // are searched, slot 1 wins and the line stays.
    const int32_t next = NextForLine(lineSlot_ < 0 ? 1 : together ? lineSlot_ + 1 : lineSlot_);
    if (next == lineSlot_) return false;
    lineSlot_ = next;
    linePage_ = 0;
    lineClock_.Restart();
    return true;
}

// Splits a TextMessage too wide for the folded line into pages; three lines become "a ...", "... b
// ..." and "... c". Other kinds come back whole, however wide. The result has at least one page,
// even for an empty text.
std::vector<std::string> MessageBar::LinePages(const Message& message) const {
    const std::string text(message.GetText().Chars());
    const Gxfont* font = controls::Font(kLineFont, "MessageBar", __LINE__);
    const int32_t width = kFoldedLineRect.right - kLineX;
    const auto measure = [font](const std::string& chars) {
        return static_cast<int32_t>(font->GetTextWidth(chars.data(), static_cast<int32_t>(chars.size()), kBold));
    };
    // The font test must come first, because measure uses the font. The width for breaking leaves
    // room for both marks, so a middle page still fits.
    if (font == nullptr || dynamic_cast<const TextMessage*>(&message) == nullptr || measure(text) <= width) return {text};
    constexpr const char* kGoesOn = " ...";
    constexpr const char* kGoneOn = "... ";
    const std::vector<Gxfont::Line> lines = font->BreakLines(text.data(), static_cast<int32_t>(text.size()), kBold,
                                                             width - measure(kGoesOn) - measure(kGoneOn));
    std::vector<std::string> pages;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string page = text.substr(static_cast<size_t>(lines[i].start), static_cast<size_t>(lines[i].count));
        // Empty lines give no page, so the leading mark depends on the pages made so far and not
        // on the line's index.
        if (page.empty()) continue;
        if (!pages.empty()) page = kGoneOn + page;
        pages.push_back(std::move(page));
    }
    if (pages.empty()) return {text};
    for (size_t i = 0; i + 1 < pages.size(); ++i) pages[i] += kGoesOn;
    return pages;
}

// Also fills pages_, so ShownLines must call it before reading a page. The pages are kept by the
// message's address, hence pagedMessage_ is cleared wherever messages are deleted. An empty line
// counts 0.
int32_t MessageBar::CountLinePages() const {
    const Message* message = lineSlot_ >= 0 ? messages_[static_cast<size_t>(lineSlot_)].get() : nullptr;
    if (message == nullptr) return 0;
    if (message != pagedMessage_) {
        pages_ = LinePages(*message);
        pagedMessage_ = message;
    }
    return static_cast<int32_t>(pages_.size());
}

// Counts rows by the baselines DrawLines uses. With a height of 12 and an area ending at 60,
// baselines 10, 22, 34, 46 and 58 give 5 rows. A height of 0 has to return early, since the loop
// would not end.
int32_t MessageBar::CountListRows(int32_t lineHeight) {
    if (lineHeight <= 0) return 0;
    int32_t rows = 0;
    for (int32_t baseline = lineHeight - 2; baseline < kMessageAreaRect.bottom; baseline += lineHeight) ++rows;
    return rows;
}

// Prefers the newest TextMessage among the first slots, or else slot 0. With three candidates and
// TextMessages in slots 1 and 2 the answer is 1, and slot 2 is passed over.
int32_t MessageBar::NextForLine(int32_t candidates) const {
    for (int32_t slot = 0; slot < candidates; ++slot) {
        if (dynamic_cast<const TextMessage*>(messages_[static_cast<size_t>(slot)].get()) != nullptr) return slot;
    }
    return 0;
}

// Removes all refusals and closes the gaps, keeping the order of the rest. With text, refusal,
// text and the line on slot 2, the texts move to slots 0 and 1, the line follows to 1, and one
// message is counted as waiting.
void MessageBar::WithdrawRefusals() {
    auto isRefusal = [](const std::unique_ptr<Message>& message) {
        return dynamic_cast<const RefusalMessage*>(message.get()) != nullptr;
    };
    // Without a refusal nothing is touched, so the line keeps its page and its time.
    if (std::none_of(messages_.begin(), messages_.end(), isRefusal)) return;
    // Each refusal answered a click that is over. The messages that waited for the line (slots
    // before lineSlot_) keep waiting.
    std::array<std::unique_ptr<Message>, kMaxMessages> kept;
    int32_t count = 0;
    int32_t line = -1;
    int32_t waiting = 0;
    for (int32_t slot = 0; slot < kMaxMessages; ++slot) {
        std::unique_ptr<Message>& message = messages_[static_cast<size_t>(slot)];
        if (message == nullptr) continue;
        if (isRefusal(message)) {
            if (message.get() == goingTo_) pushedOut_ = std::move(message);
            message.reset();
            continue;
        }
        if (slot < lineSlot_) ++waiting;
        if (slot == lineSlot_) line = count;
        kept[static_cast<size_t>(count++)] = std::move(message);
    }
    messages_ = std::move(kept);
    pagedMessage_ = nullptr;
    if (line < 0) {
        // The refusal on the line went: a message that waited takes the line for its time; with
        // none, the newest left shows again, read already.
        linePage_ = 0;
        if (waiting > 0) {
            line = NextForLine(waiting);
            lineClock_.Restart();
        } else {
            line = count > 0 ? 0 : -1;
        }
    }
    lineSlot_ = line;
    // The slots are renumbered, so the old hover could light a different message.
    hovered_ = kNoLine;
    if (mode_ == kUnfolded && GetSuperView() != nullptr) GetSuperView()->DrawRect(ToScreen(kListPanel));
    Refresh();
}

// The folded line and the list exclude each other by mode, so a point over the messages gives
// kLineRegion or kListRegion according to whether the bar is unfolded.
uint8_t MessageBar::RegionAt(const Point& local) const {
    if (kFoldButtonRect.ContainsXY(local.x, local.y)) return kFoldRegion;
    if (kBackButtonRect.ContainsXY(local.x, local.y)) return kBackRegion;
    if (mode_ != kUnfolded && kFoldedLineRect.ContainsXY(local.x, local.y)) return kLineRegion;
    if (mode_ == kUnfolded && kMessageAreaRect.ContainsXY(local.x, local.y)) return kListRegion;
    return kNoRegion;
}

// Gives the rows just as they are drawn, each with its message's slot, so that painting and hit
// testing agree when messages wrap.
std::vector<MessageBar::ShownLine> MessageBar::ShownLines() const {
    std::vector<ShownLine> shown;
    const Gxfont* font = controls::Font(kLineFont, "MessageBar", __LINE__);
    if (font == nullptr) return shown;
    // Folded, the bar has room for one line, the page it shows of the message on it; unfolded, a
    // message wraps, so a long one (a reason, the ships a mission destroyed) is read whole.
    const int32_t width = kMessageAreaRect.right - kLineX;
    if (mode_ != kUnfolded) {
        const int32_t pages = CountLinePages();
        if (pages > 0) {
            const int32_t page = std::min(linePage_, pages - 1);
            shown.push_back({static_cast<uint8_t>(lineSlot_), pages_[static_cast<size_t>(page)], page + 1 == pages});
        }
        return shown;
    }
    // Whole messages, as many as the rows take: one cut by the panel's edge would be no message
    // to read, and the rows below the last whole one stay empty.
    const size_t rows = static_cast<size_t>(CountListRows(font->GetHeight()));
    for (int32_t slot = 0; slot < kMaxMessages && messages_[slot] != nullptr; ++slot) {
        const std::string text(messages_[slot]->GetText().Chars());
        const std::vector<Gxfont::Line> lines =
            font->BreakLines(text.data(), static_cast<int32_t>(text.size()), kBold, width);
        // An empty text still takes a row, hence the max. With 4 rows, a message of 2 lines
        // followed by one of 3 shows only the first, as 2 + 3 > 4. The first message is let in
        // even when it is too long alone, so the panel does not stay blank.
        if (shown.size() + std::max<size_t>(lines.size(), 1) > rows && !shown.empty()) break;
        if (lines.empty()) shown.push_back({static_cast<uint8_t>(slot), std::string(), true});
        for (size_t i = 0; i < lines.size(); ++i) {
            shown.push_back({static_cast<uint8_t>(slot),
                             text.substr(static_cast<size_t>(lines[i].start), static_cast<size_t>(lines[i].count)),
                             i + 1 == lines.size()});
        }
    }
    return shown;
}

// Finds the slot under a point by stepping through the row boundaries. With height 12 and descent
// 3, row 0 ends at 15 and row 1 at 27, so y = 20 is row 1. The slot returned may be empty, so
// callers must test it.
uint8_t MessageBar::LineAt(const Point& local) const {
    const Gxfont* font = controls::Font(kLineFont, "MessageBar", __LINE__);
    if (font == nullptr || font->GetHeight() <= 0) return kNoLine;
    const int32_t limit = mode_ == kUnfolded ? kMessageAreaRect.bottom : kStrip.bottom;
    const std::vector<ShownLine> shown = ShownLines();
    int32_t boundary = font->GetHeight() + font->GetDescent();
    for (int32_t line = 0; boundary < limit && line < kMaxMessages; ++line, boundary += font->GetHeight()) {
        if (local.y >= boundary) continue;
        if (static_cast<size_t>(line) < shown.size()) return shown[static_cast<size_t>(line)].slot;
        // A row below the last message is the slot it would hold, as when nothing wraps; a row
        // left empty below a message that did not fit whole is none.
        const int32_t slot = line - static_cast<int32_t>(shown.size()) + (shown.empty() ? 0 : shown.back().slot + 1);
        // With three rows shown, the last for slot 1, the row below gives 3 - 3 + 1 + 1 = 2, which
        // counts only if slot 2 is empty.
        return slot < kMaxMessages && messages_[static_cast<size_t>(slot)] == nullptr ? static_cast<uint8_t>(slot) : kNoLine;
    }
    return kNoLine;
}

// Being within the frame is not enough: the point must lie on the strip or, while unfolded, on the
// list panel.
bool MessageBar::PointInside(const Point& point) const {
    if (!ContainsPoint(point) || !Pane::IsEnabled()) return false;
    Point local = point;
    ToLocal(local);
    if (kStrip.ContainsPoint(local)) return true;
    return mode_ == kUnfolded && kListPanel.ContainsPoint(local);
}

bool MessageBar::MouseWithin(MouseEvent& event) {
    Point local = event.global;
    ToLocal(local);
    const uint8_t line = RegionAt(local) == kListRegion ? LineAt(local) : kNoLine;
    // Repaints only when the pointer reaches another message, not at every move. Unless the bar is
    // unfolded there is no list region, so no line lights up.
    if (line != hovered_) {
        hovered_ = line;
        DrawRect(ToScreen(kMessageAreaRect));
    }
    return true;
}

void MessageBar::MouseLeft() { hovered_ = kNoLine; }

void MessageBar::MouseDown(MouseEvent& event, int32_t /*clicks*/) {
    Point local = event.global;
    ToLocal(local);
    pressed_ = RegionAt(local);
    if (pressed_ != kNoRegion) {
        if (pressed_ == kFoldRegion || pressed_ == kBackRegion) controls::PlaySound(kPressSound);
        tracking_ = true;
        pressedInside_ = true;
    }
    Refresh();
}

void MessageBar::MouseTrack(MouseEvent& event, int32_t /*clicks*/) {
    if (!event.IsStillDown() || !tracking_) return;
    Point local = event.global;
    ToLocal(local);
    // Compares with the region where the press began, so sliding from one button to the other
    // counts as leaving, and MouseUp then triggers neither.
    const bool inside = RegionAt(local) == pressed_;
    if (inside == pressedInside_) return;
    pressedInside_ = inside;
    Refresh();
}

// The action may lead back to AddMessage, Clear or WithdrawRefusals, which could delete the
// message during its own call. While goingTo_ is set they move it to pushedOut_ instead, and it is
// deleted here after the return. The caller must not use the pointer afterwards.
void MessageBar::RunGoTo(Message* message) {
    goingTo_ = message;
    message->GoTo();
    goingTo_ = nullptr;
    pushedOut_.reset();
}

void MessageBar::MouseUp(MouseEvent& event, int32_t clicks) {
    Point local = event.global;
    ToLocal(local);
    const uint8_t messageRegion = mode_ == kUnfolded ? kListRegion : kLineRegion;
    // Only a double click whose press began on the messages runs the go-to action; a single click
    // there just ends the press.
    if (clicks == 2 && CountMessages() > 0 && pressed_ == messageRegion) {
        const uint8_t line = LineAt(local);
        if (line < kMaxMessages && messages_[line] != nullptr) {
            ClearPress();
            RunGoTo(messages_[line].get());
            Refresh();
            return;
        }
    }
    if (tracking_ && pressedInside_) {
        if (pressed_ == kFoldRegion) {
            controls::PlaySound(kFoldSound);
            SetMode(mode_ == kUnfolded ? kFolded : kUnfolded);
        } else if (pressed_ == kBackRegion) {
            controls::PlaySound(kBackSound);
            // The press is ended and the bar folded before the screen changes, so neither state is
            // carried over to the next screen.
            ClearPress();
            SetMode(kFolded);
            Refresh();
            // The right button skips the recorded path and goes straight to the hub, the other
            // takes one step back.
            if ((event.modifiers & kModRightButton) != 0) {
                backStack_.clear();
                if (ScreenHost* app = ScreenHost::Get()) app->SetScreen(ScreenId::Hub, false);
            } else {
                GoBack();
            }
            return;
        }
    }
    ClearPress();
    Refresh();
}

void MessageBar::ClearPress() {
    pressed_ = kNoRegion;
    tracking_ = false;
    pressedInside_ = false;
}

void MessageBar::Tick() {
    // Runs before the visibility test, so messages get their turn on the line even while the bar
    // is hidden.
    if (AdvanceLine()) Refresh();
    if (!IsVisible()) return;
    if (!dateClock_.IsDue()) return;
    if (GetPort() == nullptr) return;
    // DrawDate lays down the whole strip picture, so without this clip each tick would wipe out
    // the line and the buttons.
    GetPort()->SetClipRect(ToScreen(kDateBox));
    DrawDate();
    Invalidate(ToScreen(kDateBox));
}

int32_t MessageBar::MsUntilDue() const {
    const int32_t due = IsVisible() ? dateClock_.MsUntilDue() : kHiddenWakeMs;
    // A message waiting for the folded line takes it when the one there has had its time, and
    // so does the next page of a message in parts.
    return lineSlot_ > 0 || CountLinePages() > 1 ? std::min(due, lineClock_.MsUntilDue()) : due;
}

// A rectangle touching the strip repaints strip, date and messages together, since the strip
// picture covers the line. One that touches only the area below goes to the list when unfolded,
// and in dialog mode to the dialog's window, which lies there.
void MessageBar::DrawRect(const Rect& rect) {
    if (!IsVisible()) return;
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("MessageBar", __LINE__);
        return;
    }
    const Rect strip = ToScreen(kStrip);
    const Rect area = ToScreen(kMessageAreaRect);
    if (!rect.IsDisjoint(strip)) {
        Rect clip = rect;
        clip.Intersect(strip);
        port->SetClipRect(clip);
        DrawStrip();
        Invalidate(clip);
        // The date gets its own clip so that it is painted whole even if the rectangle covers only
        // part of it.
        port->SetClipRect(ToScreen(kDateBox));
        DrawDate();
        Invalidate(ToScreen(kDateBox));
        // Under a dialog the bar still shows the newest message on its one line.
        DrawLines();
    } else if (mode_ == kUnfolded && !rect.IsDisjoint(area)) {
        DrawLines();
    } else if (mode_ == kDialog && !rect.IsDisjoint(area)) {
        ScreenHost* app = ScreenHost::Get();
        ViewCmnder* dialog = app != nullptr ? app->GetDialog() : nullptr;
        if (dialog == nullptr || dialog->GetWindow() == nullptr) {
            ReportAssertion("MessageBar", __LINE__);
            return;
        }
        dialog->GetWindow()->RedrawRect(rect);
    }
}

void MessageBar::DrawStrip() {
    DrawPort& port = *GetPort();
    const Point& origin = GetFrameOrigin();
    controls::DrawPicture(port, kStripPicture, origin.x, origin.y, "MessageBar", __LINE__);
    int32_t fold = -1;
    if (pressed_ == kFoldRegion) {
        // While the button is held, unfolded shows the first picture with the pointer inside and
        // the second outside, and folded the reverse, so sliding off takes the change back. A
        // value of -1 leaves the strip picture uncovered.
        fold = mode_ == kUnfolded ? kFoldPressedPicture + 1 - (pressedInside_ ? 1 : 0)
                                  : kFoldPressedPicture + (pressedInside_ ? 1 : 0);
    } else if (mode_ == kUnfolded) {
        fold = kFoldPressedPicture + 1;
    } else if (lineSlot_ >= 0) {
        // Needs no null test: AddMessage, Clear and WithdrawRefusals see to it that a lineSlot_ of
        // 0 or more points at a message.
        fold = kNewsPicture + CategoryOf(*messages_[lineSlot_]);
    }
    if (fold >= 0) controls::DrawPicture(port, fold, origin.x + kFoldButtonRect.left, origin.y + kFoldButtonRect.top, "MessageBar", __LINE__);
    controls::DrawPicture(port, pressed_ == kBackRegion ? kBackPressedPicture : kBackPicture, origin.x + kBackButtonRect.left,
                          origin.y + kBackButtonRect.top, "MessageBar", __LINE__);
}

// Removes the old date by painting the strip picture over it, so the caller must first set the
// clip to the date box.
void MessageBar::DrawDate() {
    DrawPort& port = *GetPort();
    const Point& origin = GetFrameOrigin();
    controls::DrawPicture(port, kStripPicture, origin.x, origin.y, "MessageBar", __LINE__);
    const Game* game = GetGame();
    Gxfont* font = controls::Font(kDateFont, "MessageBar", __LINE__);
    if (game == nullptr || font == nullptr) return;
    StringC date;
    game->GetDate().Format(date);
    port.SetFont(font);
    port.SetTextAttributes(kBold, kDateColour, 0);
    port.DrawString(origin.x + kDatePointX, origin.y + kDatePointY, date, 2);
}

void MessageBar::DrawLines() {
    DrawPort& port = *GetPort();
    const Point& origin = GetFrameOrigin();
    Rect clip;
    if (mode_ == kUnfolded) {
        clip = ToScreen(kMessageAreaRect);
        port.SetClipRect(clip);
        controls::DrawPicture(port, kListPicture, origin.x + kMessageAreaRect.left, origin.y, "MessageBar", __LINE__);
    } else {
        clip = ToScreen(kFoldedLineRect);
        port.SetClipRect(clip);
        // The folded line lies on the strip: its old text goes first.
        controls::DrawPicture(port, kStripPicture, origin.x, origin.y, "MessageBar", __LINE__);
    }
    Gxfont* font = controls::Font(kLineFont, "MessageBar", __LINE__);
    if (font != nullptr) {
        port.SetFont(font);
        const int32_t height = font->GetHeight();
        // The baseline lies 2 above the bottom of its row; CountListRows starts from the same
        // offset and must change along with it.
        int32_t y = origin.y + height - 2;
        const std::vector<ShownLine> shown = ShownLines();
        for (size_t i = 0; i < shown.size() && y < clip.bottom; ++i, y += height) {
            const ShownLine& line = shown[i];
            // Compared by slot, so a wrapped message lights up on all its rows at once.
            const uint8_t colour = line.slot == hovered_ ? kHoverColour : kCategoryColours[CategoryOf(*messages_[line.slot])];
            port.SetTextAttributes(kBold, colour, 0);
            ColumnText::DrawLine(port, origin.x + kLineX, y, StringC(line.text.c_str()), 0, clip.left, clip.right);
        }
    }
    Invalidate(clip);
}
