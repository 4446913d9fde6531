// The application base: the main loop (one event, the idlers, the cursor, hover tracking and the
// copy of dirty rectangles to the screen), sleeping until something is due, and the guard that
// keeps a failure in play from ending the game.
#pragma once

#include <cstdint>
#include <memory>

#include "draw/DirtyRectList.h"
#include "ui/ToolkitHost.h"

class OrvCursor;
class Pane;
class ViewCmnder;
class Window;

class Appl : public ToolkitHost {
public:
    enum RunState : int32_t { kBuilt = 0, kRunning = 1, kQuitting = 2 };
    // The longest sleep of an idle pass: the cursor's frame rate.
    static constexpr int32_t kMaxSleepMs = 50;
    // This many failing passes in a row take the player back to the start screen.
    static constexpr int kFailuresBeforeRecovery = 3;

    // Becomes the application object and the target commander; builds the cursor.
    Appl();
    ~Appl() override;

    static Appl* GetApplication() { return application_; }

    // Runs passes until the quit event, sleeping while nothing is due.
    int32_t Run();
    // One pass; true when it took an event (more may be waiting, so the loop does not sleep).
    bool RunOnce();
    // How long an idle pass may sleep: until the soonest idler or cursor frame, at most
    // kMaxSleepMs.
    int32_t MsUntilNextWake() const;
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended_; }
    RunState GetRunState() const { return runState_; }
    void SetRunState(RunState state) { runState_ = state; }
    virtual ViewCmnder* GetScreen() const { return nullptr; }
    Window* GetScreenWindow() const override;
    OrvCursor* GetCursor() const override { return cursor_.get(); }

    // The dirty list of the application (ToolkitHost::AddDirtyRect adds to it); an empty
    // rectangle is ignored, one off the screen reported.
    DirtyRectList& GetDirtyList() { return dirty_; }
    Pane* GetHoveredPane() const { return hovered_; }

    // The steps of a pass.
    void CheckCursorMoved();
    void TrackMouseOver();
    void Refresh();

    // The lock-step manager polls the network once per pass while a network game runs.
    using NetworkPoll = void (*)();
    static void SetNetworkPoll(NetworkPoll poll) { networkPoll_ = poll; }

    virtual void SpareHook(int32_t) {}
    // Alt+Return: full screen or a window.
    virtual void ToggleFullScreen() {}
    // The program is about to end: the quit command, the window closed, or a request from
    // outside (a signal, a lost display).
    virtual void BeforeTermination() {}
    // The quit event (the quit command, the window closed) may wait for the player's answer:
    // false holds it, and the loop runs on. A request from outside never asks.
    virtual bool MayQuit() { return true; }

    // True while a step of a pass runs (an event, the idlers, the drawing): handlers may be on
    // the stack, so what they close must wait until AfterStep.
    bool IsInStep() const { return stepDepth_ > 0; }

protected:
    void MarkDirty(const Rect& rect) override { dirty_.Add(rect); }
    bool IsDirty(const Rect& rect) const override { return dirty_.Covers(rect); }
    // A pane being destroyed: the hover, the press and the mouse tracker forget it.
    void Forget(Pane* pane) override;

    // A failure caught in the main loop: reported, and after several in a row the application
    // goes back to a safe screen.
    virtual void RecoverFromFailures() {}
    // Called when the outermost step of a pass has ended; nothing of a handler is on the stack.
    virtual void AfterStep() {}
    // Runs one step of a pass, catching and reporting every failure.
    template <class Step>
    void Guarded(Step step);

private:
    void Dispatch();

    RunState runState_ = kBuilt;
    bool suspended_ = false;
    DirtyRectList dirty_;
    std::unique_ptr<OrvCursor> cursor_;
    Pane* hovered_ = nullptr;
    int failures_ = 0;
    int stepDepth_ = 0;
    // The last key event ran a command, so the character it typed is dropped.
    bool keyRanCommand_ = false;

    inline static Appl* application_ = nullptr;
    inline static NetworkPoll networkPoll_ = nullptr;
};
