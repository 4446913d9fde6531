#!/usr/bin/env bash
# A player seated in an orvsim host's waiting room through the game's own screens loses the
# window's display: the game ends by itself, and on its way out tells the host, which frees the
# seat at once (it prints that the machine left), rather than keep it until the seat's silence.
#   check-waiting-room-leave.sh <orv2> <run folder> <orvsim>
# Exits 77 (skipped) without Xvfb and xdotool.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
orvsim=$(realpath "$3")
prepare_window_check "$run"

host=""
cleanup_host() {
  [[ -n $host ]] && kill -KILL "$host" 2> /dev/null
  cleanup
}
trap cleanup_host EXIT
fail() {
  echo "FAILED: $*"
  [[ -f $work/stderr.txt ]] && sed 's/^/orv2: /' "$work/stderr.txt" | grep -v PacketID | tail -30
  [[ -f $work/host.txt ]] && sed 's/^/orvsim: /' "$work/host.txt" | tail -20
  exit 1
}

# The host waits for two more machines at a port of its choosing.
"$orvsim" --host 0 --humans 3 --players 3 --sectors 12 --seed 5 --ticks 60 --data "$run" > "$work/host.txt" 2>&1 &
host=$!
port=""
for _ in $(seq 2400); do
  port=$(sed -n 's/^hosting: port \([0-9]*\)$/\1/p' "$work/host.txt")
  [[ -n $port ]] && break
  kill -0 "$host" 2> /dev/null || fail "the host ended before it hosted"
  sleep 0.05
done
[[ -n $port ]] || fail "the host printed no port"

(cd "$work" && ORV_WINDOWED=1 ORV_DEBUG=1 SDL_AUDIODRIVER=dummy exec "$orv2" 2> "$work/stderr.txt") &
game=$!
wait_for "Move start" 1 "the intro"
window=$(timeout 30 xdotool search --sync --name "Orv Velnora 2.0" | head -1)
[[ -n $window ]] || fail "no game window"
read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
# Points are on the 640 x 480 screen.
click() {
  xdotool mousemove --window "$window" $(($1 * width / 640)) $(($2 * height / 480))
  xdotool click 1
}
xdotool windowfocus "$window" 2> /dev/null
xdotool key Escape
wait_for "Start screen shown after" 1 "the start screen"
# The first look has its menu on the right, the second on the left.
menu=510
grep -q "Start screen look 1" "$work/stderr.txt" || menu=130
click $menu 214 # Network Game
wait_for "Screen 2 opened" 1 "the provider screen"
click 320 214 # Internet (UDP)
wait_for "Screen 3 opened" 1 "the lobby"
click 170 243 # the host's address
xdotool key --delay 20 End
for _ in $(seq 20); do xdotool key --delay 10 BackSpace; done
xdotool type --delay 40 "127.0.0.1:$port"
click 250 373 # Join
wait_for "Screen 5 opened" 1 "the waiting room"

kill "$xvfb"
wait "$xvfb" 2> /dev/null
xvfb=""
expect_end 60 "orv2 kept running without its display"
# The host says how the seat went: left, or (as before) lost to silence after 5 s.
for _ in $(seq 1200); do
  grep -q '^network: machine 2 ' "$work/host.txt" && break
  kill -0 "$host" 2> /dev/null || fail "the host ended"
  sleep 0.05
done
grep -q '^network: machine 2 left the waiting room; its seat is free$' "$work/host.txt" ||
  fail "the host did not hear that the machine whose display went away left"
kill -TERM "$host"
wait "$host" 2> /dev/null
host=""
echo "a window whose display went away in the waiting room freed its seat at once"
