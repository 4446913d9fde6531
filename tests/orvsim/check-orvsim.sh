#!/usr/bin/env bash
# Plays small headless games with orvsim and checks what it prints: the summary's shape, that a
# game is a function of its arguments, that the golden game gives its stored digest, and that
# bad arguments are refused.
#   check-orvsim.sh <orvsim> <run folder> <golden file>
set -uo pipefail
orvsim=$1
run=$2
golden=$3
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A small game with one human: every part of the summary is there.
small=(--seed 7 --sectors 20 --players 4 --humans 1 --ticks 400 --data "$run")
first=$("$orvsim" "${small[@]}") || fail "the small game exited with $?"
second=$("$orvsim" "${small[@]}") || fail "the second small game exited with $?"
[[ "$first" == "$second" ]] || fail "two runs of one game differ:"$'\n'"$first"$'\n'"---"$'\n'"$second"
grep -qx 'ran: 400 ticks, 0 battle steps' <<<"$first" || fail "not 400 ticks run"
# 400 ticks are 100 date steps: one year on from 1000.
grep -qx "date: 1001.0 (year 1001, step 0 of 100)" <<<"$first" || fail "the date is not one year on"
grep -qx 'reports: 0' <<<"$first" || fail "the game reported broken invariants"
grep -Eqx 'digest: [0-9a-f]{16}' <<<"$first" || fail "no digest line"
# A row: index, kind, name, colonies, population, treasury, known technologies, fleets, ships.
row='^[0-9]+ +(human|computer) +.* +[0-9]+ +[0-9]+\.[0-9] +-?[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+$'
rows=$(grep -Ec "$row" <<<"$first")
[[ "$rows" == 4 ]] || fail "$rows player rows, not 4"
humans=$(grep -Ec '^[0-9]+ +human ' <<<"$first")
[[ "$humans" == 1 ]] || fail "$humans humans, not 1"
# Every player starts with its home colony, populated, money in the treasury, the technologies
# of research cost 0 known, and the two fleets of its home, one ship each.
grep -Eq '^0 +human +.* +1 +[1-9][0-9]*\.[0-9] +[1-9][0-9]* +[1-9][0-9]* +2 +2$' <<<"$first" ||
  fail "player 0 does not have its home colony, money, technologies and two starting fleets"

digest_of() { "$orvsim" "$@" --data "$run" --digest-only; }
base=$(digest_of --seed 7 --sectors 20 --players 4 --ticks 40)
[[ $(wc -l <<<"$base") == 1 && "$base" == digest:* ]] || fail "--digest-only printed more than the digest: $base"
[[ "$base" != "$(digest_of --seed 8 --sectors 20 --players 4 --ticks 40)" ]] || fail "another seed gives the same digest"
[[ "$base" != "$(digest_of --seed 7 --sectors 20 --players 4 --ticks 44)" ]] || fail "more ticks give the same digest"
[[ "$base" != "$(digest_of --seed 7 --sectors 20 --players 5 --ticks 40)" ]] || fail "another player count gives the same digest"

# The golden game: its arguments on the first line that is not a comment, its digest on the next.
mapfile -t lines < <(grep -v '^#' "$golden")
read -r -a golden_args <<<"${lines[0]}"
expected=${lines[1]}
actual=$(digest_of "${golden_args[@]}") || fail "the golden game exited with $?"
[[ "$actual" == "$expected" ]] || fail "the golden game gives '$actual', stored '$expected'"

# Bad arguments: usage or a message, exit 2, no game.
refused=(
  "--sectors 101"
  "--sectors 1"
  "--players 17"
  "--players 0"
  "--players 12 --sectors 10"
  "--humans 5 --players 4 --sectors 20"
  "--ticks -1"
  "--speed 7"
  "--seed twelve"
  "--seed 12x"
  "--seed 99999999999"
  "--ticks"
  "--unknown 3"
  "stray"
  "--host 23399 --join 127.0.0.1:23399 --humans 2"
  "--host 70000 --humans 2"
  "--host 23399"
  "--orders 3"
  "--drop 0.5"
  "--host 23399 --humans 2 --drop 1"
  "--join 127.0.0.1:1 --drop x"
)
for args in "${refused[@]}"; do
  # shellcheck disable=SC2086
  out=$("$orvsim" $args --data "$run" 2>&1)
  code=$?
  [[ $code == 2 ]] || fail "'$args' exited with $code, not 2"
  grep -q '^digest:' <<<"$out" && fail "'$args' played a game"
done
out=$("$orvsim" --sectors 101 2>&1)
grep -q '2 to 100 sectors' <<<"$out" || fail "101 sectors refused without saying why: $out"
out=$("$orvsim" --data /nonexistent-run-folder --ticks 1 2>&1)
code=$?
[[ $code == 1 ]] && grep -q 'not a run folder' <<<"$out" || fail "a missing run folder gave $code: $out"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "orvsim checks passed"
