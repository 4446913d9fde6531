// Follows a press: while the button is held, the pressed pane gets a track event with the
// pointer's position on every pass of the main loop, wherever the pointer is.
#pragma once

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/MouseEvent.h"

class Pane;

class MouseIdler : public Periodical {
public:
    // Becomes the one tracker (a second one is reported and replaces the first).
    MouseIdler();
    ~MouseIdler() override;

    static MouseIdler* GetMouseIdler() { return tracker_; }

    void Start(Pane* pane, const MouseEvent& event);
    void Stop();
    bool IsTracking() const { return pane_ != nullptr; }
    Pane* GetTrackedPane() const { return pane_; }

    void Tick() override;
    // While a button is held the pressed pane is tracked at the pace of the fastest repeating
    // control, not on every pass: the loop sleeps in between, and a moving pointer wakes it
    // anyway.
    static constexpr int32_t kTrackPeriodMs = 20;
    int32_t MsUntilDue() const override;

private:
    Pane* pane_ = nullptr;
    MouseEvent event_;
    Stopwatch pace_;

    inline static MouseIdler* tracker_ = nullptr;
};
