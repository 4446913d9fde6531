#!/usr/bin/env bash
# Every relative link of the tree's Markdown files stands: each [text](target) and ![picture](target)
# (and each reference "[name]: target") names a file or folder that exists, and a "#anchor", in the
# same file or another, names one of that file's headings as GitHub makes them ("## Network games"
# is #network-games, a second heading of the same words #network-games-1). Links of other schemes
# (https:, mailto:) are not followed; code blocks and `code spans` hold no links.
# Usage: check-doc-links.sh <source root>    (build folders and .git are not read)
set -euo pipefail
root=$(realpath "$1")
mapfile -t files < <(find "$root" \( -path "$root/build*" -o -path "$root/.git" \) -prune -o -name '*.md' -type f -print | sort)
((${#files[@]} > 0)) || { echo "no Markdown file under $root: the search is broken"; exit 1; }

# A file's anchors, one a line, as GitHub makes them from its headings.
anchors() {
  awk '
    /^[ \t]*(```|~~~)/ { fenced = !fenced; next }
    fenced { next }
    /^#+[ \t]/ {
      title = $0
      sub(/^#+[ \t]+/, "", title); sub(/[ \t]+#*[ \t]*$/, "", title)
      gsub(/`/, "", title)
      title = tolower(title)
      gsub(/[^a-z0-9 _-]/, "", title)
      gsub(/ /, "-", title)
      if (title in seen) { print title "-" seen[title]; seen[title]++ } else { print title; seen[title] = 1 }
    }' "$1"
}

# Each link of a file as "line<TAB>target".
links() {
  awk '
    /^[ \t]*(```|~~~)/ { fenced = !fenced; next }
    fenced || /^(    |\t)/ { next }
    {
      line = $0
      gsub(/`[^`]*`/, "", line)
      if (match(line, /^[ \t]*\[[^]]+\]:[ \t]*[^ \t]+/)) {
        target = substr(line, RSTART, RLENGTH); sub(/^[^]]*\]:[ \t]*/, "", target)
        print FNR "\t" target
      }
      while (match(line, /\]\([^)]*\)/)) {
        target = substr(line, RSTART + 2, RLENGTH - 3)
        sub(/[ \t]+".*$/, "", target); gsub(/^<|>$/, "", target)
        print FNR "\t" target
        line = substr(line, RSTART + RLENGTH)
      }
    }' "$1"
}

broken=0
count=0
for file in "${files[@]}"; do
  here=${file%/*}
  while IFS=$'\t' read -r line target; do
    [[ -n $target ]] || { echo "${file#"$root"/}:$line: an empty link"; broken=1; continue; }
    [[ $target =~ ^[a-zA-Z][a-zA-Z0-9+.-]*: ]] && continue
    count=$((count + 1))
    path=${target%%#*}
    anchor=
    [[ $target == *'#'* ]] && anchor=${target#*#}
    if [[ -z $path ]]; then
      destination=$file
    elif [[ $path == /* ]]; then
      echo "${file#"$root"/}:$line: $target is a path from the machine's root, not from the file"
      broken=1
      continue
    else
      destination=$(realpath -m "$here/$path")
    fi
    if [[ ! -e $destination ]]; then
      echo "${file#"$root"/}:$line: $target: no such file"
      broken=1
      continue
    fi
    if [[ -n $anchor ]]; then
      if [[ ! -f $destination || $destination != *.md ]]; then
        echo "${file#"$root"/}:$line: $target: an anchor into what is no Markdown file"
        broken=1
      elif ! anchors "$destination" | grep -qxF -- "$anchor"; then
        echo "${file#"$root"/}:$line: $target: ${destination#"$root"/} has no heading #$anchor"
        broken=1
      fi
    fi
  done < <(links "$file")
done
((count > 0)) || { echo "no relative link in ${#files[@]} Markdown files: the search is broken"; exit 1; }
((broken == 0)) && echo "every one of the $count relative links of ${#files[@]} Markdown files stands"
exit $broken
