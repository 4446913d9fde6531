#!/usr/bin/env bash
# check-doc-links.sh refuses each kind of broken link, planted in a small tree of its own, by its
# file and line, and passes the same tree with every link standing.
# Usage: check-doc-links-planted.sh <source root> <work folder>
set -euo pipefail
check=$(realpath "$1")/tests/check-doc-links.sh
work=$(realpath -m "$2")
failed=0

# A tree whose links all stand: files, folders, pictures, anchors here and in another file,
# headings with code and punctuation, a repeated heading, a reference, and links in code.
good_tree() {
  rm -rf "$work"
  mkdir -p "$work/doc" "$work/src/net" "$work/build/x"
  printf 'png' >"$work/doc/a.png"
  cat >"$work/README.md" <<'EOF'
# Game

See [the network](src/net/README.md#what-it-protects-and-what-not), [the folder](src/net/),
![a picture](doc/a.png "a title") and [below](#playing-a-network-game).
[figures]: doc/measurements.md

## Playing a network game

## Keys, `orvsim` and saves

## Keys, `orvsim` and saves

[keys](#keys-orvsim-and-saves) and [again](#keys-orvsim-and-saves-1), [home](https://example.org/x).
Code holds no links: `[not](missing.md)`.

    [not](missing-too.md)

```
[nor](missing-three.md)
```
EOF
  printf '# Measurements\n\nBack to [the game](../README.md#game).\n' >"$work/doc/measurements.md"
  printf '# net\n\n## What it protects, and what not\n\n[Up](../../README.md)\n' >"$work/src/net/README.md"
  # A build folder's copies are not read.
  printf '[gone](nowhere.md)\n' >"$work/build/x/README.md"
}

# <name> <file> <line to add> <text the refusal holds>
expect_refused() {
  local name=$1 file=$2 added=$3 named=$4 output status=0
  good_tree
  printf '%s\n' "$added" >>"$work/$file"
  output=$("$check" "$work" 2>&1) || status=$?
  if ((status == 0)); then
    echo "FAIL: $name: the check passed"
    failed=1
  elif [[ $output != *"$named"* ]]; then
    echo "FAIL: $name: the refusal does not say \"$named\":"
    printf '%s\n' "$output"
    failed=1
  else
    echo "ok: $name: $output"
  fi
}

good_tree
if output=$("$check" "$work" 2>&1); then
  echo "ok: every link standing: $output"
else
  echo "FAIL: a tree whose links all stand is refused:"
  printf '%s\n' "$output"
  failed=1
fi

expect_refused "a missing file" README.md 'See [it](doc/gone.md).' \
  "README.md:21: doc/gone.md: no such file"
expect_refused "a missing picture" doc/measurements.md '![x](b.png)' \
  "doc/measurements.md:4: b.png: no such file"
expect_refused "a missing anchor in the same file" README.md '[x](#playing-a-lan-game)' \
  "README.md:21: #playing-a-lan-game: README.md has no heading #playing-a-lan-game"
expect_refused "a missing anchor in another file" src/net/README.md '[x](../../README.md#keys)' \
  "src/net/README.md:6: ../../README.md#keys: README.md has no heading #keys"
expect_refused "a third copy of a heading that has two" README.md '[x](#keys-orvsim-and-saves-2)' \
  "has no heading #keys-orvsim-and-saves-2"
expect_refused "a path from the machine's root" README.md '[x](/etc/passwd)' \
  "README.md:21: /etc/passwd is a path from the machine's root"
expect_refused "a missing reference" README.md '[old]: doc/net-floods.md' \
  "README.md:21: doc/net-floods.md: no such file"
expect_refused "an anchor into a picture" README.md '[x](doc/a.png#top)' \
  "an anchor into what is no Markdown file"

rm -rf "$work"
exit $failed
