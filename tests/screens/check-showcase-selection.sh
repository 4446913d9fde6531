#!/usr/bin/env bash
# The universe screen in the game window ("orv2 --showcase 10") with a planet, then a fleet, then
# the star, then a wormhole of the current system picked by clicks on the map: after each click the
# selected-object pane and the command panel must show that object's panel, as in the checked-in
# picture orv2-showcase-10-<kind>.png (the map and the bar animate and are left out). The four
# photographs go to the output folder.
#   check-showcase-selection.sh <orv2> <run folder> <checked-in pictures folder> <output folder>
# ORV_UPDATE_GOLDEN=1 writes the checked-in pictures anew. Exits 77 (skipped) without Xvfb.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
goldens=$(realpath -m "$3")
out=$(realpath -m "$4")
prepare_window_check "$run" import compare convert

(cd "$work" && ORV_WINDOWED=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy exec "$orv2" --showcase 10 2> "$work/stderr.txt") &
game=$!
wait_for "Showcase screen .* shown after" 1 "the screen" 400
window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
[[ -n $window ]] || fail "no game window"
mkdir -p "$out"
# The message bar is folded (the showcase unfolds it only when asked), so the clicks reach the map.
regions=("160x404+4+24" "132x300+508+160")
# The pixels in which two pictures differ within the regions. The crops go through files: the
# security policy of ImageMagick refuses to read pictures from /dev/fd pipes.
regions_differ() {
  local region count=0 differ
  for region in "${regions[@]}"; do
    convert "$1" -crop "$region" +repage "$work/crop-a.png" || return 1
    convert "$2" -crop "$region" +repage "$work/crop-b.png" || return 1
    differ=$(compare -metric AE "$work/crop-a.png" "$work/crop-b.png" null: 2>&1)
    [[ $differ =~ ^[0-9]+$ ]] || return 1
    count=$((count + differ))
  done
  echo "$count"
}
for kind in planet fleet star wormhole; do
  point=$(grep -m1 "^Showcase point $kind " "$work/stderr.txt" | cut -d' ' -f4-5)
  [[ -n $point ]] || fail "the showcase names no $kind to click"
  read -r x y <<< "$point"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  # The pointer rests away from the buttons, so no help line or hover shows.
  xdotool mousemove --window "$window" 600 470
  wait_for "Selected on the universe screen: $kind" 1 "the $kind selected"
  # Photographed until the panels hold still (or show the checked-in picture), at most 30 s.
  shot=$out/orv2-showcase-10-$kind.png
  golden=$goldens/orv2-showcase-10-$kind.png
  previous=""
  for _ in $(seq 60); do
    import -window "$window" "$shot" || fail "no screenshot after the $kind"
    [[ -z ${ORV_UPDATE_GOLDEN:-} && -f $golden && $(regions_differ "$shot" "$golden") == 0 ]] && break
    [[ -n $previous && $(regions_differ "$shot" "$previous") == 0 ]] && break
    cp "$shot" "$work/previous.png"
    previous=$work/previous.png
    sleep 0.3
  done
  # The selected-object pane, then the command panel.
  compare_with "$shot" "$goldens/orv2-showcase-10-$kind.png" 0 "160x404+4+24"
  ORV_UPDATE_GOLDEN= compare_with "$shot" "$goldens/orv2-showcase-10-$kind.png" 0 "132x300+508+160"
done

quit_with_alt_x 1
echo "orv2 showed the panel of each object picked on the universe screen"
