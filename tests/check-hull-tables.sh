#!/usr/bin/env bash
# Every table with a row a hull kind stops the build when the number of kinds moves: each file
# that holds one is compiled against a copy of the hull header with a seventh kind, and must fail
# at each of its tables (named below, and every table that asserts a row a kind), not merely fail.
# Usage: check-hull-tables.sh <C++ compiler> <source root> <work folder>
set -euo pipefail
cxx=$1
root=$2
work=$3
rm -rf "$work"
mkdir -p "$work/planted/foundation"

header=src/foundation/HullResource.h
sed 's/kHullKindCount = 6;/kHullKindCount = 7;/' "$root/$header" >"$work/planted/foundation/HullResource.h"
if ! grep -q 'kHullKindCount = 7;' "$work/planted/foundation/HullResource.h"; then
  echo "no 'kHullKindCount = 6;' in $header to move: update this check with the count"
  exit 1
fi

# The tables that list the hull kinds, as <file> <table>.
tables=(
  src/screens/UObjectPane.cpp kHulls
  src/screens/ShipPictureItem.cpp kBarWidths
  src/combat/CombatController.cpp kRoleOrder
  src/combat/Combat.cpp kPlacementOrder
  src/combat/Combat.cpp kSpacing
  src/combat/CombatShip.cpp kDiameters
  src/combat/CombatShip.cpp kBarWidths
  src/universe/Ship.cpp kCombatSpeedFactor
  src/universe/Ship.cpp kHullEvasion
  src/ai/AI_ShipDes.cpp kDesignBudgetTable
)
# ... and any other that asserts it has a row a kind.
while IFS=: read -r file _ text; do
  name=$(sed -E 's/.*(HasRowPerHullKind|IsHullKindOrder)\(([A-Za-z0-9_]+)\).*/\2/' <<<"$text")
  tables+=("$file" "$name")
done < <(cd "$root" && grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*static_assert\((HasRowPerHullKind|IsHullKindOrder)\(' src apps)

files=()
for ((i = 0; i < ${#tables[@]}; i += 2)); do
  [[ " ${files[*]} " == *" ${tables[i]} "* ]] || files+=("${tables[i]}")
done

# Each file once, side by side.
for file in "${files[@]}"; do
  out="$work/$(tr / _ <<<"$file").log"
  (cd "$root" && "$cxx" -std=c++20 -fsyntax-only -I "$work/planted" -I src "$file" >"$out" 2>&1 && echo ok >>"$out" ||
    true) &
done
wait

failed=0
for ((i = 0; i < ${#tables[@]}; i += 2)); do
  file=${tables[i]}
  table=${tables[i + 1]}
  out="$work/$(tr / _ <<<"$file").log"
  found=0
  # A failed assertion on a line of the file that names the table.
  while IFS=: read -r _ line _; do
    if sed -n "${line}p" "$root/$file" | grep -qw "$table"; then
      found=1
      break
    fi
  done < <(grep -E "^$file:[0-9]+:[0-9]+: error: static assertion failed" "$out" || true)
  if ((found == 0)); then
    echo "builds with a seventh hull kind, or fails elsewhere: $file, table $table"
    grep -E "error" "$out" | head -5 || true
    failed=1
  fi
done

((failed == 0)) && echo "a seventh hull kind stops the build at every table of the kinds (${#files[@]} files)"
exit $failed
