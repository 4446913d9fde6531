// The pane classes of the screens that window layouts may name.
#pragma once

// Called after RegisterPaneClasses by start-up, the layout compiler and the tests, so they know
// them all; the toolkit below does not know the screens.
void RegisterScreenPaneClasses();
