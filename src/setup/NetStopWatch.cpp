// The window's answer to a stopped network game.
#include "setup/NetStopWatch.h"

#include <string>

#include "net/NetMan.h"
#include "platform/SystemServices.h"
#include "screens/ScreenHost.h"

bool FollowNetworkStop(NetMan& net, ScreenHost& app) {
    if (!net.IsGameStarted() || !net.HasStopped()) return false;
    const std::string message = net.GetStopMessage();
    app.ShowStartScreen();
    // The start screen leaves the program's network link; this manager may be another.
    net.Leave();
    platform::ShowMessageBox(message, ScreenHost::kAppTitle);
    return true;
}
