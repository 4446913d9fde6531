// What happens when an allocation fails: the loaded pictures nobody holds are released and the
// allocation tried again; when there is nothing left to release, the failure is thrown.
#pragma once

#include <new>

#include "foundation/OutOfMemoryException.h"

// Thrown by the handler. It is a bad_alloc too, so the allocations that promise to answer null
// instead of throwing still can.
class HostOutOfMemory final : public std::bad_alloc, public OutOfMemoryException {
public:
    const char* what() const noexcept override { return kText; }
    static constexpr const char* kText = "Running low on memory...";
};

// The handler of every failed operator new: returns when it freed something (the allocation is
// tried again), else throws HostOutOfMemory. It shows no message box: a box waits for the
// player inside an allocation, in whatever state the allocating code left things.
void HandleOutOfMemory();
void InstallOutOfMemoryHandler();
