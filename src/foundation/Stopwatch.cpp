// Periods measured on the host's millisecond clock.
#include "foundation/Stopwatch.h"

#include "foundation/Report.h"
#include "platform/SystemServices.h"

uint32_t GetTimeMs() { return platform::Milliseconds(); }

int32_t ComputePeriodMs(int32_t rate) {
    ORV_ASSERT(rate > 0);
    return rate > 0 ? 1000 / rate : 0;
}

Stopwatch::Stopwatch() : start_(GetTimeMs()), last_(start_) {}

Stopwatch::Stopwatch(int32_t rate) : start_(GetTimeMs()), last_(start_), period_(ComputePeriodMs(rate)) {}

Stopwatch Stopwatch::FromZero(int32_t rate) {
    Stopwatch watch(0, 0);
    watch.period_ = ComputePeriodMs(rate);
    return watch;
}

uint32_t Stopwatch::Restart() {
    start_ = GetTimeMs();
    return start_;
}

bool Stopwatch::IsDue() {
    last_ = GetTimeMs();
    // A signed difference keeps the test right across the wrap of the 32-bit clock.
    if (static_cast<int32_t>(last_ - start_) < period_) return false;
    Restart();
    return true;
}

int32_t Stopwatch::MsUntilDue() const {
    const int32_t left = period_ - static_cast<int32_t>(GetTimeMs() - start_);
    return left > 0 ? left : 0;
}
