// The out-of-memory handler.
#include "draw/OutOfMemory.h"

#include "foundation/ResFile.h"
#include "platform/SystemServices.h"

void HandleOutOfMemory() {
    // Releasing the pictures may itself allocate and fail; that failure is not retried here.
    static bool releasing = false;
    if (releasing) throw HostOutOfMemory();
    releasing = true;
    platform::DebugOutput("Running low on memory...\n");
    bool freed = false;
    try {
        freed = ReleaseGraphicData();
    } catch (...) {
        freed = false;
    }
    releasing = false;
    if (!freed) throw HostOutOfMemory();
}

void InstallOutOfMemoryHandler() { std::set_new_handler(&HandleOutOfMemory); }
