#!/usr/bin/env bash
# Keeps the ship styles apart: no two styles may draw a hull kind with nearly the same outline
# (a copy, mirrored or broadened, of another style's ship), or a player could not tell two
# empires' ships apart at a glance.
# Usage: check-ship-styles.sh <orvart>
set -euo pipefail
"$1" --ship-likeness | awk -F '\t' -v most=0.94 '
  { pairs++ }
  $4 + 0 > most { printf "hull kind %d: styles %d and %d share %.0f%% of their outline\n", $1, $2, $3, 100 * $4; bad = 1 }
  END {
    if (pairs == 0) { print "no outlines compared"; exit 1 }
    if (bad) exit 1
    printf "%d pairs of outlines compared, none alike\n", pairs
  }'
