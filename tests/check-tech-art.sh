#!/usr/bin/env bash
# Keeps the technology pictures in step with the technologies: every technology of the data is
# drawn, all of one category as one kind of thing and no two categories alike (each improvement
# its own thing), the levels within a kind rising in the data's order. A technology added,
# removed or moved in the data, or a row slipped in the art's table, shows here.
# Usage: check-tech-art.sh <orvart> <technology list>
set -euo pipefail
"$1" --tech-kinds | awk -F '\t' '
  FNR == NR { kind[FNR] = $2; level[FNR] = $3; drawn = FNR; next }
  /^@ ---- [0-9]+ / { number = $0; sub(/^@ ---- /, "", number); sub(/ .*/, "", number); named = number + 0; count++ }
  /\t@ category$/ { category[named] = $1 + 0 }
  END {
    if (count != drawn) { printf "the data holds %d technologies, the art draws %d\n", count, drawn; bad = 1 }
    for (n = 1; n <= count && n <= drawn; n++) {
      if (!(n in category)) { printf "technology %d has no category\n", n; bad = 1; continue }
      group = category[n] == -2 ? "improvement " n : "category " category[n]
      k = kind[n]
      if ((group in kindOf) && kindOf[group] != k) {
        printf "technology %d (%s) is drawn as %s, the others of its group as %s\n", n, group, k, kindOf[group]; bad = 1
      }
      if ((k in groupOf) && groupOf[k] != group) {
        printf "technology %d (%s) is drawn as %s, which already draws %s\n", n, group, k, groupOf[k]; bad = 1
      }
      if (!(k in groupOf)) kinds++
      kindOf[group] = k; groupOf[k] = group
      if (level[n] != expect[k] + 0) { printf "technology %d is level %d of %s, expected %d\n", n, level[n], k, expect[k] + 0; bad = 1 }
      expect[k] = level[n] + 1
    }
    if (bad) exit 1
    printf "%d technologies drawn as %d kinds of thing\n", count, kinds
  }' - "$2"
