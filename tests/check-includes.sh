#!/usr/bin/env bash
# Keeps the floors as they are made: every include of another source folder, or of an outside
# library, must be one that the including folder's README allows (scripts/floor-rules reads it).
# A folder allows whole folders (`universe`; a sub-folder such as `platform/sdl` is a folder of
# its own, which naming `platform` does not cover), single headers (`game/AppState.h`) or
# libraries (`SDL`, `FFmpeg`, `X11`, `libpng`, `libsodium`).
# Usage: check-includes.sh <source root>
set -euo pipefail
root=$1
src=$root/src
rules=$("$root/scripts/floor-rules" "$root")
sources=$(find "$src" -name '*.h' -o -name '*.cpp' | sort)
# shellcheck disable=SC2086 # the file names hold no blanks
awk -v src="$src/" -v rules="$rules" '
  BEGIN {
    n = split(rules, ruleLines, "\n")
    for (i = 1; i <= n; ++i) {
      split(ruleLines[i], rule, " ")
      if (rule[2] == ".") ruled[rule[1]] = 1; else allowed[rule[1], rule[2]] = 1
    }
  }
  FNR == 1 {
    path = substr(FILENAME, length(src) + 1)
    dir = path; sub(/\/[^\/]*$/, "", dir)
    if (!(dir in ruled) && !(dir in told)) {
      printf "%s: no README paragraph says what the folder may include\n", dir
      told[dir] = 1; failed = 1
    }
  }
  /^[ \t]*#[ \t]*include "[a-z]+\// {
    target = $0
    sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    folder = target; sub(/\/[^\/]*$/, "", folder)
    if (folder == dir || (dir, folder) in allowed || (dir, target) in allowed) next
    printf "%s:%d: includes %s, which the README of %s does not allow\n", path, FNR, target, dir
    failed = 1
  }
  # The outside libraries that only some floors may use.
  /^[ \t]*#[ \t]*include <(SDL|libav|libsw|X11|png|sodium)/ {
    target = $0
    sub(/^[^<]*</, "", target); sub(/>.*/, "", target)
    library = target ~ /^SDL/ ? "SDL" : target ~ /^lib(av|sw)/ ? "FFmpeg" : target ~ /^X11/ ? "X11" : \
              target ~ /^png/ ? "libpng" : "libsodium"
    if ((dir, library) in allowed) next
    printf "%s:%d: includes <%s> of %s, which the README of %s does not allow\n", path, FNR, target, library, dir
    failed = 1
  }
  END {
    if (failed) exit 1
    print "every include keeps to its folder'"'"'s README"
  }
' $sources
