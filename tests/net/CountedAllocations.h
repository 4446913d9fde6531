// Every allocation of the net tests' program is counted, so that a test sees what a path makes
// beyond its reply (a text nobody reads costs a start under a flood).
#pragma once

#include <cstdint>

int64_t CountAllocations();
