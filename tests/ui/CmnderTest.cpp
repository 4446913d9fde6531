// The command chain: target switches, duty states, latent paths, and keys and commands climbing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Cmnder.h"
#include "ui/KeyEvent.h"

namespace {

// Checks how the target moves through a small tree of commanders, and what each move does to duty
// states, latent paths and hooks. Nodes append their name and the hook to one shared list, so a
// test can compare the exact order of calls. The current target is static state of Cmnder that
// outlives a test, so the fixture clears it before and after each one. Several tests empty the
// list again after a first switch, which leaves just the calls of the step under test.
std::vector<std::string> gHooks;

class Node : public Cmnder {
public:
    Node(const char* name, Cmnder* superior) : Cmnder(superior), name_(name) {}
    void BeTarget() override { gHooks.push_back(name_ + "+target"); }
    void BeNotTarget() override { gHooks.push_back(name_ + "-target"); }
    void DutyStarted() override { gHooks.push_back(name_ + "+duty"); }
    void DutyEnded() override { gHooks.push_back(name_ + "-duty"); }
    bool HandleKeyPress(const KeyEvent& key) override {
        if (key.code == handles_) return true;
        // The call to the base is what lets a key climb; returning false here would end the search
        // at this node.
        return Cmnder::HandleKeyPress(key);
    }
    bool ObeyCommand(int16_t command, int32_t parameter) override {
        if (command == handles_) {
            obeyed_.push_back(parameter);
            return true;
        }
        return Cmnder::ObeyCommand(command, parameter);
    }
    // Matches none of the keys and commands sent below, so a node passes them all up until a test
    // sets it.
    int16_t handles_ = -1;
    std::vector<int32_t> obeyed_;

private:
    std::string name_;
};

// root - a - a1
//      \ b - b1
class CmnderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cmnder::SetTarget(nullptr);
        gHooks.clear();
    }
    void TearDown() override {
        Cmnder::SetTarget(nullptr);
    }
    // The order of these members matters: a superior must exist before a subordinate links to it,
    // and destruction in reverse takes b1, b, a1 and a before root.
    Node root{"root", nullptr};
    Node a{"a", &root};
    Node a1{"a1", &a};
    Node b{"b", &root};
    Node b1{"b1", &b};
};

TEST_F(CmnderTest, NewestSubordinateComesFirst) {
    EXPECT_EQ(root.GetFirstSubordinate(), &b);
    EXPECT_EQ(b.GetNextSibling(), &a);
    root.RemoveSubordinate(&b);
    EXPECT_EQ(root.GetFirstSubordinate(), &a);
    root.RemoveSubordinate(&b);  // not listed: nothing changes
    EXPECT_EQ(root.GetFirstSubordinate(), &a);
    root.AddSubordinate(&b);
}

TEST_F(CmnderTest, FirstTargetTakesItsWholeChainOnDutyFromTheTop) {
    EXPECT_TRUE(Cmnder::SwitchTarget(&a1));
    EXPECT_EQ((std::vector<std::string>{"root+duty", "a+duty", "a1+duty", "a1+target"}), gHooks);
    EXPECT_TRUE(root.IsOnDuty() && a.IsOnDuty() && a1.IsOnDuty());
    EXPECT_FALSE(b.IsOnDuty());
    gHooks.clear();
    EXPECT_TRUE(Cmnder::SwitchTarget(&a1));
    EXPECT_TRUE(gHooks.empty()) << "switching to the target calls no hook";
}

TEST_F(CmnderTest, SwitchingToAnotherBranchTurnsTheOldOffThenTheNewOn) {
    Cmnder::SwitchTarget(&a1);
    gHooks.clear();
    Cmnder::SwitchTarget(&b1);
    // root is the common ancestor and stays on duty, so it gets no hook. The old branch goes off
    // from the bottom up, the new one comes on from the top down.
    EXPECT_EQ((std::vector<std::string>{"a1-target", "a1-duty", "a-duty", "b+duty", "b1+duty", "b1+target"}), gHooks);
    EXPECT_EQ(a1.GetDutyState(), Cmnder::kLatent);
    EXPECT_EQ(a.GetDutyState(), Cmnder::kOffDuty) << "the child of the common ancestor";
    EXPECT_TRUE(root.IsOnDuty());
    // The branch remembers its target: restoring it from a goes back down to a1.
    a.RestoreTarget();
    EXPECT_EQ(Cmnder::GetTargetCommander(), &a1);
}

TEST_F(CmnderTest, SwitchingToASuperiorLeavesALatentPath) {
    Cmnder::SwitchTarget(&a1);
    gHooks.clear();
    Cmnder::SwitchTarget(&root);
    EXPECT_EQ((std::vector<std::string>{"a1-target", "a1-duty", "a-duty", "root+target"}), gHooks);
    EXPECT_EQ(a1.GetDutyState(), Cmnder::kLatent);
    EXPECT_EQ(a.GetDutyState(), Cmnder::kOffDuty);
    EXPECT_TRUE(root.IsOnDuty());
    b.RestoreTarget();  // no latent subordinate: b itself
    EXPECT_EQ(Cmnder::GetTargetCommander(), &b);
}

TEST_F(CmnderTest, GivingUpTheTargetHandsItToTheSuperior) {
    Cmnder::SwitchTarget(&a1);
    Cmnder::SwitchTarget(nullptr);
    EXPECT_EQ(Cmnder::GetTargetCommander(), &a);
    Cmnder::SwitchTarget(&root);
    Cmnder::SwitchTarget(nullptr);
    EXPECT_EQ(Cmnder::GetTargetCommander(), nullptr);
    EXPECT_EQ(root.GetDutyState(), Cmnder::kOffDuty);
}

TEST_F(CmnderTest, DeletingTheTargetMakesItsSuperiorTheTarget) {
    auto* leaf = new Node("leaf", &b1);
    Cmnder::SwitchTarget(leaf);
    gHooks.clear();
    // By the time the base destructor runs, leaf's own overrides can no longer be called, so the
    // checks look at the last hook instead of the whole list.
    delete leaf;
    EXPECT_EQ(Cmnder::GetTargetCommander(), &b1);
    EXPECT_EQ(gHooks.back(), "b1+target");
    EXPECT_EQ(b1.GetFirstSubordinate(), nullptr);
    EXPECT_TRUE(b1.IsOnDuty());
}

TEST_F(CmnderTest, DeletingACommanderAboveTheTargetUnlinksWithoutFreeingItsSubordinates) {
    auto* middle = new Node("middle", &b);
    // A local object on purpose: if middle freed its subordinates, leaf would be destroyed twice.
    Node leaf("leaf", middle);
    Cmnder::SwitchTarget(&leaf);
    delete middle;
    EXPECT_EQ(Cmnder::GetTargetCommander(), &b);
    EXPECT_EQ(leaf.GetSuperior(), nullptr);
}

TEST_F(CmnderTest, KeysAndCommandsClimbToTheFirstHandler) {
    root.handles_ = 10;
    a.handles_ = 'q';
    KeyEvent key;
    key.code = 'q';
    EXPECT_TRUE(a1.HandleKeyPress(key));
    key.code = 'z';
    EXPECT_FALSE(a1.HandleKeyPress(key)) << "nobody handles it: the root answers false";
    EXPECT_TRUE(a1.ObeyCommand(10, 7));
    EXPECT_EQ(root.obeyed_, std::vector<int32_t>{7});
    // Both start at 9, so a 0 afterwards proves that the call wrote them.
    uint8_t enabled = 9;
    uint8_t marked = 9;
    a1.FindCommandStatus(10, &enabled, &marked, 0);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(marked, 0);
}

TEST_F(CmnderTest, SetLatentSubMarksThePathAndClearsTheOldOne) {
    Node a2("a2", &a);
    EXPECT_EQ(a.SetLatentSub(&a1), &a1);
    EXPECT_EQ(a.GetLatentSub(), &a1);
    // The answer is the direct subordinate on the way to a2, here a, while a itself now points to
    // a2 and a1 loses its latent mark.
    EXPECT_EQ(root.SetLatentSub(&a2), &a);
    EXPECT_EQ(a.GetLatentSub(), &a2);
    EXPECT_EQ(a1.GetDutyState(), Cmnder::kOffDuty);
    // Not below: reported, and the commander itself is used.
    EXPECT_EQ(b.SetLatentSub(&a1), &b);
}

}  // namespace
