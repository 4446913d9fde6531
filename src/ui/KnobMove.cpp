// Knob moves of the sliders.
#include "ui/KnobMove.h"

#include "shell/DrawPort.h"
#include "ui/Pane.h"

// Refreshes the slider clipped to its frame, then copies the old and new knob rectangles to the
// screen, as one union when they overlap; a hidden slider or one without a port is left alone.
void RedrawKnobMove(Pane& slider, const Rect& oldKnob, const Rect& newKnob) {
    DrawPort* port = slider.GetPort();
    if (port == nullptr || !slider.IsVisible()) return;
    port->SetClipRect(slider.GetFrameRect());
    slider.Refresh();
    if (oldKnob.IsDisjoint(newKnob)) {
        port->CopyToScreen(oldKnob);
        port->CopyToScreen(newKnob);
    } else {
        Rect both = oldKnob;
        both.Union(newKnob);
        port->CopyToScreen(both);
    }
}
