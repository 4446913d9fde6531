#!/usr/bin/env bash
# scripts/floor-state catches what it exists for, in a small tree of its own made in the scratch
# folder: empire and universe decide the game, net does not. The clean tree passes (its listed
# statics, its constants and its pointers compared by == pass); then every form of hidden state is
# planted at once, each in a file of its own, the planted files alone are compiled again, and each
# must be named by its file and line. A stale entry of the list is refused in the same run. The
# same tree built as an optimised build is, without debugging records, passes clean and has each
# plant named by its object's source and its name.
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
cp "$root/scripts/floor-state" "$tree/scripts/"
printf 'floors: universe empire\n' >"$tree/scripts/floor-outside"
failures=0

# The clean tree: a registry listed with its reason (one in a header too), constants in every
# form the compiler keeps read-only, a pointer kept and compared by ==, a map keyed by pointer
# ordered by ids, and mutable state in net, which decides nothing.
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
cat >"$tree/src/net/Session.cpp" <<'EOF'
#include <cstdint>
int32_t gResends = 0;
int32_t Resend() { static int32_t tries = 0; return ++tries + ++gResends; }
EOF
printf '# kept\nsrc/universe/Registry.cpp\t(anonymous namespace)::gRegistry\tthe kinds registered before main\nsrc/universe/Registry.h\tgKinds\tthe kinds again\n' \
  >"$tree/scripts/floor-statics"

# Compiles the named sources (all of them when none is named) as the build lays them out and
# remakes each floor's library.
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
# State kept in a floor that does not decide, reached from one that does: by a call, and by a
# pointer the list grants, set to point there. And a name the list grants in one file, declared in
# another: the entry grants its own file's object alone.
cat >"$tree/src/universe/Ask.cpp" <<'EOF'
#include <cstdint>
int32_t Resend();
int32_t Ask() { return Resend(); }
EOF
cat >"$tree/src/net/Wire.cpp" <<'EOF'
#include <cstdint>
int32_t gWired = 0;
EOF
cat >"$tree/src/empire/Link.cpp" <<'EOF'
#include <cstdint>
extern int32_t gWired;
namespace {
int32_t* gLink = &gWired;
}
int32_t Linked() { return ++*gLink; }
EOF
cat >"$tree/src/empire/Copy.cpp" <<'EOF'
#include <vector>
namespace {
std::vector<int> gRegistry;
}
void Keep(int kind) { gRegistry.push_back(kind); }
EOF
printf 'src/empire/Link.cpp\t(anonymous namespace)::gLink\tthe link, pointed where it is wired\n' >>"$tree/scripts/floor-statics"
# A stale entry; the optimised build names each plant by its object's source, the header's too.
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
  "src/net/Session.cpp: keeps writable state outside the game's objects (gResends), $by_object, reached from src/universe/Ask.cpp (Resend())" \
  "src/net/Session.cpp: keeps writable state outside the game's objects (Resend()::tries), $by_object, reached from src/universe/Ask.cpp (Resend())" \
  "src/net/Wire.cpp: keeps writable state outside the game's objects (gWired), $by_object, reached from src/empire/Link.cpp (gWired)" \
  "src/empire/Copy.cpp: keeps writable state outside the game's objects ((anonymous namespace)::gRegistry), $by_object" \
  "scripts/floor-statics:5: lists (anonymous namespace)::gGone in src/universe/Gone.cpp, which no object of the floors keeps"
compile src/universe/Counter.cpp src/empire/Hidden.cpp src/empire/Tally.cpp src/universe/UseShared.cpp src/empire/Uses.cpp \
  src/universe/Named.cpp src/empire/Thread.cpp src/universe/Cache.cpp src/empire/Heap.cpp src/universe/Table.cpp \
  src/empire/Steps.cpp src/universe/Registry.cpp src/universe/Ask.cpp src/empire/Link.cpp src/empire/Copy.cpp src/net/Wire.cpp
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
  "src/net/Session.cpp:2: keeps writable state outside the game's objects (gResends), reached from src/universe/Ask.cpp (Resend())" \
  "src/net/Session.cpp:3: keeps writable state outside the game's objects (Resend()::tries), reached from src/universe/Ask.cpp (Resend())" \
  "src/net/Wire.cpp:2: keeps writable state outside the game's objects (gWired), reached from src/empire/Link.cpp (gWired)" \
  "src/empire/Copy.cpp:3: keeps writable state outside the game's objects ((anonymous namespace)::gRegistry)" \
  "scripts/floor-statics:5: lists (anonymous namespace)::gGone in src/universe/Gone.cpp, which no object of the floors keeps" \
  "18 refused"

if ((failures)); then echo "$failures expectations failed"; exit 1; fi
echo "every planted form is named by its file and line, and the clean tree passes"
