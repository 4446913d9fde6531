#!/usr/bin/env bash
# A configure with an option that changes floating point results is refused, naming the option and
# where it came in, however it came in: the flags, one configuration's flags, the environment's
# CXXFLAGS, or an option of the family the compiler reveals (32-bit x87 maths). A configure without
# one goes through, -march=native included. Each runs the project's own configure in a throw-away
# folder of the build tree, side by side; and every option of the refused list is refused by name.
# Usage: check-float-options.sh <cmake> <source root> <work folder> <c++ compiler>
set -euo pipefail
cmake=$1
source=$2
work=$3
compiler=$4
rm -rf "$work"
mkdir -p "$work"

number=0
# <refused|accepted> <text the refusal holds> <CXXFLAGS of the environment> <cmake arguments...>
# Each configure runs beside the others; its verdict is written to a file of its own, read at the end.
try() {
  local expect=$1 named=$2 environment=$3
  shift 3
  number=$((number + 1))
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  (
    folder=$work/$number status=0
    output=$(env ${environment:+CXXFLAGS="$environment"} "$cmake" -S "$source" -B "$folder" -G Ninja \
               -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF "$@" 2>&1) || status=$?
    if [[ $expect == refused ]]; then
      if ((status == 0)); then
        echo "FAIL: $* ${environment:+(CXXFLAGS=$environment)}: the configure went through"
      elif [[ $output != *"$named"* ]]; then
        echo "FAIL: $* ${environment:+(CXXFLAGS=$environment)}: the refusal does not name \"$named\":"
        echo "$output" | tail -8
      fi
    elif ((status != 0)); then
      echo "FAIL: $*: refused"
      echo "$output" | tail -8
    fi
    rm -rf "$folder"
  ) >"$work/$number.verdict" 2>&1 &
}
jobs=$(nproc 2>/dev/null || echo 2)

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
# Every option of the refused list is refused by its name. Many leave no trace in the compiler's
# defines (the contraction, the complex and denormal options, -mrecip, excess precision) and some
# are another compiler's, which this one would refuse as unknown before the project's own check
# (the configure's first test of the compiler): so each is given to that check alone, the script
# the configure includes, as a configure hands it the flags.
refusedOptions=(
  -ffast-math -Ofast -funsafe-math-optimizations -fassociative-math -freciprocal-math -ffinite-math-only
  -fno-honor-nans -fno-honor-infinities -fno-signed-zeros -ffp-contract=fast -ffp-contract=on
  -ffp-contract=fast-honor-pragmas -fcx-limited-range -fcx-fortran-rules -fcomplex-arithmetic=basic
  -fcomplex-arithmetic=improved -fapprox-func -ffp-model=fast -ffp-model=aggressive -mfpmath=387
  -mfpmath=387+sse -mfpmath=sse+387 -mfpmath=both -fexcess-precision=fast -mrecip -mrecip=all -mdaz-ftz
  -fdenormal-fp-math=preserve-sign -fdenormal-fp-math-f32=positive-zero
)
printf 'cmake_minimum_required(VERSION 3.25)\ninclude("%s/cmake/FloatingPoint.cmake")\n' "$source" >"$work/refusal.cmake"
for option in "${refusedOptions[@]}"; do
  status=0
  output=$("$cmake" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="-O2 $option" \
             -P "$work/refusal.cmake" 2>&1) || status=$?
  if ((status == 0)) || [[ $output != *"$option (in CMAKE_CXX_FLAGS)"* ]]; then
    echo "FAIL: $option is not refused by its name:"
    echo "$output" | tail -4
    refusedByName=1
  fi
done
status=0
output=$("$cmake" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="-O2 -ffp-contract=off -mfpmath=sse -fno-fast-math" \
           -P "$work/refusal.cmake" 2>&1) || status=$?
if ((status != 0)); then
  echo "FAIL: options that change no result are refused:"
  echo "$output" | tail -4
  refusedByName=1
fi

wait
failed=${refusedByName:-0}
for ((i = 1; i <= number; ++i)); do
  if [[ -s $work/$i.verdict ]]; then
    cat "$work/$i.verdict"
    failed=1
  fi
done
exit $failed
