#!/usr/bin/env bash
# Keeps the floors as they are made: every include of another source folder must be one that
# the including folder's README allows. The README's paragraph that starts with "May include:"
# names, in backticks, whole folders (`universe`) or single headers (`game/AppState.h`).
# Usage: check-includes.sh <source root>
set -euo pipefail
src=$1/src
readmes=("$src"/*/README.md)
sources=$(find "$src" -name '*.h' -o -name '*.cpp' | sort)
# shellcheck disable=SC2086 # the file names hold no blanks
awk -v src="$src/" '
  FNR == 1 {
    path = substr(FILENAME, length(src) + 1)
    dir = path; sub(/\/.*/, "", dir)
    inMay = 0
  }
  FILENAME ~ /\/README\.md$/ {
    readmeSeen[dir] = 1
    if (/^May include:/) { inMay = 1; hasMay[dir] = 1 }
    else if (inMay && /^$/) inMay = 0
    if (inMay) {
      line = $0
      while (match(line, /`[^`]*`/)) {
        allowed[dir, substr(line, RSTART + 1, RLENGTH - 2)] = 1
        line = substr(line, RSTART + RLENGTH)
      }
    }
    next
  }
  /^[ \t]*#[ \t]*include "[a-z]+\// {
    target = $0
    sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    floor = target; sub(/\/.*/, "", floor)
    if (floor == dir || (dir, floor) in allowed || (dir, target) in allowed) next
    printf "%s:%d: includes %s, which %s/README.md does not allow\n", path, FNR, target, dir
    failed = 1
  }
  END {
    for (d in readmeSeen) if (!(d in hasMay)) { print d "/README.md: no \"May include:\" paragraph"; failed = 1 }
    if (failed) exit 1
    print "every include keeps to its folder'"'"'s README"
  }
' "${readmes[@]}" $sources
