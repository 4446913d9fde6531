// Event delivery from a broadcaster to its listeners.
#include "foundation/Broadcaster.h"

#include <algorithm>

#include "foundation/CommandListener.h"

// Marks one running delivery, and ends it cleanly even when a listener throws or destroys the
// broadcaster.
class BroadcastGuard {
public:
    // Deliveries nest when a listener broadcasts from OnCommand, so the previous flag pointer is
    // kept in outer_ before owner_ is pointed at this guard's flag.
    explicit BroadcastGuard(Broadcaster& owner) : owner_(owner), outer_(owner.destroyed_) {
        owner_.destroyed_ = &destroyed_;
        ++owner_.deliveries_;
    }
    // Once the flag is up, owner_ refers to a dead object, so the guard passes the news outward
    // and leaves without touching it.
    ~BroadcastGuard() {
        if (destroyed_) {
            if (outer_) *outer_ = true;  // the outer deliveries must not touch the dead owner either
            return;
        }
        owner_.destroyed_ = outer_;
        // Only the outermost delivery compacts; erasing entries earlier would shift the listeners
        // under the index of a walk still running.
        if (--owner_.deliveries_ == 0) owner_.Compact();
    }
    BroadcastGuard(const BroadcastGuard&) = delete;
    BroadcastGuard& operator=(const BroadcastGuard&) = delete;

    bool OwnerDestroyed() const { return destroyed_; }

private:
    Broadcaster& owner_;
    bool* outer_;
    bool destroyed_ = false;
};

Broadcaster::~Broadcaster() {
    // Only the innermost guard is told here; each guard then raises the flag of the one around it
    // as the calls unwind.
    if (destroyed_) *destroyed_ = true;
    for (CommandListener* listener : listeners_) {
        if (listener) listener->RemoveBroadcaster(this);
    }
}

void Broadcaster::AddListener(CommandListener* listener) {
    if (!listener || HasListener(listener)) return;
    listeners_.push_back(listener);
    listener->AddBroadcaster(this);
}

void Broadcaster::RemoveListener(CommandListener* listener) {
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    // The null test matters because a search for null could match an entry vacated during a
    // delivery.
    if (!listener || found == listeners_.end()) return;
    // With A, B, C listed and B removed in mid-delivery, the list becomes A, null, C, so C keeps
    // index 2 and is still reached.
    if (deliveries_ > 0) {
        *found = nullptr;
    } else {
        listeners_.erase(found);
    }
    listener->RemoveBroadcaster(this);
}

void Broadcaster::Deliver(int32_t message, void* data) {
    if (!enabled_) return;
    BroadcastGuard guard(*this);
    // The count is taken once, so listeners appended during the walk stay beyond it. Indexing is
    // used because an append may reallocate the vector and invalidate iterators.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        CommandListener* listener = listeners_[i];
        if (!listener || !listener->IsListening()) continue;
        listener->OnCommand(message, data);
        // This test must come before the one on enabled_, which is a member of the broadcaster
        // that may just have been destroyed.
        if (guard.OwnerDestroyed()) return;
        if (!enabled_) return;
    }
}

void Broadcaster::ForEachListener(const std::function<void(CommandListener*)>& visit) const {
    // A copy, so the visitor may add or remove listeners.
    std::vector<CommandListener*> listed = listeners_;
    for (CommandListener* listener : listed) {
        // The second look at the live list skips a listener that an earlier visit removed, whose
        // pointer in the copy may be dangling.
        if (listener && HasListener(listener)) visit(listener);
    }
}

bool Broadcaster::HasListener(const CommandListener* listener) const {
    return listener && std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

int Broadcaster::CountListeners() const {
    return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                          [](const CommandListener* listener) { return listener != nullptr; }));
}

void Broadcaster::Compact() { std::erase(listeners_, nullptr); }
