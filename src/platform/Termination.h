// A request from outside to end the game: SIGTERM, SIGINT or SIGHUP (the terminal or the
// session went away). The handler only notes it; the main loop ends the game at its next pass.
#pragma once

namespace platform {

void InstallTerminationSignals();
// A write past the size limit of the process (ulimit -f) fails with EFBIG, which the writer
// tells as a refusal, rather than ending the program by the system's file-size signal with the
// game unsaved and a temporary file left. Every program asks for it where it starts.
void RefuseWritesPastSizeLimit();
bool IsTerminationRequested();
// Notes a request as a signal would (what a lost display does too).
void RequestTermination();
// Forgets a request (between tests).
void ClearTerminationRequest();

// What must happen before the process ends where the main loop cannot be returned to (the
// display's connection broke inside a call): saving the game. Null for nothing.
void SetLastWords(void (*words)());
// Says the last words once, flushes the output streams and ends the process with status 0.
[[noreturn]] void EndNow();

}  // namespace platform
