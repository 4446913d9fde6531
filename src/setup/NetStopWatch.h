// What the game window does when a running network game stops for good (the machines' games
// differ, or a machine went silent or left): the player is told which machine, and every
// remaining machine returns to the start screen.
#pragma once

class NetMan;
class ScreenHost;

// Called by the main loop after polling the network, never from inside a game tick: returning to
// the start screen ends the game and its timer. True when it did.
bool FollowNetworkStop(NetMan& net, ScreenHost& app);
