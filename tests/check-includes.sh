#!/usr/bin/env bash
# Keeps the floors as they are made: every include of another source folder, or of an outside
# library, must be one that the including folder's README allows (scripts/floor-rules reads it).
# A header of the sources is named by its path from src/, quoted or in angle brackets alike; a
# relative path, or a name that is no header of a source folder, is refused, and a library's
# header is the library's however it is written ("SDL.h", <SDL2/SDL.h>).
# A folder allows whole folders (`universe`; a sub-folder such as `platform/sdl` is a folder of
# its own, which naming `platform` does not cover), single headers (`game/AppState.h`) or
# libraries (`SDL`, `FFmpeg`, `X11`, `libpng`, `libsodium`).
# Every file of a source folder is read, whatever its ending (an .inc or .hpp is included as
# well as a header). An include in angle brackets that names a file of the tree by another path
# than from src/ (through an include folder that CMake or a flag adds) is refused like a quoted
# one, as is an include named by a macro or a path that climbs out of its folder.
# The wall clock (std::chrono's clocks, time(), clock(), gettimeofday()...) is read only where
# the README names `clock`: the model plays one game on every machine, so none of its floors may
# let the real time decide anything; it reads the time through the system layer, which tests set.
# Usage: check-includes.sh <source root>
set -euo pipefail
root=$1
src=$root/src
rules=$("$root/scripts/floor-rules" "$root")
sources=$(find "$src" -type f ! -name README.md | sort)
folders=$(cd "$src" && find . -mindepth 1 -type d | sed 's|^\./||')
# Every file of the tree outside the build folder and the hidden ones, by its path from the top.
treeFiles=$(cd "$root" && find . -mindepth 1 \( -name '.*' -o -path ./build \) -prune -o -type f -print | sed 's|^\./||')
# shellcheck disable=SC2086 # the file names hold no blanks
awk -v src="$src/" -v rules="$rules" -v folderList="$folders" -v treeList="$treeFiles" '
  # The line as the compiler sees its code: no comment, no text in quotes.
  function code(line,    out, i, j) {
    gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
    gsub(/\047([^\047\\]|\\.)*\047/, "0", line)
    out = ""
    while (line != "") {
      if (inComment) {
        i = index(line, "*/")
        if (!i) return out
        line = substr(line, i + 2); inComment = 0
        continue
      }
      i = index(line, "/*"); j = index(line, "//")
      if (j && (!i || j < i)) return out substr(line, 1, j - 1)
      if (!i) return out line
      out = out substr(line, 1, i - 1) " "; line = substr(line, i + 2); inComment = 1
    }
    return out
  }
  BEGIN {
    n = split(rules, ruleLines, "\n")
    for (i = 1; i <= n; ++i) {
      split(ruleLines[i], rule, " ")
      if (rule[2] == ".") ruled[rule[1]] = 1; else allowed[rule[1], rule[2]] = 1
    }
    n = split(folderList, folderLines, "\n")
    for (i = 1; i <= n; ++i) folders[folderLines[i]] = 1
    # Each tail of each path ("src/screens/UniverseWin.h", "screens/UniverseWin.h",
    # "UniverseWin.h"): what an include folder anywhere in the tree would let a name reach.
    n = split(treeList, treeLines, "\n")
    for (i = 1; i <= n; ++i) {
      tail = treeLines[i]
      while (tail != "") {
        if (!(tail in treeFile)) treeFile[tail] = treeLines[i]
        if (!sub(/^[^\/]*\//, "", tail)) break
      }
    }
  }
  FNR == 1 {
    inComment = 0
    path = substr(FILENAME, length(src) + 1)
    dir = path; sub(/\/[^\/]*$/, "", dir)
    if (!(dir in ruled) && !(dir in told)) {
      printf "%s: no README paragraph says what the folder may include\n", dir
      told[dir] = 1; failed = 1
    }
  }
  # The wall clock, however it is named.
  {
    text = code($0)
    if (!((dir, "clock") in allowed) &&
        (match(text, /(steady|system|high_resolution|utc|tai|gps|file)_clock|__(TIME|DATE|TIMESTAMP)__|rdtsc/) ||
         match(text, /(^|[^A-Za-z0-9_.>])(time|clock|gettimeofday|clock_gettime|timespec_get|ftime|times)[ \t]*\(/))) {
      found = substr(text, RSTART, RLENGTH); sub(/^[^A-Za-z_]/, "", found)
      printf "%s:%d: reads the wall clock (%s), which the README of %s does not allow\n", path, FNR, found, dir
      failed = 1
    }
  }
  # An include named by a macro hides what it includes.
  /^[ \t]*#[ \t]*include([^<"A-Za-z0-9_]|$)/ && !/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    printf "%s:%d: includes a name made by a macro, which the check cannot follow\n", path, FNR
    failed = 1
    next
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
    # Headers of the system and of the language: no file of the tree, and no path of a folder.
    if (!quoted && !(top in folders) && !(target in treeFile) && target !~ /(^|\/)\.\.?\// && target !~ /^\//) next
    if (!quoted && !(top in folders) && (target in treeFile)) {
      printf "%s:%d: includes <%s>, which is %s of the tree, not named from src/\n", path, FNR, target, treeFile[target]
      failed = 1
      next
    }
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
