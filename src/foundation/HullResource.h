// A hull: the structure points and the component space it gives every ship built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "foundation/Resource.h"

// The game's hulls: hull kind k, 0 to kHullKindCount - 1, is the record of id 2000 + k. Every
// table by hull kind, and every check of one, counts them from here.
inline constexpr int32_t kHullKindCount = 6;

// A table with a row a hull kind takes its size from its rows and says
//     static_assert(HasRowPerHullKind(kTable), "...");
// beside it, so another kind stops the build at every such table until its row is written (a
// table sized by the count would give the new kind zeros without a word).
template <typename Table>
constexpr bool HasRowPerHullKind(const Table& table) {
    return std::size(table) == static_cast<size_t>(kHullKindCount);
}

// An order of the hull kinds (who goes first) names every kind once.
template <typename Table>
constexpr bool IsHullKindOrder(const Table& order) {
    if (!HasRowPerHullKind(order)) return false;
    for (int32_t kind = 0; kind < kHullKindCount; ++kind) {
        int32_t seen = 0;
        for (const auto listed : order) seen += listed == kind ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}

class HullResource : public Resource {
public:
    static constexpr int32_t kClassId = 7108;
    // Far above the game's own hulls (structure up to 400, space up to 260): a ship's structure
    // and the work of filling a design's space stay small.
    static constexpr int32_t kMaxStructure = 100000;
    static constexpr int32_t kMaxCapacity = 5000;

    HullResource() = default;
    HullResource(int32_t structure, int32_t capacity) : structure_(structure), capacity_(capacity) {}

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // A ship's maximum structure is this times its design option factor times its armour factor.
    int32_t GetStructure() const { return structure_; }
    // A design stays valid only while its components' space fits in it.
    int32_t GetCapacity() const { return capacity_; }

private:
    int32_t structure_ = 0;
    int32_t capacity_ = 0;
};
