// Budgeted pools of moveable memory over the ordinary heap.
#include "foundation/MemAlloc.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "foundation/OutOfMemoryException.h"
#include "foundation/Report.h"

// Hands out zeroed heap blocks by handle and charges each to its pool's budget and to totals
// shared by the pools. A handle points to this record, and LockMemory gives the address of the
// bytes; each lock needs its UnlockMemory, because Free refuses a locked block. The records form a
// doubly linked list per pool, so Free unlinks one without a search and the destructor can release
// what remains.
struct MemBlock {
    MemAlloc* pool = nullptr;
    MemBlock* previous = nullptr;
    MemBlock* next = nullptr;
    int32_t size = 0;
    int locks = 0;
    std::unique_ptr<std::byte[]> data;
};

namespace {

// Blocks come in whole units, as the system heap gave them; the accounting uses this size.
constexpr int32_t kBlockUnit = 8;
constexpr int kMaxLocks = 255;

int64_t gTotal = 0;
int64_t gPeak = 0;
bool gOverride = false;
LowMemoryHandler gLowMemory;
std::unique_ptr<MemAlloc> gPicturePool;

// Rounds up to whole units, with one unit as the least: 9 gives 16, and 0 gives 8.
int32_t ActualSize(int32_t bytes) {
    int64_t rounded = (static_cast<int64_t>(bytes) + kBlockUnit - 1) / kBlockUnit * kBlockUnit;
    return static_cast<int32_t>(std::max<int64_t>(rounded, kBlockUnit));
}

}  // namespace

MemAlloc::MemAlloc(int32_t limit) : limit_(limit) {}

MemAlloc::~MemAlloc() {
    ORV_ASSERT(used_ == 0 && blocks_ == nullptr);
    while (blocks_) {
        // Free leaves a locked block in the list, so without this the loop would never end.
        blocks_->locks = 0;
        Free(blocks_);
    }
}

MemHandle MemAlloc::Alloc(int32_t bytes) {
    ORV_ASSERT(bytes >= 0);
    if (bytes < 0) return nullptr;
    // The budget is tested on the bytes asked for plus kSlack, before rounding. The override lifts
    // this limit but not the INT32_MAX one below, which keeps used_ within its type.
    if (limit_ != kNoLimit && !gOverride &&
        static_cast<int64_t>(used_) + bytes + kSlack > limit_) {
        return nullptr;
    }
    const int32_t size = ActualSize(bytes);
    if (static_cast<int64_t>(used_) + size > INT32_MAX) return nullptr;

    auto block = std::make_unique<MemBlock>();
    block->data.reset(new (std::nothrow) std::byte[static_cast<size_t>(size)]());
    if (!block->data) return nullptr;
    block->pool = this;
    block->size = size;
    block->next = blocks_;
    if (blocks_) blocks_->previous = block.get();
    // From here the list owns the record, and Free deletes it.
    blocks_ = block.release();

    used_ += size;
    peak_ = std::max(peak_, used_);
    gTotal += size;
    gPeak = std::max(gPeak, gTotal);
    return blocks_;
}

MemHandle MemAlloc::AllocOrRelease(int32_t bytes) {
    if (MemHandle handle = Alloc(bytes)) return handle;
    // The handler returns true when another try is worthwhile. There is only one, so a handler
    // that frees too little ends in the exception, not in a loop.
    if (gLowMemory && gLowMemory()) {
        if (MemHandle handle = Alloc(bytes)) return handle;
    }
    throw OutOfMemoryException();
}

void MemAlloc::Free(MemHandle handle) {
    if (!handle) return;
    ORV_ASSERT(handle->pool == this);
    // The list head and used_ belong to the pool that made the block, so another pool must not
    // unlink it.
    if (handle->pool != this) return;
    // Someone holds the block's address: freeing it now would leave them writing freed memory.
    ORV_ASSERT(handle->locks == 0);
    if (handle->locks != 0) return;

    if (handle->previous) handle->previous->next = handle->next;
    if (handle->next) handle->next->previous = handle->previous;
    if (blocks_ == handle) blocks_ = handle->next;
    used_ -= handle->size;
    gTotal -= handle->size;
    delete handle;
}

void* LockMemory(MemHandle handle) {
    ORV_ASSERT(handle != nullptr);
    if (!handle) return nullptr;
    ORV_ASSERT(handle->locks < kMaxLocks);
    if (handle->locks < kMaxLocks) ++handle->locks;
    return handle->data.get();
}

void UnlockMemory(MemHandle handle) {
    ORV_ASSERT(handle != nullptr && handle->locks > 0);
    if (handle && handle->locks > 0) --handle->locks;
}

int32_t MemorySize(MemHandle handle) { return handle ? handle->size : 0; }

int MemoryLockCount(MemHandle handle) { return handle ? handle->locks : 0; }

int64_t GetTotalPoolBytes() { return gTotal; }

int64_t GetPeakPoolBytes() { return gPeak; }

bool IsBudgetOverridden() { return gOverride; }

void SetBudgetOverride(bool overridden) { gOverride = overridden; }

void SetLowMemoryHandler(LowMemoryHandler handler) { gLowMemory = std::move(handler); }

MemAlloc& GetPicturePool() {
    if (!gPicturePool) gPicturePool = std::make_unique<MemAlloc>(kPicturePoolBudget);
    return *gPicturePool;
}

void ResetMemoryPools() {
    // The pool goes first: its destructor takes its blocks out of gTotal, from which the peak
    // restarts below.
    gPicturePool.reset();
    gLowMemory = nullptr;
    gOverride = false;
    gPeak = gTotal;
}
