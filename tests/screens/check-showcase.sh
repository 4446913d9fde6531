#!/usr/bin/env bash
# The game window on a virtual display shows a game screen (the universe screen unless another is
# named) over a running game with its news in the unfolded message bar ("orv2 --showcase <id>");
# the photograph must match the checked-in picture, except for the animated software cursor (at
# most one 32 x 32 block of pixels) and an area that animates at its own pace, left out when named.
#   check-showcase.sh <orv2> <run folder> <checked-in picture> <output folder>
#                     ["screen id [dialog kind]"] [pointer x] [left-out rectangle "x0,y0 x1,y1"]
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
name=$(basename "$golden" .png)
shot=$out/$name.png
import -window "$window" "$shot" || fail "no screenshot"
if [[ -n ${ORV_UPDATE_GOLDEN:-} ]]; then
  cp "$shot" "$golden"
fi
[[ -f $golden ]] || fail "no checked-in picture $golden"
compared=$golden
if [[ -n $leftOut ]]; then
  mask() { convert "$1" -fill black -draw "rectangle $leftOut" "$2"; }
  mask "$golden" "$work/golden-masked.png" || fail "cannot read $golden"
  mask "$shot" "$work/shot-masked.png" || fail "cannot read $shot"
  compared=$work/golden-masked.png
  shot=$work/shot-masked.png
fi
differ=$(compare -metric AE "$compared" "$shot" "$out/$name-diff.png" 2>&1)
echo "pixels that differ from the checked-in picture: $differ (see $shot)"
[[ $differ =~ ^[0-9]+$ ]] || fail "the pictures cannot be compared: $differ"
((differ <= 1024)) || fail "the screen differs from the checked-in picture in $differ pixels"

# The showcase skips the intro: the end movie is the first.
quit_with_alt_x 1
echo "orv2 showed screen $screen over a running game and quit"
