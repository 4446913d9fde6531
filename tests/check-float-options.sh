#!/usr/bin/env bash
# A configure with an option that changes floating point results is refused, naming the option and
# where it came in, however it came in: the flags, one configuration's flags, the environment's
# CXXFLAGS, or an option of the family the compiler reveals (32-bit x87 maths). A configure without
# one goes through, -march=native included. Each runs the project's own configure in a throw-away
# folder of the build tree.
# Usage: check-float-options.sh <cmake> <source root> <work folder> <c++ compiler>
set -euo pipefail
cmake=$1
source=$2
work=$3
compiler=$4
rm -rf "$work"
mkdir -p "$work"

failed=0
number=0
# <refused|accepted> <text the refusal holds> <CXXFLAGS of the environment> <cmake arguments...>
try() {
  local expect=$1 named=$2 environment=$3
  shift 3
  number=$((number + 1))
  local folder=$work/$number status=0 output
  output=$(env ${environment:+CXXFLAGS="$environment"} "$cmake" -S "$source" -B "$folder" -G Ninja \
             -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF "$@" 2>&1) || status=$?
  if [[ $expect == refused ]]; then
    if ((status == 0)); then
      echo "FAIL: $* ${environment:+(CXXFLAGS=$environment)}: the configure went through"
      failed=1
    elif [[ $output != *"$named"* ]]; then
      echo "FAIL: $* ${environment:+(CXXFLAGS=$environment)}: the refusal does not name \"$named\":"
      echo "$output" | tail -8
      failed=1
    fi
  elif ((status != 0)); then
    echo "FAIL: $*: refused"
    echo "$output" | tail -8
    failed=1
  fi
  rm -rf "$folder"
}

try refused "-ffast-math (in CMAKE_CXX_FLAGS)" "" -DCMAKE_CXX_FLAGS="-O2 -ffast-math"
try refused "-Ofast (in CMAKE_CXX_FLAGS_RELEASE)" "" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-Ofast
# Refused even where this configure does not build that configuration.
try refused "-funsafe-math-optimizations (in CMAKE_CXX_FLAGS_RELWITHDEBINFO)" "" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -funsafe-math-optimizations"
try refused "-ffp-contract=fast (in CMAKE_CXX_FLAGS)" "-march=native -ffp-contract=fast"
try refused "-ffinite-math-only (in CMAKE_CXX_FLAGS)" "" -DCMAKE_CXX_FLAGS="-ffinite-math-only"
try refused "-mfpmath=387 (in CMAKE_CXX_FLAGS)" "" -DCMAKE_CXX_FLAGS="-mfpmath=387"
# No SSE leaves float maths to the x87, in excess precision: no option of the list, but the compiler says so.
try refused "__FLT_EVAL_METHOD__ 2" "" -DCMAKE_CXX_FLAGS="-mno-sse"
try accepted "" "" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-march=native -ffp-contract=off"
exit $failed
