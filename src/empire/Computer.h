// A player whose orders come from the computer; it always has a design of each hull kind in the
// design slot of that number.
#pragma once

#include <cstdint>
#include <memory>

#include "empire/player.h"

class Computer : public player {
public:
    static constexpr int32_t kClassId = kComputerClassId;
    // The kind tag a saved game writes before the record.
    static constexpr int32_t kSavedTag = 989;

    // A new player with its index (the low byte of the argument) and a design of every hull
    // kind i in slot i.
    explicit Computer(int32_t index);
    explicit Computer(Stream& stream);
    // The class registry's default: an empty player that its record fills, without the premade
    // designs a new player starts with (the record brings its own).
    Computer();

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The nine AI objects join here, built in order after the player part and bound to it;
    // they hold nothing but their player, so nothing of theirs is saved.
};

std::unique_ptr<Persistent> CreateComputer();
