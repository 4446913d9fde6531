#!/usr/bin/env bash
# Plays one network game of orvsim between three processes on 127.0.0.1, started as the README
# says: the host at a free port (--host 0) with three machines, two computer players, 5000 ticks
# and a password, the joiners with only the host's address and the password; each machine gives
# fleet orders and loses the given fraction of what it sends (a tenth by default). A machine with
# a wrong password is refused first, and the host says so; so is a machine whose data differ,
# which names the data of both sides, while the host names none of the bytes a join claims. Every
# machine must play the host's 5000 ticks of its seed and print the same digest.
#   check-network.sh <orvsim> <run folder> [loss]
set -uo pipefail
orvsim=$1
run=$2
loss=${3:-0.1}
work=$(mktemp -d)
source "$(dirname "$0")/network-support.sh"
trap 'stop_machines; rm -rf "$work"' EXIT

start_host --humans 3 --players 5 --sectors 24 --seed 11 --orders 7 --ticks 5000 --drop "$loss" \
  --password "correct horse" --data "$run" ||
  { echo "FAILED: the host printed no port"; cat "$work/host"; exit 1; }
start_joiner intruder --password "correct hose" --data "$run"
status=0
wait "${pids[intruder]}" || status=$?
unset 'pids[intruder]'
((status == 1)) || fail "a machine with a wrong password ended with $status"
grep -q '^orvsim: cannot join .*: the password is wrong$' "$work/intruder" || fail "the intruder was not told its password is wrong"
# A machine whose data would play another game (one technology named otherwise) is refused before
# any key work, right password or not; it names the data of both sides, the host's player which part
# differs, in words, without the bytes the join claims.
mkdir -p "$work/other/Data"
for entry in "$run"/*; do [[ $(basename "$entry") == Data ]] || ln -s "$entry" "$work/other/"; done
cp "$run"/Data/* "$work/other/Data/"
perl -pi -e 's/Damage Control Teams/Damage Control Crews/' "$work/other/Data/Demo_StrData"
cmp -s "$run/Data/Demo_StrData" "$work/other/Data/Demo_StrData" && fail "the other data is the same"
start_joiner stranger --password "correct horse" --data "$work/other"
status=0
wait "${pids[stranger]}" || status=$?
unset 'pids[stranger]'
((status == 1)) || fail "a machine of other data ended with $status"
theirs='its data \([0-9a-f]\{8\}\) (this machine'"'"'s: \([0-9a-f]\{8\}\))$'
told=$(sed -n "s/^orvsim: cannot join .*: the host plays another game: $theirs/\1 \2/p" "$work/stranger")
[[ $told =~ ^([0-9a-f]{8})\ ([0-9a-f]{8})$ && ${BASH_REMATCH[1]} != "${BASH_REMATCH[2]}" ]] ||
  fail "the machine of other data was not told that the host's data differ: $(cat "$work/stranger")"
grep -qx "network: Refused a join: other data files" "$work/host" || fail "the host did not tell which part of the join's game differs"
grep -q "${told#* }" "$work/host" && fail "the host showed the data a join claims"
start_joiner join1 --orders 5 --drop "$loss" --password "correct horse" --data "$run"
start_joiner join2 --orders 9 --drop "$loss" --password "correct horse" --data "$run"
for machine in host join1 join2; do
  wait "${pids[$machine]}" || fail "$machine exited with $?"
done

digests=()
for machine in host join1 join2; do
  echo "--- $machine"
  grep -E '^(ran|network|digest|reports|hosting):|^orvsim:' "$work/$machine"
  digest=$(grep -E '^digest: [0-9a-f]{16}$' "$work/$machine")
  [[ -n "$digest" ]] || fail "$machine printed no digest"
  digests+=("$digest")
  grep -q '^game: seed 11, ' "$work/$machine" || fail "$machine did not name the game's seed"
  grep -qx 'ran: 5000 ticks, .*' "$work/$machine" || grep -q '^over:' "$work/$machine" ||
    fail "$machine did not play 5000 ticks"
  if [[ $loss != 0 ]]; then
    grep -Eq '^network: machine [123] of 3, .* [1-9][0-9]* dropped, .* [1-9][0-9]* resends asked' "$work/$machine" ||
      fail "$machine lost nothing or asked for nothing again"
  fi
done
[[ ${digests[0]} == "${digests[1]}" && ${digests[0]} == "${digests[2]}" ]] ||
  fail "the machines' games differ: ${digests[*]}"
grep -Eq '^network: Wrong password from 127\.0\.0\.1 \(1/12 a minute\)$' "$work/host" ||
  fail "the host did not tell of the refused join"
grep -Eq '^network: machine 1 of 3, .* joins refused: 2 \(wrong passwords: 1, at most 12 a minute\)$' "$work/host" ||
  fail "the host did not count the refused joins"
# Two humans and the host's three: two computer players among five.
grep -Ec '^[0-9]+ +computer ' "$work/host" | grep -qx 2 || fail "the game has not two computer players"

passed "network game checks passed"
