// Editing of a field's text.
#include "ui/TextEditBuffer.h"

#include <algorithm>

#include "ui/Clipboard.h"

namespace {
// Longer than any field's text can be.
constexpr int32_t kLongestText = 32766;
}  // namespace

// The text is still empty here, so SetMaxLength only sets the limit.
TextEditBuffer::TextEditBuffer(int32_t maxLength, bool multiLine) : multiLine_(multiLine) { SetMaxLength(maxLength); }

void TextEditBuffer::SetMaxLength(int32_t maxLength) {
    // A negative limit becomes 0, with which SetText keeps nothing.
    maxLength_ = std::clamp(maxLength, 0, kLongestText);
    if (static_cast<int32_t>(text_.size()) > maxLength_) SetText(text_);
}

void TextEditBuffer::SetText(std::string_view text) {
    // Built apart from text_, because SetMaxLength passes a view of text_ itself.
    std::string kept;
    for (char c : text) {
        if (static_cast<int32_t>(kept.size()) >= maxLength_) break;
        // A one-line field turns line breaks into spaces; CR LF becomes one break.
        if (c == '\r') continue;
        kept += c == '\n' && !multiLine_ ? ' ' : c;
    }
    text_ = std::move(kept);
    caret_ = anchor_ = static_cast<int32_t>(text_.size());
    // Undo does not reach back past a text set from outside.
    canUndo_ = false;
}

std::string TextEditBuffer::GetSelectedText() const {
    return text_.substr(static_cast<size_t>(GetSelectionStart()), static_cast<size_t>(GetSelectionEnd() - GetSelectionStart()));
}

void TextEditBuffer::SetCaret(int32_t position, bool extend) {
    // The clamp lets callers pass a position one step outside the text, as MoveLeft does at 0 and
    // MoveRight at the end.
    caret_ = std::clamp(position, 0, static_cast<int32_t>(text_.size()));
    if (!extend) anchor_ = caret_;
}

void TextEditBuffer::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int32_t>(text_.size());
}

// There is one step only: each new edit overwrites the text remembered before it.
void TextEditBuffer::Remember() {
    undoText_ = text_;
    undoCaret_ = caret_;
    canUndo_ = true;
}

// Typing, deletion, cut and paste all come through here, so the line-break rule, the length limit
// and undo apply to them alike.
bool TextEditBuffer::ReplaceSelection(std::string_view with) {
    std::string clean;
    for (char c : with) {
        if (c == '\r') continue;
        clean += c == '\n' && !multiLine_ ? ' ' : c;
    }
    const int32_t start = GetSelectionStart();
    const int32_t removed = GetSelectionEnd() - start;
    // The selection's own length counts as free: with a limit of 10, a text of 8 and 3 selected,
    // room is 10 - (8 - 3) = 5.
    const int32_t room = maxLength_ - (static_cast<int32_t>(text_.size()) - removed);
    if (static_cast<int32_t>(clean.size()) > room) clean.resize(static_cast<size_t>(std::max(0, room)));
    // Leaving before Remember keeps the undo step when a key changes nothing, such as typing into
    // a full field.
    if (removed == 0 && clean.empty()) return false;
    Remember();
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(removed), clean);
    caret_ = anchor_ = start + static_cast<int32_t>(clean.size());
    return true;
}

bool TextEditBuffer::Insert(std::string_view typed) { return ReplaceSelection(typed); }

bool TextEditBuffer::Backspace() {
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        // Selects the character before the caret by moving the anchor, so Remember still records
        // the caret where the user had it.
        anchor_ = caret_ - 1;
    }
    return ReplaceSelection({});
}

bool TextEditBuffer::Delete() {
    if (!HasSelection()) {
        if (caret_ >= static_cast<int32_t>(text_.size())) return false;
        anchor_ = caret_ + 1;
    }
    return ReplaceSelection({});
}

bool TextEditBuffer::Cut() {
    if (!HasSelection()) return false;
    Copy();
    return ReplaceSelection({});
}

void TextEditBuffer::Copy() const {
    if (HasSelection()) Clipboard::SetText(GetSelectedText());
}

bool TextEditBuffer::Paste() { return ReplaceSelection(Clipboard::GetText()); }

bool TextEditBuffer::Undo() {
    if (!canUndo_) return false;
    // The swap leaves the undone text in undoText_, so a second undo brings it back.
    std::swap(text_, undoText_);
    std::swap(caret_, undoCaret_);
    caret_ = std::min(caret_, static_cast<int32_t>(text_.size()));
    anchor_ = caret_;
    return true;
}

// Lines end at line breaks alone; the wrapping done by Textpane is unknown here, so up and down
// step over a whole wrapped paragraph.
int32_t TextEditBuffer::LineStart(int32_t position) const {
    while (position > 0 && text_[static_cast<size_t>(position - 1)] != '\n') --position;
    return position;
}

int32_t TextEditBuffer::LineEnd(int32_t position) const {
    const auto size = static_cast<int32_t>(text_.size());
    while (position < size && text_[static_cast<size_t>(position)] != '\n') ++position;
    return position;
}

void TextEditBuffer::MoveLeft(bool extend) {
    // Without shift, a selection collapses to its start.
    if (HasSelection() && !extend) return SetCaret(GetSelectionStart(), false);
    SetCaret(caret_ - 1, extend);
}

void TextEditBuffer::MoveRight(bool extend) {
    if (HasSelection() && !extend) return SetCaret(GetSelectionEnd(), false);
    SetCaret(caret_ + 1, extend);
}

void TextEditBuffer::MoveHome(bool extend) { SetCaret(LineStart(caret_), extend); }
void TextEditBuffer::MoveEnd(bool extend) { SetCaret(LineEnd(caret_), extend); }

void TextEditBuffer::MoveUp(bool extend) {
    const int32_t start = LineStart(caret_);
    if (start == 0) return SetCaret(0, extend);
    const int32_t previous = LineStart(start - 1);
    // Keeps the column, or stops at the end of a shorter line: in "abcd\nef\nghij" from 11, start
    // is 8 and previous 5, so min(5 + 3, 7) gives 7, after "ef".
    SetCaret(std::min(previous + (caret_ - start), start - 1), extend);
}

void TextEditBuffer::MoveDown(bool extend) {
    const int32_t end = LineEnd(caret_);
    if (end >= static_cast<int32_t>(text_.size())) return SetCaret(end, extend);
    const int32_t next = end + 1;
    // From 3 in the same text, next is 5 and min(5 + 3, 7) again gives 7.
    SetCaret(std::min(next + (caret_ - LineStart(caret_)), LineEnd(next)), extend);
}
