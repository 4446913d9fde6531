// The window's answer to a stopped network game.
#include "setup/NetStopWatch.h"

#include <string>

#include "net/NetMan.h"
#include "screens/ScreenHost.h"

bool FollowNetworkStop(NetMan& net, ScreenHost& app) {
    if (!net.IsGameStarted() || !net.HasStopped()) return false;
    std::string message = net.GetStopMessage();
    while (!message.empty() && message.back() == '\n') message.pop_back();
    app.ShowStartScreen();
    // The start screen leaves the program's network link; this manager may be another.
    net.Leave();
    // On the start screen, in the game's own notice: the desktop may show no box of its own.
    app.Tell(message);
    return true;
}
