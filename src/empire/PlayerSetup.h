// One player's slot of a new game's set-up: name, emblem, ship style and species.
#pragma once

#include <cstdint>

#include "rules/Racetmpl.h"
#include "foundation/StringC.h"

class PlayerSetup {
public:
    PlayerSetup(const Racetmpl& race, const StringC& name, int32_t flag, int32_t shipStyle)
        : name_(name), flag_(flag), shipStyle_(shipStyle), race_(race) {}

    const StringC& GetName() const { return name_; }
    int32_t GetFlag() const { return flag_; }
    int32_t GetShipStyle() const { return shipStyle_; }
    const Racetmpl& GetRace() const { return race_; }

private:
    StringC name_;
    int32_t flag_ = 0;
    int32_t shipStyle_ = 0;
    Racetmpl race_;
};
