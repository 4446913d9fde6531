// Termination requests by signal.
#include "platform/Termination.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t gRequested = 0;
void (*gLastWords)() = nullptr;

extern "C" void NoteSignal(int) { gRequested = 1; }

}  // namespace

void InstallTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    // A sleeping wait wakes with EINTR and the loop sees the request at once.
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void RefuseWritesPastSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

bool IsTerminationRequested() { return gRequested != 0; }

void RequestTermination() { gRequested = 1; }

void ClearTerminationRequest() { gRequested = 0; }

void SetLastWords(void (*words)()) { gLastWords = words; }

void EndNow() {
    if (void (*words)() = gLastWords) {
        gLastWords = nullptr;
        try {
            words();
        } catch (...) {
            // Ending anyway.
        }
    }
    std::fflush(nullptr);
    // Not exit(): destructors would talk to the broken display again.
    ::_exit(0);
}

}  // namespace platform
