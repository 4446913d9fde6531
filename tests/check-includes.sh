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
# The sources of time, chance and the environment are read only where the README's list of what
# the folder may use grants them, to the folder or to the file (scripts/floor-rules); the floors
# that decide the game grant them to files only. The model plays one game on every machine,
# so none of its floors may let the real time, a chance of the system or the environment decide
# anything. `clock`: std::chrono's clocks, time(), clock(), gettimeofday()..., and by their names
# the system layer's clock and date (`Milliseconds`, `UtcNow`: a call through its interface,
# `Services().Milliseconds()`, leaves no trace an object shows) and foundation's `GetTimeMs`;
# floor-calls follows every other helper down to the clock. `chance`: std::random_device, rand(),
# random(), drand48(), arc4random(), getrandom(), libsodium's random bytes, /dev/urandom.
# `environment`: getenv() and its kin, environ.
# The floors that decide the game run no inline assembly (`asm`, `__asm__`), whose instructions
# (the processor's time stamp, its random numbers) no name shows; the built-in functions of those
# instructions (rdtsc, rdpmc; rdrand, rdseed) are read as the clock and a chance of the system.
# The floors that decide the game reach no service of the system layer through its interface
# (`Services()`), whose virtual calls floor-calls cannot follow, and order no container by
# addresses: a set, map or priority queue keyed by a pointer (or by a pair holding one) under the
# default order, std::less or std::greater.
# Nor do they keep state outside the game's objects, which one machine may change alone or walk in
# an order of its own: a function-local static that is not const (a counter, a cache), state per
# thread (thread_local), a hash of a pointer (std::hash of a pointer, a pointer's value taken as a
# number by reinterpret_cast) or an unordered container keyed by a pointer, whose walk follows
# the addresses. floor-calls finds the thread's state, the pointer hashes and the containers in
# the objects too, through any alias; a local static only the sources show as const or not.
# A file reached by another way than its path in the sources is refused: a link in the sources, a
# header the build makes (named from src/ without being a file there, or in angle brackets
# without being a header of the system), and #include_next or #import, which the check cannot
# follow.
# Usage: check-includes.sh <source root> [<C++ compiler>, which names the system's headers]
# (ORV_SYSTEM_INCLUDE_DIRS, when set, names them instead: the floor checks' test runs this often)
set -euo pipefail
root=$1
cxx=${2:-c++}
src=$root/src
rules=$("$root/scripts/floor-rules" "$root")
# The tree read once, in order, each path from the top after its kind (d, f or l): the files of the
# sources (the READMEs apart), their links and folders, and every file of the tree outside the
# build folder and the hidden ones.
sources=
links=
folders=
treeFiles=
while IFS= read -r entry; do
  kind=${entry%% *}; path=${entry#* }
  if [[ $path == src/* ]]; then
    case $kind in
      f) [[ ${path##*/} == README.md ]] || sources+="$src/${path#src/}"$'\n' ;;
      l) links+="$src/${path#src/}"$'\n' ;;
      d) folders+="${path#src/}"$'\n' ;;
    esac
  fi
  [[ $kind == f && /$path != */.* ]] && treeFiles+="$path"$'\n'
done < <(find "$root" -mindepth 1 \( -path "$root/build" -o -path "$root/.*" \) -prune -o -printf '%y %P\n' | sort)
sources=${sources%$'\n'}
folders=${folders%$'\n'}
treeFiles=${treeFiles%$'\n'}
failed=0
# A link in the sources makes one file seem another's, or brings in one from outside.
while read -r link; do
  [[ -n $link ]] || continue
  echo "${link#"$src"/}: is a link, which makes a file of one folder seem another's"
  failed=1
done <<<"$links"
# The names in angle brackets that the system's headers hold; the others the build made, or an
# include folder brings in from elsewhere: the folders the compiler lists between its two lines
# (or ORV_SYSTEM_INCLUDE_DIRS, one a line, where the caller has asked the same compiler already).
systemDirs=${ORV_SYSTEM_INCLUDE_DIRS-}
if [[ -z $systemDirs ]]; then
  listing=0
  while IFS= read -r line; do
    if ((listing)); then
      [[ $line == "End of search list"* ]] && break
      systemDirs+="${line#"${line%%[! ]*}"}"$'\n'
    elif [[ $line == "#include <...> search starts here:"* ]]; then
      listing=1
    fi
  done < <("$cxx" -xc++ -E -v /dev/null 2>&1 >/dev/null)
fi
systemDirs=${systemDirs%$'\n'}
[[ -n $systemDirs ]] || { echo "$cxx names no folder of the system's headers"; exit 1; }
systemHeaders=
# shellcheck disable=SC2086 # the file names hold no blanks
while read -r name; do
  while read -r dir; do
    if [[ -f $dir/$name ]]; then systemHeaders+="$name"$'\n'; break; fi
  done <<<"$systemDirs"
done < <(sed -n 's/^[ \t]*#[ \t]*include[ \t]*<\([^>]*\)>.*/\1/p' $sources)
systemHeaders=${systemHeaders%$'\n'}
# shellcheck disable=SC2086 # the file names hold no blanks
awk -v src="$src/" -v rules="$rules" -v folderList="$folders" -v treeList="$treeFiles" \
    -v systemList="$systemHeaders" -v failed="$failed" '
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
  # The first name of a piece of code.
  function name(piece) {
    match(piece, /[A-Za-z_][A-Za-z0-9_]*/)
    return substr(piece, RSTART, RLENGTH)
  }
  # Whether the file may read a source (clock, chance, environment): its folder'"'"'s list of what
  # it may use grants it to the folder or names the file.
  function may(source) { return (dir, "use:" source) in allowed || (path, "use:" source) in allowed }
  # Whether an ordered container is keyed by an address: its key (the first argument of the
  # template after `at`, where its "<" opened) holds a pointer, and no comparator of its own is
  # given (or std::less or std::greater, which compare the addresses).
  function keyedByAddress(rest, comparator,    depth, i, c, argument, arguments, key) {
    depth = 0; argument = ""; arguments = 0
    for (i = 1; i <= length(rest); ++i) {
      c = substr(rest, i, 1)
      if (c == "<" || c == "(") ++depth
      else if ((c == ">" || c == ")") && depth > 0) --depth
      else if ((c == "," || c == ">") && depth == 0) {
        if (++arguments == 1) key = argument
        else if (arguments == comparator) break
        if (c == ">") { argument = ""; break }
        argument = ""; continue
      }
      argument = argument c
    }
    if (key !~ /\*/) return 0
    return arguments < comparator || argument ~ /^[ \t]*(std::)?(less|greater)[ \t]*</ || argument ~ /^[ \t]*(std::)?(less|greater)[ \t]*$/
  }
  # The first argument of the template whose "<" opened before `rest`.
  function firstArgument(rest,    depth, i, c, argument) {
    depth = 0; argument = ""
    for (i = 1; i <= length(rest); ++i) {
      c = substr(rest, i, 1)
      if (c == "<" || c == "(") ++depth
      else if ((c == ">" || c == ")") && depth > 0) --depth
      else if ((c == "," || c == ">") && depth == 0) break
      argument = argument c
    }
    return argument
  }
  # What a brace opens outside a function: a body of code (a function'"'"'s or a lambda'"'"'s, after its
  # ")" or "]"), or anything else (a namespace, a class, an initialiser), by the text before it.
  function opens(before) {
    if (before ~ /(^|[^A-Za-z0-9_])(namespace|class|struct|union|enum)([^A-Za-z0-9_]|$)/ && before !~ /\)[^()]*$/) return "scope"
    if (before ~ /\][ \t]*$/ || (before ~ /\)[^()]*$/ && before !~ /=[^()]*$/)) return "code"
    return "scope"
  }
  # Follows the braces of a line of code, and refuses each static of a function that is not const
  # (a const pointer, "T* const", is: what it points to is an object of its own).
  function walkBraces(text,    i, c, word, rest, declared) {
    i = 1
    while (i <= length(text)) {
      c = substr(text, i, 1)
      if (c ~ /[A-Za-z_]/) {
        match(substr(text, i), /^[A-Za-z0-9_]+/)
        word = substr(text, i, RLENGTH)
        rest = substr(text, i + RLENGTH)
        declared = rest; sub(/[=;{(\[].*/, "", declared)
        if (word == "static" && code_ > 0 && rest !~ /^[ \t]+(constexpr|const|constinit[ \t]+const)([^A-Za-z0-9_]|$)/ &&
            pending !~ /(^|[^A-Za-z0-9_])const(expr)?([^A-Za-z0-9_]|$)/ &&
            declared !~ /\*[ \t]*const[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*$/) {
          gsub(/[^A-Za-z0-9_]+/, " ", declared); sub(/[ ]+$/, "", declared); sub(/.* /, "", declared)
          printf "%s:%d: keeps a function-local static that changes (%s), state outside the game'"'"'s objects\n", path, FNR, declared
          failed = 1
        }
        pending = pending word
        i += RLENGTH
        continue
      }
      if (c == "{") {
        kind = code_ > 0 ? "code" : opens(pending)
        stack[++depth_] = kind
        if (kind == "code") ++code_
        pending = ""
      } else if (c == "}") {
        if (depth_ > 0 && stack[depth_--] == "code") --code_
        pending = ""
      } else if (c == ";") {
        pending = ""
      } else {
        pending = pending c
      }
      ++i
    }
    pending = pending " "
  }
  BEGIN {
    n = split(rules, ruleLines, "\n")
    for (i = 1; i <= n; ++i) {
      split(ruleLines[i], rule, " ")
      if (rule[2] == ".") ruled[rule[1]] = 1
      else if (rule[2] == "decides") decides[rule[1]] = 1
      else allowed[rule[1], rule[2]] = 1
    }
    n = split(systemList, systemLines, "\n")
    for (i = 1; i <= n; ++i) systemHeader[systemLines[i]] = 1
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
    inComment = 0; depth_ = 0; code_ = 0; pending = ""
    path = substr(FILENAME, length(src) + 1)
    dir = path; sub(/\/[^\/]*$/, "", dir)
    if (!(dir in ruled) && !(dir in told)) {
      printf "%s: no README list says what the folder may include\n", dir
      told[dir] = 1; failed = 1
    }
  }
  # The sources of time, chance and the environment, however they are named.
  {
    text = code($0)
    if (match(text, /(steady|system|high_resolution|utc|tai|gps|file)_clock|__(TIME|DATE|TIMESTAMP)__|rdtsc|rdpmc/) ||
        match(text, /(^|[^A-Za-z0-9_.>])(time|clock|gettimeofday|clock_gettime|timespec_get|ftime|times)[ \t]*\(/) ||
        match(text, /(^|[^A-Za-z0-9_])(Milliseconds|UtcNow|GetTimeMs)([^A-Za-z0-9_]|$)/)) {
      if (!may("clock")) {
        found = name(substr(text, RSTART, RLENGTH))
        printf "%s:%d: reads the clock (%s), which the README of %s does not let it use\n", path, FNR, found, dir
        failed = 1
      }
    }
    if (match(text, /random_device|rdrand|rdseed|(^|[^A-Za-z0-9_])randombytes_[A-Za-z0-9_]*/) ||
        match(text, /(^|[^A-Za-z0-9_.>])(rand|random|drand48|lrand48|mrand48|arc4random)[ \t]*\([ \t]*\)/) ||
        match(text, /(^|[^A-Za-z0-9_.>])(srand|srandom|rand_r|erand48|nrand48|jrand48|srand48|seed48|lcong48|arc4random_uniform|arc4random_buf|getrandom|getentropy)[ \t]*\(/)) {
      if (!may("chance")) {
        found = name(substr(text, RSTART, RLENGTH))
        printf "%s:%d: draws a chance of the system (%s), which the README of %s does not let it use\n", path, FNR, found, dir
        failed = 1
      }
    }
    # A file of the system named in a text: the code strips texts, the line keeps them.
    if (!may("chance") && match($0, /\/dev\/u?random/)) {
      printf "%s:%d: draws a chance of the system (%s), which the README of %s does not let it use\n", path, FNR, substr($0, RSTART, RLENGTH), dir
      failed = 1
    }
    if (match(text, /(^|[^A-Za-z0-9_.>])(getenv|secure_getenv|setenv|unsetenv|putenv|clearenv)[ \t]*\(/) ||
        match(text, /(^|[^A-Za-z0-9_])_*environ([^A-Za-z0-9_]|$)/) || match($0, /\/proc\/self\/environ/)) {
      if (!may("environment")) {
        found = name(substr(text, RSTART, RLENGTH))
        printf "%s:%d: reads the environment (%s), which the README of %s does not let it use\n", path, FNR, found, dir
        failed = 1
      }
    }
  }
  # The floors that decide the game run no instruction of their own: inline assembly reads what
  # the processor keeps (its time stamp, its random numbers) where no name shows it.
  dir in decides && match(text, /(^|[^A-Za-z0-9_])(asm|__asm|__asm__)([^A-Za-z0-9_]|$)/) {
    printf "%s:%d: runs inline assembly (%s), which no check can follow, in a floor that decides the game\n", path, FNR, name(substr(text, RSTART, RLENGTH))
    failed = 1
  }
  # The floors that decide the game reach no service of the system layer through its interface:
  # a virtual call leaves no name in the objects that floor-calls could follow.
  dir in decides && match(text, /(^|[^A-Za-z0-9_])(Services|InstalledServices|SystemServices)([^A-Za-z0-9_]|$)/) {
    printf "%s:%d: reaches the system layer through %s, a virtual call no object shows, which a floor that decides the game may not\n", path, FNR, name(substr(text, RSTART, RLENGTH))
    failed = 1
  }
  # Nor do they order anything by its address, which differs between machines and runs.
  dir in decides {
    rest = text
    while (match(rest, /(^|[^A-Za-z0-9_])(multiset|multimap|set|map|priority_queue)[ \t]*</)) {
      found = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      kind = name(found)
      if (keyedByAddress(rest, kind ~ /map$/ ? 3 : kind == "priority_queue" ? 3 : 2)) {
        printf "%s:%d: orders a %s by addresses, which differ between machines and runs\n", path, FNR, kind
        failed = 1
      }
    }
  }
  # Nor do they keep state outside their objects.
  dir in decides && !/^[ \t]*#/ {
    walkBraces(text)
    if (match(text, /(^|[^A-Za-z0-9_])(thread_local|__thread)([^A-Za-z0-9_]|$)/)) {
      printf "%s:%d: keeps state per thread (%s), outside the game'"'"'s objects\n", path, FNR, name(substr(text, RSTART, RLENGTH))
      failed = 1
    }
    rest = text
    while (match(rest, /(^|[^A-Za-z0-9_])hash[ \t]*</)) {
      rest = substr(rest, RSTART + RLENGTH)
      argument = firstArgument(rest)
      if (argument ~ /\*|(^|[^A-Za-z0-9_])u?intptr_t/) {
        printf "%s:%d: hashes a pointer (hash<%s>), whose value differs between machines and runs\n", path, FNR, argument
        failed = 1
      }
    }
    rest = text
    while (match(rest, /(^|[^A-Za-z0-9_])reinterpret_cast[ \t]*</)) {
      rest = substr(rest, RSTART + RLENGTH)
      argument = firstArgument(rest)
      if (argument !~ /[*&]/) {
        printf "%s:%d: takes a pointer'"'"'s value as a number (reinterpret_cast<%s>), which differs between machines and runs\n", path, FNR, argument
        failed = 1
      }
    }
    rest = text
    while (match(rest, /(^|[^A-Za-z0-9_])unordered_(multiset|multimap|set|map)[ \t]*</)) {
      found = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      found = name(found)
      if (firstArgument(rest) ~ /\*/) {
        printf "%s:%d: keys an %s by pointers, whose walk follows the addresses, which differ between machines and runs\n", path, FNR, found
        failed = 1
      }
    }
  }
  # An include the check cannot follow: the next of that name on the path, or an import.
  /^[ \t]*#[ \t]*(include_next|import)([^A-Za-z0-9_]|$)/ {
    printf "%s:%d: includes the next header of its name on the path, which the check cannot follow\n", path, FNR
    failed = 1
    next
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
    if (!quoted && !(top in folders) && !(target in treeFile) && target !~ /(^|\/)\.\.?\// && target !~ /^\//) {
      if (target in systemHeader) next
      printf "%s:%d: includes <%s>, which is no header of the system nor of the sources (one the build makes?)\n", path, FNR, target
      failed = 1
      next
    }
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
    if (!(("src/" target) in treeFile)) {
      printf "%s:%d: includes %s, which is no file of the sources (one the build makes?)\n", path, FNR, target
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
