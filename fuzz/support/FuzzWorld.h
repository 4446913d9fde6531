// The process-wide setting every fuzz target runs in: silent services, every class registered,
// the run folder's data files open and a scratch folder for inputs that must be files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Game;
class GameSetup;

class FuzzWorld {
public:
    // Builds the world on the first call, then clears what the last input left (reports,
    // queued packets, any game), so each input starts alike.
    static FuzzWorld& Enter();

    // Writes the bytes to a file of the scratch folder and returns its full path.
    std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) const;
    const std::string& GetScratchFolder() const { return scratch_; }

    // A game of the given size whose players take the races in turn, the first kHumans human.
    static constexpr int32_t kHumans = 2;
    static void FillSetup(GameSetup& setup, int32_t players, int32_t sectors, int32_t seed);
    // The same small game each time: four players (two humans, two computers) in eight sectors.
    // The seeds of the targets that play it were taken from this game.
    static constexpr int32_t kPlayers = 4;
    Game& StartSmallGame() const;
    // Ticks on, or battle steps while a battle runs, as the main loop would.
    static void Play(Game& game, int ticks);
    // Aborts naming the first assertion or caught error reported since Enter: a game the reader
    // let in must play without one.
    static void RequireNoReports(const char* during);

private:
    FuzzWorld();

    std::string scratch_;
};
