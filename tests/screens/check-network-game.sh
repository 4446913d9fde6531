#!/usr/bin/env bash
# Two players on one machine play a network game set up through the game's own screens, each
# game window on its own virtual display. The host clicks Network Game, UDP and Host Game, hosts
# a two-human game and commits its name; the other clicks Network Game and UDP, types the host's
# address into the lobby, joins, takes the next flag, types its name and commits; the host starts
# the game. On the host's side a double click on the home system on the hub's map opens the
# universe screen on it, where the home fleet is picked and sent into open space.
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
prepare_window_check "$run" import convert compare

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
# Photographs a side's window until the colour shows in the region and sets $found to its centre
# there ("x y"); fails after 180 s.
photograph_until() {
  local side=$1 picture=$2 region=$3 colour=$4 what=$5 pid
  pid=$game
  [[ $side == b ]] && pid=$gameB
  for _ in $(seq 360); do
    if on "$side" import -window "${window[$side]}" "$picture" 2> /dev/null &&
      found=$(centre_of "$picture" "$region" "$colour"); then
      return 0
    fi
    kill -0 "$pid" 2> /dev/null || fail "orv2 $side ended before $what"
    sleep 0.5
  done
  fail "orv2 $side: no $what within 180 s"
}

# The centre "x y" of the pixels of a colour within a region ("WxH+X+Y") of a picture, relative
# to the region; fails when the colour is not there.
centre_of() {
  convert "$1" -crop "$2" +repage txt:- | awk -v colour="$3" '
    $3 == colour { split($1, at, /[,:]/); x += at[1]; y += at[2]; n++ }
    END { if (n == 0) exit 1; printf "%d %d\n", x / n, y / n }'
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

# The host's order through the universe screen: its home fleet goes into open space.
wait_for a "Screen 9 opened" 1 "the hub"
# The hub's map brackets the system in view, at first the home system; a double click there opens
# the universe screen on it.
photograph_until a "$out/orv2-network-hub.png" 240x240+200+70 "#FFD65A" "home system on the hub's map"
read -r hx hy <<< "$found"
double_click a $((200 + hx)) $((70 + hy))
wait_for a "Screen 10 opened" 1 "the universe screen"
# The home planet, selected, is named in the own colour. Its fleets circle it while the game
# runs, so a fleet is aimed at where the newest photograph shows it, never where it stood a round
# of clicks before. Every own object carries the player's flag, drawn from 15 pixels above and
# left of its centre; the flag's yellow stripe starts 2 pixels into it and 3 down. One click per
# photograph, on the next flag near the planet in turn; a click on the planet keeps it selected.
# Each click waits for the screen's answer before the next, so clicks never pile up into a
# double click on a slow machine; a click that finds nothing is answered by no line, and the
# next photograph follows after a limit that is only for a hang.
flags_near() {
  convert "$1" -crop 336x316+168+44 +repage txt:- | awk -v cx="$2" -v cy="$3" '
    $3 == "#FFDC28" { split($1, at, /[,:]/); x = at[1]; y = at[2]
      if (x < cx - 60 || x > cx + 60 || y < cy - 70 || y > cy + 50) next
      for (i = 1; i <= n; i++) if (x - fx[i] < 14 && fx[i] - x < 14 && y - fy[i] < 3) break
      if (i > n) { n++; fx[n] = x; fy[n] = y } else if (x < fx[i]) fx[i] = x }
    END { for (i = 1; i <= n; i++) printf "%d %d\n", fx[i] + 13, fy[i] + 12 }'
}
selections() { grep -c "Selected on the universe screen" "$work/a/stderr.txt"; }
picked=""
turn=0
deadline=$((SECONDS + 300))
while [[ -z $picked ]] && ((SECONDS < deadline)); do
  photograph_until a "$out/orv2-network-home.png" 336x316+168+44 "#6EE678" "home planet in the system"
  read -r px py <<< "$found"
  mapfile -t flags < <(flags_near "$out/orv2-network-home.png" "$px" "$py")
  if ((${#flags[@]} == 0)); then
    sleep 0.5
    continue
  fi
  read -r fx fy <<< "${flags[turn % ${#flags[@]}]}"
  turn=$((turn + 1))
  before=$(selections)
  click a $((168 + fx)) $((44 + fy))
  for _ in $(seq 600); do
    (($(selections) > before)) && break
    kill -0 "$game" 2> /dev/null || fail "orv2 a ended while the home fleet was picked"
    sleep 0.05
  done
  grep "Selected on the universe screen" "$work/a/stderr.txt" | tail -1 | grep -q "fleet" && picked=yes
done
[[ -n $picked ]] || fail "orv2 a: the home fleet not picked within 300 s"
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
