// The benchmarks run with the model's floors connected, as every program of the game does at
// start-up.
#include "wiring/WireModel.h"

namespace {

struct WiredModel {
    WiredModel() { WireModel(); }
};

const WiredModel wiredModel;

}  // namespace
