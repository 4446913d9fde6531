#!/usr/bin/env bash
# orv2 on a virtual display: it starts with its intro movie, which is photographed and ended by a
# key; the start screen is photographed, the game idles, and quits with its quit command (Alt+X)
# after the end movie, also ended by a key. Prints the time to the first frame of the intro and of
# the start screen, and the idle processor use.
#   check-orv2.sh <orv2> <run folder> <output folder>
# Exits 77 (skipped) when the virtual display or its tools are not installed.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
out=$(realpath -m "$3")
prepare_window_check "$run" import identify

# Sound goes to SDL's silent output; the debugger lines tell when movies and the start screen show.
export SDL_AUDIODRIVER=dummy

started=$(date +%s%N)
(cd "$work" && ORV_WINDOWED=1 ORV_FRAME_TIMING=1 ORV_DEBUG=1 exec "$orv2" 2> "$work/stderr.txt") &
game=$!
wait_for "first frame after" 1 "its first frame" 120
seen=$(date +%s%N)
echo "start to first frame (the intro movie): $(grep -o 'first frame after [0-9]* ms' "$work/stderr.txt" | grep -o '[0-9]*') ms in the game, $(((seen - started) / 1000000)) ms seen from outside"

window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
[[ -n $window ]] || fail "no game window"
mkdir -p "$out"
# The intro fades in over its first second, and on a busy machine its frames come later: the
# photograph is taken again until it shows the movie, for at most a minute.
deadline=$((SECONDS + 60))
while :; do
  grep -q "Start screen shown" "$work/stderr.txt" && fail "the intro movie did not play"
  import -window "$window" "$out/orv2-intro.png" || fail "no screenshot of the intro"
  colours=$(identify -format "%k" "$out/orv2-intro.png")
  ((colours > 3 || SECONDS >= deadline)) && break
  sleep 0.25
done
((colours > 3)) || fail "the intro screenshot has $colours colours: no movie was shown"
echo "screenshot: $out/orv2-intro.png ($colours colours)"

# Any key ends the intro.
xdotool windowfocus "$window" 2> /dev/null
keyed=$(date +%s%N)
xdotool key Escape
wait_for "Start screen shown after" 1 "the start screen" 120
seen=$(date +%s%N)
echo "start to first frame of the start screen, the intro ended by a key: $(grep -o 'Start screen shown after [0-9]* ms' "$work/stderr.txt" | grep -o '[0-9]*') ms in the game, $(((seen - keyed) / 1000000)) ms after the key"
grep -q "Move stop" "$work/stderr.txt" || fail "the intro did not end"

# Photographed until the start screen shows, for at most a minute.
deadline=$((SECONDS + 60))
while :; do
  import -window "$window" "$out/orv2-start.png" || fail "no screenshot"
  colours=$(identify -format "%k" "$out/orv2-start.png")
  ((colours > 8 || SECONDS >= deadline)) && break
  sleep 0.25
done
size=$(identify -format "%w %h" "$out/orv2-start.png")
[[ $size == "640 480" ]] || fail "the window is $size, not 640 480"
((colours > 8)) || fail "the screenshot has $colours colours: nothing was drawn"
echo "screenshot: $out/orv2-start.png ($size, $colours colours)"

# Idle: processor time over 5 s, in per cent of one core.
ticks=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$game/stat")
sleep 5
after=$(awk '{print $14 + $15}' "/proc/$game/stat")
idle=$(((after - before) * 100 / (5 * ticks)))
echo "idle processor use over 5 s: $idle % of one core"
((idle < 20)) || fail "orv2 spins while idle ($idle %)"

# The end movie follows the intro.
quit_with_alt_x 2
grep -c "Move stop" "$work/stderr.txt" | grep -qx 2 || fail "the end movie did not play to its end or key"
# The cache reports what it frees when the sound shuts down, which it does only when it started.
grep -q "bytes in SoundManager" "$work/stderr.txt" || fail "the sound never started or never shut down"
echo "orv2 quit with Alt+X after its end movie"
