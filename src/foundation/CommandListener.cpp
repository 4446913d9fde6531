// The listener side of event delivery.
#include "foundation/CommandListener.h"

#include <algorithm>
#include <utility>

#include "foundation/Broadcaster.h"

// Keeps the listener's half of a link held on both sides; the broadcaster's calls start and end
// it. The destructor moves the list out first, because each RemoveListener calls back into
// RemoveBroadcaster, which would otherwise erase from the vector being walked.
CommandListener::~CommandListener() {
    std::vector<Broadcaster*> attached = std::move(broadcasters_);
    broadcasters_.clear();
    for (Broadcaster* broadcaster : attached) broadcaster->RemoveListener(this);
}

bool CommandListener::IsAttachedTo(const Broadcaster* broadcaster) const {
    return std::find(broadcasters_.begin(), broadcasters_.end(), broadcaster) != broadcasters_.end();
}

void CommandListener::AddBroadcaster(Broadcaster* broadcaster) {
    if (!IsAttachedTo(broadcaster)) broadcasters_.push_back(broadcaster);
}

void CommandListener::RemoveBroadcaster(Broadcaster* broadcaster) {
    std::erase(broadcasters_, broadcaster);
}
