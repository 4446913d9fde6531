#!/usr/bin/env bash
# check-contraction.sh sees a floor's file with floating point options of its own: small trees of
# two floors, contraction off for all as the project sets it, with one file, not the first of its
# floor, given an option after that (as set_source_files_properties or a target's options do),
# each configured by CMake as the project is and checked; the tree without a plant passes. And a
# file whose own text asks for contraction (a pragma, a function's attribute), in trees built
# optimised for a processor with the fused instruction: named by the code the build made.
# Usage: check-contraction-planted.sh <source root> <work folder> <cmake> <c++ compiler>
set -euo pipefail
source=$(realpath "$1")
work=$(realpath -m "$2")
cmake=$3
compiler=$4
rm -rf "$work"
mkdir -p "$work"
failed=0

# <name> <expected: pass|fail> <text the failure holds> <CMake lines planted after the floors>
# [<text of src/universe/Cc.cpp>]
plant() {
  local name=$1 expect=$2 named=$3 planted=$4 tree=$work/$1
  mkdir -p "$tree/src/rules" "$tree/src/universe"
  for file in rules/Aa universe/Aa universe/Bb universe/Cc; do
    printf 'double %s(double a, double b, double c) { return a * b + c; }\n' "${file##*/}" >"$tree/src/$file.cpp"
  done
  [[ -z ${5:-} ]] || printf '%s\n' "$5" >"$tree/src/universe/Cc.cpp"
  # Optimised for a processor that has the fused instruction, where a contraction would show.
  cat >"$tree/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(planted CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_compile_options(-O2 -march=haswell -ffp-contract=off)
add_library(orvrules STATIC src/rules/Aa.cpp)
add_library(orvuniverse STATIC src/universe/Aa.cpp src/universe/Bb.cpp src/universe/Cc.cpp)
$planted
EOF
  "$cmake" -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" >"$tree/configure.txt" 2>&1 || {
    echo "FAIL: $name: the planted tree does not configure"
    tail -5 "$tree/configure.txt"
    failed=1
    return
  }
  "$cmake" --build "$tree/build" >"$tree/build.txt" 2>&1 || {
    echo "FAIL: $name: the planted tree does not build"
    tail -5 "$tree/build.txt"
    failed=1
    return
  }
  local status=0 output
  output=$("$source/tests/check-contraction.sh" "$tree/build" "$tree/check" rules universe 2>&1) || status=$?
  if [[ $expect == pass ]] && ((status != 0)); then
    echo "FAIL: $name: the check refused a tree that keeps the contract:"
    echo "$output" | tail -5
    failed=1
  elif [[ $expect == fail ]] && { ((status == 0)) || [[ $output != *"$named"* ]]; }; then
    echo "FAIL: $name: the check did not name \"$named\":"
    echo "$output" | tail -5
    failed=1
  fi
}

plant clean pass "" ""
plant one-file-fused fail "src/universe/Cc.cpp (-ffp-contract=fast)" \
  "set_source_files_properties(src/universe/Cc.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=fast)"
plant one-file-contracted-on fail "src/universe/Bb.cpp (-ffp-contract=on)" \
  "set_source_files_properties(src/universe/Bb.cpp PROPERTIES COMPILE_FLAGS -ffp-contract=on)"
# Fast maths without a word on contraction: the file's last word is still off, its maths not.
plant one-file-fast-maths fail "the flags of $work/one-file-fast-maths/src/universe/Cc.cpp define __FAST_MATH__" \
  "set_source_files_properties(src/universe/Cc.cpp PROPERTIES COMPILE_OPTIONS -ffast-math)"
plant one-file-reciprocal fail "the flags of $work/one-file-reciprocal/src/universe/Cc.cpp define __RECIPROCAL_MATH__" \
  "set_source_files_properties(src/universe/Cc.cpp PROPERTIES COMPILE_OPTIONS -freciprocal-math)"
plant second-floor-fused fail "src/universe/Aa.cpp (-ffp-contract=fast)" \
  "target_compile_options(orvuniverse PRIVATE -ffp-contract=fast)"
# The flags keep contraction off; the file's own text turns it on, for the file or one function.
plant pragma-fused fail "CMakeFiles/orvuniverse.dir/src/universe/Cc.cpp.o Cc(double, double, double): vfmadd" "" \
  $'#pragma GCC optimize("fp-contract=fast")\ndouble Cc(double a, double b, double c) { return a * b + c; }'
plant attribute-fused fail "CMakeFiles/orvuniverse.dir/src/universe/Cc.cpp.o Cc(double, double, double): vfmadd" "" \
  $'__attribute__((optimize("fp-contract=fast"))) double Cc(double a, double b, double c) { return a * b + c; }'
# A function compiled for another processor than its file, asking for the fused instruction by name.
plant target-fused fail "CMakeFiles/orvuniverse.dir/src/universe/Cc.cpp.o Cc(double, double, double): vfmadd" "" \
  $'__attribute__((target("fma"))) double Cc(double a, double b, double c) { return __builtin_fma(a, b, c); }'
((failed)) || echo "a floor's file with floating point options of its own is named, however it is given them"
exit $failed
