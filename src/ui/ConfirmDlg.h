// The one question every destructive button puts before anything the player owns is lost: a small
// dialog that names what goes, with Keep laid over the very button that was pressed (so the second
// click of a double click keeps) and the destroying answer where no button of the screen lies
// beneath it (so nothing destructive is under the pointer once the dialog has gone). The same
// dialog with one OK tells the player what the game could not do where no message bar shows.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "foundation/Rect.h"
#include "foundation/StringC.h"
#include "ui/ViewCmnder.h"

class Window;

class ConfirmDlg : public ViewCmnder {
public:
    static constexpr int32_t kWindowId = 37500;
    static constexpr int32_t kQuestion = 37501;
    static constexpr int32_t kKeep = 37502;
    static constexpr int32_t kConfirm = 37503;
    // The captions and questions, list kWindowId.
    enum Text : int32_t {
        kKeepShip = 0,
        kScrapShip = 1,
        kKeepDesign = 2,
        kDeleteDesign = 3,
        kKeepGovernor = 4,
        kDismissGovernor = 5,
        kKeepSave = 6,
        kReplaceSave = 7,
        kAskScrap = 8,
        kAskScrapLast = 9,
        kAskDelete = 10,
        kAskDeleteLastColonyDesign = 11,
        kAskDeleteLastWarshipDesign = 12,
        kAskDismiss = 13,
        kAskReplace = 14,
        kOk = 15,
        kKeepColony = 16,
        kAbandonColony = 17,
        kAskAbandon = 18,
        kAskAbandonHome = 19,
        kKeepList = 20,
        kDeleteList = 21,
        kAskDeleteList = 22,
        kKeepSpecies = 23,
        kDeleteSpecies = 24,
        kAskDeleteSpecies = 25,
        kKeepAdvisor = 26,
        kAppointAdvisor = 27,
        kAskAppointWorse = 28,
        kAskScrapEmpire = 29,
        kStay = 30,
        kLeave = 31,
        kAskLeaveInBattle = 32,
        kLoadAnyway = 33,
        kAskLoadInBattle = 34,
        kAskLeaveUnsaved = 35,
    };
    static constexpr int32_t kTextCount = kAskLeaveUnsaved + 1;
    // Room kept free at the top for the message bar.
    static constexpr int32_t kTopEdge = 20;

    struct Question {
        StringC text;
        int32_t keepCaption = kKeepShip;
        int32_t confirmCaption = kScrapShip;
        // The destructive button that asks, in screen coordinates.
        Rect pressed;
        // What the destroying answer does; the dialog has closed when it runs.
        std::function<void()> confirmed;
        // What Keep does, for a question that took the place of another dialog; run as confirmed is.
        std::function<void()> kept;
        // A notice: the text and OK in the middle of the screen, nothing to confirm.
        bool notice = false;
    };

    // Opens the question over the screen. False when no dialog could open; nothing is done then.
    static bool Ask(Question question);
    // Opens a notice over the screen; false when no dialog could open.
    static bool Tell(const StringC& text);
    // Entry `entry` of the list with each "%s" replaced by the next of the names.
    static StringC Format(int32_t entry, std::initializer_list<std::string_view> names);
    // The dialog table's maker: the question Ask handed over, or nothing without one.
    static ViewCmnder* Make(int32_t kind);

    // Lays the window out over `pressed`: Keep takes the button's frame, the question sits above or
    // below it, and the other answer beside it, all within the screen below the message bar and,
    // where any place allows it, with no enabled button of `screen` under the other answer.
    static void Arrange(Window& window, const Rect& pressed, Window* screen);
    // Lays the notice out in the middle of the screen, OK under the text, the other answer gone.
    static void ArrangeNotice(Window& window);

    void OnCommand(int32_t message, void* data) override;

private:
    ConfirmDlg(Window* window, std::function<void()> confirmed, std::function<void()> kept);

    std::function<void()> confirmed_;
    std::function<void()> kept_;
};
