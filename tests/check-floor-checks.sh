#!/usr/bin/env bash
# The floor checks catch the breaks they exist for: in a small tree of six folders, made in the
# scratch folder, each break planted alone fails its check with the words expected, and the tree
# without one passes. The include check reads the sources; floor-calls reads objects compiled here.
# Usage: check-floor-checks.sh <source root> <scratch folder> <C++ compiler>
# shellcheck disable=SC2016 # the back-quotes are the READMEs' own, and CMake's variable is CMake's
set -euo pipefail
root=${1:?usage: check-floor-checks.sh <source root> <scratch folder> <C++ compiler>}
scratch=${2:?}
cxx=${3:?}
rm -rf "$scratch"
mkdir -p "$scratch"
clean=$scratch/clean
failures=0

# platform < foundation < game < combat, and net beside combat; combat may include game/Game.h
# alone of game. screens stands above them all. The system layer's clock, foundation's timers
# made on it, net and screens read the clock by their READMEs' lists of what they may use.
write_clean_tree() {
  local tree=$1
  mkdir -p "$tree/scripts" "$tree/src"/{platform,foundation,game,combat,net,screens}
  cp "$root/scripts/floor-rules" "$root/scripts/floor-calls" "$tree/scripts/"
  printf '# platform\n\nMay include: nothing.\n\nMay use:\n- `clock`: the program'"'"'s clock.\n' \
    >"$tree/src/platform/README.md"
  printf '# foundation\n\nMay include: `platform`.\n\nMay use:\n- `clock`: the timers of the screens,\n  which no game reads.\n' \
    >"$tree/src/foundation/README.md"
  printf '# game\n\nMay include: `foundation`.\n' >"$tree/src/game/README.md"
  printf '# combat\n\nMay include: `foundation` and, of game, `game/Game.h`.\n' >"$tree/src/combat/README.md"
  printf '# net\n\nMay include: `foundation`, `game`.\n\nMay use:\n- `clock`: the resends.\n' >"$tree/src/net/README.md"
  printf '# screens\n\nMay include: `foundation`, `game`, `combat`.\n\nMay use:\n- `clock`: animations.\n' \
    >"$tree/src/screens/README.md"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(tree LANGUAGES CXX)\n' >"$tree/CMakeLists.txt"
  cat >"$tree/src/platform/SystemServices.h" <<'EOF'
#pragma once
#include <cstdint>
namespace platform {
uint32_t Milliseconds();
}
EOF
  cat >"$tree/src/platform/SystemServices.cpp" <<'EOF'
#include "platform/SystemServices.h"

#include <chrono>
namespace platform {
uint32_t Milliseconds() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() / 1000000);
}
}  // namespace platform
EOF
  # A timer made without reading the clock, and read only where it runs.
  cat >"$tree/src/foundation/Stopwatch.h" <<'EOF'
#pragma once
#include <cstdint>
uint32_t GetTimeMs();
inline uint32_t SinceStart() { return GetTimeMs(); }
class Stopwatch {
public:
    explicit Stopwatch(int32_t period) : period_(period) {}
    bool IsDue();
private:
    uint32_t start_ = 0;
    int32_t period_;
};
EOF
  cat >"$tree/src/foundation/Stopwatch.cpp" <<'EOF'
#include "foundation/Stopwatch.h"

#include "platform/SystemServices.h"
uint32_t GetTimeMs() { return platform::Milliseconds(); }
bool Stopwatch::IsDue() { return static_cast<int32_t>(GetTimeMs() - start_) >= period_; }
EOF
  cat >"$tree/src/foundation/Count.h" <<'EOF'
#pragma once
int Count();
EOF
  cat >"$tree/src/foundation/Count.cpp" <<'EOF'
#include "foundation/Count.h"
int Count() { return 3; }
EOF
  cat >"$tree/src/game/GameDate.h" <<'EOF'
#pragma once
class GameDate {
public:
    int GetYear() const { return year_; }
    void Step();
private:
    int year_ = 1000;
};
EOF
  cat >"$tree/src/game/GameDate.cpp" <<'EOF'
#include "game/GameDate.h"
void GameDate::Step() { ++year_; }
EOF
  cat >"$tree/src/game/Game.h" <<'EOF'
#pragma once
#include "game/GameDate.h"
class Game {
public:
    GameDate& GetDate() { return date_; }
    int Tick();
private:
    GameDate date_;
};
EOF
  cat >"$tree/src/game/Game.cpp" <<'EOF'
#include "game/Game.h"
#include "foundation/Count.h"
#include "foundation/Stopwatch.h"
// The game holds a picture's timer, which it never runs.
Stopwatch gFrames(15);
int Game::Tick() { return Count(); }
EOF
  # A comment, a text and a field may speak of the time; only a read of the clock counts.
  cat >"$tree/src/combat/Combat.cpp" <<'EOF'
#include <vector>

#include "game/Game.h"
// Steps never wait on std::chrono::steady_clock or time(nullptr).
/* Nor on clock(),
   nor on gettimeofday(). */
struct Step { int time = 4; };
const char* kCaption = "time(";
int Fight(Game& game) { Step step; return game.Tick() + step.time + game.GetDate().GetYear(); }
EOF
  cat >"$tree/src/net/NetMan.cpp" <<'EOF'
#include <chrono>

#include "game/Game.h"
long long Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
EOF
  cat >"$tree/src/screens/Win.h" <<'EOF'
#pragma once
int Show();
EOF
  cat >"$tree/src/screens/Win.cpp" <<'EOF'
#include "screens/Win.h"
#include "combat/Combat.h"
#include "foundation/Stopwatch.h"
int Show() { Stopwatch frames(10); return frames.IsDue() ? 1 : 0; }
EOF
  printf '#pragma once\nint Fight();\n' >"$tree/src/combat/Combat.h"
}

# Compiles the tree's sources into objects and libraries laid out as the build lays them out; a
# file as the clean tree has it, with the headers as it has them, takes the clean tree's object.
build_tree() {
  local tree=$1 build=$1/build folder file object made
  mkdir -p "$build/CMakeFiles/orvuniverse.dir"
  rm -f "$build"/liborv*.a
  for folder in platform foundation game combat net screens; do
    mkdir -p "$build/CMakeFiles/orv$folder.dir/src/$folder"
    for file in "$tree/src/$folder"/*.cpp; do
      object=$build/CMakeFiles/orv$folder.dir/src/$folder/$(basename "$file").o
      made=$clean/build/CMakeFiles/orv$folder.dir/src/$folder/$(basename "$file").o
      if [[ $tree != "$clean" && -f $made ]] && diff -r -x build "$clean/src" "$tree/src" | grep -q '\.h\b'; then
        made=
      fi
      if [[ $tree != "$clean" && -f $made ]] && cmp -s "$file" "$clean/src/$folder/$(basename "$file")"; then
        cp "$made" "$object"
      else
        "$cxx" -std=c++20 -ffunction-sections -c -I "$tree/src" "$file" -o "$object"
      fi
      ar qc "$build/liborv$folder.a" "$object"
    done
  done
}

# expect <name> <check: includes|calls> <words expected, or "" for a pass> <tree>
expect() {
  local name=$1 check=$2 words=$3 tree=$4 output status=0
  if [[ $check == includes ]]; then
    output=$("$root/tests/check-includes.sh" "$tree" "$cxx" 2>&1) || status=$?
  else
    output=$(build_tree "$tree" 2>&1 && "$tree/scripts/floor-calls" "$tree/build" 2>&1) || status=$?
  fi
  if [[ -z $words && $status -ne 0 ]]; then
    echo "FAIL $name: the $check check refused it: $output"
    failures=$((failures + 1))
  elif [[ -n $words && $status -eq 0 ]]; then
    echo "FAIL $name: the $check check passed it: $output"
    failures=$((failures + 1))
  elif [[ -n $words && $output != *"$words"* ]]; then
    echo "FAIL $name: the $check check does not say \"$words\": $output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# A fresh copy of the clean tree, for one break.
fresh() {
  local tree=$scratch/$1
  rm -rf "$tree"
  cp -r "$clean" "$tree"
  echo "$tree"
}

write_clean_tree "$clean"
build_tree "$clean"
# The screens run a timer by their README; the game only holds one, and so reads no clock.
expect "the clean tree" includes "" "$(fresh clean-includes)"
expect "the clean tree" calls "" "$(fresh clean-calls)"

# The model reading the wall clock, however it is written.
clock_reads=(
  'std::chrono::steady_clock::now().time_since_epoch().count()|steady_clock'
  'std::chrono::system_clock::now().time_since_epoch().count()|system_clock'
  'std::chrono::high_resolution_clock::now().time_since_epoch().count()|high_resolution_clock'
  'static_cast<long long>(std::time(nullptr))|time'
  'static_cast<long long>(::time(nullptr))|time'
  'static_cast<long long>(clock())|clock'
  '[] { timeval now; gettimeofday(&now, nullptr); return now.tv_sec; }()|gettimeofday'
  '[] { timespec now; clock_gettime(CLOCK_MONOTONIC, &now); return now.tv_sec; }()|clock_gettime'
  'static_cast<long long>(sizeof __TIME__)|__TIME__'
)
for entry in "${clock_reads[@]}"; do
  read_=${entry%|*}
  tree=$(fresh clock)
  printf '#include <chrono>\n#include <ctime>\n#include <sys/time.h>\nlong long Seed() { return %s; }\n' "$read_" \
    >"$tree/src/combat/Seed.cpp"
  expect "combat reads ${entry#*|}" includes "combat/Seed.cpp:4: reads the clock (${entry#*|})" "$tree"
done
# Through a name of the system layer, which the sources do not show: the objects do.
tree=$(fresh clock-alias)
printf '#pragma once\n#include <chrono>\nusing WallClock = std::chrono::steady_clock;\n' >"$tree/src/foundation/WallClock.h"
printf '#include "foundation/WallClock.h"\nlong long Seed() { return WallClock::now().time_since_epoch().count(); }\n' \
  >"$tree/src/combat/Seed.cpp"
expect "combat reads the clock through a name of foundation" calls "combat/Seed.cpp -> clock" "$tree"
tree=$(fresh clock-call)
printf '#include <ctime>\nlong long Seed() { return static_cast<long long>(std::time(nullptr)); }\n' >"$tree/src/game/Seed.cpp"
expect "game calls time()" calls "game/Seed.cpp -> clock" "$tree"

# The clock through the helpers of the floors below, which the include check sees by their names
# and floor-calls follows down to the clock: the system layer's clock, foundation's, and a
# function of foundation that reads it, inline in its header or out of line, unnamed above. And a
# chance of the system and the environment, which the objects show but /dev/urandom, a file
# opened like any other. Each entry: the header, the read, what each check says (none: unseen).
source_reads=(
  '"platform/SystemServices.h"|platform::Milliseconds()|reads the clock (Milliseconds)|clock: platform::Milliseconds()'
  '"foundation/Stopwatch.h"|GetTimeMs()|reads the clock (GetTimeMs)|clock: GetTimeMs()'
  '"foundation/Stopwatch.h"|SinceStart()||clock: GetTimeMs()'
  '"foundation/Stopwatch.h"|[] { Stopwatch frames(10); return frames.IsDue() ? 1U : 0U; }()||clock: Stopwatch::IsDue()'
  '<random>|[] { std::random_device device; return std::mt19937(device())(); }()|draws a chance of the system (random_device)|chance:'
  '<cstdlib>|static_cast<unsigned>(std::rand())|draws a chance of the system (rand)|chance: rand'
  '<cstdlib>|(std::srand(7), 0U)|draws a chance of the system (srand)|chance: srand'
  '<cstdlib>|static_cast<unsigned>(random())|draws a chance of the system (random)|chance: random'
  '<cstdlib>|static_cast<unsigned>(drand48() * 6)|draws a chance of the system (drand48)|chance: drand48'
  '<cstdlib>|arc4random()|draws a chance of the system (arc4random)|chance: arc4random'
  '<sys/random.h>|[] { unsigned seed = 0; getrandom(&seed, sizeof seed, 0); return seed; }()|draws a chance of the system (getrandom)|chance: getrandom'
  '<fstream>|[] { unsigned seed = 0; std::ifstream("/dev/urandom") >> seed; return seed; }()|draws a chance of the system (/dev/urandom)|'
  '<cstdlib>|static_cast<unsigned>(std::getenv("ORV_SEED") != nullptr)|reads the environment (getenv)|environment: getenv'
  '<cstdlib>|static_cast<unsigned>(secure_getenv("ORV_SEED") != nullptr)|reads the environment (secure_getenv)|environment: secure_getenv'
  '<cstdlib>|static_cast<unsigned>(setenv("ORV_SEED", "1", 1))|reads the environment (setenv)|environment: setenv'
  '<unistd.h>|static_cast<unsigned>(environ != nullptr)|reads the environment (environ)|environment: environ'
)
for entry in "${source_reads[@]}"; do
  IFS='|' read -r header read_ source call <<<"$entry"
  tree=$(fresh source)
  printf '#include %s\nunsigned Seed() { return %s; }\n' "$header" "$read_" >"$tree/src/combat/Seed.cpp"
  printf '# combat\n\nMay include: `foundation`, `platform` and, of game, `game/Game.h`.\n' >"$tree/src/combat/README.md"
  [[ -z $source ]] || expect "combat $source" includes "combat/Seed.cpp:2: $source" "$tree"
  [[ -z $call ]] || expect "combat reads $read_" calls "combat/Seed.cpp -> $call" "$tree"
done
# Through a helper of foundation, which a README lets read the clock and nothing else.
tree=$(fresh helper-environment)
printf '#pragma once\nconst char* Setting(const char* name);\n' >"$tree/src/foundation/Setting.h"
printf '#include "foundation/Setting.h"\n\n#include <cstdlib>\nconst char* Setting(const char* name) { return std::getenv(name); }\n' \
  >"$tree/src/foundation/Setting.cpp"
printf '#include "foundation/Setting.h"\nbool Fast() { return Setting("ORV_FAST") != nullptr; }\n' >"$tree/src/combat/Fast.cpp"
expect "combat reads the environment through foundation" calls "combat/Fast.cpp -> environment: Setting(char const*)" "$tree"

# A README grants a source only in its list of what the folder may use, never by a word of prose.
tree=$(fresh prose)
printf '# combat\n\nMay include: `foundation` and, of game, `game/Game.h`; its timers read the `clock`.\n' \
  >"$tree/src/combat/README.md"
printf '#include "foundation/Stopwatch.h"\nunsigned Seed() { return GetTimeMs(); }\n' >"$tree/src/combat/Seed.cpp"
expect "combat's README names the clock in prose" includes "combat/Seed.cpp:2: reads the clock (GetTimeMs)" "$tree"
expect "combat's README names the clock in prose" calls "combat/Seed.cpp -> clock: GetTimeMs()" "$tree"
for paragraph in 'May use: `clock`, for the timers.' 'May use:\nThe timers read the `clock`.' 'May use:\n- `clock`' \
  'May use:\n- `time`: the timers.'; do
  tree=$(fresh use-list)
  printf '# combat\n\nMay include: `foundation` and, of game, `game/Game.h`.\n\n%b\n' "$paragraph" >"$tree/src/combat/README.md"
  expect "combat's README: $paragraph" includes "src/combat/README.md:" "$tree"
done

# A file reached by another way than its own path: a link in the sources, a header the build
# makes, the next header of a name.
tree=$(fresh link)
ln -s ../screens/Win.h "$tree/src/combat/Shown.h"
printf '#include "combat/Shown.h"\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes screens through a link" includes "combat/Shown.h: is a link" "$tree"
for entry in '"combat/Made.h"|combat/Made.h, which is no file' '<Made.h>|<Made.h>, which is no header'; do
  include=${entry%|*}
  tree=$(fresh generated)
  mkdir -p "$tree/build/made/combat"
  printf '#pragma once\n#include "screens/Win.h"\n' | tee "$tree/build/made/combat/Made.h" >"$tree/build/made/Made.h"
  printf '#include %s\nint Shown() { return Show(); }\n' "$include" >"$tree/src/combat/Shown.cpp"
  expect "combat includes $include, which the build makes" includes "combat/Shown.cpp:1: includes ${entry#*|}" "$tree"
done
tree=$(fresh include-next)
printf '#pragma once\n#include_next <Win.h>\n' >"$tree/src/combat/Win.h"
expect "combat includes the next Win.h" includes "combat/Win.h:2: includes the next header of its name" "$tree"

# A file of any ending is read; each includes what its folder's README does not allow.
for ending in inc hpp ipp tpp hh; do
  tree=$(fresh ending)
  printf '#include "screens/Win.h"\n' >"$tree/src/combat/Table.$ending"
  expect "a .$ending file of combat includes screens" includes \
    "combat/Table.$ending:1: includes screens/Win.h, which the README of combat does not allow" "$tree"
done

# A README that forbids a folder grants nothing by naming it.
forbidding=(
  'May include: `foundation` and, of game, `game/Game.h`; never `screens`.'
  'May include: `foundation` and, of game, `game/Game.h`, but not `screens`.'
  'May include: `foundation` and, of game, `game/Game.h`; neither `net` nor `screens`.'
  'May include: `foundation` and, of game, `game/Game.h`, without `screens`, which stands above.'
)
for paragraph in "${forbidding[@]}"; do
  tree=$(fresh forbidding)
  printf '# combat\n\n%s\n' "$paragraph" >"$tree/src/combat/README.md"
  printf '#include "screens/Win.h"\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
  expect "combat's README: $paragraph" includes \
    "combat/Shown.cpp:1: includes screens/Win.h, which the README of combat does not allow" "$tree"
done
# The forbidding word holds to the end of its sentence, no further.
tree=$(fresh forbidding-sentence)
printf '# combat\n\nMay include: `game/Game.h`, never `screens`. And `foundation`.\n' >"$tree/src/combat/README.md"
expect "a name after the forbidding sentence is granted" includes "" "$tree"

# A header reached through an include folder that CMake adds, named in angle brackets, or named
# by a path that climbs, or by a macro.
tree=$(fresh cmake-folder)
printf 'add_library(orvcombat STATIC src/combat/Combat.cpp)\ntarget_include_directories(orvcombat PRIVATE ${CMAKE_SOURCE_DIR}/src/screens)\n' \
  >>"$tree/CMakeLists.txt"
printf '#include <Win.h>\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes <Win.h> through an include folder of CMake" includes \
  "combat/Shown.cpp:1: includes <Win.h>, which is src/screens/Win.h of the tree" "$tree"
tree=$(fresh climbing)
printf '#include <../screens/Win.h>\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes <../screens/Win.h>" includes "combat/Shown.cpp:1: includes ../screens/Win.h, which is no header" "$tree"
tree=$(fresh macro)
printf '#define SHOWN "screens/Win.h"\n#include SHOWN\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes a macro's name" includes "combat/Shown.cpp:2: includes a name made by a macro" "$tree"

# Combat reads the game's date through Game, the header its README grants: that is Game's
# interface. The date's own code, out of Game.h's source file, is not granted.
tree=$(fresh date-inline)
printf '#include "game/Game.h"\nint Year(Game& game) { return game.GetDate().GetYear(); }\n' >"$tree/src/combat/Year.cpp"
expect "combat reads the year through Game" calls "" "$tree"
tree=$(fresh date-call)
printf '#include "game/Game.h"\nvoid Age(Game& game) { game.GetDate().Step(); }\n' >"$tree/src/combat/Age.cpp"
expect "combat calls GameDate's own code" calls "combat/Age.cpp -> game: GameDate::Step()" "$tree"

if ((failures)); then
  echo "$failures planted breaks not caught as they should be"
  exit 1
fi
echo "every planted break fails its check, and the clean tree passes"
