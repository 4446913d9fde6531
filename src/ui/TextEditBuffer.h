// The text of an editable field with its caret and selection: typing replaces the selection,
// the field never holds more than its maximum length, and cut, copy, paste and one step of undo
// work on the selection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TextEditBuffer {
public:
    explicit TextEditBuffer(int32_t maxLength = 1024, bool multiLine = false);

    void SetMaxLength(int32_t maxLength);
    int32_t GetMaxLength() const { return maxLength_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    bool IsMultiLine() const { return multiLine_; }

    const std::string& GetText() const { return text_; }
    // Cut to the maximum length (and to one line in a one-line field); caret at the end.
    void SetText(std::string_view text);

    int32_t GetCaret() const { return caret_; }
    int32_t GetSelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int32_t GetSelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string GetSelectedText() const;
    // Moves the caret, extending the selection from where it was when extend is set.
    void SetCaret(int32_t position, bool extend);
    void SelectAll();

    // Each returns whether the text changed. Typing replaces the selection; what does not fit
    // in the maximum length is left out.
    bool Insert(std::string_view typed);
    bool Backspace();
    bool Delete();
    bool Cut();
    void Copy() const;
    bool Paste();
    bool Undo();

    // Caret moves: left and right one character, home and end of the line, up and down a line.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend);
    void MoveEnd(bool extend);
    void MoveUp(bool extend);
    void MoveDown(bool extend);

private:
    void Remember();
    bool ReplaceSelection(std::string_view with);
    int32_t LineStart(int32_t position) const;
    int32_t LineEnd(int32_t position) const;

    std::string text_;
    int32_t caret_ = 0;
    int32_t anchor_ = 0;
    int32_t maxLength_;
    bool multiLine_;
    std::string undoText_;
    int32_t undoCaret_ = 0;
    bool canUndo_ = false;
};
