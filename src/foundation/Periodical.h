// An idler: an object the main loop ticks once per pass while it is registered.
#pragma once

class Periodical {
public:
    Periodical() = default;
    Periodical(const Periodical&) = delete;
    Periodical& operator=(const Periodical&) = delete;
    virtual ~Periodical();

    virtual void Tick() {}

    // Appends this idler to the end of the list; nothing when it is listed already.
    void Register();
    void Unregister();
    bool IsRegistered() const { return registered_; }

    // Ticks every registered idler once, in list order. An idler that unregisters itself in its
    // own Tick ends the walk for this pass; one that removes another idler (even by destroying
    // it) never leaves the walk holding a dead link.
    static void RunAll();
    static int CountRegistered();

private:
    Periodical* next_ = nullptr;
    bool registered_ = false;
};
