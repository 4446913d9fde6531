// Every test program starts with the model's floors connected, as every program of the game does
// at start-up; a test that needs another battle starter or none installs its own for its run.
#include <gtest/gtest.h>

#include "wiring/WireModel.h"

namespace {

class WiredModel : public ::testing::Environment {
public:
    void SetUp() override { WireModel(); }
};

::testing::Environment* const wiredModel = ::testing::AddGlobalTestEnvironment(new WiredModel);

}  // namespace
