#!/usr/bin/env bash
# Every ORV_* environment variable a program reads (getenv in src/, apps/ and tools/) is listed in
# the README's settings, as a line "- `ORV_NAME...", so none is known only to its code.
# Usage: check-settings-listed.sh <source root>
set -euo pipefail
root=$1
read_names=$(grep -rhoE 'getenv\("ORV_[A-Z0-9_]+"\)' "$root/src" "$root/apps" "$root/tools" |
  sed -E 's/getenv\("(ORV_[A-Z0-9_]+)"\)/\1/' | sort -u)
[[ -n $read_names ]] || { echo "no program reads an ORV_ setting: the search is broken"; exit 1; }
missing=0
for name in $read_names; do
  if ! grep -qE "^- \`$name[=\`]" "$root/README.md"; then
    echo "$name is read by $(grep -rlE "getenv\(\"$name\"\)" "$root/src" "$root/apps" "$root/tools" | sed "s|^$root/||" | tr '\n' ' ')but README.md does not list it"
    missing=1
  fi
done
((missing == 0)) && echo "every setting the programs read is in the README: $(echo $read_names)"
exit $missing
