// A player whose orders come from a person through the screens and the command packets.
#pragma once

#include <cstdint>
#include <memory>

#include "empire/player.h"

class Human : public player {
public:
    static constexpr int32_t kClassId = kHumanClassId;
    // The kind tag a saved game writes before the record.
    static constexpr int32_t kSavedTag = 898;

    // A new player with its index (the low byte of the argument).
    explicit Human(int32_t index);
    // A player read from its record.
    explicit Human(Stream& stream);
    // The class registry's default: an empty player that its record fills, without the premade
    // designs a new player starts with (the record brings its own).
    Human();

    int32_t GetClassType() const override { return kClassId; }
    // The player record, then the kind's own end marker.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
};

std::unique_ptr<Persistent> CreateHuman();
