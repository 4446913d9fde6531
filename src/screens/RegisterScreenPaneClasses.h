// The pane classes of the screens that window layouts may name.
#pragma once

// Called by RegisterPaneClasses, so the game, the layout compiler and the tests know them all.
void RegisterScreenPaneClasses();
