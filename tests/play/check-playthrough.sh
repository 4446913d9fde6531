#!/usr/bin/env bash
# A game played through the game window on a virtual display: "orv2 --play" starts at the intro
# and plays with synthetic pointer, button and key events: a small galaxy, research, a colony, a
# ship design, a battle, a save and a load, an alliance that ends the game. Its own report of each
# step is shown; it must end with status 0.
#   check-playthrough.sh <orv2> <run folder> <output folder>
# Exits 77 (skipped) without Xvfb.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
out=$(realpath -m "$3")
prepare_window_check "$run"

started=$(date +%s%N)
(cd "$work" && ORV_WINDOWED=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy exec "$orv2" --play 2> "$work/stderr.txt") &
game=$!
wait "$game"
status=$?
game=""
mkdir -p "$out"
cp "$work/stderr.txt" "$out/playthrough.txt"
grep "Playthrough:" "$work/stderr.txt"
((status == 0)) || fail "the playthrough ended with status $status"
grep -q "Playthrough: passed" "$work/stderr.txt" || fail "the playthrough did not report that it passed"
echo "the playthrough took $((($(date +%s%N) - started) / 1000000)) ms"
