#!/usr/bin/env bash
# The floor checks catch the breaks they exist for: in a small tree of six folders, made in the
# scratch folder, each break planted alone fails its check with the words expected, and the tree
# without one passes. The include check reads the sources; floor-calls reads objects compiled here.
# The clean tree is compiled once; a plant's copy compiles only the files it changed, and the
# expectations are judged side by side, their verdicts read in order at the end. The objects
# outlive the run, so a run after the first compiles only what changed.
# Usage: check-floor-checks.sh <source root> <scratch folder> <C++ compiler>
# shellcheck disable=SC2016 # the back-quotes are the READMEs' own, and CMake's variable is CMake's
set -euo pipefail
root=${1:?usage: check-floor-checks.sh <source root> <scratch folder> <C++ compiler>}
scratch=${2:?}
cxx=${3:?}
# Each run starts anew but for the objects, which are kept by what they are made from; a compile
# that failed is tried again.
mkdir -p "$scratch"
find "$scratch" -mindepth 1 -maxdepth 1 ! -name objects -exec rm -rf {} +
[[ ! -d $scratch/objects ]] ||
  find "$scratch/objects" -maxdepth 1 \( -name '*.failed' -o -name '*.words' -o -name '*.lock' \) -delete
clean=$scratch/clean
cleanBuild=$scratch/clean-build

# platform < foundation < game < combat, and net beside combat; combat may include game/Game.h
# alone of game. screens stands above them all. foundation, game and combat decide the game (the
# list of what they may call outside names them), so their grants name files: foundation's
# timers and game's Timer.cpp read the clock. The system layer, net and screens read it by their
# READMEs' lists of what the whole folder may use.
write_clean_tree() {
  local tree=$1
  mkdir -p "$tree/scripts" "$tree/src"/{platform,foundation,game,combat,net,screens}
  cp "$root/scripts/floor-rules" "$root/scripts/floor-calls" "$root/scripts/floor-outside" "$tree/scripts/"
  printf '# platform\n\nMay include:\n- nothing\n\nMay use:\n- `clock`: the program'"'"'s clock.\n' \
    >"$tree/src/platform/README.md"
  printf '# foundation\n\nMay include:\n- `platform`\n\nMay use:\n- `clock` in `Stopwatch.h`, `Stopwatch.cpp`: the timers of the screens,\n  which no game reads.\n' \
    >"$tree/src/foundation/README.md"
  printf '# game\n\nMay include:\n- `foundation`\n\nMay use:\n- `clock` in `Timer.cpp`:\n  the pace of the ticks, never what they do.\n' \
    >"$tree/src/game/README.md"
  printf '# combat\n\nMay include:\n- `foundation`\n- `game/Game.h`: the game, not the rest of game\n' >"$tree/src/combat/README.md"
  printf '# net\n\nMay include:\n- `foundation`\n- `game`\n\nMay use:\n- `clock`: the resends.\n' >"$tree/src/net/README.md"
  printf '# screens\n\nMay include:\n- `foundation`\n- `game`\n- `combat`\n\nMay use:\n- `clock`: animations.\n' \
    >"$tree/src/screens/README.md"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(tree LANGUAGES CXX)\n' >"$tree/CMakeLists.txt"
  cat >"$tree/src/platform/SystemServices.h" <<'EOF2'
#pragma once
#include <cstdint>
namespace platform {
class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual uint32_t Milliseconds() = 0;
    // False when the desktop could not show the box.
    virtual bool ShowMessageBox(const char* text) = 0;
};
SystemServices& Services();
uint32_t Milliseconds();
}
EOF2
  cat >"$tree/src/platform/SystemServices.cpp" <<'EOF2'
#include "platform/SystemServices.h"

#include <chrono>
namespace platform {
namespace {
class SteadyServices : public SystemServices {
public:
    uint32_t Milliseconds() override {
        return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() / 1000000);
    }
    bool ShowMessageBox(const char* text) override { return text != nullptr; }
};
}  // namespace
SystemServices& Services() {
    static SteadyServices services;
    return services;
}
uint32_t Milliseconds() { return Services().Milliseconds(); }
}  // namespace platform
EOF2
  # A timer that keeps the clock's reading when it is made, and reads it again where it runs.
  cat >"$tree/src/foundation/Stopwatch.h" <<'EOF2'
#pragma once
#include <cstdint>
uint32_t GetTimeMs();
inline uint32_t SinceStart() { return GetTimeMs(); }
class Stopwatch {
public:
    explicit Stopwatch(int32_t period);
    bool IsDue();
private:
    uint32_t start_;
    int32_t period_;
};
EOF2
  cat >"$tree/src/foundation/Stopwatch.cpp" <<'EOF2'
#include "foundation/Stopwatch.h"

#include "platform/SystemServices.h"
uint32_t GetTimeMs() { return platform::Milliseconds(); }
Stopwatch::Stopwatch(int32_t period) : start_(GetTimeMs()), period_(period) {}
bool Stopwatch::IsDue() { return static_cast<int32_t>(GetTimeMs() - start_) >= period_; }
EOF2
  # The game's timer, the one file of game its README lets read the clock.
  cat >"$tree/src/game/Timer.h" <<'EOF2'
#pragma once
#include "foundation/Stopwatch.h"
class Timer {
public:
    Timer();
    bool Due();
private:
    Stopwatch pace_;
};
EOF2
  cat >"$tree/src/game/Timer.cpp" <<'EOF2'
#include "game/Timer.h"
Timer::Timer() : pace_(150) {}
bool Timer::Due() { return pace_.IsDue(); }
EOF2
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
#include "game/Timer.h"
// The game holds a picture's timer, which it never runs, and makes its own timer, which only
// Timer.cpp runs: who makes a timer reads no time.
Stopwatch gFrames(15);
Timer gTimer;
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

# Compiles the tree's sources into objects and libraries laid out as the build lays them out. An
# object is compiled once and kept by what it is made from: the compiler and its options, the
# headers of the system (each file of the compiler's folders of headers by its name, size and
# time, so a package that changes one is seen), its path and text, and the path and text of every
# file of the tree it includes, however deep and however the include names it (from its own
# folder, from the top of the sources, through ".."; a file whose include a macro names, the check
# cannot follow, so it is compiled every run). So a plant compiles only what it changed, a file
# planted alike in several trees once, and a later run of the test only what changed since. A
# file that does not compile fails the build, naming the file and the compiler's words: the
# objects of the tree without it prove nothing.
objects=$scratch/objects
mkdir -p "$objects"
flags=(-std=c++20 -ffunction-sections)
# The address-order plants' file is compiled as the sanitizers' build compiles the floors that
# decide the game, each comparison of two pointers marked by a call. Only that file: the sanitizer
# makes each compile several times dearer, and no other plant is judged by the marks.
marked=game/Order.cpp
markedFlags=(-fsanitize=address,pointer-compare)
# The folders of the system's headers, asked of the compiler once for every run.
ORV_SYSTEM_INCLUDE_DIRS=$("$cxx" -xc++ -E -v /dev/null 2>&1 >/dev/null |
  sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list/{/^ /s/^ *//p}')
export ORV_SYSTEM_INCLUDE_DIRS
# shellcheck disable=SC2086 # the folders hold no blanks
madeBy="$("$cxx" --version | head -1) ${flags[*]} $marked ${markedFlags[*]} headers $(find $ORV_SYSTEM_INCLUDE_DIRS -printf '%p %s %T@\n' 2>/dev/null |
  sort | sha1sum | cut -c1-40)"
run=$BASHPID.$EPOCHREALTIME
# build_tree <tree> <build folder: a copy of the clean tree's, or none for the clean tree itself>
build_tree() {
  local tree=$1 build=$2 src=$1/src key path file folder object kept made status=0
  local -a sources=() keys=()
  local -A members=()
  [[ -d $build/keys ]] || mkdir -p "$build/keys" "$build/CMakeFiles/orvuniverse.dir"
  # The sums name the files too (their paths hold no blanks): one process fewer than listing them
  # first, and on a busy machine a process costs more than the little it reads.
  find "$src" -mindepth 1 \( -type f -o -type l \) -readable ! -name README.md -exec sha1sum {} + >"$build/sums"
  while read -r key path; do sources+=("$path"); done <"$build/sums"
  # What each source file is made from, in a file of its own named by its path; the files listed.
  mapfile -t keys < <(awk -v sums="$build/sums" -v keys="$build/keys/" -v src="$src/" -v madeBy="$madeBy" \
      -v opaqueTo="$tree $run" '
    BEGIN { while ((getline line < sums) > 0) sumOf[substr(line, 43 + length(src))] = substr(line, 1, 40) }
    FNR == 1 { file = substr(FILENAME, length(src) + 1); dir = file; sub(/\/[^\/]*$/, "", dir) }
    # A path of the tree without its "." and ".." steps.
    function plain(path,    n, i, step, out, depth, steps) {
      n = split(path, step, "/"); depth = 0
      for (i = 1; i <= n; ++i) {
        if (step[i] == "." || step[i] == "") continue
        if (step[i] == "..") { if (depth > 0) --depth; else return ""; continue }
        steps[++depth] = step[i]
      }
      out = steps[1]
      for (i = 2; i <= depth; ++i) out = out "/" steps[i]
      return out
    }
    /^[ \t]*#[ \t]*include/ {
      name = $0
      if (name !~ /include[ \t]*[<"]/) { opaque[file] = 1; next }
      sub(/^[^<"]*[<"]/, "", name); sub(/[>"].*/, "", name)
      if ($0 ~ /include[ \t]*"/ && (plain(dir "/" name) in sumOf)) includes[file, ++count[file]] = plain(dir "/" name)
      else if (plain(name) in sumOf) includes[file, ++count[file]] = plain(name)
    }
    END {
      for (file in sumOf) {
        if (file !~ /^[^\/]+\/[^\/]+\.cpp$/) continue
        out = file; gsub(/\//, "%", out); out = keys out
        print "made by", madeBy > out
        delete seen; head = 0; tail = 0
        queue[++tail] = file; seen[file] = 1
        while (head < tail) {
          at = queue[++head]
          print at, sumOf[at] > out
          if (at in opaque) print "opaque", opaqueTo > out
          for (i = 1; i <= count[at]; ++i) if (!(includes[at, i] in seen)) { seen[includes[at, i]] = 1; queue[++tail] = includes[at, i] }
        }
        close(out)
        print out
      }
    }' "${sources[@]}")
  while read -r key path; do
    file=${path##*/}; file=${file//%//}; folder=${file%%/*}
    # Kept under its key by its own name, as the library names its member.
    object=$objects/$key/${file##*/}.o
    if [[ ! -e $object && ! -e $objects/$key.failed ]]; then
      {
        flock 9
        if [[ ! -e $object && ! -e $objects/$key.failed ]]; then
          mkdir -p "$objects/$key"
          local -a extra=()
          [[ $file != "$marked" ]] || extra=("${markedFlags[@]}")
          if "$cxx" "${flags[@]}" "${extra[@]}" -c -I "$src" "$src/$file" -o "$object.$BASHPID" >"$objects/$key.words" 2>&1; then
            mv "$object.$BASHPID" "$object"
          else
            : >"$objects/$key.failed"
          fi
        fi
      } 9>"$objects/$key.lock"
    fi
    if [[ -e $objects/$key.failed ]]; then
      echo "the plant did not compile: $file: $(grep -m 3 'error' "$objects/$key.words" | tr '\n' ' ')"
      status=1
      continue
    fi
    members[$folder]+=" $object"
  done < <(sha1sum "${keys[@]}")
  # A folder whose objects are those its library holds (the clean tree's, copied with the tree)
  # is left as it is; the others are laid out anew, each object by its own name beside those of
  # the build it was copied from, which the library does not hold and floor-calls so does not read.
  # The library is begun by hand and needs no index of its symbols: ar would build one through
  # every linker plugin of the system.
  for folder in "${!members[@]}"; do
    kept=
    [[ ! -r $build/members.$folder ]] || IFS= read -r kept <"$build/members.$folder"
    [[ $kept != "${members[$folder]}" ]] || continue
    made=$build/CMakeFiles/orv$folder.dir/src/$folder
    [[ -d $made ]] || mkdir -p "$made"
    # shellcheck disable=SC2086 # the paths hold no blanks
    ln -f -t "$made" ${members[$folder]}
    printf '!<arch>\n' >"$build/liborv$folder.a"
    # shellcheck disable=SC2086 # the paths hold no blanks
    ar qcS "$build/liborv$folder.a" ${members[$folder]}
    printf '%s\n' "${members[$folder]}" >"$build/members.$folder"
  done
  return $status
}

# What a check says of a tree: "ok   <name>" when it passes what should pass or refuses what
# should be refused in the words expected, else a line saying what went wrong. The check's words
# go to the file $said; floor-calls reads the tree's objects in the build folder $built, a copy of
# the clean tree's, which only this expectation writes.
# judge <name> <check: includes|calls> <words expected, or "" for a pass> <tree>
judge() {
  local name=$1 check=$2 words=$3 tree=$4 output='' status=0
  if [[ $check == includes ]]; then
    bash "$root/tests/check-includes.sh" "$tree" "$cxx" >"$said" 2>&1 || status=$?
  elif ! { cp -r "$cleanBuild" "$built" && build_tree "$tree" "$built"; } >"$said" 2>&1; then
    IFS= read -r -d '' output <"$said" || true
    echo "FAIL $name: ${output%$'\n'}"
    return
  else
    bash "$tree/scripts/floor-calls" "$built" >"$said" 2>&1 || status=$?
  fi
  IFS= read -r -d '' output <"$said" || true
  output=${output%$'\n'}
  if [[ -z $words && $status -ne 0 ]]; then
    echo "FAIL $name: the $check check refused it: $output"
  elif [[ -n $words && $status -eq 0 ]]; then
    echo "FAIL $name: the $check check passed it: $output"
  elif [[ -n $words && $output != *"$words"* ]]; then
    echo "FAIL $name: the $check check does not say \"$words\": $output"
  else
    echo "ok   $name"
  fi
}

# Each expectation judges its tree as it is, beside the others, two at once; its verdict goes to a
# file of its own, all read in order at the end. So a tree an expectation has is not changed after:
# `again` copies it to change further. An expectation is a few dozen
# short processes, whose start-up costs the kernel more the more of them run at once: on the
# machines the tests run on, eight at once took no less time than two, and three times the
# processor (CMake reserves the test two processors).
verdicts=$scratch/verdicts
mkdir -p "$verdicts" "$scratch/trees"
expectations=0
running=0
parallel=2
# expect <name> <check: includes|calls> <words expected, or "" for a pass> <tree>
expect() {
  start judge "$@"
}
# A plant that does not compile is reported as such, whatever its check was to say.
# expect_unbuilt <name> <file that does not compile> <words expected> <tree>
expect_unbuilt() {
  start unbuilt "$@"
}
unbuilt() {
  local name=$1 file=$2 words=$3 tree=$4 verdict
  verdict=$(judge "$name" calls "$words" "$tree")
  if [[ $verdict == "FAIL $name: the plant did not compile: $file:"* ]]; then
    echo "ok   $name"
  else
    echo "FAIL $name: not reported as a plant that does not compile: $verdict"
  fi
}
start() {
  expectations=$((expectations + 1))
  said=$verdicts/$expectations.said
  built=$verdicts/$expectations.build
  if ((running >= parallel)); then
    wait -n || true
    running=$((running - 1))
  fi
  "$@" >"$verdicts/$expectations" 2>&1 &
  running=$((running + 1))
}

# A fresh copy of the clean tree, for one break, in $tree; or a copy of $tree as it is, to change
# further once an expectation has it.
trees=0
fresh() {
  trees=$((trees + 1))
  tree=$scratch/trees/$trees-$1
  cp -r "$clean" "$tree"
}
again() {
  local from=$tree
  trees=$((trees + 1))
  tree=$scratch/trees/$trees-${from#"$scratch"/trees/*-}
  cp -r "$from" "$tree"
}

write_clean_tree "$clean"
build_tree "$clean" "$cleanBuild"
# The screens run a timer by their README; the game only holds one, and so reads no clock.
fresh clean
expect "the clean tree" includes "" "$tree"
expect "the clean tree" calls "" "$tree"
# A plant that does not compile is reported as such, whether its check was to refuse it or pass
# it: the objects of the tree without it would pass.
fresh unbuilt
printf '#include <chrono>\nlong long Seed() { return std::chrono::steady_clock::now().time_since_epoch().count() + kNone; }\n' \
  >"$tree/src/game/Seed.cpp"
expect_unbuilt "a clock read of game that does not compile" game/Seed.cpp "game/Seed.cpp -> clock" "$tree"
expect_unbuilt "a plant of game that does not compile, in a tree that passes" game/Seed.cpp "" "$tree"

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
  fresh clock
  printf '#include <chrono>\n#include <ctime>\n#include <sys/time.h>\nlong long Seed() { return %s; }\n' "$read_" \
    >"$tree/src/combat/Seed.cpp"
  expect "combat reads ${entry#*|}" includes "combat/Seed.cpp:4: reads the clock (${entry#*|})" "$tree"
done
# Through a name of the system layer, which the sources do not show: the objects do.
fresh clock-alias
printf '#pragma once\n#include <chrono>\nusing WallClock = std::chrono::steady_clock;\n' >"$tree/src/foundation/WallClock.h"
printf '#include "foundation/WallClock.h"\nlong long Seed() { return WallClock::now().time_since_epoch().count(); }\n' \
  >"$tree/src/combat/Seed.cpp"
expect "combat reads the clock through a name of foundation" calls "combat/Seed.cpp -> clock" "$tree"
fresh clock-call
printf '#include <ctime>\nlong long Seed() { return static_cast<long long>(std::time(nullptr)); }\n' >"$tree/src/game/Seed.cpp"
expect "game calls time()" calls "game/Seed.cpp -> clock" "$tree"
# A kept object is the one its includes were made from: the same source, which includes a helper
# of foundation through "..", judged with a helper that reads nothing and with one that reads the
# clock.
for helper in 'return 3U;|' 'return static_cast<unsigned>(std::time(nullptr));|combat/Seed.cpp -> clock'; do
  fresh relative-include
  printf '#pragma once\n#include <ctime>\ninline unsigned Helper() { %s }\n' "${helper%|*}" >"$tree/src/foundation/Helper.h"
  printf '#include "../foundation/Helper.h"\nunsigned Seed() { return Helper(); }\n' >"$tree/src/combat/Seed.cpp"
  expect "combat calls a helper through \"..\" that does: ${helper%|*}" calls "${helper#*|}" "$tree"
done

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
  '<fstream>|[] { unsigned seed = 0; std::ifstream("/dev/urandom") >> seed; return seed; }()|draws a chance of the system (/dev/urandom)|outside: std::basic_ifstream'
  '<cstdlib>|static_cast<unsigned>(std::getenv("ORV_SEED") != nullptr)|reads the environment (getenv)|environment: getenv'
  '<cstdlib>|static_cast<unsigned>(secure_getenv("ORV_SEED") != nullptr)|reads the environment (secure_getenv)|environment: secure_getenv'
  '<cstdlib>|static_cast<unsigned>(setenv("ORV_SEED", "1", 1))|reads the environment (setenv)|environment: setenv'
  '<unistd.h>|static_cast<unsigned>(environ != nullptr)|reads the environment (environ)|environment: environ'
)
for entry in "${source_reads[@]}"; do
  IFS='|' read -r header read_ source call <<<"$entry"
  fresh source
  printf '#include %s\nunsigned Seed() { return %s; }\n' "$header" "$read_" >"$tree/src/combat/Seed.cpp"
  printf '# combat\n\nMay include:\n- `foundation`\n- `platform`\n- `game/Game.h`\n' >"$tree/src/combat/README.md"
  [[ -z $source ]] || expect "combat $source" includes "combat/Seed.cpp:2: $source" "$tree"
  [[ -z $call ]] || expect "combat reads $read_" calls "combat/Seed.cpp -> $call" "$tree"
done
# Through a helper of foundation, which a README lets read the clock and nothing else.
fresh helper-environment
printf '#pragma once\nconst char* Setting(const char* name);\n' >"$tree/src/foundation/Setting.h"
printf '#include "foundation/Setting.h"\n\n#include <cstdlib>\nconst char* Setting(const char* name) { return std::getenv(name); }\n' \
  >"$tree/src/foundation/Setting.cpp"
printf '#include "foundation/Setting.h"\nbool Fast() { return Setting("ORV_FAST") != nullptr; }\n' >"$tree/src/combat/Fast.cpp"
expect "combat reads the environment through foundation" calls "combat/Fast.cpp -> environment: Setting(char const*)" "$tree"

# A README grants only by its lists, one item a line; prose grants nothing, and a list that holds
# any stops both checks, naming the README and the line.
fresh prose
printf '# combat\n\nMay include:\n- `foundation`\n- `game/Game.h`\n\nIts timers read the `clock`, and it includes `screens`.\n' \
  >"$tree/src/combat/README.md"
printf '#include "foundation/Stopwatch.h"\n#include "screens/Win.h"\nunsigned Seed() { return GetTimeMs() + Show(); }\n' \
  >"$tree/src/combat/Seed.cpp"
expect "combat's README names the clock in prose" includes "combat/Seed.cpp:3: reads the clock (GetTimeMs)" "$tree"
expect "combat's README names screens in prose" includes "combat/Seed.cpp:2: includes screens/Win.h, which the README of combat does not allow" "$tree"
expect "combat's README names the clock in prose" calls "combat/Seed.cpp -> clock: GetTimeMs()" "$tree"
# A name in an item's why grants nothing either.
fresh why
printf '# combat\n\nMay include:\n- `foundation`: and so `screens`, above it\n- `game/Game.h`\n' >"$tree/src/combat/README.md"
printf '#include "screens/Win.h"\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat's README names screens in a why" includes \
  "combat/Shown.cpp:1: includes screens/Win.h, which the README of combat does not allow" "$tree"
# Each README: the list, and the line of it that stops the checks (the README's line 3 is the
# list's heading).
malformed=(
  'May include: `foundation`, `game/Game.h`.|3'
  'May include:\n- `foundation`\n- `game/Game.h`\nIts events are heard by `game`.|6'
  'May include:\n- `foundation`\n- `game/Game.h`; never `screens`|5'
  'May include:\n- `foundation`, `game/Game.h`|4'
  'May include:\n- `foundation`\n- `game/Gone.h`|5'
  'May include:\n- `foundation`\n- `GameContext`|5'
  'May include:\n- nothing\n- `foundation`|5'
  'May include:|3'
  'May include:\n- `foundation`\n\nMay use: `clock`, for the timers.|6'
  'May include:\n- `foundation`\n\nMay use:\nThe timers read the `clock`.|7'
  'May include:\n- `foundation`\n\nMay use:\n- `clock`|7'
  'May include:\n- `foundation`\n\nMay use:\n- `time`: the timers.|7'
  'May include:\n- `foundation`\n\nMay use:\n- `clock`:\n- `chance`: the keys.|7'
  'May include:\n- `foundation`\n\nMay use:\n- `clock`: the frames of pictures.|7'
  'May include:\n- `foundation`\n\nMay use:\n- `clock` in `Frames.cpp`: the frames of pictures.|7'
)
for entry in "${malformed[@]}"; do
  paragraph=${entry%|*}
  fresh malformed
  printf '# combat\n\n%b\n' "$paragraph" >"$tree/src/combat/README.md"
  expect "combat's README: $paragraph" includes "src/combat/README.md:${entry##*|}:" "$tree"
  expect "combat's README: $paragraph" calls "src/combat/README.md:${entry##*|}:" "$tree"
done

# A file reached by another way than its own path: a link in the sources, a header the build
# makes, the next header of a name.
fresh link
ln -s ../screens/Win.h "$tree/src/combat/Shown.h"
printf '#include "combat/Shown.h"\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes screens through a link" includes "combat/Shown.h: is a link" "$tree"
for entry in '"combat/Made.h"|combat/Made.h, which is no file' '<Made.h>|<Made.h>, which is no header'; do
  include=${entry%|*}
  fresh generated
  mkdir -p "$tree/build/made/combat"
  printf '#pragma once\n#include "screens/Win.h"\n' | tee "$tree/build/made/combat/Made.h" >"$tree/build/made/Made.h"
  printf '#include %s\nint Shown() { return Show(); }\n' "$include" >"$tree/src/combat/Shown.cpp"
  expect "combat includes $include, which the build makes" includes "combat/Shown.cpp:1: includes ${entry#*|}" "$tree"
done
fresh include-next
printf '#pragma once\n#include_next <Win.h>\n' >"$tree/src/combat/Win.h"
expect "combat includes the next Win.h" includes "combat/Win.h:2: includes the next header of its name" "$tree"

# A file of any ending is read; each includes what its folder's README does not allow.
for ending in inc hpp ipp tpp hh; do
  fresh ending
  printf '#include "screens/Win.h"\n' >"$tree/src/combat/Table.$ending"
  expect "a .$ending file of combat includes screens" includes \
    "combat/Table.$ending:1: includes screens/Win.h, which the README of combat does not allow" "$tree"
done

# A header reached through an include folder that CMake adds, named in angle brackets, or named
# by a path that climbs, or by a macro.
fresh cmake-folder
printf 'add_library(orvcombat STATIC src/combat/Combat.cpp)\ntarget_include_directories(orvcombat PRIVATE ${CMAKE_SOURCE_DIR}/src/screens)\n' \
  >>"$tree/CMakeLists.txt"
printf '#include <Win.h>\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes <Win.h> through an include folder of CMake" includes \
  "combat/Shown.cpp:1: includes <Win.h>, which is src/screens/Win.h of the tree" "$tree"
fresh climbing
printf '#include <../screens/Win.h>\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes <../screens/Win.h>" includes "combat/Shown.cpp:1: includes ../screens/Win.h, which is no header" "$tree"
fresh macro
printf '#define SHOWN "screens/Win.h"\n#include SHOWN\nint Shown() { return Show(); }\n' >"$tree/src/combat/Shown.cpp"
expect "combat includes a macro's name" includes "combat/Shown.cpp:2: includes a name made by a macro" "$tree"

# Combat reads the game's date through Game, the header its README grants: that is Game's
# interface. The date's own code, out of Game.h's source file, is not granted.
fresh date-inline
printf '#include "game/Game.h"\nint Year(Game& game) { return game.GetDate().GetYear(); }\n' >"$tree/src/combat/Year.cpp"
expect "combat reads the year through Game" calls "" "$tree"
fresh date-call
printf '#include "game/Game.h"\nvoid Age(Game& game) { game.GetDate().Step(); }\n' >"$tree/src/combat/Age.cpp"
expect "combat calls GameDate's own code" calls "combat/Age.cpp -> game: GameDate::Step()" "$tree"

# A grant names its files: no other file of game reads the clock, by any route. Each entry: the
# file, its code, what each check says (none: unseen).
game_reads=(
  'GameDate.cpp|#include "game/GameDate.h"\n#include "foundation/Stopwatch.h"\nvoid GameDate::Step() { year_ += static_cast<int>(GetTimeMs() %% 2); }|game/GameDate.cpp:3: reads the clock (GetTimeMs)|game/GameDate.cpp -> clock: GetTimeMs()'
  'Seed.cpp|#include <chrono>\nlong long Seed() { return std::chrono::steady_clock::now().time_since_epoch().count(); }|game/Seed.cpp:2: reads the clock (steady_clock)|game/Seed.cpp -> clock'
  'Pace.cpp|#include "game/Timer.h"\nint Pace(Timer& timer) { return timer.Due() ? 2 : 1; }||game/Pace.cpp -> clock: Timer::Due()'
)
for entry in "${game_reads[@]}"; do
  IFS='|' read -r file code source call <<<"$entry"
  fresh game-reads
  # shellcheck disable=SC2059 # the code is the format, its newlines escaped
  printf "$code\n" >"$tree/src/game/$file"
  [[ -z $source ]] || expect "game's $file reads the clock" includes "$source" "$tree"
  expect "game's $file reads the clock" calls "$call" "$tree"
done
# A new grant to one file lets that file read, not the files that call it.
fresh new-grant
printf '# game\n\nMay include:\n- `foundation`\n\nMay use:\n- `clock` in `Timer.cpp`, `Frames.cpp`: the pace of the ticks, and the\n  frames of pictures, advanced where they are drawn.\n' \
  >"$tree/src/game/README.md"
printf '#pragma once\nint Frame();\n' >"$tree/src/game/Frames.h"
printf '#include "game/Frames.h"\n#include "foundation/Stopwatch.h"\nint Frame() { return static_cast<int>(GetTimeMs() / 50 %% 8); }\n' \
  >"$tree/src/game/Frames.cpp"
expect "game's Frames.cpp reads the clock by its grant" includes "" "$tree"
expect "game's Frames.cpp reads the clock by its grant" calls "" "$tree"
again
printf '#include "game/Frames.h"\nint Move(int x) { return x + Frame(); }\n' >"$tree/src/game/Move.cpp"
expect "a fleet's move reads the clock through the frames' file" calls "game/Move.cpp -> clock: Frame()" "$tree"

# The battle's rules, a fleet's moves and the game's generator decide the game, so they read no
# clock. With the lists of what foundation, combat and universe may use as their READMEs hold them
# (and an empty file for each file a list names), a battle step timed by the clock in
# CombatShip.cpp, a fleet's move timed by it in Fleet.cpp and a roll drawn from it in Random.cpp
# are refused by name, and the tree without them passes.
with_real_grants() {
  local tree=$1 folder list file readme
  mkdir -p "$tree/src/universe"
  printf '# universe\n\nMay include:\n- `foundation`\n' >"$tree/src/universe/README.md"
  for folder in foundation combat universe; do
    readme=$tree/src/$folder/README.md
    list=$(awk '/^May use:$/ { listed = 1 } listed && /^$/ { exit } listed' "$root/src/$folder/README.md")
    # The tree's list of what the folder may include, and the real list of what it may use.
    awk '/^May use:$/ { exit } { print }' "$readme" >"$readme.kept"
    mv "$readme.kept" "$readme"
    [[ -n $list ]] || continue
    printf '\n%s\n' "$list" >>"$readme"
    # A file granted the clock or the file system reads it, as the grant says (a grant the code
    # does not need is refused); any other file named is empty.
    while read -r source names; do
      for file in $(grep -o '`[A-Za-z0-9_]*\.\(cpp\|h\)`' <<<"$names" | tr -d '`'); do
        [[ ! -e $tree/src/$folder/$file ]] || continue
        case $source:$file in
          clock:*.h) printf '#pragma once\n#include <cstdint>\nuint32_t GetTimeMs();\n' ;;
          clock:*.cpp) printf '#include "foundation/Stopwatch.h"\nuint32_t Read%s() { return GetTimeMs(); }\n' "${file%.*}" ;;
          files:*.cpp) printf '#include <filesystem>\nbool Is%s() { return std::filesystem::is_directory(std::filesystem::status("Data")); }\n' "${file%.*}" ;;
        esac >"$tree/src/$folder/$file"
      done
    done < <(sed -n 's/^- `\([a-z]*\)` in \([^:]*\):.*/\1 \2/p' <<<"$list")
    for file in $(grep -o '`[A-Za-z0-9_]*\.\(cpp\|h\)`' <<<"$list" | tr -d '`'); do
      [[ -e $tree/src/$folder/$file ]] || : >"$tree/src/$folder/$file"
    done
  done
}
fresh real-grants
with_real_grants "$tree"
expect "foundation, combat and universe as their READMEs grant" includes "" "$tree"
expect "foundation, combat and universe as their READMEs grant" calls "" "$tree"
timed_rules=(
  'combat/CombatShip.cpp|a battle step|bool StepDue(uint32_t since) { return GetTimeMs() - since > 1000; }'
  'universe/Fleet.cpp|a fleet move|int32_t Move(int32_t x, uint32_t since) { return GetTimeMs() - since > 1000 ? x + 1 : x; }'
  'foundation/Random.cpp|a roll|uint32_t Roll(uint32_t n) { return GetTimeMs() % n; }'
)
for entry in "${timed_rules[@]}"; do
  IFS='|' read -r file what code <<<"$entry"
  fresh real-grants
  with_real_grants "$tree"
  printf '#include <cstdint>\n\n#include "foundation/Stopwatch.h"\n%s\n' "$code" >"$tree/src/$file"
  expect "$what timed by the clock in $file" includes "$file:4: reads the clock (GetTimeMs)" "$tree"
  expect "$what timed by the clock in $file" calls "$file -> clock: GetTimeMs()" "$tree"
done

# Deny by default: a floor that decides the game calls outside the floors only what the list
# beside floor-calls holds, so what nobody named is refused with its name.
outside_calls=(
  '<unistd.h>|static_cast<unsigned>(getpid())|outside: getpid'
  '<thread>|std::thread::hardware_concurrency()|outside: std::thread::hardware_concurrency()'
  '<unistd.h>\n#include <sys/syscall.h>|static_cast<unsigned>(syscall(SYS_getpid))|outside: syscall'
  '<filesystem>|static_cast<unsigned>(std::filesystem::last_write_time("Data").time_since_epoch().count())|outside: std::filesystem::last_write_time('
  '<filesystem>|static_cast<unsigned>(std::filesystem::exists(std::filesystem::status("Data")))|outside: std::filesystem::status('
)
for entry in "${outside_calls[@]}"; do
  IFS='|' read -r header read_ call <<<"$entry"
  fresh outside
  printf '#include %b\nunsigned Seed() { return %s; }\n' "$header" "$read_" >"$tree/src/game/Seed.cpp"
  expect "game reads $read_" calls "game/Seed.cpp -> $call" "$tree"
done
# Each entry of the list says why; one that does not stops the check, naming its line.
fresh outside-list
printf 'pure\tgetpid\n' >>"$tree/scripts/floor-outside"
printf '#include <unistd.h>\nunsigned Seed() { return static_cast<unsigned>(getpid()); }\n' >"$tree/src/game/Seed.cpp"
expect "the list lets getpid in without a why" calls "scripts/floor-outside:$(wc -l <"$tree/scripts/floor-outside"): an entry is" "$tree"
# The file system where a README grants it, and only what the list holds of it.
fresh files
printf '# game\n\nMay include:\n- `foundation`\n\nMay use:\n- `clock` in `Timer.cpp`: the ticks.\n- `files` in `Save.cpp`: what a save path is.\n' \
  >"$tree/src/game/README.md"
printf '#include <filesystem>\nbool Saveable() { return !std::filesystem::exists(std::filesystem::status("Saved")); }\n' \
  >"$tree/src/game/Save.cpp"
expect "game's Save.cpp asks what a path is by its grant" calls "" "$tree"
again
printf '#include <filesystem>\nlong long Age() { return std::filesystem::last_write_time("Saved").time_since_epoch().count(); }\n' \
  >>"$tree/src/game/Save.cpp"
expect "game's Save.cpp reads a file's time" calls "game/Save.cpp -> outside: std::filesystem::last_write_time(" "$tree"

# The system layer through its interface, a virtual call that leaves no name in the objects:
# from combat, whether the desktop showed a box, or the clock from a helper of foundation in a
# file its grant does not name.
for read_ in 'platform::Services().ShowMessageBox("Fight?") ? 1U : 0U' 'platform::Services().Milliseconds()'; do
  fresh services
  printf '# combat\n\nMay include:\n- `foundation`\n- `platform`\n- `game/Game.h`\n' >"$tree/src/combat/README.md"
  printf '#include "platform/SystemServices.h"\nunsigned Seed() { return %s; }\n' "$read_" >"$tree/src/combat/Seed.cpp"
  expect "combat reads $read_" includes "combat/Seed.cpp:2: reaches the system layer through Services" "$tree"
done
fresh services-helper
printf '#pragma once\n#include <cstdint>\nuint32_t Now();\n' >"$tree/src/foundation/Clock.h"
printf '#include "foundation/Clock.h"\n#include "platform/SystemServices.h"\nuint32_t Now() { auto& system = platform::Services(); return system.Milliseconds(); }\n' \
  >"$tree/src/foundation/Clock.cpp"
printf '#include "foundation/Clock.h"\nunsigned Seed() { return Now(); }\n' >"$tree/src/combat/Seed.cpp"
expect "combat reads the clock through a helper of foundation over Services()" includes \
  "foundation/Clock.cpp:3: reaches the system layer through Services" "$tree"

# The clock through an interface of the game that a floor above implements: the game's call is a
# virtual one, which leaves no name in its objects, but the class above derives from the game's,
# and its table holds a function that reads the clock. Whatever answers the game's question is
# refused, in a class of an anonymous namespace or one of its own; a function that answers
# nothing (a listener's) gives the game no time, and a header granted the clock may be asked it.
# Each entry: the game's interface, the class above as net or screens writes it, what floor-calls
# says (none: a pass).
virtual_clocks=(
  'virtual uint32_t Now() = 0;|net/NetPace.cpp|namespace {\nclass NetPace : public Pace {\npublic:\n    uint32_t Now() override { return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()); }\n};\n}  // namespace\nPace& NetPaceNow() { static NetPace pace; return pace; }|net/NetPace.cpp -> clock through a virtual call of game/Pace.h (Pace): (anonymous namespace)::NetPace::Now()'
  'virtual int32_t Due(int32_t period) const = 0;|screens/FramePace.cpp|class FramePace : public Pace {\npublic:\n    int32_t Due(int32_t period) const override;\n};\nint32_t FramePace::Due(int32_t period) const { return static_cast<int32_t>(std::time(nullptr) %% period); }|screens/FramePace.cpp -> clock through a virtual call of game/Pace.h (Pace): FramePace::Due(int) const'
  'virtual void Heard(int32_t event) = 0;|screens/FramePace.cpp|class FramePace : public Pace {\npublic:\n    void Heard(int32_t event) override { last_ = std::time(nullptr) + event; }\n    long long last_ = 0;\n};\nPace* MakePace() { return new FramePace; }|'
)
for entry in "${virtual_clocks[@]}"; do
  IFS='|' read -r declared file code call <<<"$entry"
  fresh virtual-clock
  printf '#pragma once\n#include <cstdint>\nclass Pace {\npublic:\n    virtual ~Pace() = default;\n    %s\n};\n' "$declared" >"$tree/src/game/Pace.h"
  # shellcheck disable=SC2059 # the code is the format, its newlines escaped
  printf "#include <chrono>\n#include <ctime>\n\n#include \"game/Pace.h\"\n$code\n" >"$tree/src/$file"
  expect "$file answers the game's $declared by the clock" calls "$call" "$tree"
done
fresh virtual-granted
printf '# game\n\nMay include:\n- `foundation`\n\nMay use:\n- `clock` in `Timer.cpp`, `Pace.h`: the pace of the ticks, never what they do.\n' \
  >"$tree/src/game/README.md"
printf '#pragma once\n#include <cstdint>\nclass Pace {\npublic:\n    virtual ~Pace() = default;\n    virtual uint32_t Now() = 0;\n};\n' >"$tree/src/game/Pace.h"
printf '#include <chrono>\n\n#include "game/Pace.h"\nclass NetPace : public Pace {\npublic:\n    uint32_t Now() override;\n};\nuint32_t NetPace::Now() { return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()); }\n' \
  >"$tree/src/net/NetPace.cpp"
expect "the game's Pace.h is granted the clock its implementations read" calls "" "$tree"

# The processor's own clock and random numbers, which no name of the system shows: inline assembly
# in a floor that decides the game, and the instructions' built-in functions anywhere not granted.
processor_reads=(
  'unsigned lo = 0, hi = 0; asm volatile("rdtsc" : "=a"(lo), "=d"(hi)); return (static_cast<unsigned long long>(hi) << 32) + lo;|runs inline assembly (asm)'
  'unsigned lo = 0, hi = 0; __asm__ __volatile__("rdtscp" : "=a"(lo), "=d"(hi) : : "ecx"); return lo + hi;|runs inline assembly (__asm__)'
  'return __builtin_ia32_rdtsc();|reads the clock (rdtsc)'
  'return __rdtsc();|reads the clock (rdtsc)'
  'unsigned seed = 0; _rdrand32_step(&seed); return seed;|draws a chance of the system (rdrand)'
)
for entry in "${processor_reads[@]}"; do
  fresh processor
  printf '#include <x86intrin.h>\nunsigned long long Seed() { %s }\n' "${entry%|*}" >"$tree/src/game/Seed.cpp"
  expect "game: ${entry%|*}" includes "game/Seed.cpp:2: ${entry#*|}" "$tree"
done

# A grant the code does not need: a file named for the clock that reads none, a header whose text
# reads none (and implements no interface read through), a file named for the file system that
# asks it nothing. Each entry: the folder, its list of what it may use, what floor-calls says.
unneeded_grants=(
  'game|- `clock` in `Timer.cpp`, `Game.cpp`: the pace of the ticks.|game/Game.cpp -> unneeded grant: src/game/README.md grants it `clock`'
  'foundation|- `clock` in `Stopwatch.h`, `Stopwatch.cpp`, `Count.h`: the screens'"'"' timers.|foundation/Count.h -> unneeded grant: src/foundation/README.md grants it `clock`'
  'game|- `clock` in `Timer.cpp`: the pace of the ticks.\n- `files` in `GameDate.cpp`: where a date is saved.|game/GameDate.cpp -> unneeded grant: src/game/README.md grants it `files`'
)
for entry in "${unneeded_grants[@]}"; do
  IFS='|' read -r folder list call <<<"$entry"
  fresh unneeded
  awk '/^May use:$/ { exit } { print }' "$tree/src/$folder/README.md" >"$tree/src/$folder/README.kept"
  printf 'May use:\n%b\n' "$list" >>"$tree/src/$folder/README.kept"
  mv "$tree/src/$folder/README.kept" "$tree/src/$folder/README.md"
  expect "$folder's README: $list" calls "$call" "$tree"
done

# Nothing that decides the game is ordered by addresses, which differ between machines and runs:
# a container keyed by a pointer under the default order, or a sort of pointers by their values.
# A pointer as a value, or as a key under an order of its own, is no address order.
address_orders=(
  '<set>|std::set<const void*> seen; seen.insert(at);|orders a set by addresses|address order: std::_Rb_tree<void const*'
  '<map>|std::map<const int*, int> rank; rank[at] = 1;|orders a map by addresses|address order: std::_Rb_tree<int const*'
  '<set>\n#include <utility>|std::set<std::pair<const int*, int>> seen; seen.insert({at, 1});|orders a set by addresses|address order'
  '<functional>\n#include <map>|std::multimap<const int*, int, std::less<const int*>> rank; rank.insert({at, 1});|orders a multimap by addresses|address order'
  '<algorithm>\n#include <vector>|std::vector<const int*> all{at, at + 1}; std::sort(all.begin(), all.end());||address order: bool __gnu_cxx::__ops::_Iter_less_iter'
  '<algorithm>\n#include <functional>\n#include <vector>|std::vector<const int*> all{at, at + 1}; std::sort(all.begin(), all.end(), std::greater<const int*>());||address order'
  '<algorithm>\n#include <vector>|std::vector<const int*> all{at, at + 1}; std::sort(all.begin(), all.end(), [](const int* a, const int* b) { return a < b; });||address order: a comparison of pointers in Count(int const*)::{lambda(int const*, int const*)#1}::operator()'
  '<map>|struct ByPlace { bool operator()(const int* a, const int* b) const { return a > b; } }; std::map<const int*, int, ByPlace> rank; rank[at] = 1;||address order: a comparison of pointers in Count(int const*)::ByPlace::operator()'
  '<compare>|return (at <=> at + 1) < 0;||address order: a comparison of pointers in Count(int const*)'
  '<map>|std::map<int, const int*> byId; byId[1] = at;||'
  '<set>|struct ById { bool operator()(const int* a, const int* b) const { return *a < *b; } }; std::set<const int*, ById> seen; seen.insert(at);||'
  '<algorithm>\n#include <vector>|std::vector<const int*> all{at, at + 1}; std::sort(all.begin(), all.end(), [](const int* a, const int* b) { return *a < *b; });||'
)
for entry in "${address_orders[@]}"; do
  IFS='|' read -r header code source call <<<"$entry"
  fresh address
  printf '#include %b\nint Count(const int* at) {\n    %s\n    return 1;\n}\n' "$header" "$code" >"$tree/src/game/Order.cpp"
  printf -v line '%b\n' "$header"; line=${line//[!$'\n']/}; line=$((${#line} + 2))
  expect "game: $code" includes "${source:+game/Order.cpp:$line: $source}" "$tree"
  expect "game: $code" calls "$call" "$tree"
done

# No state outside the game's objects in a floor that decides the game: planted in empire (which
# scripts/floor-outside names), a folder of its own beside the clean tree's. A local static the
# sources show, and whether it is const; a thread's state, a pointer's hash and a table keyed by
# pointers the objects show too, through any alias. Each entry: the header, the code, what each
# check says (none: unseen).
hidden_states=(
  '<cstdint>|int32_t NextId() { static int32_t counter = 0; return ++counter; }|keeps a function-local static that changes (counter)|'
  '<cstdint>|int32_t NextId() { thread_local int32_t counter = 0; return ++counter; }|keeps state per thread (thread_local)|thread_local: NextId()::counter'
  '<cstddef>\n#include <functional>|size_t Bucket(const int* at) { return std::hash<const void*>{}(at) %% 8; }|hashes a pointer (hash<const void*>)|pointer hash: std::hash<void const*>::operator()'
  '<cstddef>\n#include <cstdint>\n#include <functional>|size_t Bucket(const int* at) { return std::hash<uint64_t>{}(reinterpret_cast<uintptr_t>(at)); }|takes a pointer'"'"'s value as a number (reinterpret_cast<uintptr_t>)|'
  '<cstddef>\n#include <unordered_map>|size_t Count(const int* at) { std::unordered_map<const int*, int> seen; seen[at] = 1; return seen.size(); }|keys an unordered_map by pointers|keyed by pointer: std::_Hashtable<int const*,'
  '<cstddef>\n#include <unordered_set>|using Key = const int*; size_t Count(Key at) { std::unordered_set<Key> seen{at}; return seen.size(); }||keyed by pointer: std::_Hashtable<int const*,'
)
for entry in "${hidden_states[@]}"; do
  IFS='|' read -r header code source call <<<"$entry"
  fresh hidden-state
  mkdir -p "$tree/src/empire"
  printf '# empire\n\nMay include:\n- `foundation`\n' >"$tree/src/empire/README.md"
  # shellcheck disable=SC2059 # the code is the format, its percent signs doubled
  printf "#include %b\n$code\n" "$header" >"$tree/src/empire/Ledger.cpp"
  printf -v line '%b\n' "$header"; line=${line//[!$'\n']/}; line=$((${#line} + 1))
  [[ -z $source ]] || expect "empire: $code" includes "empire/Ledger.cpp:$line: $source" "$tree"
  [[ -z $call ]] || expect "empire: $code" calls "empire/Ledger.cpp -> $call" "$tree"
done
# What is no hidden state: constants in a function, a table built once and never changed, a
# pointer kept as a value, a class's static function, a function of the file alone.
fresh constant-state
mkdir -p "$tree/src/empire"
printf '# empire\n\nMay include:\n- `foundation`\n' >"$tree/src/empire/README.md"
cat >"$tree/src/empire/Ledger.cpp" <<'EOF'
#include <cstdint>
#include <unordered_map>
#include <vector>
struct Ledger {
    static int32_t Cost(int32_t kind);
    std::unordered_map<int32_t, const int32_t*> byId;
};
static std::vector<int32_t> Steps() { return {1, 2, 4}; }
int32_t Ledger::Cost(int32_t kind) {
    static constexpr int32_t kBase[] = {10, 20};
    static const int32_t kExtra[] = {1, 2};
    static const std::vector<int32_t> kSteps = Steps();
    const static int32_t kLast = 3;
    return kBase[kind & 1] + kExtra[kind & 1] + kSteps[0] + kLast;
}
EOF
expect "empire keeps constants, and pointers as values" includes "" "$tree"
expect "empire keeps constants, and pointers as values" calls "" "$tree"

wait
failures=0
for ((n = 1; n <= expectations; ++n)); do
  verdict=
  IFS= read -r -d '' verdict <"$verdicts/$n" || true
  printf '%s' "$verdict"
  [[ $verdict != FAIL* ]] || failures=$((failures + 1))
done
if ((failures)); then
  echo "$failures planted breaks not caught as they should be"
  exit 1
fi
echo "every planted break fails its check, and the clean tree passes"
