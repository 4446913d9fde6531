// Repaints a slider after its knob moved and copies the changed part straight to the screen, so
// the knob follows the pointer without waiting for the main loop.
#pragma once

#include "foundation/Rect.h"

class Pane;

void RedrawKnobMove(Pane& slider, const Rect& oldKnob, const Rect& newKnob);
