// The one-line text entry.
#include "ui/TextEntry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "ui/Clipboard.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/Command.h"
#include "ui/KeyCodes.h"
#include "ui/KeyEvent.h"
#include "ui/PaneHold.h"
#include "ui/RecordFields.h"
#include "ui/View.h"

// Edits one line of text at a caret and tells listeners about it. BeTarget and BeNotTarget set the
// keyboard and caret flags and register or unregister the entry for Tick, which blinks the caret.
// HandleKeyPress and ObeyCommand remember the old text before an edit, change text_ and caret_,
// redraw and then broadcast a copy of the text. caret_ stays between 0 and the text's length, and
// Draw shows it only while both flags are set.
TextEntry::TextEntry() : caretBlink_(kBlinkRate) {}

Stream& TextEntry::Read(Stream& stream) {
    Pane::Read(stream);
    textStyle_ = record::TextStyle(stream);
    fontSlot_ = record::FontSlot(stream);
    textColour_ = record::Byte(stream, 255);
    shadowColour_ = record::Byte(stream, 255);
    return stream;
}

Stream& TextEntry::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(textStyle_).WriteUChar(fontSlot_).WriteUChar(textColour_).WriteUChar(shadowColour_);
    return stream;
}

void TextEntry::FinishCreate() {
    // A superview outside the command chain is no Cmnder; the cast then gives null and the
    // superior is left as it was.
    if (auto* superior = dynamic_cast<Cmnder*>(GetSuperView())) SetSuperior(superior);
    Pane::FinishCreate();
}

void TextEntry::SetText(const StringC& text) {
    // The limit of 32766 also keeps the length within the int16_t caret.
    text_ = StringC(text, std::min(text.GetLength(), kMaxText));
    caret_ = static_cast<int16_t>(text_.GetLength());
}

void TextEntry::BeTarget() {
    hasKeyboard_ = true;
    caretShown_ = true;
    caret_ = static_cast<int16_t>(text_.GetLength());
    // Paired with Unregister in BeNotTarget; Tick itself does not check for the keyboard.
    Register();
    Refresh();
}

void TextEntry::BeNotTarget() {
    hasKeyboard_ = false;
    caretShown_ = false;
    Unregister();
    Refresh();
}

void TextEntry::TakeOrGiveKeyboard(bool take) {
    // Given up, the keyboard goes to the entry's superior.
    Cmnder::SwitchTarget(take ? static_cast<Cmnder*>(this) : GetSuperior());
}

void TextEntry::OnCommand(int32_t message, void*) {
    if (message != controls::kTextChanged) return;
    if (!IsTarget()) TakeOrGiveKeyboard(true);
    caretShown_ = true;
    caretBlink_.Restart();
    // Needed even when the entry already was the target, since no switch is made then to move the
    // caret.
    caret_ = static_cast<int16_t>(text_.GetLength());
    Refresh();
}

void TextEntry::Tick() {
    // A disabled or hidden entry does not blink.
    if (!caretBlink_.IsDue() || GetEnabledState() == kPaneOff || GetVisibleState() == kPaneOff) return;
    caretShown_ = !caretShown_;
    Refresh();
}

bool TextEntry::MouseWithin(MouseEvent&) {
    // Listeners get the address of a local, which is valid only during the broadcast.
    int32_t id = GetId();
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void TextEntry::MouseLeft() { Broadcast(controls::kPointerLeft, nullptr); }

void TextEntry::MouseDown(MouseEvent&, int32_t) {
    const bool wasShown = caretShown_;
    const int16_t wasAt = caret_;
    // A click toggles the keyboard: the first takes it, the next hands it to the superior.
    TakeOrGiveKeyboard(!IsTarget());
    // Set even when the keyboard was just given up; Draw also asks for hasKeyboard_, so no caret
    // appears then.
    caretShown_ = true;
    caretBlink_.Restart();
    caret_ = static_cast<int16_t>(text_.GetLength());
    if (wasShown != caretShown_ || wasAt != caret_) Refresh();
}

void TextEntry::InsertText(const char* chars, int32_t count) {
    // Cuts what does not fit: with 32760 characters held, 6 of a pasted 10 go in.
    count = std::min(count, kMaxText - text_.GetLength());
    if (count <= 0) return;
    text_.InsertCSubstring(caret_, chars, count);
    caret_ = static_cast<int16_t>(caret_ + count);
}

bool TextEntry::HandleKeyPress(const KeyEvent& key) {
    if (GetEnabledState() == kPaneOff) return false;
    bool handled = true;
    bool giveUp = false;
    const int16_t code = key.code;
    if (keys::IsCursorMoveKey(code)) {
        // At either end of the text the key is taken but the caret stays.
        if (code == KeyEvent::kLeft && caret_ > 0) --caret_;
        if (code == KeyEvent::kRight && caret_ < text_.GetLength()) ++caret_;
    } else if (keys::IsPrintable(code)) {
        const char typed = keys::ToChar(code);
        RememberForUndo();
        InsertText(&typed, 1);
    } else if (keys::IsDeleteKey(code)) {
        RememberForUndo();
        if (code == KeyEvent::kBackspace && caret_ > 0) {
            // The caret steps back first, so that Remove takes the character that stood before it;
            // the delete key removes at the caret and leaves it in place.
            --caret_;
            text_.Remove(1, caret_);
        } else if (code == KeyEvent::kDelete && caret_ < text_.GetLength()) {
            text_.Remove(1, caret_);
        }
    } else if (code == KeyEvent::kReturn || code == KeyEvent::kEnter) {
        giveUp = true;
    } else {
        // Keys the entry has no use for go up the chain, and that answer is returned, but the
        // redraw and broadcast below still happen.
        handled = Cmnder::HandleKeyPress(key);
    }
    caretShown_ = true;
    caretBlink_.Restart();
    Refresh();
    // Taken before the first call that can run other code, because the entry is used again after
    // its listeners have been told.
    PaneHold hold(*this);
    // The keyboard is given up before the broadcasts, so listeners already find the entry without
    // it.
    if (giveUp) TakeOrGiveKeyboard(false);
    // A copy of the text: a listener may close the screen and this entry with it.
    StringC text = text_;
    Broadcast(controls::kTextChanged, &text);
    // Return sends two messages in this order: kTextChanged with the text, then kTextEntered with
    // the entry's id.
    if (giveUp) {
        int32_t id = GetId();
        Broadcast(controls::kTextEntered, &id);
    }
    return handled;
}

bool TextEntry::ObeyCommand(int16_t command, int32_t parameter) {
    // The entry has no selection: cut and copy take the whole text, paste goes in at the caret.
    switch (command) {
    case commands::kCopy:
        Clipboard::SetText(text_.Chars());
        // Copying changes nothing, so there is no redraw and no broadcast.
        return true;
    case commands::kPaste: {
        std::string line;
        // Keeps the text on one line; a CR LF pair gives two spaces.
        for (char c : Clipboard::GetText()) line += c == '\n' || c == '\r' ? ' ' : c;
        RememberForUndo();
        InsertText(line.data(), static_cast<int32_t>(line.size()));
        break;
    }
    case commands::kCut:
        Clipboard::SetText(text_.Chars());
        RememberForUndo();
        text_ = StringC();
        caret_ = 0;
        break;
    case commands::kUndo:
        // With nothing to undo the command still counts as handled and does not go up the chain.
        if (!canUndo_) return true;
        // Swapping rather than copying is what makes a repeated undo restore the change.
        std::swap(text_, undoText_);
        caret_ = static_cast<int16_t>(text_.GetLength());
        break;
    default:
        return Cmnder::ObeyCommand(command, parameter);
    }
    Refresh();
    PaneHold hold(*this);
    StringC text = text_;
    Broadcast(controls::kTextChanged, &text);
    return true;
}

void TextEntry::RememberForUndo() {
    undoText_ = text_;
    canUndo_ = true;
}

int32_t TextEntry::TextLeft(const Gxfont& font) const {
    const Rect frame = GetFrameRect();
    const int32_t width = font.GetTextWidth(text_.GetText(), text_.GetLength(), textStyle_);
    // In a frame from 10 to 110, a text 130 wide begins at 110 - 130 = -20 and ends at the right
    // edge; one 60 wide begins at 10.
    return width > frame.GetWidth() ? frame.right - width : frame.left;
}

void TextEntry::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    Gxfont* font = controls::Font(fontSlot_, "TextEntry", __LINE__);
    if (font == nullptr) return;
    port->SetFont(font);
    port->SetTextAttributes(textStyle_, textColour_, shadowColour_);
    port->DrawString(TextLeft(*font), frame.bottom - font->GetDescent(), text_, 0);
    if (hasKeyboard_ && caretShown_) DrawCaret(frame, true);
}

void TextEntry::DrawCaret(const Rect& rect, bool on) {
    if (GetEnabledState() == kPaneOff || GetVisibleState() == kPaneOff) return;
    Gxfont* font = controls::Font(fontSlot_, "TextEntry", __LINE__);
    if (font == nullptr) return;
    // Measured from where the text begins, so the caret stays on its character when the text
    // is scrolled to show its end.
    const int32_t x = std::min(TextLeft(*font) + font->GetTextWidth(text_.GetText(), caret_, textStyle_), rect.right);
    // Colour 0 is used when the caret is to be off; Draw asks only for the caret that is on.
    GetPort()->SetPenColor(on ? kCaretColour : 0);
    GetPort()->DrawLine(x, rect.top + 4, x, rect.top + font->GetHeight());
}
