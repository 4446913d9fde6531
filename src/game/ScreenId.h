// The game's screens by id: what a message opens, what the application shows and what the
// screen keys lead to.
#pragma once

#include <cstdint>

// The numbers are kept as they are: the debugger output ("Screen 12 opened."), the showcase's
// command line and its pictures' names, and the back stack of the message bar all carry them.
enum class ScreenId : int32_t {
    None = -1,
    EndOfGame = 0,
    Start = 1,
    // The network game's screens.
    Providers = 2,
    Lobby = 3,
    Host = 4,
    Wait = 5,
    SpeciesSelection = 6,
    SpeciesDesign = 7,
    Setup = 8,
    // The game screens, from the hub on; the message bar is lent to those after the hub.
    Hub = 9,
    Universe = 10,
    Research = 11,
    Planet = 12,
    ShipDesign = 13,
    Domestic = 14,
    Fleets = 15,
    Foreign = 16,
    Options = 17,
    Combat = 18,
    Developer = 19,
};
