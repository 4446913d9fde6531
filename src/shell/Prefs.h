// The player's preferences: the game speed and four option bytes, kept in the file "PrefData".
#pragma once

#include <array>
#include <cstdint>

class Prefs {
public:
    static constexpr const char* kFileName = "PrefData";
    // Option 0 set to 1 opens the game in a normal window instead of full screen.
    static constexpr int kWindowedOption = 0;
    // Option 1 set to 1 scales the screen smoothly to fill the display instead of by the
    // largest whole factor.
    static constexpr int kSmoothScalingOption = 1;
    static constexpr int kOptionCount = 4;

    // All five bytes 0.
    Prefs() = default;

    // Reads the five bytes; a missing file is created empty, and what a short file cannot supply
    // keeps its value.
    void Load();
    // Writes the five bytes through a file beside "PrefData" that replaces it, so a failure
    // leaves the old preferences whole. False when the file could not be written.
    bool Save() const;

    // The speed the game clock runs at while a game runs (every game starts at the speed the
    // game gives it), else the stored one: the player is never told one speed while the clock
    // runs another.
    uint8_t GetGameSpeed() const;
    // Stores the speed and passes it to the game timer when a game runs; a speed above
    // GameTimer::kFastestSpeed changes nothing.
    void SetGameSpeed(uint8_t speed);
    // One step faster or slower; nothing at the end of the range.
    void SpeedUp();
    void SlowDown();
    // Takes the running clock's speed as the stored one (a new game sets its own); true when
    // that changed the stored speed.
    bool FollowClock();
    // Options 0..3; others change nothing.
    void SetOption(int option, uint8_t value);
    uint8_t GetOption(int option) const;
    bool WantsWindow() const { return GetOption(kWindowedOption) == 1; }
    bool WantsSmoothScaling() const { return GetOption(kSmoothScalingOption) == 1; }

private:
    std::array<uint8_t, 5> bytes_{};
};
