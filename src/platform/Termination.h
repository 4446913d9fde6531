// A request from outside to end the game: SIGTERM, SIGINT or SIGHUP (the terminal or the
// session went away). The handler only notes it; the main loop ends the game at its next pass.
#pragma once

namespace platform {

void InstallTerminationSignals();
bool IsTerminationRequested();
// Notes a request as a signal would (what a lost display does too).
void RequestTermination();
// Forgets a request (between tests).
void ClearTerminationRequest();

}  // namespace platform
