// Receiver of numbered events from one or more broadcasters; leaving them all when destroyed.
#pragma once

#include <cstdint>
#include <vector>

class Broadcaster;

class CommandListener {
public:
    CommandListener() = default;
    // Takes the listener off every broadcaster, so a dead listener is never called.
    virtual ~CommandListener();
    CommandListener(const CommandListener&) = delete;
    CommandListener& operator=(const CommandListener&) = delete;

    // The message is an event's number (Event) or the id a control broadcast (BroadcastId).
    virtual void OnCommand(int32_t message, void* data) = 0;

    // A listener that is not listening stays registered but receives nothing.
    bool IsListening() const { return listening_; }
    void SetListening(bool listening) { listening_ = listening; }

    bool IsAttachedTo(const Broadcaster* broadcaster) const;
    int CountBroadcasters() const { return static_cast<int>(broadcasters_.size()); }

private:
    friend class Broadcaster;
    // Kept in step by Broadcaster::AddListener and Broadcaster::RemoveListener.
    void AddBroadcaster(Broadcaster* broadcaster);
    void RemoveBroadcaster(Broadcaster* broadcaster);

    std::vector<Broadcaster*> broadcasters_;
    bool listening_ = true;
};
