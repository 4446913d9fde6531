#!/usr/bin/env bash
# The build's rules identity follows the sources of the folders that decide the game: the script
# that makes it is run over a small planted tree, which is then changed one way at a time. A
# change of one character, a file added or a file renamed gives another identity; the same
# sources give the same one wherever the tree lies, and files beside the folders named (a
# subfolder, another folder, another kind of file) change nothing. A root given relative, and a
# folder with no source, stop the script by name rather than hash nothing. And the identity this
# build made hashes every folder of the model's floors above the system layer, as CMake lists them.
# Usage: check-rules-identity.sh <cmake> <RulesIdentity.cmake> <work folder> <the build's identity
#        source> <the model's folders above the system layer, apart by commas>
set -euo pipefail
cmake=$1
script=$2
work=$3
made=$4
modelFolders=$5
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

# What the script refuses, and the words it names it by: <root> <folders> <words>.
refusals=(
  'tree|src/game,src/rules|ROOT tree is no absolute path'
  "$tree|src/game,src/empty|no .cpp or .h file in $tree/src/empty"
  "$tree|src/game,src/shell/none|no folder $tree/src/shell/none"
  "$tree||DIRS names no folder"
)
plant; mkdir -p "$tree/src/empty"; printf 'notes\n' >"$tree/src/empty/README.md"
for entry in "${refusals[@]}"; do
  IFS='|' read -r where folders words <<<"$entry"
  rm -f "$work/refused.cpp"
  status=0
  output=$(cd "$work" && "$cmake" -DROOT="$where" -DDIRS="$folders" -DOUTPUT="$work/refused.cpp" -P "$script" 2>&1) || status=$?
  # CMake wraps a long message where it likes, so the words are looked for with the wraps undone.
  output=$(tr -s ' \n' ' ' <<<"$output")
  if ((status == 0)) || [[ $output != *"$words"* ]] || [[ -e $work/refused.cpp ]]; then
    echo "FAIL: ROOT=$where DIRS=$folders: expected a refusal naming \"$words\" and no source (status $status): $output"
    failed=1
  fi
done

# The build's own identity: each folder of the model's floors above the system layer is one it
# names, and hashed files of (the script stops at a folder with none).
named=$(sed -n 's|^// Folders: ||p' "$made")
for folder in ${modelFolders//,/ }; do
  if [[ " $named " != *" src/$folder "* ]]; then
    echo "FAIL: $made: the rules identity hashes no file of src/$folder, a folder of the model (it hashes: $named)"
    failed=1
  fi
done

rm -rf "$work"
exit $failed
