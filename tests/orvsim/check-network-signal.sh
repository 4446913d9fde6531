#!/usr/bin/env bash
# An orvsim machine ended by a signal tells the others, as a machine that gives up does: a host
# signalled while its seated joiner waits for the start closes the session (the joiner is told so,
# not that the host went silent), a joiner signalled in a running game is named by the host as
# having left it (not as silent), and one signalled in the waiting room frees its seat at once.
#   check-network-signal.sh <orvsim> <run folder>
set -uo pipefail
orvsim=$1
run=$2
work=$(mktemp -d)
source "$(dirname "$0")/network-support.sh"
trap 'stop_machines; rm -rf "$work"' EXIT
# Waits for the machine's end; its exit status in $status.
finish() {
  status=0
  wait "${pids[$1]}" || status=$?
  unset "pids[$1]"
  echo "--- $1: exit $status"
  grep -E '^orvsim:' "$work/$1"
}

# A host waiting for two joiners, one of them seated, is ended by SIGTERM.
start_host --humans 3 --players 4 --sectors 12 --seed 5 --password "ask" --data "$run" ||
  { echo "FAILED: the host printed no port"; cat "$work/host"; exit 1; }
start_joiner seated --password "ask" --data "$run"
await "$work/seated" '^seated: machine 2$' seated host || fail "the joiner was not seated"
kill -TERM "${pids[host]}"
finish host
((status != 0)) || fail "the signalled host ended with 0"
grep -q '^orvsim: ended by a signal when 2 of 3 machines had joined$' "$work/host" ||
  fail "the host did not say it was ended before the start"
finish seated
((status != 0)) || fail "the joiner of a closed session ended with 0"
grep -Eq '^orvsim: cannot join 127\.0\.0\.1:[0-9]+: The host closed the session before the game started\.$' \
  "$work/seated" || fail "the joiner was not told that the host closed the session"
grep -q 'went silent' "$work/seated" && fail "the joiner took the host for silent"

# A joiner in a running game is ended by SIGTERM.
start_host --humans 2 --players 3 --sectors 12 --seed 5 --orders 5 --ticks 2000000 --password "ask" --data "$run" ||
  { echo "FAILED: the second host printed no port"; cat "$work/host"; exit 1; }
start_joiner playing --password "ask" --data "$run"
await "$work/playing" '^playing: machine 2 of 2$' playing host || fail "the game did not start on the joiner"
await "$work/host" '^playing: machine 1 of 2$' host playing || fail "the game did not start on the host"
kill -TERM "${pids[playing]}"
finish playing
((status != 0)) || fail "the signalled joiner ended with 0"
grep -q '^orvsim: after [0-9]* ticks: ended by a signal; the others were told this machine left$' "$work/playing" ||
  fail "the joiner did not say it was ended by a signal"
finish host
((status != 0)) || fail "the host of a game that was left ended with 0"
grep -Eq '^orvsim: after [0-9]+ ticks: The game stopped: machine 2 \(127\.0\.0\.1:[0-9]+\) left it\.$' "$work/host" ||
  fail "the host did not name the signalled joiner as having left"

# A seated joiner ended by each signal in the waiting room frees its seat at once: the two joiners
# who come next take the seats, and the game plays to one digest with them, never with the machine
# that went (which the host would otherwise keep for its 5 s of silence).
for signal in TERM INT HUP; do
  start_host --humans 3 --players 4 --sectors 12 --seed 5 --ticks 60 --password "ask" --data "$run" ||
    { echo "FAILED: the host for SIG$signal printed no port"; cat "$work/host"; exit 1; }
  start_joiner gone --password "ask" --data "$run"
  await "$work/gone" '^seated: machine 2$' gone host || fail "SIG$signal: the first joiner was not seated"
  kill -"$signal" "${pids[gone]}"
  finish gone
  ((status != 0)) || fail "SIG$signal: the joiner that went ended with 0"
  grep -q '^orvsim: ended by a signal before the game at ' "$work/gone" ||
    fail "SIG$signal: the joiner did not say it was ended before the start"
  # The seat is freed either way: at once for the leave, or after the seat's silence (5 s).
  await "$work/host" '^network: machine 2 .*; its seat is free$' host
  grep -q '^network: machine 2 left the waiting room; its seat is free$' "$work/host" ||
    fail "SIG$signal: the host did not free the seat at once"
  start_joiner second --password "ask" --data "$run"
  start_joiner third --password "ask" --data "$run"
  digests=()
  for machine in host second third; do
    finish "$machine"
    ((status == 0)) || fail "SIG$signal: $machine ended with $status"
    digests+=("$(sed -n 's/^digest: //p' "$work/$machine")")
  done
  # The two joiners take places 2 and 3 in the order their joins arrived.
  grep -q '^playing: machine 2 of 3$' "$work/second" "$work/third" &&
    grep -q '^playing: machine 3 of 3$' "$work/second" "$work/third" ||
    fail "SIG$signal: the joiners that came next did not both play"
  [[ -n ${digests[0]} && ${digests[0]} == "${digests[1]}" && ${digests[0]} == "${digests[2]}" ]] ||
    fail "SIG$signal: the machines' digests differ or are missing: ${digests[*]}"
done

passed "a signalled machine is heard leaving"
