// Replaces operator new and delete in a test build of a program so that its heap is laid out
// differently on every seed: each request is served from a small pen of blocks taken from the
// system earlier, picked at random, and padded by a random number of 16-byte steps. So the order
// of two objects' addresses changes between runs, not only where they lie; a game that orders or
// keys anything by address then plays differently under two seeds.
//   ORV_HEAP_SEED=N  shuffle with seed N (without it, blocks come straight from malloc)
//   ORV_HEAP_PAD=0  shuffle without the padding, so that what reorders is the pick alone (the
//     padding alone moves blocks between pens, which reorders too, and would hide a pick that
//     no longer picks)
//   ORV_HEAP_ORDER=FILE  at the end, one byte per allocation (at most kOrderKept of them) is written
//     to FILE: '1' where the block lies below the one allocated before it, '0' above; and
//     "allocations A reversed R" is appended to FILE.report
// The program is single-threaded; a lock keeps a runtime's own thread from tearing the pens.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kStep = 16;               // malloc's alignment, and the unit of padding
constexpr std::size_t kPenned = 1024;           // larger requests only get padded
constexpr std::size_t kClasses = kPenned / kStep + 4;
constexpr int kPenSize = 16;                    // blocks waiting in each size's pen
constexpr std::size_t kOrderKept = 4'000'000;

struct Pen {
    void* blocks[kPenSize];
    int count;
};

// Plain data, zero before any constructor runs: new is called before main.
constinit Pen pens[kClasses] = {};
constinit std::uint64_t state = 0;
constinit int seeded = -1;  // -1 not read yet, 0 no shuffle, 1 shuffle
constinit bool padding = true;
constinit std::atomic_flag lock = ATOMIC_FLAG_INIT;
constinit std::uintptr_t previous = 0;
constinit long allocations = 0;
constinit long reversed = 0;
constinit unsigned char* order = nullptr;

std::uint64_t Next() {
    // splitmix64
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void ReadSettings() {
    const char* seed = std::getenv("ORV_HEAP_SEED");
    seeded = seed && *seed ? 1 : 0;
    if (seeded) state = std::strtoull(seed, nullptr, 10) * 0x2545f4914f6cdd1dull + 1;
    const char* pad = std::getenv("ORV_HEAP_PAD");
    padding = !(pad && std::strcmp(pad, "0") == 0);
    if (std::getenv("ORV_HEAP_ORDER")) order = static_cast<unsigned char*>(std::calloc(kOrderKept, 1));
}

void Note(void* block) {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    if (allocations > 0) {
        const bool below = address < previous;
        reversed += below;
        if (order && allocations <= static_cast<long>(kOrderKept)) order[allocations - 1] = below ? '1' : '0';
    }
    previous = address;
    ++allocations;
}

void* Take(std::size_t size) {
    if (seeded) {
        const std::size_t padded = (size + kStep - 1) / kStep * kStep + (padding ? kStep * (Next() % 4) : 0);
        if (padded > kPenned + 3 * kStep) return std::malloc(padded);
        Pen& pen = pens[padded / kStep];
        while (pen.count < kPenSize) {
            void* fresh = std::malloc(padded);
            if (!fresh) break;
            pen.blocks[pen.count++] = fresh;
        }
        if (pen.count == 0) return nullptr;
        const int pick = static_cast<int>(Next() % static_cast<std::uint64_t>(pen.count));
        void* block = pen.blocks[pick];
        pen.blocks[pick] = pen.blocks[--pen.count];
        return block;
    }
    return std::malloc(size ? size : 1);
}

void* Allocate(std::size_t size) {
    while (lock.test_and_set(std::memory_order_acquire)) {
    }
    if (seeded < 0) ReadSettings();
    void* block = Take(size);
    if (block) Note(block);
    lock.clear(std::memory_order_release);
    return block;
}

void* AllocateOrThrow(std::size_t size) {
    void* block = Allocate(size);
    if (!block) throw std::bad_alloc();
    return block;
}

struct Report {
    ~Report() {
        const char* path = std::getenv("ORV_HEAP_ORDER");
        if (!path || !order) return;
        if (std::FILE* file = std::fopen(path, "wb")) {
            const long kept = allocations > 1 ? allocations - 1 : 0;
            std::fwrite(order, 1, kept < static_cast<long>(kOrderKept) ? kept : kOrderKept, file);
            std::fclose(file);
        }
        char name[4096];
        std::snprintf(name, sizeof name, "%s.report", path);
        if (std::FILE* file = std::fopen(name, "w")) {
            std::fprintf(file, "allocations %ld reversed %ld\n", allocations, reversed);
            std::fclose(file);
        }
    }
};
Report report;

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

// Over-aligned requests are rare and left in order; they pair with their own deletes below.
namespace {
void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}
}  // namespace

void* operator new(std::size_t size, std::align_val_t alignment) {
    void* block = AllocateAligned(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
