// The calendar of a game.
#include "game/GameDate.h"

#include <cstdio>

#include "foundation/StringC.h"

void GameDate::Step() {
    if (tenths_ >= 99) {
        ++year_;
        tenths_ = 0;
    } else {
        ++tenths_;
    }
}

void GameDate::Format(StringC& out) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(year_), tenths_ / 10);
    out.AssignCString(text);
}
