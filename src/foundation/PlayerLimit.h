// The most players one game holds, humans and computers together: every table kept by player,
// in every floor, in the set-up and in the datagrams, takes its length from here.
#pragma once

#include <cstdint>

inline constexpr int32_t kPlayerLimit = 16;
