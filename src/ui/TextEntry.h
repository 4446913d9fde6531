// A one-line text entry the game draws itself, with a blinking caret. It takes the keyboard when
// clicked (or when a control it listens to says kTextChanged) and gives it up on return or a
// second click; every key it gets is told with its text (kTextChanged).
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/CommandListener.h"
#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "foundation/StringC.h"
#include "ui/Cmnder.h"
#include "ui/Pane.h"

class Gxfont;

class TextEntry : public Pane, public Cmnder, public Periodical, public Broadcaster, public CommandListener {
public:
    static constexpr int32_t kClassId = 8018;
    static constexpr int32_t kBlinkRate = 3;
    static constexpr uint8_t kCaretColour = 25;
    // The longest text an entry holds.
    static constexpr int32_t kMaxText = 32766;

    TextEntry();

    int32_t GetClassType() const override { return kClassId; }
    // Text style, font slot, text colour, shadow colour.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Joins the command chain under its window (or mast pane).
    void FinishCreate() override;

    const StringC& GetText() const { return text_; }
    // The caret goes to the end. The caller redraws.
    void SetText(const StringC& text);
    int32_t GetCaret() const { return caret_; }
    bool HasKeyboard() const { return hasKeyboard_; }
    bool IsCaretShown() const { return caretShown_; }

    // Cmnder
    void BeTarget() override;
    void BeNotTarget() override;
    bool HandleKeyPress(const KeyEvent& key) override;
    bool ObeyCommand(int16_t command, int32_t parameter) override;
    bool WantsTextKeys() const override { return true; }

    void OnCommand(int32_t message, void* data) override;
    void Tick() override;
    int32_t MsUntilDue() const override { return caretBlink_.MsUntilDue(); }

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    // The x where the text begins: the frame's left, or further left when the text is wider
    // than the frame, so its end stays in sight.
    int32_t TextLeft(const Gxfont& font) const;
    void DrawCaret(const Rect& rect, bool on);
    void TakeOrGiveKeyboard(bool take);
    void InsertText(const char* chars, int32_t count);
    // The text before a change, for one step of undo (which undoes itself when repeated).
    void RememberForUndo();

    Stopwatch caretBlink_;
    StringC text_;
    StringC undoText_;
    bool canUndo_ = false;
    int16_t caret_ = 0;
    bool hasKeyboard_ = false;
    bool caretShown_ = true;
    uint8_t textStyle_ = 0;
    uint8_t fontSlot_ = 0;
    uint8_t textColour_ = 0;
    uint8_t shadowColour_ = 0;
};
