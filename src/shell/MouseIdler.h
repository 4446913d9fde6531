// Follows a press: while the button is held, the pressed pane gets a track event with the
// pointer's position on every pass of the main loop, wherever the pointer is.
#pragma once

#include "foundation/Periodical.h"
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
    // A held button wants smooth tracking.
    int32_t MsUntilDue() const override { return 0; }

private:
    Pane* pane_ = nullptr;
    MouseEvent event_;

    inline static MouseIdler* tracker_ = nullptr;
};
