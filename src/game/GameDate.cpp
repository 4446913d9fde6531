// The calendar of a game.
#include "game/GameDate.h"

void GameDate::Step() {
    if (tenths_ >= 99) {
        ++year_;
        tenths_ = 0;
    } else {
        ++tenths_;
    }
}
