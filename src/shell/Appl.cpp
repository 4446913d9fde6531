// The main loop.
#include "shell/Appl.h"

#include <exception>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Periodical.h"
#include "foundation/Report.h"
#include "game/NetworkLink.h"
#include "platform/EventSource.h"
#include "platform/SystemServices.h"
#include "platform/Termination.h"
#include "platform/VirtualKey.h"
#include "shell/AcceleratorTable.h"
#include "draw/Display.h"
#include "shell/InputDispatcher.h"
#include "shell/MouseIdler.h"
#include "draw/Offscreen.h"
#include "draw/OrvCursor.h"
#include "ui/MouseEvent.h"
#include "ui/Pane.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

// Drives the game in passes: Run repeats RunOnce, which takes one event, runs it as a command or
// passes it to InputDispatcher, then polls the network, runs the periodicals and redraws. Work
// that can fail goes through Guarded, which reports exceptions and calls AfterStep once the
// outermost step ends. Drawing is collected as dirty rectangles and copied to the screen in
// Refresh, the last part of a pass. While suspended, a pass stops before the drawing, and the
// periodicals run only in a network game. The constructor registers the object first, then resets
// the input state, builds the cursor and takes the target.
Appl::Appl() {
    if (application_ != nullptr) ReportAssertion("Appl", __LINE__);
    application_ = this;
    InputDispatcher::Reset();
    cursor_ = std::make_unique<OrvCursor>();
    SwitchTarget(this);
}

// The cursor is destroyed while application_ still points here. The pointer is cleared only if it
// is still this object, so another Appl that has since registered itself stays registered.
Appl::~Appl() {
    cursor_.reset();
    if (application_ == this) application_ = nullptr;
}

// The scope object is built before the try block, so its destructor runs after the handlers and
// any recovery, and AfterStep comes last. Steps may nest: the depth goes 1, 2, 1, 0, and AfterStep
// runs at 0 alone. As it is called from a destructor, an override must not let an exception out,
// which would end the program.
template <class Step>
void Appl::Guarded(Step step) {
    // Whatever a handler retired goes once the outermost step is over, so no controller is
    // deleted while one of its own handlers still runs.
    struct StepScope {
        Appl& app;
        explicit StepScope(Appl& owner) : app(owner) { ++app.stepDepth_; }
        ~StepScope() {
            if (--app.stepDepth_ == 0) app.AfterStep();
        }
    } scope(*this);
    const char* failure = nullptr;
    std::string what;
    try {
        step();
        return;
    } catch (const Exception& e) {
        failure = e.GetMessage();
    } catch (const std::exception& e) {
        // Copied, because the text belongs to the exception, which may be gone when the report
        // below reads it.
        what = e.what();
        failure = what.c_str();
    } catch (...) {
        failure = "unknown failure";
    }
    ReportError(failure, "Appl", __LINE__);
    if (++failures_ >= kFailuresBeforeRecovery) {
        failures_ = 0;
        try {
            // Recovery has its own try block, so that a failure inside it is reported too and does
            // not leave the main loop.
            RecoverFromFailures();
        } catch (...) {
            ReportError("the start screen failed too", "Appl", __LINE__);
        }
    }
}

int32_t Appl::Run() {
    runState_ = kRunning;
    while (runState_ != kQuitting) {
        const bool tookEvent = RunOnce();
        // Sleeping is skipped after an event, since more may be queued, and after a pass that
        // ended the running state, so that the loop can finish at once.
        if (!tookEvent && runState_ == kRunning) {
            const int32_t sleep = MsUntilNextWake();
            if (sleep > 0) platform::Events().WaitForEvent(static_cast<uint32_t>(sleep));
        }
    }
    return 0;
}

int32_t Appl::MsUntilNextWake() const {
    // Nothing periodic runs in this state, so no due time matters; the pass merely looks for
    // events again after 50 ms.
    if (suspended_ && !IsNetworkGame()) return kMaxSleepMs;
    int32_t soonest = Periodical::MsUntilNextDue(kMaxSleepMs);
    // With a periodical due in 20 ms and a cursor frame in 12, the result is 12. A result of 0
    // makes Run start the next pass without sleeping.
    if (cursor_ != nullptr && cursor_->MsUntilNextFrame() < soonest) soonest = cursor_->MsUntilNextFrame();
    // The loop wakes when the soonest idler is due, never later, so sleeping does not slow the
    // game's ticks at any speed.
    return soonest;
}

bool Appl::RunOnce() {
    if (platform::IsTerminationRequested() && runState_ == kRunning) {
        // Asked from outside (a signal, or the display went away): end now, whatever the
        // queue still holds.
        platform::ClearTerminationRequest();
        // MayQuit is not asked on this path, and a failure while closing down is caught, so the
        // state still becomes kQuitting.
        Guarded([&] { BeforeTermination(); });
        runState_ = kQuitting;
        return true;
    }
    platform::WindowEvent event;
    const bool tookEvent = platform::Events().PollEvent(event);
    // The flag is read and cleared in every pass that polls, so it covers just the next poll. Tab
    // outside a text field runs its command on the key press; the tab character that follows is
    // then dropped and does not reach the target as a second key.
    const bool keyRanCommand = keyRanCommand_;
    keyRanCommand_ = false;
    const bool typedFromThatKey = tookEvent && event.fromKey &&
                                  (event.kind == platform::WindowEvent::Kind::Char ||
                                   event.kind == platform::WindowEvent::Kind::SysChar);
    if (tookEvent && !(keyRanCommand && typedFromThatKey)) {
        Cmnder* target = GetTargetCommander();
        const bool textFocus = target != nullptr && target->WantsTextKeys();
        // Modifiers recorded with the event are preferred, because the keyboard may have changed
        // between the key press and this poll.
        const uint8_t mods = event.hasModifiers ? event.modifiers : InputDispatcher::AcceleratorModifiers();
        const std::optional<int16_t> command = AcceleratorTable::Translate(event, mods, textFocus);
        if (event.kind == platform::WindowEvent::Kind::KeyDown && event.key == platform::kKeyReturn &&
            mods == Accelerator::kAlt) {
            // Alt+Return switches between full screen and a window, as on most desktops.
            keyRanCommand_ = true;
            Guarded([&] { ToggleFullScreen(); });
        } else if (command) {
            // A command found from a typed character leaves the flag false, as no further
            // character is to be expected from it.
            keyRanCommand_ = event.kind == platform::WindowEvent::Kind::KeyDown;
            Guarded([&] {
                if (Cmnder* commander = GetTargetCommander()) commander->ObeyCommand(*command, 0);
            });
        } else if (event.kind == platform::WindowEvent::Kind::Quit) {
            // The quit command and the window's close both end here, unless the player is first
            // asked (a failure to ask ends as before).
            bool quit = true;
            Guarded([&] { quit = MayQuit(); });
            if (quit) {
                Guarded([&] { BeforeTermination(); });
                runState_ = kQuitting;
                return true;
            }
        } else {
            Guarded([&] { InputDispatcher::Dispatch(event); });
        }
    }
    // A handler may have changed the run state through SetRunState; the idlers and the drawing are
    // then left out.
    if (runState_ != kRunning) return tookEvent;
    // This stands before the suspended check, so that the network is polled without the focus as
    // well.
    if (networkPoll_ != nullptr && IsNetworkGame()) Guarded([] { networkPoll_(); });
    if (suspended_) {
        // A network game keeps ticking unfocused: the other machines wait for this one's steps.
        if (IsNetworkGame()) Guarded([] { Periodical::RunAll(); });
        return tookEvent;
    }
    Guarded([] { Periodical::RunAll(); });
    // A step separate from the periodicals, so a failure there does not cost the pass its drawing.
    // The cursor and hover calls come before Refresh so that what they mark dirty is shown in the
    // same pass.
    Guarded([&] {
        CheckCursorMoved();
        TrackMouseOver();
        Refresh();
    });
    return tookEvent;
}

Window* Appl::GetScreenWindow() const {
    ViewCmnder* screen = GetScreen();
    return screen != nullptr ? screen->GetWindow() : nullptr;
}

void Appl::CheckCursorMoved() {
    if (cursor_ == nullptr) return;
    const Rect before = cursor_->GetRect();
    cursor_->UpdatePosition();
    const bool newFrame = cursor_->Advance();
    const Rect after = cursor_->GetRect();
    // Only a cursor that moved or changed its frame is copied again: the old place shows what
    // lies under it, the new one the cursor.
    if (!newFrame && after == before) return;
    // Clipping keeps the part of a cursor that hangs over the screen's edge out of the dirty list.
    Rect clipped = before;
    clipped.Intersect(ScreenRect);
    if (!clipped.IsEmpty()) AddDirtyRect(clipped);
    clipped = after;
    clipped.Intersect(ScreenRect);
    if (!clipped.IsEmpty()) AddDirtyRect(clipped);
}

void Appl::TrackMouseOver() {
    Pane* found = nullptr;
    Window* window = GetScreenWindow();
    if (window != nullptr) {
        int32_t x = 0;
        int32_t y = 0;
        platform::Events().GetPointer(x, y);
        MouseEvent event;
        event.global.Set(x, y);
        event.local = event.global;
        Window* modal = window->GetModal();
        // An open modal window takes the whole search, so panes of the window behind it are not
        // found and lose the hover.
        Window* searched = modal != nullptr ? modal : window;
        found = searched->FindPaneAt(event.global);
        if (found != nullptr && searched->IsDrawn()) {
            found->ToLocal(event.local);
            found->MouseWithin(event);
        }
        if (modal == nullptr) {
            // The window's hover pane gets MouseWithin wherever the pointer is, in its own
            // coordinates; a modal window suspends this.
            if (Pane* hover = window->GetHoverPane()) {
                MouseEvent hoverEvent;
                hoverEvent.global.Set(x, y);
                hoverEvent.local = hoverEvent.global;
                hover->ToLocal(hoverEvent.local);
                hover->MouseWithin(hoverEvent);
            }
        }
    }
    if (found != hovered_) {
        Pane* left = hovered_;
        // hovered_ is changed before the call, so a MouseLeft handler already sees the new pane.
        hovered_ = found;
        if (left != nullptr) left->MouseLeft();
    }
}

void Appl::Refresh() {
    Window* window = GetScreenWindow();
    if (window == nullptr) return;
    // Nothing changed: nothing to copy or show.
    if (dirty_.IsEmpty() && !window->IsPalettePending()) return;
    // The cursor is part of the picture only during the copy: it is drawn before the rectangles go
    // out and removed afterwards, so the offscreen image stays free of it.
    if (cursor_ != nullptr) {
        cursor_->SaveUnder();
        cursor_->Draw(ScreenRect);
    }
    if (window->IsPalettePending()) window->ApplyPalette();
    if (cursor_ == nullptr) WaitForVerticalBlank();
    Offscreen& main = GetMainOffscreen();
    for (const Rect& rect : dirty_.Rects()) main.CopyToScreen(&rect, &rect, false);
    dirty_.Clear();
    if (cursor_ != nullptr) cursor_->RestoreUnder();
    ShowScreen();
}

void Appl::Suspend() { suspended_ = true; }

void Appl::Resume() {
    suspended_ = false;
    // Paint events and the drawing of a pass are skipped while suspended, so the whole window is
    // refreshed to catch up.
    if (Window* window = GetScreenWindow()) window->Refresh();
    platform::DebugOutput("Maximize\n");
}

// Three places hold plain pointers to panes: the hover, the pressed pane and the mouse tracker.
// This must run before the pane's memory goes, or the next pass could call into a dead pane.
void Appl::Forget(Pane* pane) {
    if (hovered_ == pane) hovered_ = nullptr;
    InputDispatcher::ForgetPane(pane);
    MouseIdler* tracker = MouseIdler::GetMouseIdler();
    if (tracker != nullptr && tracker->GetTrackedPane() == pane) tracker->Stop();
}
