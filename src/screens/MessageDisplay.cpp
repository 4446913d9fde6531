// The message display.
#include "screens/MessageDisplay.h"

#include "foundation/Report.h"
#include "game/Message.h"
#include "screens/MessageBar.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "screens/ScreenHost.h"
#include "ui/ControlSupport.h"
#include "ui/ColumnText.h"

namespace {

// Shows the newest message of the application's message bar as a line of text on a plate.
// FinishCreateSelf makes the pane a listener of the bar; from then on a new-message event asks for
// a repaint, and Draw fetches the message from the bar again. No message pointer is kept between
// calls, so one the bar has deleted meanwhile is not used.
constexpr int kFont = 2;
constexpr uint8_t kBoldShadow = 5;
constexpr uint8_t kCategoryColours[] = {126, 178, 224};
constexpr uint8_t kPlateFill = 5;
constexpr uint8_t kPlateLight = 7;
constexpr uint8_t kPlateDark = 2;

MessageBar* Bar() {
    ScreenHost* app = ScreenHost::Get();
    return app != nullptr ? app->GetMessageBar() : nullptr;
}

}  // namespace

void MessageDisplay::FinishCreateSelf() {
    MessageBar* bar = Bar();
    if (bar == nullptr) {
        ReportAssertion("MessageDisplay", __LINE__);
        return;
    }
    bar->AddListener(this);
}

Message* MessageDisplay::GetShown() const {
    MessageBar* bar = Bar();
    return bar != nullptr ? bar->GetMessage(0) : nullptr;
}

void MessageDisplay::OnCommand(int32_t message, void* /*data*/) {
    if (message == MessageBar::kNewMessageEvent) Refresh();
}

void MessageDisplay::MouseUp(MouseEvent& /*event*/, int32_t clicks) {
    // Exactly two clicks run the action, so a third click in a row does not run it again.
    if (clicks != 2) return;
    if (Message* shown = GetShown()) shown->GoTo();
}

void MessageDisplay::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    const Message* shown = GetShown();
    // A plate behind the text: the hub's star field would swallow it.
    if (shown != nullptr) DrawBevelBox(*port, frame, kPlateFill, kPlateLight, kPlateDark);
    Gxfont* font = controls::Font(kFont, "MessageDisplay", __LINE__);
    if (shown == nullptr || font == nullptr) return;
    port->SetFont(font);
    // CategoryOf gives 0 to 2, which indexes the three colours directly; a new category needs a
    // colour here.
    port->SetTextAttributes(kBoldShadow, kCategoryColours[MessageBar::CategoryOf(*shown)], 0);
    ColumnText::DrawLine(*port, frame.left + 5, frame.top + font->GetHeight() + 1, shown->GetText(), 0, frame.left,
                         frame.right - 5);
}
