#!/usr/bin/env bash
# Plays one network game of orvsim between three processes on 127.0.0.1: three machines, two
# computer players, 5000 ticks, each machine giving fleet orders and losing a tenth of what it
# sends. Every machine must finish and print the same digest.
#   check-network.sh <orvsim> <run folder> <first port>
set -uo pipefail
orvsim=$1
run=$2
port=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

common=(--ticks 5000 --drop 0.1 --data "$run")
"$orvsim" --host "$port" --humans 3 --players 5 --sectors 24 --seed 11 --orders 7 "${common[@]}" \
  >"$work/host" 2>&1 &
host=$!
"$orvsim" --join "127.0.0.1:$port" --port $((port + 1)) --orders 5 "${common[@]}" >"$work/join1" 2>&1 &
join1=$!
"$orvsim" --join "127.0.0.1:$port" --port $((port + 2)) --orders 9 "${common[@]}" >"$work/join2" 2>&1 &
join2=$!
for pid in $host $join1 $join2; do
  wait "$pid" || fail "a machine exited with $?"
done

digests=()
for machine in host join1 join2; do
  echo "--- $machine"
  grep -E '^(ran|network|digest|reports):|^orvsim:' "$work/$machine"
  digest=$(grep -E '^digest: [0-9a-f]{16}$' "$work/$machine")
  [[ -n "$digest" ]] || fail "$machine printed no digest"
  digests+=("$digest")
  grep -qx 'ran: 5000 ticks, .*' "$work/$machine" || grep -q '^over:' "$work/$machine" ||
    fail "$machine did not play 5000 ticks"
  grep -Eq '^network: machine [123] of 3, .* [1-9][0-9]* dropped, .* [1-9][0-9]* resends asked' "$work/$machine" ||
    fail "$machine lost nothing or asked for nothing again"
done
[[ ${digests[0]} == "${digests[1]}" && ${digests[0]} == "${digests[2]}" ]] ||
  fail "the machines' games differ: ${digests[*]}"
# Two humans and the host's three: two computer players among five.
grep -Ec '^[0-9]+ +computer ' "$work/host" | grep -qx 2 || fail "the game has not two computer players"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "network game checks passed"
