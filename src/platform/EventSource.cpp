// Keeps the process's installed event source.
#include "platform/EventSource.h"

#include "platform/null/NullEventQueue.h"

namespace platform {
namespace {
// Owns the current source in a function-local static built on first use, which Events()
// dereferences and InstallEvents swaps.
std::unique_ptr<EventSource>& Installed() {
    static std::unique_ptr<EventSource> events = std::make_unique<NullEventQueue>();
    return events;
}
}  // namespace

EventSource& Events() { return *Installed(); }

std::unique_ptr<EventSource> InstallEvents(std::unique_ptr<EventSource> events) {
    std::unique_ptr<EventSource> old = std::move(Installed());
    // Null installs a fresh empty queue, so Events() still has an object to return.
    Installed() = events ? std::move(events) : std::make_unique<NullEventQueue>();
    return old;
}

}  // namespace platform
