#!/usr/bin/env bash
# The game window on a virtual display shows a game screen (the universe screen unless another is
# named) over a running game ("orv2 --showcase <id> [dialog kind | bar]", "bar" unfolding the
# message bar with the game's news);
# the photograph must match the checked-in picture, except for the animated software cursor (at
# most one 32 x 32 block of pixels) and an area that animates at its own pace, left out when named.
#   check-showcase.sh <orv2> <run folder> <checked-in picture> <output folder>
#                     ["screen id [dialog kind]"] [pointer x] [left-out rectangles "x0,y0 x1,y1|..."]
#                     [seconds the screen settles before the photograph, 1 unless named]
# ORV_UPDATE_GOLDEN=1 writes the checked-in picture anew. Exits 77 (skipped) without Xvfb.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
golden=$(realpath -m "$3")
out=$(realpath -m "$4")
screen=${5:-10}
pointerX=${6:-600}
leftOut=${7:-}
settle=${8:-1}
prepare_window_check "$run" import compare convert

(cd "$work" && ORV_WINDOWED=1 ORV_FRAME_TIMING=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy exec "$orv2" --showcase $screen 2> "$work/stderr.txt") &
game=$!
# The standard game is played before the screen is drawn, which a busy machine takes a while for.
wait_for "Showcase screen .* shown after" 1 "the screen" 150
window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
[[ -n $window ]] || fail "no game window"
# The pointer rests away from the bar and the buttons.
xdotool mousemove --window "$window" "$pointerX" 440
sleep "$settle"
mkdir -p "$out"
shot=$out/$(basename "$golden")
import -window "$window" "$shot" || fail "no screenshot"
# Several left-out rectangles are separated by "|".
IFS="|" read -ra leftOutRects <<< "$leftOut"
compare_with "$shot" "$golden" 1024 "" "${leftOutRects[@]}"

# The showcase skips the intro: the end movie is the first.
quit_with_alt_x 1
echo "orv2 showed screen $screen over a running game and quit"
