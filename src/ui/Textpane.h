// An editable text field the game draws itself in its own fonts and the window's colours: one
// line scrolling sideways or several lines scrolling down, with a caret, a selection made by
// mouse or shift and the arrows, the clipboard keys, and a maximum length.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "foundation/StringC.h"
#include "ui/Cmnder.h"
#include "ui/Pane.h"
#include "ui/TextEditBuffer.h"

class Gxfont;

class Textpane : public Pane, public Cmnder, public Periodical {
public:
    static constexpr int32_t kClassId = 8017;
    static constexpr int32_t kBlinkRate = 3;
    // The colour behind selected text: the selected row's colour of every look palette.
    static constexpr uint8_t kSelectionColour = 23;
    // Text keeps this far from the frame's edges.
    static constexpr int32_t kMargin = 2;
    static constexpr int32_t kMaxLength = 32766;

    Textpane();

    int32_t GetClassType() const override { return kClassId; }
    // Maximum length, single line, font slot, text colour, background colour, alignment, spare.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Joins the command chain under its window (or mast pane).
    void FinishCreate() override;

    // Every character the field holds, up to its maximum length.
    StringC GetText() const;
    // Cut to the maximum length; the caller redraws.
    void SetText(const StringC& text);
    TextEditBuffer& GetBuffer() { return buffer_; }
    bool HasKeyboard() const { return hasKeyboard_; }
    bool IsSingleLine() const { return singleLine_; }
    // The character position nearest a screen point.
    int32_t PositionAt(const Point& point);

    void BeTarget() override;
    void BeNotTarget() override;
    bool HandleKeyPress(const KeyEvent& key) override;
    bool ObeyCommand(int16_t command, int32_t parameter) override;
    bool WantsTextKeys() const override { return true; }

    void Tick() override;
    int32_t MsUntilDue() const override { return caretBlink_.MsUntilDue(); }

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    struct Line {
        int32_t start = 0;
        int32_t count = 0;
    };
    std::vector<Line> LayOut(const Gxfont& font) const;
    int32_t LineOf(const std::vector<Line>& lines, int32_t position) const;
    int32_t LineLeft(const Gxfont& font, const Line& line) const;
    int32_t Width(const Gxfont& font, int32_t start, int32_t count) const;
    // Scrolls so that the caret is in sight.
    void FollowCaret(const Gxfont& font, const std::vector<Line>& lines);
    void Changed();

    TextEditBuffer buffer_;
    Stopwatch caretBlink_;
    bool hasKeyboard_ = false;
    bool caretShown_ = false;
    int32_t scrollX_ = 0;
    int32_t topLine_ = 0;
    int32_t maxLength_ = 1024;
    bool singleLine_ = true;
    uint8_t spare_ = 5;
    uint8_t fontSlot_ = 2;
    uint8_t textColour_ = 255;
    uint8_t backgroundColour_ = 0;
    uint8_t alignment_ = 0;
};
