/*
 * Checks reference counting: a new object starts at zero, so two AddRef calls give 2, and the
 * Release that returns 0 destroys it. Counted reports its construction and destruction to a
 * counter owned by the test, which can still be read after the object is gone.
 */
#include "foundation/SharedObject.h"

#include <gtest/gtest.h>

#include "foundation/Report.h"

namespace {

class Counted : public SharedObject {
public:
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }

private:
    int& alive_;
};

}  // namespace

TEST(SharedObjectTest, LastReleaseDestroysTheObject) {
    int alive = 0;
    auto* object = new Counted(alive);
    EXPECT_EQ(object->AddRef(), object);
    object->AddRef();
    EXPECT_EQ(object->GetUseCount(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(alive, 0);
}

TEST(SharedObjectTest, ReleaseWithoutReferenceIsReportedAndKeepsTheObject) {
    ClearRecentReports();
    int alive = 0;
    // On the stack, so a Release that destroyed the object would delete memory that never came
    // from new.
    Counted object(alive);
    EXPECT_EQ(object.Release(), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(alive, 1);
}

TEST(SharedObjectTest, DeletingAHeldObjectIsReported) {
    ClearRecentReports();
    int alive = 0;
    auto* object = new Counted(alive);
    object->AddRef();
    delete object;
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(alive, 0);
}
