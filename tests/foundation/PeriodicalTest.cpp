#include "foundation/Periodical.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gTicks;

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

    Periodical::RunAll();
    EXPECT_EQ(gTicks, (std::vector<std::string>{"a", "a", "b", "c", "d", "c", "d"}));
}
