#!/usr/bin/env bash
# A string list declared inside a function does not compile, automatic or static alike, and the
# compiler's error names the declaration's file and line; the same declaration at namespace scope
# and as a static member compiles. Each case is one small file compiled alone.
# Usage: check-declared-inside-a-function.sh <c++ compiler> <source root> <work folder>
set -euo pipefail
compiler=$1
root=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

failed=0
# <expected: refused|compiles> <what> <line of the declaration in the file> <body>
plant() {
  local expected=$1 what=$2 line=$3 body=$4 file="$work/planted.cpp" output status=0
  printf '#include "foundation/StringListId.h"\n%s\n' "$body" >"$file"
  output=$("$compiler" -std=c++20 -fsyntax-only -I "$root/src" "$file" 2>&1) || status=$?
  if [[ $expected == compiles ]]; then
    if ((status != 0)); then
      echo "FAIL: $what does not compile:"; echo "$output"; failed=1
    fi
    return
  fi
  if ((status == 0)); then
    echo "FAIL: $what compiles"; failed=1
  elif ! grep -q "StringListDeclaredInsideAFunction" <<<"$output"; then
    echo "FAIL: $what is refused for another reason:"; echo "$output"; failed=1
  elif ! grep -q "planted.cpp:$line:" <<<"$output"; then
    echo "FAIL: the refusal of $what does not name planted.cpp line $line:"; echo "$output"; failed=1
  fi
}

plant compiles "a list at namespace scope" 2 'const StringListId kTexts{104, 7, "planted"};'
plant compiles "a list in an unnamed namespace" 2 'namespace { const StringListId kTexts{104, 7, "planted"}; }'
plant compiles "a static member" 3 'struct Reader { static const StringListId kTexts; static inline const StringListId kMore{105, 1, "planted"}; };
const StringListId Reader::kTexts{104, 7, "planted"};'
plant refused "a list inside a function" 3 'int Read() {
    const StringListId kTexts{104, 7, "planted"};
    return kTexts.GetId();
}'
plant refused "a static list inside a function" 3 'int Read() {
    static const StringListId kTexts{104, 7, "planted"};
    return kTexts.GetId();
}'
plant refused "a list inside a member function" 4 'struct Reader { int Read() const; };
int Reader::Read() const {
    const StringListId kTexts{104, 7, "planted"};
    return kTexts.GetId();
}'
plant refused "a list inside a lambda at namespace scope" 3 'auto read = [] {
    static const StringListId kTexts{104, 7, "planted"};
    return kTexts.GetId();
};'
rm -rf "$work"
exit $failed
