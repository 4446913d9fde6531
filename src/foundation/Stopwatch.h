// The millisecond timer behind every periodic activity of the single-threaded program.
#pragma once

#include <cstdint>

// The host's millisecond clock; it wraps at 32 bits.
uint32_t GetTimeMs();

// Milliseconds between two events at `rate` per second; a rate of 0 or less reports and gives 0.
int32_t ComputePeriodMs(int32_t rate);

class Stopwatch {
public:
    Stopwatch();
    explicit Stopwatch(int32_t rate);
    // A stopwatch of `rate` made without reading the clock: its first period counts from the
    // clock's zero. The model's objects hold the frame timers of their pictures so, and never
    // read the clock themselves; the screens run them.
    static Stopwatch FromZero(int32_t rate);

    uint32_t Restart();
    // True once the period has passed since the last restart; a due stopwatch starts a new period.
    bool IsDue();
    // Milliseconds until IsDue would be true; 0 when it is due now.
    int32_t MsUntilDue() const;

    void SetPeriod(int32_t ms) { period_ = ms; }
    int32_t GetPeriod() const { return period_; }
    uint32_t GetStart() const { return start_; }
    uint32_t GetLast() const { return last_; }

private:
    Stopwatch(uint32_t start, uint32_t last) : start_(start), last_(last) {}

    uint32_t start_;
    uint32_t last_;
    int32_t period_ = 0;
};
