#!/usr/bin/env bash
# The maths fingerprint a join carries covers every maths function the model's floors call: each
# maths symbol (scripts/floor-outside's entry of mathematics) that an object of those floors'
# libraries uses is one that MathsFingerprint's own object uses too. A function the model takes up
# and the fingerprint leaves out is named with the file that calls it.
# Usage: check-maths-fingerprint.sh <source root> <build dir> <library...>
set -euo pipefail
root=$1
build=$2
shift 2
pattern=$(awk -F '\t' '$3 ~ /^mathematics/ { print $2 }' "$root/scripts/floor-outside")
[[ -n $pattern ]] || { echo "no entry of mathematics in scripts/floor-outside"; exit 1; }
libraries=()
for library in "$@"; do libraries+=("$build/lib$library.a"); done
# The floors build no LTO object: nm is named a plugin that is none, or it would load every
# linker plugin installed (LLVM's, with clang) for each archive.
uses=$(nm --plugin /dev/null -A -u "${libraries[@]}" | awk -v pattern="^($pattern)\$" '
  { member = $1; sub(/:$/, "", member); sub(/^[^:]*:/, "", member); if ($NF ~ pattern) print member, $NF }' | sort -u)
covered=$(awk '$1 == "MathsFingerprint.cpp.o" { print $2 }' <<<"$uses")
[[ -n $covered ]] || { echo "MathsFingerprint's object calls no maths function"; exit 1; }
failed=0
while read -r member symbol; do
  [[ -n $member && $member != MathsFingerprint.cpp.o ]] || continue
  if ! grep -qx "$symbol" <<<"$covered"; then
    echo "FAIL: ${member%.o} calls $symbol, which the maths fingerprint does not cover"
    failed=1
  fi
done <<<"$uses"
exit $failed
