#!/usr/bin/env bash
# orv2 full screen on a 1920 x 1080 virtual display without a window manager: the window covers
# the display, the whole start screen shows scaled by 2 (every pixel a 2 x 2 block) and centred
# between black bars, and it matches the start screen the screen tests draw. The options screen's
# smoothing box stretches the screen over the display at once. SIGTERM ends the game at once,
# and another game ends by itself when its display goes away.
#   check-fullscreen.sh <orv2> <run folder> <output folder> <test data folder>
# Exits 77 (skipped) when the virtual display or its tools are not installed.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
out=$(realpath -m "$3")
data=$(realpath "$4")
ORV_XVFB_SCREEN=1920x1080x24 prepare_window_check "$run" import identify convert compare
export SDL_AUDIODRIVER=dummy

start_game() {
  (cd "$work" && ORV_WINDOWED=0 ORV_FRAME_TIMING=1 ORV_DEBUG=1 exec "$orv2" 2> "$work/stderr.txt") &
  game=$!
  wait_for "first frame after" 1 "its first frame" 120
}

start_game
# Without a window manager the keyboard goes to the window under the pointer. Escape skips the
# intro once the movie takes keys: pressed again until the movie stops.
xdotool mousemove 1900 1060
wait_for "Move start" 1 "the intro" 120
for _ in $(seq 60); do
  xdotool key Escape
  for _ in $(seq 10); do
    grep -q "Move stop" "$work/stderr.txt" 2> /dev/null && break 2
    kill -0 "$game" 2> /dev/null || fail "orv2 ended before the start screen"
    sleep 0.05
  done
done
wait_for "Start screen shown after" 1 "the start screen" 120
look=$(grep -o "Start screen look [0-9]" "$work/stderr.txt" | grep -o "[0-9]$")
expected="$data/start-screen.png"
[[ $look == 0 ]] && expected="$data/start-screen-second.png"
mkdir -p "$out"
shot="$out/orv2-fullscreen.png"
# Photographed until the start screen is on the display (it may fade in), at most 30 s.
differ=""
for _ in $(seq 60); do
  if import -window root "$shot" 2> /dev/null; then
    convert "$shot" -crop 1280x960+320+60 +repage -sample 640x480 "$work/shown-640.png" 2> /dev/null
    differ=$(compare -metric AE -fuzz 2% "$expected" "$work/shown-640.png" null: 2>&1)
    [[ $differ =~ ^[0-9]+$ ]] && ((differ <= 2000)) && break
  fi
  sleep 0.5
done
[[ -f $shot ]] || fail "no screenshot"
size=$(identify -format "%w %h" "$shot")
[[ $size == "1920 1080" ]] || fail "the display is $size"
echo "screenshot: $shot"

# The bars around the 1280 x 960 screen are black.
for bar in 320x1080+0+0 320x1080+1600+0 1280x60+320+0 1280x60+320+1020; do
  brightest=$(convert "$shot" -crop "$bar" +repage -format "%[fx:maxima]" info:)
  [[ $brightest == 0 ]] || fail "the bar $bar is not black"
done
# Every screen pixel is a 2 x 2 block: sampled down and up again, nothing changes.
convert "$shot" -crop 1280x960+320+60 +repage "$work/screen.png"
convert "$work/screen.png" -sample 640x480 "$out/orv2-fullscreen-640.png"
convert "$out/orv2-fullscreen-640.png" -sample 1280x960 "$work/blocks.png"
uneven=$(compare -metric AE "$work/screen.png" "$work/blocks.png" null: 2>&1)
[[ $uneven == 0 ]] || fail "the screen is not scaled by a whole factor: $uneven pixels differ from 2 x 2 blocks"
colours=$(identify -format "%k" "$out/orv2-fullscreen-640.png")
((colours > 8)) || fail "the screen area has $colours colours: the start screen is not there"
# The whole start screen: as the screen tests draw it in the look the game chose.
differ=$(compare -metric AE -fuzz 2% "$expected" "$out/orv2-fullscreen-640.png" "$out/orv2-fullscreen-diff.png" 2>&1)
echo "the start screen, scaled back: $differ pixels differ from $(basename "$expected")"
[[ $differ =~ ^[0-9]+$ ]] && ((differ <= 2000)) || fail "the full screen does not show the start screen"

# The options screen's smoothing box: the screen is stretched over the display's height at once
# (1440 x 1080 between bars of 240), and the preferences keep the choice.
kill -TERM "$game"
expect_end 60 "orv2 did not end on SIGTERM" || fail "orv2 ended on SIGTERM with a failure status"
(cd "$work" && ORV_WINDOWED=0 ORV_DEBUG=1 exec "$orv2" --showcase 17 2> "$work/stderr.txt") &
game=$!
wait_for "Showcase screen 17 shown" 1 "the options screen" 120
# The box lies at (244, 378) of the screen, scaled by 2 from (320, 60).
xdotool mousemove 808 816 click 1 mousemove 1900 1060
# The preferences keep the choice once the click is taken; then the display is photographed until
# the stretched screen reaches past the old bars, at most 30 s.
for _ in $(seq 600); do
  [[ $(od -An -tu1 -j2 -N1 "$work/PrefData" 2> /dev/null | tr -d ' ') == 1 ]] && break
  kill -0 "$game" 2> /dev/null || fail "orv2 ended before the smoothing box was taken"
  sleep 0.05
done
shot="$out/orv2-fullscreen-smooth.png"
for _ in $(seq 60); do
  import -window root "$shot" 2> /dev/null &&
    [[ $(convert "$shot" -crop 8x1080+240+0 +repage -format "%[fx:maxima]" info: 2> /dev/null) != 0 ]] && break
  sleep 0.5
done
[[ -f $shot ]] || fail "no screenshot of the smoothed options screen"
for bar in 240x1080+0+0 240x1080+1680+0; do
  brightest=$(convert "$shot" -crop "$bar" +repage -format "%[fx:maxima]" info:)
  [[ $brightest == 0 ]] || fail "smoothed, the bar $bar is not black"
done
for edge in 8x1080+240+0 8x1080+1672+0 1440x8+240+0 1440x8+240+1072; do
  brightest=$(convert "$shot" -crop "$edge" +repage -format "%[fx:maxima]" info:)
  [[ $brightest != 0 ]] || fail "smoothed, the screen does not reach $edge"
done
[[ $(od -An -tu1 -j2 -N1 "$work/PrefData" | tr -d ' ') == 1 ]] || fail "PrefData does not keep the smoothing"
echo "screenshot: $shot (smoothed over 1440 x 1080)"

# SIGTERM ends the game at once.
kill -TERM "$game"
expect_end 60 "orv2 did not end on SIGTERM" || fail "orv2 ended on SIGTERM with a failure status"
echo "orv2 ended on SIGTERM"

# A game whose display goes away ends by itself.
start_game
kill "$xvfb"
wait "$xvfb" 2> /dev/null
xvfb=""
expect_end 60 "orv2 kept running without its display"
echo "orv2 ended when its display went away"
