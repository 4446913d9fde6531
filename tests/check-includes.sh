#!/usr/bin/env bash
# Keeps the floors as they are made: every include of another source folder, or of an outside
# library, must be one that the including folder's README allows (scripts/floor-rules reads it).
# A header of the sources is named by its path from src/, quoted or in angle brackets alike; a
# relative path, or a name that is no header of a source folder, is refused, and a library's
# header is the library's however it is written ("SDL.h", <SDL2/SDL.h>).
# A folder allows whole folders (`universe`; a sub-folder such as `platform/sdl` is a folder of
# its own, which naming `platform` does not cover), single headers (`game/AppState.h`) or
# libraries (`SDL`, `FFmpeg`, `X11`, `libpng`, `libsodium`).
# Usage: check-includes.sh <source root>
set -euo pipefail
root=$1
src=$root/src
rules=$("$root/scripts/floor-rules" "$root")
sources=$(find "$src" -name '*.h' -o -name '*.cpp' | sort)
folders=$(cd "$src" && find . -mindepth 1 -type d | sed 's|^\./||')
# shellcheck disable=SC2086 # the file names hold no blanks
awk -v src="$src/" -v rules="$rules" -v folderList="$folders" '
  BEGIN {
    n = split(rules, ruleLines, "\n")
    for (i = 1; i <= n; ++i) {
      split(ruleLines[i], rule, " ")
      if (rule[2] == ".") ruled[rule[1]] = 1; else allowed[rule[1], rule[2]] = 1
    }
    n = split(folderList, folderLines, "\n")
    for (i = 1; i <= n; ++i) folders[folderLines[i]] = 1
  }
  FNR == 1 {
    path = substr(FILENAME, length(src) + 1)
    dir = path; sub(/\/[^\/]*$/, "", dir)
    if (!(dir in ruled) && !(dir in told)) {
      printf "%s: no README paragraph says what the folder may include\n", dir
      told[dir] = 1; failed = 1
    }
  }
  # Every include, quoted or not: a header of a source folder is named by its path from src/.
  /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    target = $0
    sub(/^[^<"]*[<"]/, "", target); sub(/[>"].*/, "", target)
    quoted = $0 ~ /include[ \t]*"/
    # The outside libraries that only some floors may use, however they are named.
    library = target ~ /^SDL/ ? "SDL" : target ~ /^lib(av|sw)/ ? "FFmpeg" : target ~ /^X11/ ? "X11" : \
              target ~ /^png/ ? "libpng" : target ~ /^sodium/ ? "libsodium" : ""
    if (library != "") {
      if ((dir, library) in allowed) next
      printf "%s:%d: includes %s of %s, which the README of %s does not allow\n", path, FNR, target, library, dir
      failed = 1
      next
    }
    top = target; sub(/\/.*/, "", top)
    if (!quoted && !(top in folders)) next  # headers of the system and of the language
    folder = target; sub(/\/[^\/]*$/, "", folder)
    if (target !~ /^[a-z]+(\/[a-z]+)*\/[^\/]+$/ || !(folder in folders)) {
      printf "%s:%d: includes %s, which is no header of a source folder named from src/\n", path, FNR, target
      failed = 1
      next
    }
    if (folder == dir || (dir, folder) in allowed || (dir, target) in allowed) next
    printf "%s:%d: includes %s, which the README of %s does not allow\n", path, FNR, target, dir
    failed = 1
  }
  END {
    if (failed) exit 1
    print "every include keeps to its folder'"'"'s README"
  }
' $sources
