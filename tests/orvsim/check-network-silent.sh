#!/usr/bin/env bash
# One of three orvsim machines of a network game is killed mid-game: the other two must stop
# with a message naming the killed machine as silent for the set silence (10 s), whichever of them
# noticed first, and a non-zero exit, and print no digest.
#   check-network-silent.sh <orvsim> <run folder>
set -uo pipefail
orvsim=$1
run=$2
work=$(mktemp -d)
source "$(dirname "$0")/network-support.sh"
trap 'stop_machines; rm -rf "$work"' EXIT

# Slow enough to be killed mid-game: many ticks, the fleet orders of every machine.
start_host --humans 3 --players 5 --sectors 24 --seed 11 --orders 7 --ticks 2000000 --password "kill me" --data "$run" ||
  { echo "FAILED: the host printed no port"; cat "$work/host"; exit 1; }
start_joiner join1 --orders 5 --password "kill me" --data "$run"
start_joiner join2 --orders 9 --password "kill me" --data "$run"
# Killed once the game runs on every machine, and has run a moment.
for machine in host join1 join2; do
  await "$work/$machine" '^playing: machine' host join1 join2 || fail "the game did not start on $machine"
done
sleep 1
kill -0 "${pids[join2]}" 2>/dev/null || fail "the second joiner ended before it was killed"
# The joiners' places follow the order their joins arrived in.
killed_number=$(sed -n 's/^playing: machine \([0-9]\) of 3$/\1/p' "$work/join2")
kill -KILL "${pids[join2]}"
killed=$(date +%s.%N)
for machine in host join1; do
  status=0
  wait "${pids[$machine]}" || status=$?
  took=$(echo "$(date +%s.%N) - $killed" | bc)
  echo "--- $machine: exit $status after ${took} s"
  grep -E '^orvsim:|^network:' "$work/$machine"
  ((status != 0)) || fail "$machine ended with 0"
  grep -Eq "^orvsim: after [0-9]+ ticks: The game stopped: machine $killed_number \(127\.0\.0\.1:[0-9]+\) has been silent for 10 seconds\.$" \
    "$work/$machine" || fail "$machine did not name the killed machine as silent"
  grep -q '^digest:' "$work/$machine" && fail "$machine printed a digest"
  # The machines time the silence themselves (the message names it); a busy machine notices late,
  # so this limit is only for one that never notices.
  (($(echo "$took < 120" | bc))) || fail "$machine took ${took} s to stop"
done
passed "a killed machine stops the others"
