// The mouse tracker.
#include "shell/MouseIdler.h"

#include "foundation/Report.h"
#include "platform/EventSource.h"
#include "ui/Pane.h"

// Resends one stored press event to its pane: Start keeps both and registers, each Tick renews the
// position, Stop forgets the pane and unregisters.
MouseIdler::MouseIdler() {
    pace_.SetPeriod(kTrackPeriodMs);
    if (tracker_ != nullptr) ReportAssertion("MouseIdler", __LINE__);
    tracker_ = this;
}

MouseIdler::~MouseIdler() {
    // A tracker already replaced must not clear its successor's pointer.
    if (tracker_ == this) tracker_ = nullptr;
}

void MouseIdler::Start(Pane* pane, const MouseEvent& event) {
    pane_ = pane;
    event_ = event;
    pace_.Restart();
    Register();
}

int32_t MouseIdler::MsUntilDue() const { return pace_.MsUntilDue(); }

void MouseIdler::Stop() {
    pane_ = nullptr;
    Unregister();
}

void MouseIdler::Tick() {
    if (pane_ == nullptr) return;
    // The answer is not used: an early Tick still sends its track event.
    pace_.IsDue();
    int32_t x = 0;
    int32_t y = 0;
    platform::Events().GetPointer(x, y);
    event_.global.Set(x, y);
    // Holds the global position until ToLocal converts it in place.
    event_.local.Set(x, y);
    event_.flags |= MouseEvent::kStillDown;
    pane_->ToLocal(event_.local);
    // The click count means nothing to a track; 1 is passed.
    pane_->MouseTrack(event_, 1);
}
