// The seat of a computer player: what the game and its battles ask of one. The computer (in ai,
// above the empires it steers) implements it; the players that take the seats are made through
// ComputerMakers.
#pragma once

#include <cstdint>

class Sector;

class ComputerSeat {
public:
    // The kind tag a saved game writes before the record.
    static constexpr int32_t kSavedTag = 989;

    virtual ~ComputerSeat() = default;

    // One turn of the computer's decisions.
    virtual void RunTurn() = 0;
    // A battle of the computer's in the sector ended in a stand-off: it holds off there a while.
    virtual void NoteStandOff(const Sector& sector) = 0;
};
