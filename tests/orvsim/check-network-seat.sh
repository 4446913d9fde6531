#!/usr/bin/env bash
# A seated joiner killed in the waiting room (SIGKILL: it tells nobody) never reaches play: the two
# joiners who come at once after it are both seated once its seat is freed for silence, none of
# them is told the session is full, and the game plays to one digest on the three machines there.
#   check-network-seat.sh <orvsim> <run folder>
set -uo pipefail
orvsim=$1
run=$2
work=$(mktemp -d)
source "$(dirname "$0")/network-support.sh"
trap 'stop_machines; rm -rf "$work"' EXIT
start_host --humans 3 --players 4 --sectors 12 --seed 5 --ticks 60 --password "ask" --data "$run" ||
  { echo "FAILED: the host printed no port"; cat "$work/host"; exit 1; }
start_joiner gone --password "ask" --data "$run"
await "$work/gone" '^seated: machine 2$' gone host || fail "the first joiner was not seated"
kill -KILL "${pids[gone]}"
wait "${pids[gone]}" 2>/dev/null
unset 'pids[gone]'
start_joiner second --password "ask" --data "$run"
start_joiner third --password "ask" --data "$run"
digests=()
for machine in host second third; do
  status=0
  wait "${pids[$machine]}" || status=$?
  unset "pids[$machine]"
  echo "--- $machine: exit $status"
  grep -E '^(orvsim|network|playing):' "$work/$machine"
  ((status == 0)) || fail "$machine ended with $status"
  digests+=("$(sed -n 's/^digest: //p' "$work/$machine")")
done
grep -q '^network: machine 2 lost its seat to silence; its seat is free$' "$work/host" ||
  fail "the host did not free the killed joiner's seat"
grep -q '^playing: machine 2 of 3$' "$work/second" "$work/third" &&
  grep -q '^playing: machine 3 of 3$' "$work/second" "$work/third" ||
  fail "the joiners that came next did not both play"
[[ -n ${digests[0]} && ${digests[0]} == "${digests[1]}" && ${digests[0]} == "${digests[2]}" ]] ||
  fail "the machines' digests differ or are missing: ${digests[*]}"
passed "a joiner killed in the waiting room never plays"
