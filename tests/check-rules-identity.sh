#!/usr/bin/env bash
# The build's rules identity follows the sources of the folders that decide the game: the script
# that makes it is run over a small planted tree, which is then changed one way at a time. A
# change of one character, a file added or a file renamed gives another identity; the same
# sources give the same one wherever the tree lies, and files beside the folders named (a
# subfolder, another folder, another kind of file) change nothing.
# Usage: check-rules-identity.sh <cmake> <RulesIdentity.cmake> <work folder>
set -euo pipefail
cmake=$1
script=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

tree=$work/tree
plant() {
  rm -rf "$tree"
  mkdir -p "$tree/src/game" "$tree/src/rules/deeper" "$tree/src/shell"
  printf 'int ShipSpeed() { return 12; }\n' >"$tree/src/game/Ship.cpp"
  printf '#pragma once\nconstexpr int kCost = 40;\n' >"$tree/src/game/Cost.h"
  printf 'int Tech() { return 3; }\n' >"$tree/src/rules/Tech.cpp"
  printf 'int Deeper() { return 1; }\n' >"$tree/src/rules/deeper/Deeper.cpp"
  printf 'int Shell() { return 1; }\n' >"$tree/src/shell/Shell.cpp"
  printf 'notes\n' >"$tree/src/game/README.md"
}
# The identity's bytes as the generated source names them.
identity() {
  local where=${1:-$tree} out=$work/identity.cpp
  "$cmake" -DROOT="$where" -DDIRS=src/game,src/rules -DOUTPUT="$out" -P "$script" >/dev/null
  grep -o '{0x[^}]*}' "$out"
}

failed=0
expect() {  # <same|differs> <what> <identity>
  if [[ $1 == same && $3 != "$base" ]] || [[ $1 == differs && $3 == "$base" ]]; then
    echo "FAIL: $2: expected the identity to be $1 ($3 against $base)"
    failed=1
  fi
}

plant
base=$(identity)
[[ $base =~ ^\{(0x[0-9a-f]{2},\ ){7}0x[0-9a-f]{2}\}$ ]] || { echo "FAIL: not eight bytes: $base"; exit 1; }
expect same "the same sources again" "$(identity)"
mv "$tree" "$work/moved"
expect same "the same sources elsewhere" "$(identity "$work/moved")"
rm -rf "$work/moved"

plant; sed -i 's/40/41/' "$tree/src/game/Cost.h"
expect differs "a cost in a header changed" "$(identity)"
plant; sed -i 's/12/13/' "$tree/src/game/Ship.cpp"
expect differs "a speed in a source changed" "$(identity)"
plant; printf 'int More() { return 0; }\n' >"$tree/src/rules/More.cpp"
expect differs "a file added" "$(identity)"
plant; mv "$tree/src/rules/Tech.cpp" "$tree/src/rules/Techs.cpp"
expect differs "a file renamed" "$(identity)"
plant; sed -i 's/1/2/' "$tree/src/rules/deeper/Deeper.cpp"
expect same "a file of a subfolder changed" "$(identity)"
plant; sed -i 's/1/2/' "$tree/src/shell/Shell.cpp"
expect same "a file of another folder changed" "$(identity)"
plant; printf 'other notes\n' >"$tree/src/game/README.md"
expect same "a file that is no source changed" "$(identity)"

rm -rf "$work"
exit $failed
