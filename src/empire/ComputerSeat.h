// The seat of a computer player: what the game and its battles ask of one. The computer (in ai,
// above the empires it steers) implements it and makes the players that take the seats.
#pragma once

#include <cstdint>
#include <memory>

class Persistent;
class Sector;
class Ship;
class Stream;
class player;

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

// Defined by the computer player. A new one with its index and a design of every hull kind; one
// read from its record; the class registry's empty one.
std::unique_ptr<player> CreateComputerPlayer(int32_t index);
std::unique_ptr<player> ReadComputerPlayer(Stream& stream);
std::unique_ptr<Persistent> CreateComputer();
// Defined by the computer's ship designer: a design of the hull kind fitted for the owner, not yet
// added to it (null for an unknown hull kind). A human's automatic design is made by it too.
std::unique_ptr<Ship> BuildAutomaticDesign(int32_t hullKind, player& owner);
