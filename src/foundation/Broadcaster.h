// Sender of numbered events to its listeners: the model's and the controls' way to tell the screens.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/EventCodes.h"

class CommandListener;

class Broadcaster {
public:
    Broadcaster() = default;
    // Detaches every listener; safe even from inside one of this broadcaster's own deliveries.
    virtual ~Broadcaster();
    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;

    // Appends the listener unless it is already listed.
    virtual void AddListener(CommandListener* listener);
    void RemoveListener(CommandListener* listener);

    // Calls OnCommand of every listening listener in the order they were added. A listener
    // removed during the delivery is not called afterwards; one added during it waits for the
    // next broadcast; the broadcaster itself may be destroyed by a listener.
    void Broadcast(Event event, void* data) { Deliver(event, data); }
    // The same for a control's click, a list's selection or a value's change: the id of the
    // window layout, which the listener hears beside the events.
    void BroadcastId(int32_t id, void* data) { Deliver(id, data); }

    void ForEachListener(const std::function<void(CommandListener*)>& visit) const;
    bool HasListener(const CommandListener* listener) const;
    int CountListeners() const;

    // A disabled broadcaster delivers nothing.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    friend class BroadcastGuard;
    void Deliver(int32_t message, void* data);
    void Compact();

    // Removal during a delivery leaves a null entry, so the running walk keeps its place;
    // the entries are compacted when the outermost delivery ends.
    std::vector<CommandListener*> listeners_;
    int deliveries_ = 0;
    bool* destroyed_ = nullptr;  // raised by the destructor for the innermost running delivery
    bool enabled_ = true;
};
