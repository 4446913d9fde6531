#!/usr/bin/env bash
# scripts/floor-state and scripts/floor-addresses catch what they exist for, in a small tree of
# their own made in the scratch folder: empire and universe decide the game, net does not. The
# clean tree passes both (its listed statics, its granted comparison, its constants and its
# pointers compared by == pass); then every form of hidden state and of address order is planted
# at once, each in a file of its own, the planted files alone are compiled again, and each must be
# named by its file and line. A stale entry of each list is refused in the same run. The same
# tree built as an optimised build is, without debugging records, passes floor-state clean and
# has each plant named by its object's source and its name.
# Usage: check-floor-state.sh <source root> <scratch folder> <C++ compiler>
set -euo pipefail
root=${1:?usage: check-floor-state.sh <source root> <scratch folder> <C++ compiler>}
mkdir -p "${2:?}"
scratch=$(cd "$2" && pwd)
cxx=${3:?}
rm -rf "$scratch"
tree=$scratch/tree
build=$tree/build
mkdir -p "$tree/scripts" "$tree/src"/{empire,universe,net}
cp "$root/scripts/floor-state" "$root/scripts/floor-addresses" "$tree/scripts/"
printf 'floors: universe empire\n' >"$tree/scripts/floor-outside"
failures=0

# The clean tree: a registry listed with its reason (one in a header too), constants in every
# form the compiler keeps read-only, a pointer kept and compared by ==, a map keyed by pointer ordered by ids, a granted check of a block, and mutable
# state in net, which decides nothing.
cat >"$tree/src/universe/Registry.h" <<'EOF'
#pragma once
#include <vector>
inline std::vector<int> gKinds;
EOF
cat >"$tree/src/universe/Registry.cpp" <<'EOF'
#include <vector>
#include "universe/Registry.h"
namespace {
std::vector<int> gRegistry;
}
void Register(int kind) { gRegistry.push_back(kind); gKinds.push_back(kind); }
EOF
cat >"$tree/src/universe/Ship.h" <<'EOF'
#pragma once
#include <array>
#include <cstdint>
struct Ship {
    int32_t id = 0;
    static constexpr std::array<int32_t, 3> kSpeeds{1, 2, 3};
    static const int32_t kLimit = 9;
};
EOF
cat >"$tree/src/universe/Constants.cpp" <<'EOF'
#include <array>
#include <map>
#include <string_view>
#include <vector>
#include "universe/Ship.h"
namespace {
struct Place {
    constexpr Place(double px, double py) : x(px), y(py) {}
    double x;
    double y;
};
constexpr std::array<int, 3> kSteps{1, 2, 4};
constexpr std::string_view kName = "sector";
constexpr const char* kWord = "fleet";
const char* const kNames[] = {"a", "b"};
constexpr Place kCorner(3000.0, 3000.0);
struct ById {
    bool operator()(const Ship* a, const Ship* b) const { return a->id < b->id; }
};
}  // namespace
const std::vector<int>& None() {
    static constexpr std::vector<int> kNone;
    return kNone;
}
int Sum(const Ship* ship, const Ship* other, unsigned step) {
    static const Ship* const kNoShip = nullptr;
    std::map<const Ship*, int, ById> byId;
    byId[ship] = 1;
    return static_cast<int>(kSteps[step % 3] + kName.size() + None().size()) + kWord[0] + kNames[step % 2][0] +
           (ship == other) + (ship != kNoShip) + Ship::kSpeeds[step % 3] + Ship::kLimit + byId[ship] +
           static_cast<int>(kCorner.x);
}
EOF
cat >"$tree/src/empire/Block.cpp" <<'EOF'
#include <functional>
bool Inside(const char* text, const char* begin, const char* end) {
    std::less<const char*> before;
    return !before(text, begin) && before(text, end);
}
EOF
cat >"$tree/src/universe/Orders.cpp" <<'EOF'
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include "universe/Ship.h"
int Orders(Ship* ship, Ship* other, std::vector<int>& ids, std::vector<Ship*>& ships) {
    std::sort(ids.begin(), ids.end(), std::less<>());
    std::ranges::sort(ships, std::ranges::less{}, &Ship::id);
    std::set<int, std::less<>> kinds{ship->id};
    std::map<int, Ship*, std::greater<>> byId{{ship->id, ship}};
    Ship* copy = nullptr;
    std::memcpy(&copy, &other, sizeof copy);
    int32_t id = 0;
    std::memcpy(&id, &ship->id, sizeof id);
    return std::less<>{}(ship->id, other->id) + std::ranges::greater{}(id, 1) + (copy == other) +
           static_cast<int>(kinds.size() + byId.size());
}
EOF
cat >"$tree/src/net/Session.cpp" <<'EOF'
#include <cstdint>
int32_t gResends = 0;
int32_t Resend() { static int32_t tries = 0; return ++tries + ++gResends; }
EOF
printf '# kept\nsrc/universe/Registry.cpp\t(anonymous namespace)::gRegistry\tthe kinds registered before main\nsrc/universe/Registry.h\tgKinds\tthe kinds again\n' \
  >"$tree/scripts/floor-statics"
printf '# granted\nsrc/empire/Block.cpp\tbefore\twhether a text lies in a block\n' >"$tree/scripts/floor-address-grants"

# Compiles the named sources (all of them when none is named) as the build lays them out, remakes
# each floor's library and the compile commands.
compile() {
  local file folder object
  local files=("$@")
  ((${#files[@]})) || mapfile -t files < <(cd "$tree" && find src -name '*.cpp' | sort)
  for file in "${files[@]}"; do
    folder=$(basename "$(dirname "$file")")
    object=$build/CMakeFiles/orv$folder.dir/$file.o
    mkdir -p "$(dirname "$object")"
    "$cxx" -std=c++20 -g -I"$tree/src" -c "$tree/$file" -o "$object" &
  done
  wait
  for folder in empire universe net; do
    rm -f "$build/liborv$folder.a"
    # shellcheck disable=SC2046 # the object names hold no blanks
    ar rcs "$build/liborv$folder.a" $(find "$build/CMakeFiles/orv$folder.dir" -name '*.o' | sort)
  done
  {
    echo "["
    (cd "$tree" && find src -name '*.cpp' | sort) | while read -r file; do
      printf '{\n  "directory": "%s",\n  "command": "%s -I%s -std=c++20 -o x.o -c %s",\n  "file": "%s",\n  "output": "x.o"\n},\n' \
        "$build" "$cxx" "$tree/src" "$tree/$file" "$tree/$file"
    done
    echo "]"
  } >"$build/compile_commands.json"
}

# Builds the whole tree as the optimised build does, without debugging records, in a folder of its
# own laid out as the build lays it out; ninja keeps the record of each object's headers.
optimised=$scratch/optimised
build_optimised() {
  local file folder
  mkdir -p "$optimised"
  {
    # shellcheck disable=SC2016 # ninja's own variables
    printf 'rule cxx\n  command = %s -std=c++20 -O2 -I%s -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n' \
      "$cxx" "$tree/src"
    (cd "$tree" && find src -name '*.cpp' | sort) | while read -r file; do
      folder=$(basename "$(dirname "$file")")
      printf 'build CMakeFiles/orv%s.dir/%s.o: cxx %s\n' "$folder" "$file" "$tree/$file"
    done
  } >"$optimised/build.ninja"
  ninja -C "$optimised" >/dev/null
  for folder in empire universe net; do
    rm -f "$optimised/liborv$folder.a"
    # shellcheck disable=SC2046 # the object names hold no blanks
    ar rcs "$optimised/liborv$folder.a" $(find "$optimised/CMakeFiles/orv$folder.dir" -name '*.o' | sort)
  done
}

# Runs one check over the tree; every expected line must be in its output, and the status must be
# the one expected.
expect() {
  local check=$1 status=$2 output got=0
  shift 2
  output=$("$tree/scripts/$check" "$build" 2>&1) || got=$?
  if [[ $got != "$status" ]]; then
    echo "FAIL: $check ended with $got, not $status:"; echo "$output"; failures=$((failures + 1)); return
  fi
  for line in "$@"; do
    if ! grep -qF -- "$line" <<<"$output"; then
      echo "FAIL: $check did not say: $line"; echo "$output"; failures=$((failures + 1))
    fi
  done
}

mkdir -p "$build"
compile
expect floor-state 0 "keep no state outside the game's objects"
expect floor-addresses 0 "no address orders or keys anything"
build_optimised
build=$optimised expect floor-state 0 "keep no state outside the game's objects"

# Every form of hidden state, each in a file of its own.
cat >"$tree/src/universe/Counter.cpp" <<'EOF'
#include <cstdint>
int32_t gCounter = 0;
int32_t NextCounter() { return ++gCounter; }
EOF
cat >"$tree/src/empire/Hidden.cpp" <<'EOF'
#include <cstdint>
namespace {
int32_t sHidden = 0;
}
int32_t NextHidden() { return ++sHidden; }
EOF
cat >"$tree/src/empire/Tally.h" <<'EOF'
#pragma once
#include <cstdint>
struct Tally {
    static int32_t count;
};
EOF
cat >"$tree/src/empire/Tally.cpp" <<'EOF'
#include "empire/Tally.h"

int32_t Tally::count = 0;
int32_t NextTally() { return ++Tally::count; }
EOF
cat >"$tree/src/universe/Shared.h" <<'EOF'
#pragma once
#include <cstdint>

inline int32_t gShared = 0;
EOF
cat >"$tree/src/universe/UseShared.cpp" <<'EOF'
#include "universe/Shared.h"
int32_t NextShared() { return ++gShared; }
EOF
cat >"$tree/src/empire/Calls.h" <<'EOF'
#pragma once
#define COUNT_CALLS() do { static int calls = 0; ++calls; } while (0)
EOF
cat >"$tree/src/empire/Uses.cpp" <<'EOF'
#include "empire/Calls.h"

void Step() {
    COUNT_CALLS();
}
EOF
cat >"$tree/src/universe/Named.cpp" <<'EOF'
const char* gName = "Orv";
const char* Name() { return gName; }
EOF
cat >"$tree/src/empire/Thread.cpp" <<'EOF'
#include <cstdint>
int32_t NextThread() { thread_local int32_t seen = 0; return ++seen; }
EOF
# State behind const: a mutable member of a const object, the heap behind a const pointer, a const
# owner of a map, and constants made by code when the program starts (the compiler keeps each in
# writable data and fills it then).
cat >"$tree/src/universe/Cache.cpp" <<'EOF'
struct Cache {
    int Get() const { return ++hits; }
    mutable int hits = 0;
};
const Cache kCache;
int Hits() { return kCache.Get(); }
EOF
cat >"$tree/src/empire/Heap.cpp" <<'EOF'
int* const gHeap = new int(0);
int NextHeap() { return ++*gHeap; }
EOF
cat >"$tree/src/universe/Table.cpp" <<'EOF'
#include <map>
#include <memory>
const std::unique_ptr<std::map<int, int>> kTable = std::make_unique<std::map<int, int>>();
int Mark(int key) { return ++(*kTable)[key]; }
EOF
cat >"$tree/src/empire/Steps.cpp" <<'EOF'
#include <string>
#include <vector>
std::vector<int> Steps() { return {1, 2, 4}; }
namespace {
const std::string kName = "sector";
}
size_t Length() {
    static const std::vector<int> kLocal = Steps();
    return kName.size() + kLocal.size();
}
EOF
# A second object in a file the list grants one object of: the entry grants that object alone.
cat >>"$tree/src/universe/Registry.cpp" <<'EOF'
namespace {
int gLate = 0;
}
int Late() { return ++gLate; }
EOF
# A stale entry; the optimised build names each plant by its object's source, the header's too
# (built before the plants of address order, which it does not need).
printf 'src/universe/Gone.cpp\t(anonymous namespace)::gGone\tgone\n' >>"$tree/scripts/floor-statics"
build_optimised
by_object="named by its object: no debugging records give its line"
build=$optimised expect floor-state 1 \
  "src/universe/Counter.cpp: keeps writable state outside the game's objects (gCounter), $by_object" \
  "src/universe/UseShared.cpp: keeps writable state outside the game's objects (gShared), $by_object" \
  "src/empire/Thread.cpp: keeps state per thread outside the game's objects (NextThread()::seen), $by_object" \
  "src/universe/Cache.cpp: keeps writable state outside the game's objects (kCache), $by_object" \
  "src/empire/Heap.cpp: keeps writable state outside the game's objects (gHeap), $by_object" \
  "src/universe/Table.cpp: keeps writable state outside the game's objects (kTable), $by_object" \
  "src/empire/Steps.cpp: keeps writable state outside the game's objects (Length()::kLocal), $by_object" \
  "src/universe/Registry.cpp: keeps writable state outside the game's objects ((anonymous namespace)::gLate), $by_object" \
  "scripts/floor-statics:4: lists (anonymous namespace)::gGone in src/universe/Gone.cpp, which no object of the floors keeps"
# Every form of address order, each in a file of its own.
cat >"$tree/src/empire/SortFleets.cpp" <<'EOF'
#include <algorithm>
#include <vector>
#include "universe/Ship.h"
void SortShips(std::vector<Ship*>& ships) {
    std::sort(ships.begin(), ships.end(), [](const Ship* a, const Ship* b) { return a < b; });
}
EOF
cat >"$tree/src/universe/ByAddress.cpp" <<'EOF'
#include <map>
#include "universe/Ship.h"
struct ByAddress {
    bool operator()(const Ship* a, const Ship* b) const { return a > b; }
};
int Rank(const Ship* ship) { std::map<const Ship*, int, ByAddress> rank; rank[ship] = 1; return rank[ship]; }
EOF
cat >"$tree/src/empire/Key.cpp" <<'EOF'
#include <cstdint>
#include "universe/Ship.h"
uintptr_t Key(const Ship* ship) {
    return (uintptr_t)ship;
}
EOF
cat >"$tree/src/universe/Bits.cpp" <<'EOF'
#include <bit>
#include <cstdint>
#include "universe/Ship.h"
uint64_t Bits(const Ship* ship) { return std::bit_cast<uint64_t>(ship); }
EOF
cat >"$tree/src/empire/Seen.cpp" <<'EOF'
#include <set>
#include "universe/Ship.h"
using ShipRef = Ship*;
bool Seen(ShipRef ship) { std::set<ShipRef> seen{ship}; return seen.count(ship) > 0; }
bool After(ShipRef a, ShipRef b) { auto later = [](auto x, auto y) { return x >= y; }; return later(a, b); }
EOF
cat >"$tree/src/universe/Transparent.cpp" <<'EOF'
#include <compare>
#include <functional>
#include "universe/Ship.h"
bool Before(const Ship* a, const Ship* b) { return std::less<>{}(a, b); }
bool After(const Ship* a, const Ship* b) { return std::greater<void>()(a, b); }
bool NotAfter(const Ship* a, const Ship* b) { return std::ranges::less_equal{}(a, b); }
bool Third(const Ship* a, const Ship* b) { return std::compare_three_way{}(a, b) < 0; }
EOF
cat >"$tree/src/empire/SortLess.cpp" <<'EOF'
#include <algorithm>
#include <functional>
#include <vector>
#include "universe/Ship.h"
void SortLess(std::vector<Ship*>& ships, Ship** first, Ship** last) {
    std::sort(ships.begin(), ships.end(), std::less<>());
    std::ranges::sort(ships, std::ranges::greater{});
    std::stable_sort(first, last, std::greater_equal<>{});
}
EOF
cat >"$tree/src/universe/Keyed.cpp" <<'EOF'
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <vector>
#include "universe/Ship.h"
int Keyed(Ship* ship) {
    std::set<const Ship*, std::less<>> seen{ship};
    std::map<Ship*, int, std::ranges::greater> rank{{ship, 1}};
    std::priority_queue<Ship*, std::vector<Ship*>, std::less<>> next;
    next.push(ship);
    return static_cast<int>(seen.size() + rank.size() + next.size());
}
EOF
cat >"$tree/src/empire/Copy.cpp" <<'EOF'
#include <cstdint>
#include <cstring>
#include "universe/Ship.h"
uint64_t Copy(const Ship* ship) {
    uint64_t bits = 0;
    std::memcpy(&bits, &ship, sizeof bits);
    memmove(&bits, &ship, sizeof bits);
    unsigned char bytes[sizeof ship];
    __builtin_memcpy(bytes, &ship, sizeof ship);
    return bits + bytes[0];
}
EOF
# A check of the block the grant does not cover, and a stale entry of the grants.
cat >>"$tree/src/empire/Block.cpp" <<'EOF'
bool Earlier(const char* text, const char* begin) { return text < begin; }
EOF
printf 'src/empire/Gone.cpp\tnothing\tgone\n' >>"$tree/scripts/floor-address-grants"
compile src/universe/Counter.cpp src/empire/Hidden.cpp src/empire/Tally.cpp src/universe/UseShared.cpp src/empire/Uses.cpp \
  src/universe/Named.cpp src/empire/Thread.cpp src/universe/Cache.cpp src/empire/Heap.cpp src/universe/Table.cpp \
  src/empire/Steps.cpp src/universe/Registry.cpp src/empire/Block.cpp src/universe/Transparent.cpp src/empire/SortLess.cpp \
  src/universe/Keyed.cpp src/empire/Copy.cpp
expect floor-state 1 \
  "src/universe/Counter.cpp:2: keeps writable state outside the game's objects (gCounter)" \
  "src/empire/Hidden.cpp:3: keeps writable state outside the game's objects ((anonymous namespace)::sHidden)" \
  "src/empire/Tally.cpp:3: keeps writable state outside the game's objects (Tally::count)" \
  "src/universe/Shared.h:4: keeps writable state outside the game's objects (gShared)" \
  "src/empire/Uses.cpp:4: keeps writable state outside the game's objects (Step()::calls)" \
  "src/universe/Named.cpp:1: keeps writable state outside the game's objects (gName)" \
  "src/empire/Thread.cpp:2: keeps state per thread outside the game's objects (NextThread()::seen)" \
  "src/universe/Cache.cpp:5: keeps writable state outside the game's objects (kCache)" \
  "src/empire/Heap.cpp:1: keeps writable state outside the game's objects (gHeap)" \
  "src/universe/Table.cpp:3: keeps writable state outside the game's objects (kTable)" \
  "src/empire/Steps.cpp:5: keeps writable state outside the game's objects ((anonymous namespace)::kName)" \
  "src/empire/Steps.cpp:8: keeps writable state outside the game's objects (Length()::kLocal)" \
  "src/universe/Registry.cpp:8: keeps writable state outside the game's objects ((anonymous namespace)::gLate)" \
  "scripts/floor-statics:4: lists (anonymous namespace)::gGone in src/universe/Gone.cpp, which no object of the floors keeps" \
  "14 refused"
expect floor-addresses 1 \
  "src/empire/SortFleets.cpp:5: compares two pointers by their order" \
  "src/universe/ByAddress.cpp:4: compares two pointers by their order" \
  "src/empire/Key.cpp:4: turns a pointer into a number," \
  "src/universe/Bits.cpp:4: turns a pointer into a number (std::bit_cast)" \
  "src/empire/Seen.cpp:4: orders by addresses" \
  "src/empire/Seen.cpp:5: compares two pointers by their order" \
  "src/empire/Block.cpp:6: compares two pointers by their order" \
  "src/universe/Transparent.cpp:4: orders by addresses" \
  "src/universe/Transparent.cpp:5: orders by addresses" \
  "src/universe/Transparent.cpp:6: orders by addresses" \
  "src/universe/Transparent.cpp:7: orders by addresses" \
  "src/empire/SortLess.cpp:6: orders by addresses" \
  "src/empire/SortLess.cpp:7: orders by addresses" \
  "src/empire/SortLess.cpp:8: orders by addresses" \
  "src/universe/Keyed.cpp:8: orders by addresses" \
  "src/universe/Keyed.cpp:9: orders by addresses" \
  "src/universe/Keyed.cpp:10: orders by addresses" \
  "src/empire/Copy.cpp:6: turns a pointer into a number," \
  "src/empire/Copy.cpp:7: turns a pointer into a number," \
  "src/empire/Copy.cpp:9: turns a pointer into a number," \
  "scripts/floor-address-grants:3: grants \"nothing\" in src/empire/Gone.cpp, where no line holding it compares addresses"

# What floor-addresses keeps between runs follows each source's headers as the build recorded
# them: in a tree that ninja built, a second run passes from what the first kept, and a comparison
# of pointers planted after the build, in a header that both kept sources include, is named.
tree=$scratch/kept
build=$tree/build
mkdir -p "$tree/scripts" "$tree/src/universe" "$build"
cp "$root/scripts/floor-addresses" "$tree/scripts/"
printf 'floors: universe\n' >"$tree/scripts/floor-outside"
printf '# granted\n' >"$tree/scripts/floor-address-grants"
printf '#pragma once\nstruct Ship {\n    int id = 0;\n};\n' >"$tree/src/universe/Ship.h"
printf '#include "universe/Ship.h"\nint Id(const Ship& ship) { return ship.id; }\n' >"$tree/src/universe/Fleet.cpp"
printf '#include "universe/Ship.h"\nint First(const Ship* ships) { return ships->id; }\n' >"$tree/src/universe/Dock.cpp"
{
  # shellcheck disable=SC2016 # ninja's own variables
  printf 'rule cxx\n  command = %s -std=c++20 -I%s -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n' \
    "$cxx" "$tree/src"
  for file in Fleet Dock; do
    printf 'build CMakeFiles/orvuniverse.dir/src/universe/%s.cpp.o: cxx %s\n' "$file" "$tree/src/universe/$file.cpp"
  done
} >"$build/build.ninja"
ninja -C "$build" >/dev/null
ninja -C "$build" -t compdb >"$build/compile_commands.json"
expect floor-addresses 0 "no address orders or keys anything"
shopt -s nullglob
kept=("$build"/floor-addresses/found/*)
shopt -u nullglob
if ((${#kept[@]} != 2)); then
  echo "FAIL: floor-addresses kept the findings of ${#kept[@]} sources, not of 2"
  failures=$((failures + 1))
fi
expect floor-addresses 0 "no address orders or keys anything"
printf 'inline bool Before(const Ship* a, const Ship* b) { return a < b; }\n' >>"$tree/src/universe/Ship.h"
expect floor-addresses 1 "src/universe/Ship.h:5: compares two pointers by their order"
# A source the compiler reads only in part (here, one it finds an error in) gives no findings to
# keep: the check stops, and stops again on the next run.
printf 'int Broken( {\n' >>"$tree/src/universe/Dock.cpp"
expect floor-addresses 2 "src/universe/Dock.cpp:3:" "the compiler could not read every source"
expect floor-addresses 2 "the compiler could not read every source"

if ((failures)); then echo "$failures expectations failed"; exit 1; fi
echo "every planted form is named by its file and line, and the clean tree passes"
