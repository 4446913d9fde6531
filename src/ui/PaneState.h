// The three states of a pane's visible, active and enabled flags.
#pragma once

#include <cstdint>

// Latent: switched on, but an enclosing view is not; it turns on with the view.
enum PaneState : int32_t { kPaneOff = 0, kPaneOn = 1, kPaneLatent = 2 };
