// Where every screen and dialog of the game is registered with the application, one line each.
#pragma once

// Fills the application's screen and dialog tables and installs the lists' comparators. Ids
// without a screen keep the placeholder.
void RegisterScreens();
