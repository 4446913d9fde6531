// How the game makes computer players and automatic ship designs without knowing the computer:
// the computer's floor installs its makers at start-up, and the calls below go to them.
#pragma once

#include <cstdint>
#include <memory>

class Ship;
class Stream;
class player;

struct ComputerMakers {
    // A new computer player with its index and a design of every hull kind.
    std::unique_ptr<player> (*create)(int32_t index) = nullptr;
    // A computer player read from its record.
    std::unique_ptr<player> (*read)(Stream& stream) = nullptr;
    // A design of the hull kind fitted for the owner, not yet added to it (null for an unknown
    // hull kind). A human's automatic design is made by it too.
    std::unique_ptr<Ship> (*design)(int32_t hullKind, player& owner) = nullptr;
};

void InstallComputerMakers(const ComputerMakers& makers);

// The installed makers at work. Without them no computer player can be made or read (an
// Exception) and no automatic design is made (null); each is reported.
std::unique_ptr<player> CreateComputerPlayer(int32_t index);
std::unique_ptr<player> ReadComputerPlayer(Stream& stream);
std::unique_ptr<Ship> BuildAutomaticDesign(int32_t hullKind, player& owner);
