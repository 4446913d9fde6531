#!/usr/bin/env bash
# Runs the test programs that render pictures and save games from the top of the source tree,
# as a developer might by hand, and fails when the tree shows anything new afterwards.
# Each program works in a folder of its own beneath <work folder>, never in that of its ctest
# entry, which may be running at the same time.
# Usage: check-clean-tree.sh <source root> <work folder> <test program>...
set -euo pipefail
root=$1
work=$2
shift 2
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: skipped"
  exit 77
fi
status() { git -C "$root" status --porcelain --untracked-files=all; }
before=$(status)
cd "$root"
for program in "$@"; do
  # The cases that render their screen or save a game; the whole program is not needed.
  ORV_TEST_WORK_DIR="$work/$(basename "$program")" "$program" --gtest_brief=1 --gtest_filter='VictoryWinTest.*:TradeDialogsTest.*:GalleryTest.*:OptionWinTest.*'
done
after=$(status)
if [[ "$before" != "$after" ]]; then
  echo "the tests left files in the source tree:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
echo "the source tree is as it was"
