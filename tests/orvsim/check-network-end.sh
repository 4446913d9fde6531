#!/usr/bin/env bash
# Two orvsim machines play a network game whose joiner's sine and cosine (a preloaded library)
# change from a call of its last twenty ticks on, after the last step that carries a digest before
# the end: both must stop as out of sync naming both machines (at the end, or a step after the
# change should the sync values show it first), exit non-zero and print no digest. The calls are counted first in the same game played with the library
# changing nothing, which must end on both machines with one digest.
#   check-network-end.sh <orvsim> <run folder> <skew library>
set -uo pipefail
orvsim=$1
run=$2
skew=$3
work=$(mktemp -d)
source "$(dirname "$0")/network-support.sh"
trap 'stop_machines; rm -rf "$work"' EXIT

ticks=300
# A sanitizer build's runtime need not come before the preloaded library.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# Plays the game; the joiner runs with the library and the given variables. Sets status[host],
# status[joiner].
declare -A status
play() {
  start_host --humans 2 --players 3 --sectors 12 --seed 5 --ticks $ticks --password end --data "$run" ||
    { echo "FAILED: the host printed no port"; cat "$work/host"; exit 1; }
  (export LD_PRELOAD="$skew" "$@"; exec "$orvsim" --join "127.0.0.1:$port" --password end --data "$run") >"$work/joiner" 2>&1 &
  pids[joiner]=$!
  local machine
  for machine in host joiner; do
    status[$machine]=0
    wait "${pids[$machine]}" || status[$machine]=$?
    unset "pids[$machine]"
  done
}

play ORV_SKEW_REPORT="$work/counted"
for machine in host joiner; do
  ((status[$machine] == 0)) || fail "$machine of the game played alike ended with ${status[$machine]}: $(grep -E '^orvsim:' "$work/$machine")"
done
[[ $(grep -E '^digest: ' "$work/host") == "$(grep -E '^digest: ' "$work/joiner")" && -n $(grep -E '^digest: ' "$work/host") ]] ||
  fail "the game played alike did not end with one digest"
calls=$(sed -n 's/^calls \([0-9]*\) changed 0$/\1/p' "$work/counted" 2>/dev/null)
[[ -n $calls ]] && ((calls > 0)) || { echo "FAILED: the library counted no calls"; exit 1; }

# The calls of the last twenty ticks, as though every tick made as many.
play ORV_SKEW_REPORT="$work/skewed" ORV_SKEW_FROM=$((calls - calls * 20 / ticks))
grep -Eq '^calls [0-9]+ changed [1-9][0-9]*$' "$work/skewed" 2>/dev/null || fail "the joiner's results were not changed"
for machine in host joiner; do
  echo "--- $machine: exit ${status[$machine]}"
  grep -E '^(orvsim|digest|network):' "$work/$machine"
  ((status[$machine] != 0)) || fail "$machine ended with 0"
  grep -Eq "^orvsim: after [0-9]+ ticks: The game stopped at step [0-9]+: the games of machines 1 and 2 differ\. " "$work/$machine" ||
    fail "$machine did not name both machines' games as differing"
  grep -q '^digest:' "$work/$machine" && fail "$machine printed a digest"
done
passed "games that part in their last ticks fail both machines"
