// An idler: an object the main loop ticks once per pass while it is registered.
#pragma once

#include <cstdint>

class Periodical {
public:
    Periodical() = default;
    Periodical(const Periodical&) = delete;
    Periodical& operator=(const Periodical&) = delete;
    virtual ~Periodical();

    virtual void Tick() {}
    // Milliseconds until this idler next has work, so that the main loop can sleep until the
    // soonest idler is due instead of spinning. Idlers that do not know ask for a tick soon.
    static constexpr int32_t kTickSoonMs = 10;
    virtual int32_t MsUntilDue() const { return kTickSoonMs; }

    // Appends this idler to the end of the list; nothing when it is listed already.
    void Register();
    void Unregister();
    bool IsRegistered() const { return registered_; }

    // Ticks every registered idler once, in list order. An idler that unregisters itself in its
    // own Tick ends the walk for this pass; one that removes another idler (even by destroying
    // it) never leaves the walk holding a dead link.
    static void RunAll();
    static int CountRegistered();
    // The least MsUntilDue of the registered idlers (never below 0); limit when none is sooner.
    static int32_t MsUntilNextDue(int32_t limit);

private:
    Periodical* next_ = nullptr;
    bool registered_ = false;
};
