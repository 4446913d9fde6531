// The game's screens by id: what a message opens, what the application shows and what the
// screen keys lead to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// Every screen, once: its name, its number, what the placeholder and the debugger call it, and
// the function key (F1 to F9) that opens it from another game screen, 0 for none. A new screen is
// a line here and its maker's line in the screen table; the ids, the names, the last id, the
// screen keys and the tests that walk every screen all take it from here.
// The numbers are kept as they are: the debugger output ("Screen 12 opened."), the showcase's
// command line and its pictures' names, and the back stack of the message bar all carry them.
// The network game's screens are 2 to 5; the game screens run from the hub on, and the message
// bar is lent to those after the hub.
#define ORV_SCREENS(X)                                 \
    X(EndOfGame, 0, "End of game", 0)                  \
    X(Start, 1, "Start", 0)                            \
    X(Providers, 2, "Network provider", 0)             \
    X(Lobby, 3, "Network lobby", 0)                    \
    X(Host, 4, "Host a game", 0)                       \
    X(Wait, 5, "Waiting room", 0)                      \
    X(SpeciesSelection, 6, "Species selection", 0)     \
    X(SpeciesDesign, 7, "Species design", 0)           \
    X(Setup, 8, "Game set-up", 0)                      \
    X(Hub, 9, "Hub", 1)                                \
    X(Universe, 10, "Universe", 2)                     \
    X(Research, 11, "Research", 3)                     \
    X(Planet, 12, "Planet", 7)                         \
    X(ShipDesign, 13, "Ship design", 8)                \
    X(Domestic, 14, "Domestic", 5)                     \
    X(Fleets, 15, "Fleets", 4)                         \
    X(Foreign, 16, "Foreign", 6)                       \
    X(Options, 17, "Options", 9)                       \
    X(Combat, 18, "Combat", 0)                         \
    X(Developer, 19, "Developer", 0)

enum class ScreenId : int32_t {
    None = -1,
#define ORV_SCREEN_ID(name, number, title, key) name = number,
    ORV_SCREENS(ORV_SCREEN_ID)
#undef ORV_SCREEN_ID
};

struct ScreenInfo {
    ScreenId id;
    const char* name;
    // The function key that opens it; 0 for none.
    int32_t screenKey;
};

// Every screen in the order of its number.
inline constexpr ScreenInfo kScreenList[] = {
#define ORV_SCREEN_INFO(name, number, title, key) {ScreenId::name, title, key},
    ORV_SCREENS(ORV_SCREEN_INFO)
#undef ORV_SCREEN_INFO
};

inline constexpr int32_t kScreenCount = static_cast<int32_t>(std::size(kScreenList));
inline constexpr ScreenId kLastScreen = kScreenList[kScreenCount - 1].id;

// The screen's line; null for an id outside the list.
constexpr const ScreenInfo* FindScreen(ScreenId id) {
    const auto number = static_cast<int32_t>(id);
    return number >= 0 && number < kScreenCount ? &kScreenList[number] : nullptr;
}

// The screen a function key opens; none for a key that opens no screen.
constexpr ScreenId ScreenOfFunctionKey(int32_t key) {
    for (const ScreenInfo& screen : kScreenList) {
        if (key > 0 && screen.screenKey == key) return screen.id;
    }
    return ScreenId::None;
}

namespace screen_list_checks {
constexpr bool NumberedInOrder() {
    for (int32_t i = 0; i < kScreenCount; ++i) {
        if (static_cast<int32_t>(kScreenList[i].id) != i) return false;
    }
    return true;
}
constexpr bool KeysOnceEach() {
    for (int32_t i = 0; i < kScreenCount; ++i) {
        for (int32_t j = i + 1; j < kScreenCount; ++j) {
            if (kScreenList[i].screenKey != 0 && kScreenList[i].screenKey == kScreenList[j].screenKey) return false;
        }
    }
    return true;
}
}  // namespace screen_list_checks
static_assert(screen_list_checks::NumberedInOrder(), "the screens are listed by their numbers, none left out");
static_assert(screen_list_checks::KeysOnceEach(), "a function key opens one screen");
