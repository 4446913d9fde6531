#!/usr/bin/env bash
# Runs every benchmark of each program once, briefly (the seed sweep in its short form): a
# benchmark that throws or fails ends the run red. No timing is judged. Afterwards the run folder
# and the working folder hold no file the benchmarks left, and no scratch folder is left in the
# build folder.
# Usage: check-benchmarks.sh <run folder> <build folder> <benchmark program>...
set -uo pipefail
run=$1
build=$2
shift 2
stamp=$(mktemp "$PWD/.stamp.XXXXXX")
output=$(mktemp "$PWD/.output.XXXXXX")
trap 'rm -f "$stamp" "$output"' EXIT
failures=0
# The redraw benchmarks never take their scenes down (display, game and data files stay to the
# end of the process), which the leak checker reports at exit; finding leaks is the tests' work.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
for program in "$@"; do
  if ! "$program" --benchmark_min_time=0.001 --benchmark_filter='-/5000' --benchmark_color=false >"$output" 2>&1; then
    cat "$output"
    echo "FAILED: $(basename "$program") ended with an error"
    failures=$((failures + 1))
  fi
done
left=$(find "$run" "$PWD" -newer "$stamp" -not -type d -not -path "$output" 2>/dev/null;
       find "$build" -maxdepth 1 -name 'orvbench-*' 2>/dev/null)
if [[ -n "$left" ]]; then
  echo "FAILED: the benchmarks left files behind:"$'\n'"$left"
  failures=$((failures + 1))
fi
if ((failures)); then exit 1; fi
echo "every benchmark ran"
