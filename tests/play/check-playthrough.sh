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
prepare_window_check "$run" import

started=$(date +%s%N)
# The game holds its end-of-game screen until the photograph is taken and this file is left.
photographed=$work/photographed
(cd "$work" && ORV_WINDOWED=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy ORV_PLAY_PHOTOGRAPHED=$photographed exec "$orv2" --play 2> "$work/stderr.txt") &
game=$!
mkdir -p "$out"
# The end-of-game screen is photographed while the player looks at it.
for _ in $(seq 15000); do
  grep -q "Playthrough: a victory on the end-of-game screen" "$work/stderr.txt" 2> /dev/null && break
  kill -0 "$game" 2> /dev/null || break
  sleep 0.1
done
if grep -q "Playthrough: a victory on the end-of-game screen" "$work/stderr.txt"; then
  window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
  [[ -n $window ]] || fail "no game window"
  # The limit is for a photographer that hangs.
  timeout 120 import -window "$window" "$out/playthrough-end.png" || fail "no photograph of the end-of-game screen"
  touch "$photographed"
  echo "the end-of-game screen: $out/playthrough-end.png"
fi
wait "$game"
status=$?
game=""
cp "$work/stderr.txt" "$out/playthrough.txt"
grep "Playthrough:" "$work/stderr.txt"
((status == 0)) || fail "the playthrough ended with status $status"
grep -q "Playthrough: passed" "$work/stderr.txt" || fail "the playthrough did not report that it passed"
echo "the playthrough took $((($(date +%s%N) - started) / 1000000)) ms"
