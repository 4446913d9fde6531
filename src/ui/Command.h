// The commands the keyboard shortcuts give the target commander, for it or a superior to obey.
#pragma once

#include <cstdint>

// Plain values in a namespace rather than an enum class: a command travels as Cmnder's int16_t,
// and the shortcut table also gives numbers that no commander obeys.
namespace commands {

enum Command : int16_t {
    // Back to the start screen, ending the game.
    kEndGame = 2,
    kQuit = 10,
    // The clipboard, for the text field that has the keyboard.
    kUndo = 11,
    kCut = 12,
    kCopy = 13,
    kPaste = 14,
    // The screen keys F1 to F9: each opens a game screen from another game screen.
    kShowHub = 300,
    kShowUniverse = 301,
    kShowResearch = 302,
    kShowFleets = 303,
    kShowDomestic = 304,
    kShowForeign = 305,
    kShowPlanet = 306,
    kShowShipDesign = 307,
    kShowOptions = 308,
    // Tab, which a text field keeps.
    kTab = 1101,
    kQuickSave = 1102,
    kQuickLoad = 1103,
    kLoadAutoSave = 1104,
    // The game's clock one speed faster or slower.
    kFaster = 1200,
    kSlower = 1201,
};

}  // namespace commands
