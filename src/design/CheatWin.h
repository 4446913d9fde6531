// The developer screen: the players of the game and ten commands that act for the chosen one
// (money, instant builds, elimination, all technologies, missions, fleets, exploration and two
// prepared battles). No key or control of the game opens it.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"
#include "screens/ScreenSpec.h"

class StringListId;

class Darklist;

class CheatWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{27000, 5, "Error making Cheat Window"};
    static ViewCmnder* Make(int32_t);

    static constexpr int32_t kPlayers = 27001;
    // Button kFirstCommand + n sends developer command n.
    static constexpr int32_t kFirstCommand = 27003;
    static constexpr int32_t kCommands = 10;
    static constexpr int32_t kTitle = 27013;
    static const StringListId kTexts;
    static constexpr int32_t kOpenSound = 37700;

    explicit CheatWin(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;
    // Every player of the game, in index order; the local player's row chosen.
    void FillPlayerList();
    // The player index of the chosen row, or -1.
    int32_t GetChosenPlayer() const;

protected:
    void Start() override;

private:
    Darklist* list_ = nullptr;
};
