// The editable text field.
#include "ui/Textpane.h"

#include <algorithm>

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"
#include "ui/Command.h"
#include "ui/KeyCodes.h"
#include "ui/KeyEvent.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/View.h"

// Joins a TextEditBuffer, which owns the text, caret and selection, to the keyboard, the mouse and
// the screen. Keys, commands and clicks change the buffer and then call Changed, which shows the
// caret, restarts its blink and asks for a redraw. Draw lays the text out afresh, lets FollowCaret
// settle scrollX_ and topLine_, and draws the lines from there. PositionAt goes the other way,
// from a point to a text position, with the same layout and the current scroll values.
Textpane::Textpane() : buffer_(1024, false), caretBlink_(kBlinkRate) {}

Stream& Textpane::Read(Stream& stream) {
    Pane::Read(stream);
    maxLength_ = record::Int(stream, 1, kMaxLength);
    singleLine_ = record::Flag(stream) != 0;
    fontSlot_ = record::FontSlot(stream);
    textColour_ = record::Byte(stream, 255);
    backgroundColour_ = record::Byte(stream, 255);
    alignment_ = record::Alignment(stream);
    spare_ = record::Byte(stream, 255);
    // The buffer was built with a limit of 1024 and as one line, so it has to be told what the
    // record says.
    buffer_.SetMaxLength(maxLength_);
    buffer_.SetMultiLine(!singleLine_);
    return stream;
}

Stream& Textpane::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(maxLength_).WriteUChar(singleLine_ ? 1 : 0).WriteUChar(fontSlot_).WriteUChar(textColour_);
    // The spare byte is written back as it was read.
    stream.WriteUChar(backgroundColour_).WriteUChar(alignment_).WriteUChar(spare_);
    return stream;
}

void Textpane::FinishCreate() {
    if (auto* superior = dynamic_cast<Cmnder*>(GetSuperView())) SetSuperior(superior);
    Pane::FinishCreate();
}

StringC Textpane::GetText() const {
    const std::string& text = buffer_.GetText();
    // An empty entry is an empty text, not a substring of none.
    if (text.empty()) return StringC();
    return StringC(text.data(), static_cast<int>(text.size()));
}

void Textpane::SetText(const StringC& text) {
    buffer_.SetText(text.Chars());
    // The buffer puts the caret at the end, so the next Draw may scroll away from the start again
    // to show it.
    scrollX_ = 0;
    topLine_ = 0;
}

void Textpane::BeTarget() {
    hasKeyboard_ = true;
    caretShown_ = true;
    // Gives the caret a full interval before its first blink.
    caretBlink_.Restart();
    Register();
    Refresh();
}

void Textpane::BeNotTarget() {
    hasKeyboard_ = false;
    caretShown_ = false;
    Unregister();
    Refresh();
}

void Textpane::Tick() {
    // Without the keyboard the caret stays hidden, as BeNotTarget left it.
    if (!hasKeyboard_ || !caretBlink_.IsDue()) return;
    caretShown_ = !caretShown_;
    Refresh();
}

void Textpane::Changed() {
    caretShown_ = true;
    caretBlink_.Restart();
    Refresh();
}

bool Textpane::HandleKeyPress(const KeyEvent& key) {
    if (GetEnabledState() == kPaneOff) return false;
    // With shift held, the moving keys extend the selection from its anchor.
    const bool extend = (key.modifiers & kModShift) != 0;
    const int16_t code = key.code;
    switch (code) {
    case KeyEvent::kLeft: buffer_.MoveLeft(extend); break;
    case KeyEvent::kRight: buffer_.MoveRight(extend); break;
    case KeyEvent::kUp: buffer_.MoveUp(extend); break;
    case KeyEvent::kDown: buffer_.MoveDown(extend); break;
    case KeyEvent::kHome: buffer_.MoveHome(extend); break;
    case KeyEvent::kEnd: buffer_.MoveEnd(extend); break;
    // The page keys go to the start and the end of the whole text, not by a screenful.
    case KeyEvent::kPageUp: buffer_.SetCaret(0, extend); break;
    case KeyEvent::kPageDown: buffer_.SetCaret(static_cast<int32_t>(buffer_.GetText().size()), extend); break;
    case KeyEvent::kBackspace: buffer_.Backspace(); break;
    case KeyEvent::kDelete: buffer_.Delete(); break;
    case keys::kSelectAll: buffer_.SelectAll(); break;
    case KeyEvent::kReturn:
    case KeyEvent::kEnter:
        // A one-line field leaves return to the screen (its default button).
        if (singleLine_) return Cmnder::HandleKeyPress(key);
        // The buffer keeps this break because Read made it multi-line when singleLine_ is off.
        buffer_.Insert("\n");
        break;
    default:
        if (!keys::IsPrintable(code)) return Cmnder::HandleKeyPress(key);
        buffer_.Insert(std::string(1, keys::ToChar(code)));
        break;
    }
    // Runs whether or not the text changed, since caret moves and selections need a redraw too.
    Changed();
    return true;
}

bool Textpane::ObeyCommand(int16_t command, int32_t parameter) {
    switch (command) {
    case commands::kUndo: buffer_.Undo(); break;
    case commands::kCut: buffer_.Cut(); break;
    case commands::kCopy: buffer_.Copy(); break;
    case commands::kPaste: buffer_.Paste(); break;
    default: return Cmnder::ObeyCommand(command, parameter);
    }
    Changed();
    return true;
}

void Textpane::MouseDown(MouseEvent& event, int32_t) {
    // The keyboard is taken first; BeTarget leaves the caret alone, so the click alone decides its
    // place.
    if (!IsTarget()) Cmnder::SwitchTarget(this);
    buffer_.SetCaret(PositionAt(event.global), (event.modifiers & kModShift) != 0);
    Changed();
}

void Textpane::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown()) return;
    const int32_t at = PositionAt(event.global);
    // Moving the pointer within the same character costs no redraw.
    if (at == buffer_.GetCaret()) return;
    // The anchor stays where the press put it, so dragging selects from there.
    buffer_.SetCaret(at, true);
    Changed();
}

int32_t Textpane::Width(const Gxfont& font, int32_t start, int32_t count) const {
    if (count <= 0) return 0;
    // Style 0 matches the style Draw sets, so measured and drawn widths agree.
    return font.GetTextWidth(buffer_.GetText().data() + start, count, 0);
}

// The result has at least one line, even for an empty text; PositionAt relies on this when it
// clamps its index.
std::vector<Textpane::Line> Textpane::LayOut(const Gxfont& font) const {
    const std::string& text = buffer_.GetText();
    const auto length = static_cast<int32_t>(text.size());
    std::vector<Line> lines;
    if (singleLine_) {
        lines.push_back({0, length});
        return lines;
    }
    for (const Gxfont::Line& line : font.BreakLines(text.data(), length, 0, GetFrameSize().x - 2 * kMargin)) {
        lines.push_back({line.start, line.count});
    }
    // A caret after a final line break stands on a line of its own.
    if (lines.empty() || text.back() == '\n') lines.push_back({length, 0});
    return lines;
}

int32_t Textpane::LineOf(const std::vector<Line>& lines, int32_t position) const {
    int32_t found = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].start <= position) found = static_cast<int32_t>(i);
    }
    return found;
}

int32_t Textpane::LineLeft(const Gxfont& font, const Line& line) const {
    const Rect frame = GetFrameRect();
    const int32_t room = frame.GetWidth() - 2 * kMargin;
    const int32_t width = Width(font, line.start, line.count);
    int32_t left = frame.left + kMargin;
    // A one-line field that scrolls sideways starts at its left edge.
    if (singleLine_ && width > room) return left - scrollX_;
    if (alignment_ == 1) left += (room - width) / 2;
    if (alignment_ == 2) left += room - width;
    return left - scrollX_;
}

void Textpane::FollowCaret(const Gxfont& font, const std::vector<Line>& lines) {
    const Rect frame = GetFrameRect();
    const int32_t caret = buffer_.GetCaret();
    if (singleLine_) {
        const int32_t room = frame.GetWidth() - 2 * kMargin;
        const int32_t caretX = Width(font, 0, caret);
        // Scrolls just far enough to show the caret: with room 100 and the caret at 130, scrollX_
        // becomes 31 and the caret stands at 99, the last column.
        if (caretX - scrollX_ > room - 1) scrollX_ = caretX - room + 1;
        if (caretX < scrollX_) scrollX_ = caretX;
        // Pulls the text back after it gets shorter. A text 150 wide in room 100 scrolls at most
        // 51, the extra pixel being for a caret at its end; one 80 wide does not scroll.
        scrollX_ = std::max(0, std::min(scrollX_, Width(font, 0, static_cast<int32_t>(buffer_.GetText().size())) - room + 1));
        return;
    }
    scrollX_ = 0;
    // At least one line counts as visible, even in a frame lower than the font.
    const int32_t visible = std::max(1, (frame.GetHeight() - 2 * kMargin) / font.GetHeight());
    const int32_t line = LineOf(lines, caret);
    if (line < topLine_) topLine_ = line;
    if (line >= topLine_ + visible) topLine_ = line - visible + 1;
    topLine_ = std::clamp(topLine_, 0, std::max(0, static_cast<int32_t>(lines.size()) - 1));
}

int32_t Textpane::PositionAt(const Point& point) {
    Gxfont* font = controls::Font(fontSlot_, "Textpane", __LINE__);
    // Without a font nothing can be measured, so the caret's own position is the answer.
    if (font == nullptr) return buffer_.GetCaret();
    const std::vector<Line> lines = LayOut(*font);
    const Rect frame = GetFrameRect();
    // A point below the frame gives a line past the visible ones, so dragging there makes the next
    // Draw scroll.
    int32_t index = topLine_ + (point.y - frame.top - kMargin) / font->GetHeight();
    index = std::clamp(index, 0, static_cast<int32_t>(lines.size()) - 1);
    const Line& line = lines[static_cast<size_t>(index)];
    const int32_t x = point.x - LineLeft(*font, line);
    // The boundary nearest the pointer.
    for (int32_t i = 0; i < line.count; ++i) {
        const int32_t before = Width(*font, line.start, i);
        const int32_t after = Width(*font, line.start, i + 1);
        // For a character from 10 to 16 the middle is 13: x = 12 gives the position before it, x =
        // 13 moves on past it.
        if (x < (before + after + 1) / 2) return line.start + i;
    }
    // A point to the right of the text falls at the end of its line.
    return line.start + line.count;
}

void Textpane::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    port->SetPenColor(backgroundColour_);
    port->FillRect(frame);
    Gxfont* font = controls::Font(fontSlot_, "Textpane", __LINE__);
    if (font == nullptr) return;
    const std::vector<Line> lines = LayOut(*font);
    // Has to come before any line is placed: the loop starts at topLine_ and LineLeft subtracts
    // scrollX_.
    FollowCaret(*font, lines);
    Rect inside = frame;
    inside.Inset(1, 1);
    const Rect kept = port->GetClipRect();
    Rect clip = inside;
    // Narrows the caller's clip and never widens it; scrolled text and a cut last line stay inside
    // the border.
    clip.Intersect(kept);
    port->SetClipRect(clip);
    port->SetFont(font);
    const std::string& text = buffer_.GetText();
    const int32_t selectionStart = buffer_.GetSelectionStart();
    const int32_t selectionEnd = buffer_.GetSelectionEnd();
    const int32_t caretLine = LineOf(lines, buffer_.GetCaret());
    int32_t top = frame.top + kMargin;
    for (size_t i = static_cast<size_t>(topLine_); i < lines.size() && top < frame.bottom; ++i, top += font->GetHeight()) {
        const Line& line = lines[i];
        const int32_t left = LineLeft(*font, line);
        // The part of the selection on this line: selection 5 to 15 on a line from 10 to 18 gives
        // 10 to 15. Without overlap, or without a selection, from is not below to.
        const int32_t from = std::max(selectionStart, line.start);
        const int32_t to = std::min(selectionEnd, line.start + line.count);
        if (from < to) {
            port->SetPenColor(kSelectionColour);
            port->FillRect(Rect(left + Width(*font, line.start, from - line.start), top,
                                left + Width(*font, line.start, to - line.start), top + font->GetHeight()));
        }
        // The background colour serves as the shadow colour.
        port->SetTextAttributes(0, textColour_, backgroundColour_);
        port->DrawChars(left, top + font->GetAscent(), std::string_view(text).substr(static_cast<size_t>(line.start), static_cast<size_t>(line.count)), 0);
        if (hasKeyboard_ && caretShown_ && static_cast<int32_t>(i) == caretLine) {
            // The caret can lie beyond the characters the line counts, as at a line break, and is
            // then drawn at the line's end.
            const int32_t caretX = left + Width(*font, line.start, std::min(buffer_.GetCaret(), line.start + line.count) - line.start);
            port->SetPenColor(textColour_);
            port->DrawLine(caretX, top, caretX, top + font->GetHeight());
        }
    }
    // Puts back the clip found on entry, for whatever is drawn on this port next.
    port->SetClipRect(kept);
}
