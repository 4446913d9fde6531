// The comparator of each sort mode the screens' lists use; the lists make theirs through it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Comparator.h"

namespace ListComparators {

// Modes 100-110 planets, 200 technology names, 300 construction by design, 400-402 research,
// 500-501 ships, 502-503 designs, 600-605 fleets; null for any other mode.
std::unique_ptr<Comparator> Make(int32_t mode);

}  // namespace ListComparators
