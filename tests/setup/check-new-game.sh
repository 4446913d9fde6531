#!/usr/bin/env bash
# A person starts a new game in the game window on a virtual display: orv2 starts, a key ends the
# intro, the start screen's New Game and Single Player open the species screen, Accept opens the
# set-up screen, where the galaxy is dragged to 100 sectors and the players to 16, the ship style
# stepped on twice and the flag back once; Start Game begins the game. The game's own report of
# the new game must show those choices. The set-up screen and the game's first screen are
# photographed and compared with the checked-in pictures outside their animated parts.
#   check-new-game.sh <orv2> <run folder> <checked-in pictures folder> <output folder>
# ORV_UPDATE_GOLDEN=1 writes the checked-in pictures anew. Exits 77 (skipped) without Xvfb.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
goldens=$(realpath -m "$3")
out=$(realpath -m "$4")
prepare_window_check "$run" import compare convert

started=$(date +%s%N)
(cd "$work" && ORV_WINDOWED=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy exec "$orv2" 2> "$work/stderr.txt") &
game=$!
wait_for "Move start" 1 "the intro"
window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
[[ -n $window ]] || fail "no game window"
xdotool windowfocus "$window" 2> /dev/null
xdotool key Escape
wait_for "Start screen shown after" 1 "the start screen"

# Clicks go to the 640 x 480 screen, scaled to the window's real size.
read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[[ -n ${width:-} && -n ${height:-} ]] || fail "the window has no size"
move() { xdotool mousemove --window "$window" $(($1 * width / 640)) $(($2 * height / 480)) "${@:3}"; }
click() {
  move "$1" "$2" click 1
  sleep 0.3
}
# Presses in a value box and drags right far past its maximum, one step at a time.
drag_up() {
  local x=$1 y=$2
  move "$x" "$y" mousedown 1
  sleep 0.2
  for step in $(seq 10 10 200); do
    move $((x + step)) "$y"
    sleep 0.03
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}

# The first look has its buttons on the right, the second on the left.
menu=510
grep -q "Start screen look 1" "$work/stderr.txt" || menu=130
click $menu 166 # New Game
click $menu 166 # Single Player: the species screen
wait_for "Screen 6 opened" 1 "the species screen"
sleep 0.5
click 556 459 # Accept the species shown: the set-up screen
wait_for "Screen 8 opened" 1 "the set-up screen"
sleep 0.5
drag_up 155 415 # players
drag_up 155 387 # sectors
click 601 453   # next ship style
click 601 453
click 349 150 # previous flag
# The pointer rests away from every control and the viewers.
move 120 30

mkdir -p "$out"
# The stars twinkle, the fleet scrolls and the cursor animates.
photograph_until_like "$out/orv2-setup.png" 60 "$goldens/orv2-setup.png" 0 640x480+0+0 "26,80 313,367" "338,204 613,429" "120,30 151,61"
size=$(identify -format "%w %h" "$out/orv2-setup.png")
[[ $size == "640 480" ]] || fail "the window is $size, not 640 480"

clicked=$(date +%s%N)
click 250 453 # Start Game
wait_for "New game started" 1 "the new game"
wait_for "Screen 9 opened" 1 "the game's first screen"
seen=$(date +%s%N)
line=$(grep -m1 "New game started" "$work/stderr.txt")
echo "$line (the hub shown $(((seen - clicked) / 1000000)) ms after the click, seen from outside)"
[[ $line == *"100 sectors, 16 players,"* ]] || fail "the game did not start with 100 sectors and 16 players"
[[ $line == *"own ship style 2, flag 29."* ]] || fail "the game did not start with the chosen ship style and flag"
move 620 30
# The galaxy map: the buttons around it glow in turn and the date runs on; the home star's marker
# turns, which a few hundred pixels allow for.
photograph_until_like "$out/orv2-new-game.png" 60 "$goldens/orv2-new-game.png" 400 262x262+190+60

quit_with_alt_x 2
echo "orv2 started the chosen game from its start screen in $((($(date +%s%N) - started) / 1000000)) ms and quit"
