// Redraws an animated pane of a bar screen without painting over the unfolded message list: where
// the list covers the pane, its window redraws the area, the bar included.
#pragma once

class Pane;

void RefreshBelowBar(Pane& pane);
