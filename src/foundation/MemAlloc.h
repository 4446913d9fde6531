// A budgeted pool of moveable memory blocks; the pictures keep their pixels in one.
#pragma once

#include <cstdint>
#include <functional>

// A block of a pool. Its address is valid only between LockMemory and UnlockMemory.
struct MemBlock;
using MemHandle = MemBlock*;

class MemAlloc {
public:
    static constexpr int32_t kNoLimit = -1;
    // Every request must leave this much of the budget free.
    static constexpr int32_t kSlack = 100;

    explicit MemAlloc(int32_t limit);
    // A pool destroyed with blocks still allocated reports it and frees them.
    ~MemAlloc();
    MemAlloc(const MemAlloc&) = delete;
    MemAlloc& operator=(const MemAlloc&) = delete;

    void SetLimit(int32_t limit) { limit_ = limit; }
    int32_t GetLimit() const { return limit_; }
    int32_t GetUsed() const { return used_; }
    int32_t GetPeak() const { return peak_; }

    // A new block, or null when the budget (or the system) refuses. The pool never frees
    // anything on its own.
    MemHandle Alloc(int32_t bytes);

    // Alloc, and when it is refused, the low-memory handler releases what it can (the loaded
    // pictures nobody holds) and the request is tried once more; throws OutOfMemoryException
    // when it is still refused.
    MemHandle AllocOrRelease(int32_t bytes);

    // Frees a block of this pool. A locked block is still in use: that is reported and the block
    // is kept.
    void Free(MemHandle handle);

private:
    int32_t used_ = 0;
    int32_t limit_;
    int32_t peak_ = 0;
    MemBlock* blocks_ = nullptr;  // every live block, so the pool can account for them
};

void* LockMemory(MemHandle handle);
void UnlockMemory(MemHandle handle);
// The block's actual size, which may be larger than the request.
int32_t MemorySize(MemHandle handle);
int MemoryLockCount(MemHandle handle);

// The bytes allocated by every pool together, and their peak.
int64_t GetTotalPoolBytes();
int64_t GetPeakPoolBytes();

// While set, no pool refuses for its budget (the resource builder compiles every picture at once).
bool IsBudgetOverridden();
void SetBudgetOverride(bool overridden);

// Called when a pool refuses a request: releases what memory it can and returns true when it
// freed anything. The resource files install the release of their loaded pictures here.
using LowMemoryHandler = std::function<bool()>;
void SetLowMemoryHandler(LowMemoryHandler handler);

// The pool of picture data, with a budget of ten million bytes.
constexpr int32_t kPicturePoolBudget = 10'000'000;
MemAlloc& GetPicturePool();

// Back to the state at start: no handler, no override, a fresh picture pool, the peak restarted.
void ResetMemoryPools();
