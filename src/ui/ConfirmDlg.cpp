// The question before a destructive order.
#include "ui/ConfirmDlg.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/StringListId.h"
#include "foundation/Strutil.h"
#include "draw/Display.h"
#include "draw/OrvLook.h"
#include "ui/Button.h"
#include "ui/Stxtpane.h"
#include "ui/ToolkitHost.h"
#include "ui/Window.h"

namespace {

// Its buttons' captions (the layout names the list) and its questions.
const StringListId kTexts{ConfirmDlg::kWindowId, ConfirmDlg::kTextCount, "confirmation dialog: captions and questions"};

}  // namespace

namespace {

// Space in pixels between the window's edge and its buttons, and between the question and the
// button row; the question's sides are inset by twice as much.
constexpr int32_t kMargin = 8;

// The question waiting for the dialog table to make its dialog.
std::optional<ConfirmDlg::Question>& Pending() {
    // Holds one question at a time: Ask fills it, and Make empties it as it takes the question
    // over.
    static std::optional<ConfirmDlg::Question> pending;
    return pending;
}

// Right and bottom may equal the screen's size, so a dialog that ends exactly at the screen's edge
// still counts as inside. At the top the limit is kTopEdge, not 0.
bool Inside(const Rect& frame) {
    return frame.left >= 0 && frame.top >= ConfirmDlg::kTopEdge && frame.right <= kScreenWidth &&
           frame.bottom <= kScreenHeight;
}

// Whether the pointer left at `point` would rest on a button the player could press.
bool OverButton(Window* screen, const Point& point) {
    // Without a screen, or with no pane at the point, the cast yields null and the answer is
    // false. A hidden or disabled button does not count either, since a stray click could not
    // press it.
    Pane* pane = screen != nullptr ? screen->FindPaneAt(point) : nullptr;
    auto* button = dynamic_cast<Button*>(pane);
    return button != nullptr && button->IsVisible() && button->IsEnabled();
}

}  // namespace

ConfirmDlg::ConfirmDlg(Window* window, std::function<void()> confirmed, std::function<void()> kept)
    : ViewCmnder(window), confirmed_(std::move(confirmed)), kept_(std::move(kept)) {}

// The question reaches Make through Pending, because the maker's only argument is a kind number.
// When there is no host the question is dropped and neither of its answers runs.
bool ConfirmDlg::Ask(Question question) {
    ToolkitHost* host = ToolkitHost::Get();
    if (host == nullptr) return false;
    Pending() = std::move(question);
    const bool made = host->OpenQuestion();
    // Empties the slot even if Make was not reached, so a later Make cannot show a question whose
    // moment has passed. After a normal opening it is already empty.
    Pending().reset();
    return made;
}

// Only the keep caption matters here: the confirm button is hidden, pressed is not read for a
// notice, and with no answers set OK merely closes the dialog.
bool ConfirmDlg::Tell(const StringC& text) {
    Question notice;
    notice.text = text;
    notice.keepCaption = kOk;
    notice.notice = true;
    return Ask(std::move(notice));
}

// The search resumes after each inserted name, so a "%s" within a name stays as it is. With "Scrap
// %s?" and "Orion" the match is at 6 and the next search starts at 11. Surplus names are ignored
// and surplus "%s" remain in the text.
StringC ConfirmDlg::Format(int32_t entry, std::initializer_list<std::string_view> names) {
    StringC format;
    GetString(format, kTexts, entry);
    std::string text(format.Chars());
    size_t at = 0;
    for (std::string_view name : names) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        const std::string part(name);
        text.replace(at, 2, part);
        at += part.size();
    }
    return StringC(text.c_str());
}

// The window keeps the size its layout gave it; only its place follows from pressed. Four places
// are tried, with Keep at the right or left end of the button row and the question above or below
// that row. A missing control throws, and Make then releases the window.
void ConfirmDlg::Arrange(Window& window, const Rect& pressed, Window* screen) {
    auto* question = dynamic_cast<Stxtpane*>(window.FindById(kQuestion));
    auto* keep = dynamic_cast<Button*>(window.FindById(kKeep));
    auto* confirm = dynamic_cast<Button*>(window.FindById(kConfirm));
    if (question == nullptr || keep == nullptr || confirm == nullptr) throw Exception("A control of the question is missing");
    const int32_t width = window.GetFrameRect().GetWidth();
    const int32_t height = window.GetFrameRect().GetHeight();
    const int32_t confirmWidth = confirm->GetFrameRect().GetWidth();

    struct Layout {
        Rect window, question, confirm;
    };
    // Three grades of result: chosen is on the screen with no live button beneath the confirming
    // answer, fitting is the first place on the screen, and any is the first where the two buttons
    // do not overlap.
    std::optional<Layout> chosen;
    std::optional<Layout> fitting;
    std::optional<Layout> any;
    for (bool keepRight : {true, false}) {
        for (bool questionAbove : {true, false}) {
            Layout layout;
            // The window is hung on the pressed button so that one margin remains at its side. For
            // a button from 500 to 580 and a window 300 wide, Keep at the right gives left 580 + 8
            // - 300 = 288, so the window ends at 588 and the confirm button starts at 296.
            const int32_t left = keepRight ? pressed.right + kMargin - width : pressed.left - kMargin;
            const int32_t top = questionAbove ? pressed.bottom + kMargin - height : pressed.top - kMargin;
            layout.window = Rect(left, top, left + width, top + height);
            const int32_t confirmLeft = keepRight ? left + kMargin : left + width - kMargin - confirmWidth;
            layout.confirm = Rect(confirmLeft, pressed.top, confirmLeft + confirmWidth, pressed.bottom);
            layout.question = questionAbove ? Rect(left + 2 * kMargin, top + kMargin, left + width - 2 * kMargin, pressed.top - kMargin)
                                            : Rect(left + 2 * kMargin, pressed.bottom + kMargin, left + width - 2 * kMargin,
                                                   top + height - kMargin);
            // A button too wide for the row leaves no room for the other answer.
            if (!layout.confirm.IsDisjoint(pressed)) continue;
            if (!any) any = layout;
            if (!Inside(layout.window)) continue;
            if (!fitting) fitting = layout;
            // The centre of the confirm button stands for where the pointer rests after a click on
            // it.
            const Point rest(layout.confirm.GetCenterX(), layout.confirm.GetCenterY());
            if (!OverButton(screen, rest)) {
                chosen = layout;
                break;
            }
        }
        // The break above leaves only the inner loop; without this one a later place would replace
        // the one chosen.
        if (chosen) break;
    }
    // Being on the screen counts for more than having no button beneath. If no place is on the
    // screen, the first without overlap is used even though part of it lies outside. Nothing is
    // left only when the confirm button overlapped Keep in all four.
    if (!chosen) chosen = fitting ? fitting : any;
    if (!chosen) throw Exception("No room for the question");
    window.SetFrame(chosen->window);
    question->SetFrame(chosen->question);
    keep->Place(pressed);
    confirm->Place(chosen->confirm);
}

void ConfirmDlg::ArrangeNotice(Window& window) {
    auto* keep = dynamic_cast<Button*>(window.FindById(kKeep));
    auto* confirm = dynamic_cast<Button*>(window.FindById(kConfirm));
    if (keep == nullptr || confirm == nullptr) throw Exception("A control of the notice is missing");
    Rect frame = window.GetFrameRect();
    // The frame before the move, needed to work out how far the controls must follow.
    const Rect layout = frame;
    frame.Offset((kScreenWidth - frame.GetWidth()) / 2 - frame.left, (kScreenHeight - frame.GetHeight()) / 2 - frame.top);
    const int32_t dx = frame.left - layout.left;
    const int32_t dy = frame.top - layout.top;
    window.SetFrame(frame);
    if (auto* question = window.FindById(kQuestion)) {
        Rect text = question->GetFrameRect();
        text.Offset(dx, dy);
        question->SetFrame(text);
    }
    Rect ok = keep->GetFrameRect();
    // Across, OK is centred on the window whatever its place in the layout, so dx is not used;
    // down, it moves by the same dy as the window.
    ok.Offset(frame.GetCenterX() - ok.GetCenterX(), dy);
    keep->Place(ok);
    // The button is hidden, not removed, because Make still looks it up to set its caption and add
    // the listener.
    confirm->Show(false);
    confirm->Enable(false);
}

// Takes the question out of the slot before it opens anything, so one question makes one dialog.
// The finished controller is handed to the caller as a raw pointer.
ViewCmnder* ConfirmDlg::Make(int32_t /*kind*/) {
    if (!Pending()) return nullptr;
    Question question = std::move(*Pending());
    Pending().reset();
    ToolkitHost* host = ToolkitHost::Get();
    Window* screen = host != nullptr ? host->GetScreenWindow() : nullptr;
    Window* window = Window::Open(kWindowId, screen != nullptr ? screen->GetPalette() : OrvLook::GetLookPalette(0),
                                  GetMainOffscreen());
    // Until the controller exists nothing else here lets go of the window, so a failure while
    // laying it out or filling it must release it before passing on.
    try {
        if (question.notice) {
            ArrangeNotice(*window);
        } else {
            Arrange(*window, question.pressed, screen);
        }
        window->SetBackground(GetResFile(0), kWindowId);
        dynamic_cast<Stxtpane*>(window->FindById(kQuestion))->SetText(question.text);
        dynamic_cast<Button*>(window->FindById(kKeep))->SetCaption(question.keepCaption);
        dynamic_cast<Button*>(window->FindById(kConfirm))->SetCaption(question.confirmCaption);
    } catch (...) {
        window->Release();
        throw;
    }
    auto controller =
        std::unique_ptr<ConfirmDlg>(new ConfirmDlg(window, std::move(question.confirmed), std::move(question.kept)));
    // The buttons' ids come back as the message in OnCommand, which tells the two answers apart by
    // them.
    for (int32_t id : {kKeep, kConfirm}) dynamic_cast<Button*>(window->FindById(id))->AddListener(controller.get());
    window->Show(true);
    return controller.release();
}

void ConfirmDlg::OnCommand(int32_t message, void* /*data*/) {
    if (message != kKeep && message != kConfirm) return;
    // Moved to a local so that the answer does not depend on this dialog's members once
    // CloseQuestion has run.
    std::function<void()> answer = std::move(message == kConfirm ? confirmed_ : kept_);
    // The dialog goes first: what the answer does may open another or change the screen.
    if (ToolkitHost* host = ToolkitHost::Get()) host->CloseQuestion();
    // A notice, or a question without a kept action, has an empty function here, and calling that
    // would throw.
    if (answer) answer();
}
