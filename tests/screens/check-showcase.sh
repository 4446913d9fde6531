#!/usr/bin/env bash
# The game window on a virtual display shows a game screen (the universe screen unless another is
# named) over a running game ("orv2 --showcase <id> [dialog kind | bar]", "bar" unfolding the
# message bar with the game's news);
# the photograph must match the checked-in picture, except for the animated software cursor (at
# most one 32 x 32 block of pixels) and an area that animates at its own pace, left out when named.
#   check-showcase.sh <orv2> <run folder> <checked-in picture> <output folder>
#                     ["screen id [dialog kind]"] [pointer x] [left-out rectangles "x0,y0 x1,y1|..."]
#                     [seconds the screen must hold still when the picture is recorded, 1 unless named]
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
wait_for "Showcase screen .* shown after" 1 "the screen" 400
window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
[[ -n $window ]] || fail "no game window"
# The pointer rests away from the bar and the buttons.
xdotool mousemove --window "$window" "$pointerX" 440
mkdir -p "$out"
shot=$out/$(basename "$golden")
# Several left-out rectangles are separated by "|".
IFS="|" read -ra leftOutRects <<< "$leftOut"
# The pixels in which two pictures differ outside the left-out rectangles; the masked pictures go
# through files, as ImageMagick refuses to read /dev/fd pipes.
masked_differ() {
  local edits=() rect differ
  for rect in "${leftOutRects[@]}"; do edits+=(-fill black -draw "rectangle $rect"); done
  convert "$1" "${edits[@]}" "$work/masked-a.png" 2> /dev/null || return 1
  convert "$2" "${edits[@]}" "$work/masked-b.png" 2> /dev/null || return 1
  differ=$(compare -metric AE "$work/masked-a.png" "$work/masked-b.png" null: 2>&1)
  [[ $differ =~ ^[0-9]+$ ]] || return 1
  echo "$differ"
}
# Photographed until the screen shows the checked-in picture (a busy machine draws it late), at
# most 4 minutes; when the picture is recorded, until the screen has held still for $settle seconds.
[[ -n ${ORV_UPDATE_GOLDEN:-} || -f $golden ]] || fail "no checked-in picture $golden"
held=0
previous=""
for _ in $(seq 480); do
  import -window "$window" "$shot" || fail "no screenshot"
  if [[ -z ${ORV_UPDATE_GOLDEN:-} ]]; then
    differ=$(masked_differ "$shot" "$golden") && ((differ <= 1024)) && break
  elif [[ -n $previous ]] && differ=$(masked_differ "$shot" "$previous") && ((differ <= 1024)); then
    held=$((held + 1))
    ((held >= settle * 2)) && break
  else
    held=0
  fi
  kill -0 "$game" 2> /dev/null || fail "orv2 ended before the photograph"
  cp "$shot" "$work/previous.png"
  previous=$work/previous.png
  sleep 0.5
done
compare_with "$shot" "$golden" 1024 "" "${leftOutRects[@]}"

# A dialog holds every key behind it, Alt+X too: Escape closes it first.
if [[ $screen =~ ^[0-9]+\ [0-9]+$ ]]; then
  xdotool windowfocus "$window" 2> /dev/null
  xdotool key Escape
fi
# The showcase skips the intro: the end movie is the first. The combat screen's battle still runs,
# so Alt+X asks first; Leave lies left of Stay, which a key puts in the middle of the screen.
if [[ $screen =~ ^18 ]]; then
  quit_with_alt_x 1 "156 240"
else
  quit_with_alt_x 1
fi
echo "orv2 showed screen $screen over a running game and quit"
