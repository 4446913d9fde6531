#!/usr/bin/env bash
# Two players on one machine play a network game set up through the game's own screens, each
# game window on its own virtual display. The host clicks Network Game, UDP and Host Game, hosts
# a two-human game and commits its name; the other clicks Network Game and UDP, types the host's
# address into the lobby, joins, takes the next flag, types its name and commits; the host starts
# the game. On the host's side a double click on the home fleet in the fleet screen's list opens the
# universe screen on it, selected, and a right click sends it into open space.
# The other presses Ctrl+F1 (quick save, refused in a network game without a box that would hold
# its game) and at step 400 plays two movies back to back, 10 s in which the host must wait for it.
# Both machines must run that order, play 1,000 ticks (slowly until the order is under way, then at
# the fastest speed) and report the same digest of the game; neither stops.
# The host binds a free port and says which, so runs side by side never meet.
#   check-network-game.sh <orv2> <run folder> <output folder>
# Exits 77 (skipped) without Xvfb and xdotool.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
out=$(realpath -m "$3")
steps=1000
movies=400
prepare_window_check "$run" import

# The second display and game; the shared clean-up takes down the first ones.
displayA=$DISPLAY
xvfbA=$xvfb
start_xvfb || fail "the second Xvfb did not start"
displayB=$DISPLAY
xvfbB=$xvfb
xvfb=$xvfbA
gameB=""
cleanup_both() {
  [[ -n $gameB ]] && kill -KILL "$gameB" 2> /dev/null
  [[ -n $xvfbB ]] && kill "$xvfbB" 2> /dev/null
  cleanup
}
trap cleanup_both EXIT

for side in a b; do link_run_data "$run" "$work/$side"; done
# Failures show both games' error output.
fail() {
  echo "FAILED: $*"
  for side in a b; do
    [[ -f $work/$side/stderr.txt ]] && sed "s/^/orv2 $side: /" "$work/$side/stderr.txt" | grep -v "PacketID" | tail -30
  done
  exit 1
}

start_game() {
  local side=$1 display=$2 moviesStep=$3
  (cd "$work/$side" && DISPLAY=$display ORV_MOVIES_STEP=$moviesStep ORV_WINDOWED=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy ORV_GAME_SPEED=0,6@order \
    ORV_DIGEST_STEP=$steps ORV_GAME_PORT=0 exec "$orv2" 2> "$work/$side/stderr.txt") &
}

# Waits until a side's error output has `count` lines matching the pattern.
wait_for() {
  local side=$1 pattern=$2 count=$3 what=$4 pid
  pid=$game
  [[ $side == b ]] && pid=$gameB
  for _ in $(seq 3600); do
    (($(grep -c "$pattern" "$work/$side/stderr.txt" 2> /dev/null) >= count)) && return 0
    kill -0 "$pid" 2> /dev/null || fail "orv2 $side ended before $what"
    grep -h "The game stopped" "$work/a/stderr.txt" "$work/b/stderr.txt" 2> /dev/null && fail "the game stopped before $what"
    sleep 0.05
  done
  fail "orv2 $side: no $what within 180 s"
}

declare -A window width height
# Clicks and keys go to one side's window; points are on the 640 x 480 screen.
on() {
  local side=$1
  shift
  if [[ $side == a ]]; then DISPLAY=$displayA "$@"; else DISPLAY=$displayB "$@"; fi
}
move() {
  local side=$1
  on "$side" xdotool mousemove --window "${window[$side]}" $(($2 * ${width[$side]} / 640)) \
    $(($3 * ${height[$side]} / 480))
}
# The game takes its input in order, so nothing here waits for a click to be taken: what comes
# after it waits for the state it needs (a screen opened, a line of the game's output, a picture).
click() {
  move "$1" "$2" "$3"
  on "$1" xdotool click 1
}
double_click() {
  move "$1" "$2" "$3"
  on "$1" xdotool click --repeat 2 --delay 80 1
}
# Empties a text entry (clicked first) and types into it.
type_into() {
  local side=$1 x=$2 y=$3 text=$4
  click "$side" "$x" "$y"
  on "$side" xdotool key --delay 20 End
  for _ in $(seq 20); do on "$side" xdotool key --delay 10 BackSpace; done
  on "$side" xdotool type --delay 40 "$text"
}
# Both games start, skip the intro and go through the provider screen to the lobby.
start_game a "$displayA" 0
game=$!
start_game b "$displayB" $movies
gameB=$!
for side in a b; do
  wait_for $side "Move start" 1 "the intro"
  window[$side]=$(on $side timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
  [[ -n ${window[$side]} ]] || fail "orv2 $side has no game window"
  read -r width[$side] height[$side] < <(on $side xdotool getwindowgeometry "${window[$side]}" |
    sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  on $side xdotool windowfocus "${window[$side]}" 2> /dev/null
  on $side xdotool key Escape
  wait_for $side "Start screen shown after" 1 "the start screen"
  # The first look has its menu on the right, the second on the left.
  menu=510
  grep -q "Start screen look 1" "$work/$side/stderr.txt" || menu=130
  click $side $menu 214 # Network Game
  wait_for $side "Screen 2 opened" 1 "the provider screen"
  click $side 320 214 # Internet (UDP)
  wait_for $side "Screen 3 opened" 1 "the lobby"
done

# The host: two humans, no computer players; its name, committed.
click a 250 453 # Host Game
wait_for a "Screen 4 opened" 1 "the host screen"
click a 250 453 # Host
wait_for a "Screen 5 opened" 1 "the waiting room"
wait_for a "Hosting at port" 1 "the host's port"
port=$(sed -n 's/^Hosting at port \([0-9]*\)$/\1/p' "$work/a/stderr.txt" | head -1)
[[ -n $port ]] || fail "the host said no port"
type_into a 476 91 "Hostess"
click a 476 453 # Commit

# The other joins at the host's address, steps its flag on, names itself and commits.
type_into b 170 243 "127.0.0.1:$port"
click b 250 373 # Join
wait_for b "Screen 5 opened" 1 "the waiting room"
click b 605 150 # next flag
type_into b 476 91 "Guest"
click b 476 453 # Commit
wait_for a "Waiting room: the game can start" 1 "both seats committed"
mkdir -p "$out"
on a import -window "${window[a]}" "$out/orv2-network-waiting-room.png" || fail "no photograph of the waiting room"

click a 250 453 # Start Game
wait_for a "New game started" 1 "the new game"
wait_for b "New game started" 1 "the new game"
grep -q "New game started: 20 sectors, 2 players" "$work/a/stderr.txt" || fail "the host's game is not the one set up"
wait_for b "Screen 9 opened" 1 "the hub"
on b xdotool key ctrl+F1

# The host's order through the universe screen: its home fleet goes into open space. The fleet
# circles its planet while the game runs, and on a busy machine it moves on between a photograph
# and a click; so it is picked where it stands still, in the fleet screen's list (F4), whose first
# row holds it: a double click there opens the universe screen on the fleet, selected.
wait_for a "Screen 9 opened" 1 "the hub"
on a xdotool key F4
wait_for a "Screen 15 opened" 1 "the fleet screen"
selections() { grep -c "Selected on the universe screen: fleet" "$work/a/stderr.txt"; }
before=$(selections)
double_click a 80 291
wait_for a "Screen 10 opened" 1 "the universe screen"
wait_for a "Selected on the universe screen: fleet" $((before + 1)) "the home fleet selected"
on a import -window "${window[a]}" "$out/orv2-network-fleet.png" || fail "no photograph of the fleet"
move a 470 335
on a xdotool click 3
wait_for a "Player:  0.PacketID:   3" 1 "the fleet order's step on the host"
wait_for b "Player:  0.PacketID:   3" 1 "the fleet order's step on the other machine"
on a import -window "${window[a]}" "$out/orv2-network-order.png" || fail "no photograph of the order"

# The intro, then the two movies.
wait_for b "Move stop" 3 "the two movies"
wait_for a "Game digest after $steps steps" 1 "the digest"
wait_for b "Game digest after $steps steps" 1 "the digest"
grep "The game stopped" "$work/a/stderr.txt" "$work/b/stderr.txt" && fail "the game stopped"
digestA=$(grep -m1 "Game digest after $steps steps" "$work/a/stderr.txt" | awk '{print $NF}')
digestB=$(grep -m1 "Game digest after $steps steps" "$work/b/stderr.txt" | awk '{print $NF}')
echo "host: $digestA, other: $digestB after $steps ticks"
grep -i "lost sync" "$work/a/stderr.txt" "$work/b/stderr.txt" && fail "the games lost sync"
[[ -n $digestA && $digestA == "$digestB" ]] || fail "the two machines' games differ"
echo "two games set up through the network screens played $steps ticks alike"
