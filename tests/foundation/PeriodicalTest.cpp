/*
 * Checks a shared list of idlers that RunAll ticks in the order they registered. The hard cases
 * are changes to the list during a pass: an idler may leave, be destroyed, join, start a nested
 * pass or throw from its own Tick. Each test reads the outcome from the log that the idlers write
 * their names to. The list outlives a test, so every idler must be off it by the end.
 */
#include "foundation/Periodical.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gTicks;

// Writes its name to the log and then runs an optional action. The action comes last in Tick
// because it may destroy the idler, after which no member may be read.
class Idler : public Periodical {
public:
    explicit Idler(std::string name, std::function<void()> action = {})
        : name_(std::move(name)), action_(std::move(action)) {}
    void Tick() override {
        gTicks.push_back(name_);
        if (action_) {
            action_();
        }
    }
    void SetAction(std::function<void()> action) { action_ = std::move(action); }

private:
    std::string name_;
    std::function<void()> action_;
};

class PeriodicalTest : public ::testing::Test {
protected:
    void SetUp() override { gTicks.clear(); }
    // Idlers local to a test are destroyed before TearDown runs, so a count above 0 means that one
    // stayed listed after its destruction.
    void TearDown() override { EXPECT_EQ(Periodical::CountRegistered(), 0); }
};

}  // namespace

TEST_F(PeriodicalTest, RegisteredIdlersTickInOrderOnceEach) {
    Idler a("a"), b("b"), c("c");
    b.Register();
    a.Register();
    c.Register();
    a.Register();  // listed already: stays where it is
    EXPECT_EQ(Periodical::CountRegistered(), 3);

    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"b", "a", "c"}));

    // The second Unregister must do nothing, as the idler is no longer listed.
    a.Unregister();
    a.Unregister();
    gTicks.clear();
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"b", "c"}));
}

TEST_F(PeriodicalTest, DestroyedIdlerLeavesTheList) {
    Idler a("a");
    a.Register();
    {
        Idler b("b");
        b.Register();
        EXPECT_EQ(Periodical::CountRegistered(), 2);
    }
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a"}));
}

TEST_F(PeriodicalTest, IdlerThatLeavesInItsTickEndsThePass) {
    Idler a("a"), c("c");
    Idler b("b", [&b] { b.Unregister(); });
    a.Register();
    b.Register();
    c.Register();

    // When b takes itself off the list the walk has no place to go on from, so c waits for the
    // next pass.
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "b"}));
    gTicks.clear();
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "c"}));
}

TEST_F(PeriodicalTest, IdlersDestroyedDuringThePassAreNeverTouched) {
    // The first idler destroys the one the walk visits next; the third destroys itself.
    auto second = std::make_unique<Idler>("b");
    auto third = std::make_unique<Idler>("c");
    Idler first("a", [&second] { second.reset(); });
    Idler fourth("d");
    first.Register();
    second->Register();
    third->Register();
    fourth.Register();
    third->SetAction([&third] { third.reset(); });

    // After a destroys b the walk moves on to c. Then c destroys itself, which ends the pass
    // before d; the second pass reaches d.
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "c"}));
    gTicks.clear();
    first.SetAction({});
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "d"}));
}

TEST_F(PeriodicalTest, IdlerRegisteredDuringThePassTicksInIt) {
    Idler late("late");
    Idler a("a", [&late] { late.Register(); });
    a.Register();
    // A new idler goes to the end of the list, so the walk that is under way still comes to it.
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "late"}));
}

TEST_F(PeriodicalTest, NestedPassLeavesTheOuterWalkOnListedIdlers) {
    // The first idler runs a nested pass once; in it the third destroys the second, which the
    // outer walk visits next.
    auto second = std::make_unique<Idler>("b");
    Idler third("c", [&second] { second.reset(); });
    bool nested = false;
    Idler first("a", [&nested] {
        if (!nested) {
            nested = true;
            Periodical::RunAll();
        }
    });
    Idler fourth("d");
    first.Register();
    second->Register();
    third.Register();
    fourth.Register();

    // The outer pass logs a and starts the nested one, which logs a, b, c and d. By then b is
    // gone, so the outer walk must already point past it and goes on with c and d.
    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "a", "b", "c", "d", "c", "d"}));
}

TEST_F(PeriodicalTest, AnIdlerThatThrowsEndsThePassAndLeavesNoWalkBehind) {
    std::unique_ptr<Idler> later;
    Idler failing("f", [] { throw std::runtime_error("tick failed"); });
    later = std::make_unique<Idler>("l");
    failing.Register();
    later->Register();
    // The exception passes through RunAll to the caller, and the idler listed after the failing
    // one gets no tick.
    EXPECT_THROW(Periodical::RunAll(), std::runtime_error);
    // The failed pass is over: removing idlers now must not touch its walk.
    later.reset();
    failing.Unregister();
    Idler next("n");
    next.Register();
    gTicks.clear();
    Periodical::RunAll();
    EXPECT_EQ(gTicks, std::vector<std::string>{"n"});
}

TEST_F(PeriodicalTest, TheLoopSleepsUntilTheSoonestIdlerIsDue) {
    // Registers itself when built and gives a fixed time until it is due, so each new object below
    // changes the next answer.
    struct Due : Periodical {
        explicit Due(int32_t ms) : ms_(ms) { Register(); }
        int32_t MsUntilDue() const override { return ms_; }
        int32_t ms_;
    };
    EXPECT_EQ(Periodical::MsUntilNextDue(50), 50) << "no idler: the limit";
    Due slow(120);
    // 120 ms is longer than the limit, so the limit of 50 wins.
    EXPECT_EQ(Periodical::MsUntilNextDue(50), 50);
    Due soon(7);
    EXPECT_EQ(Periodical::MsUntilNextDue(50), 7);
    Due late(-5);
    EXPECT_EQ(Periodical::MsUntilNextDue(50), 0) << "overdue counts as now";
}
