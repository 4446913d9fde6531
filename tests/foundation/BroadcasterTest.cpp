/*
 * Exercises the two-way link between Broadcaster and CommandListener, above all when it changes
 * while a message is being delivered. Recorder writes each message it hears to a log shared by the
 * listeners of a test, then runs an optional action that removes, adds or destroys one side from
 * inside the delivery. Comparing the log with an expected sequence checks both who was called and
 * in what order. The listener and broadcaster counts then show whether both sides agree about the
 * link.
 */
#include "foundation/Broadcaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CommandListener.h"

namespace {

// Records what it hears in a shared log, and runs an action from inside OnCommand when given one.
class Recorder : public CommandListener {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void OnCommand(int32_t message, void* data) override {
        // Logged before the action runs, so the entry stands even if the action throws or destroys
        // the broadcaster.
        log_.push_back(name_ + ":" + std::to_string(message));
        lastData = data;
        if (action) action();
    }
    std::function<void()> action;
    void* lastData = nullptr;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(BroadcasterTest, DeliversOnceToEachListenerInOrderOfAddition) {
    Log log;
    Recorder a("A", log), b("B", log);
    Broadcaster broadcaster;
    broadcaster.AddListener(&a);
    broadcaster.AddListener(&b);
    broadcaster.AddListener(&a);
    int payload = 7;
    broadcaster.BroadcastId(42, &payload);
    // Adding A a second time neither doubles its calls nor moves it behind B, and A counts the
    // broadcaster once.
    EXPECT_EQ(log, (Log{"A:42", "B:42"}));
    EXPECT_EQ(b.lastData, &payload);
    EXPECT_EQ(broadcaster.CountListeners(), 2);
    EXPECT_EQ(a.CountBroadcasters(), 1);
}

TEST(BroadcasterTest, SilentListenerAndDisabledBroadcasterDeliverNothing) {
    Log log;
    Recorder a("A", log), b("B", log);
    Broadcaster broadcaster;
    broadcaster.AddListener(&a);
    broadcaster.AddListener(&b);
    // Muting belongs to the listener and leaves its registration in place; SetEnabled below
    // silences the broadcaster for all its listeners.
    a.SetListening(false);
    broadcaster.BroadcastId(1, nullptr);
    EXPECT_EQ(log, (Log{"B:1"}));
    EXPECT_TRUE(broadcaster.HasListener(&a));  // still registered

    broadcaster.SetEnabled(false);
    broadcaster.BroadcastId(2, nullptr);
    EXPECT_EQ(log.size(), 1u);
}

TEST(BroadcasterTest, RemovingUnlistedListenerChangesNothing) {
    Log log;
    Recorder a("A", log), b("B", log);
    Broadcaster broadcaster;
    // Removal is tried on an empty list, on a list without A, and with null.
    broadcaster.RemoveListener(&a);
    broadcaster.AddListener(&b);
    broadcaster.RemoveListener(&a);
    broadcaster.RemoveListener(nullptr);
    broadcaster.BroadcastId(3, nullptr);
    EXPECT_EQ(log, (Log{"B:3"}));
}

// Screens close themselves from inside an event: every change to the list during a delivery.
TEST(BroadcasterTest, ListChangesDuringDeliveryKeepDeliveryCorrect) {
    struct Case {
        // Each case gives the log of the broadcast during which B acts and of the one after it.
        // The first shows who is still reached, the second what the list has become.
        const char* name;
        // Given the broadcaster and A, B, C (all added in that order), the action B runs.
        std::function<void(Broadcaster&, Recorder&, Recorder&, Recorder&)> actionOfB;
        Log firstBroadcast;
        Log secondBroadcast;
    };
    const std::vector<Case> cases = {
        {"removes itself", [](Broadcaster& br, Recorder&, Recorder& b, Recorder&) { br.RemoveListener(&b); },
         {"A:1", "B:1", "C:1"}, {"A:2", "C:2"}},
        {"removes the next", [](Broadcaster& br, Recorder&, Recorder&, Recorder& c) { br.RemoveListener(&c); },
         {"A:1", "B:1"}, {"A:2", "B:2"}},
        {"removes the previous", [](Broadcaster& br, Recorder& a, Recorder&, Recorder&) { br.RemoveListener(&a); },
         {"A:1", "B:1", "C:1"}, {"B:2", "C:2"}},
        {"removes and re-adds the next",
         [](Broadcaster& br, Recorder&, Recorder&, Recorder& c) {
             // Adding C again makes it a new listener: it misses the running broadcast, as any
             // late arrival does, and hears the next one.
             br.RemoveListener(&c);
             br.AddListener(&c);
         },
         {"A:1", "B:1"}, {"A:2", "B:2", "C:2"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Log log;
        Recorder a("A", log), b("B", log), c("C", log);
        Broadcaster broadcaster;
        broadcaster.AddListener(&a);
        broadcaster.AddListener(&b);
        broadcaster.AddListener(&c);
        // B acts in the first broadcast only, so the second tests the list that the change left
        // behind and not the change repeated.
        bool once = true;
        b.action = [&] {
            if (once) test.actionOfB(broadcaster, a, b, c);
            once = false;
        };
        broadcaster.BroadcastId(1, nullptr);
        EXPECT_EQ(log, test.firstBroadcast);
        log.clear();
        broadcaster.BroadcastId(2, nullptr);
        EXPECT_EQ(log, test.secondBroadcast);
    }
}

TEST(BroadcasterTest, ListenerAddedDuringDeliveryHearsFromTheNextBroadcast) {
    Log log;
    Recorder a("A", log), late("L", log);
    Broadcaster broadcaster;
    broadcaster.AddListener(&a);
    a.action = [&] { broadcaster.AddListener(&late); };
    broadcaster.BroadcastId(1, nullptr);
    // The list has grown before the delivery reaches its end, yet L must not be called. The
    // delivery is bounded by the listeners present when it began.
    EXPECT_EQ(log, (Log{"A:1"}));
    a.action = nullptr;
    broadcaster.BroadcastId(2, nullptr);
    EXPECT_EQ(log, (Log{"A:1", "A:2", "L:2"}));
}

TEST(BroadcasterTest, ListenerDestroyedDuringDeliveryIsNotCalled) {
    Log log;
    Recorder a("A", log);
    auto doomed = std::make_unique<Recorder>("D", log);
    Broadcaster broadcaster;
    broadcaster.AddListener(&a);
    broadcaster.AddListener(doomed.get());
    // Destroying the listener has to take it off the broadcaster's list at once. If the running
    // delivery kept its pointer, the next call would go to a dead object.
    a.action = [&] { doomed.reset(); };
    broadcaster.BroadcastId(1, nullptr);
    EXPECT_EQ(log, (Log{"A:1"}));
    EXPECT_EQ(broadcaster.CountListeners(), 1);
}

TEST(BroadcasterTest, BroadcasterDestroyedByItsListenerStopsSafely) {
    Log log;
    Recorder a("A", log), b("B", log);
    auto broadcaster = std::make_unique<Broadcaster>();
    broadcaster->AddListener(&a);
    broadcaster->AddListener(&b);
    // The broadcaster dies while its own BroadcastId is still on the stack. After A returns, the
    // delivery may not touch any member, so B hears nothing, and the destructor has detached both
    // listeners.
    a.action = [&] { broadcaster.reset(); };
    broadcaster->BroadcastId(1, nullptr);
    EXPECT_EQ(log, (Log{"A:1"}));
    EXPECT_EQ(a.CountBroadcasters(), 0);
    EXPECT_EQ(b.CountBroadcasters(), 0);
}

TEST(BroadcasterTest, NestedBroadcastAndRemovalInsideIt) {
    Log log;
    Recorder a("A", log), b("B", log), c("C", log);
    Broadcaster broadcaster;
    broadcaster.AddListener(&a);
    broadcaster.AddListener(&b);
    broadcaster.AddListener(&c);
    a.action = [&] {
        a.action = nullptr;
        broadcaster.BroadcastId(2, nullptr);  // in the inner delivery, B removes C
    };
    b.action = [&] { broadcaster.RemoveListener(&c); };
    broadcaster.BroadcastId(1, nullptr);
    // A's action sends message 2 before message 1 has gone further. B hears 2 and removes C, then
    // the outer delivery resumes with B:1. C hears neither, so a removal in the inner delivery
    // must also hold for the outer one. B's second removal finds C gone and changes nothing.
    EXPECT_EQ(log, (Log{"A:1", "A:2", "B:2", "B:1"}));
    EXPECT_EQ(broadcaster.CountListeners(), 2);
}

TEST(BroadcasterTest, ListenerThrowingLeavesBroadcasterUsable) {
    Log log;
    Recorder a("A", log), b("B", log);
    Broadcaster broadcaster;
    broadcaster.AddListener(&a);
    broadcaster.AddListener(&b);
    // The exception leaves through BroadcastId, so whatever state a delivery keeps must be undone
    // during unwinding. The next broadcast still reaches B, and the removal made before the throw
    // holds.
    a.action = [&] {
        broadcaster.RemoveListener(&a);
        throw 5;
    };
    EXPECT_THROW(broadcaster.BroadcastId(1, nullptr), int);
    broadcaster.BroadcastId(2, nullptr);
    EXPECT_EQ(log, (Log{"A:1", "B:2"}));
    EXPECT_EQ(broadcaster.CountListeners(), 1);
}

TEST(BroadcasterTest, DestroyingEitherSideDetachesTheOther) {
    Log log;
    Recorder a("A", log), b("B", log);
    {
        // Here the broadcaster goes first, and its destructor must clear itself from both
        // listeners, or they would later detach from a dead object.
        Broadcaster broadcaster;
        broadcaster.AddListener(&a);
        broadcaster.AddListener(&b);
        EXPECT_TRUE(a.IsAttachedTo(&broadcaster));
    }
    EXPECT_EQ(a.CountBroadcasters(), 0);
    EXPECT_EQ(b.CountBroadcasters(), 0);

    Broadcaster first, second;
    {
        // Now the listener goes first, and it must leave each broadcaster it joined, not only the
        // latest.
        Recorder listener("L", log);
        first.AddListener(&listener);
        second.AddListener(&listener);
        EXPECT_EQ(listener.CountBroadcasters(), 2);
    }
    EXPECT_EQ(first.CountListeners(), 0);
    EXPECT_EQ(second.CountListeners(), 0);
    first.BroadcastId(1, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(BroadcasterTest, ForEachListenerVisitsInListOrder) {
    Log log;
    Recorder a("A", log), b("B", log);
    Broadcaster broadcaster;
    // B is added before A so that list order differs from the order of declaration.
    broadcaster.AddListener(&b);
    broadcaster.AddListener(&a);
    std::vector<CommandListener*> seen;
    broadcaster.ForEachListener([&](CommandListener* listener) { seen.push_back(listener); });
    EXPECT_EQ(seen, (std::vector<CommandListener*>{&b, &a}));
}
