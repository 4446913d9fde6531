#!/usr/bin/env bash
# Nothing of the game is ordered or keyed by an address, whatever the spelling: the games below
# (the golden one, a long one, games with battles, a game loaded from a save) play alike, to the
# digest, when played by orvsim and battlesoak and by their twins built with a heap that hands out
# blocks in another order for every seed. That the shuffle really reorders the heap is checked
# too: between two seeds, and against the heap left alone, the order of successive allocations
# differs in a good share of the golden game, with the padding turned off so that the pick of
# blocks must do it.
#   check-heap-order.sh <orvsim> <orvsim-shuffled> <battlesoak> <battlesoak-shuffled> <run folder>
#                       <golden file> <scratch folder>
set -uo pipefail
orvsim=$1
orvsimShuffled=$2
battlesoak=$3
battlesoakShuffled=$4
run=$5
golden=$6
mkdir -p "${7:?}"
scratch=$(cd "$7" && pwd)
rm -rf "${scratch:?}"/*
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

mapfile -t lines < <(grep -v '^#' "$golden")
read -r -a golden_args <<<"${lines[0]}"
# The program, then its arguments. battlesoak's humans are at war with everyone, so battles come,
# each stepped as the combat screen steps it, and each battle's end is printed with its draws; the
# golden galaxy played on to 5,000 ticks and the two others hold battles with several ships a side,
# whose order of fire an address order would change.
games=(
  "orvsim ${golden_args[*]}"
  "orvsim --seed 77 --sectors 60 --players 10 --humans 0 --ticks 6000"
  "battlesoak --seed 20251 --sectors 40 --players 8 --humans 2 --ticks 5000 --battles 1"
  "battlesoak --seed 9 --sectors 16 --players 4 --humans 2 --ticks 5000 --battles 1"
  "battlesoak --seed 5 --sectors 20 --players 6 --humans 3 --ticks 3000 --battles 1"
)
seeds=(1 2 3)

# Each game as built and under each heap seed, side by side; every output is kept by its name.
# What a program says of the time it took is no part of the game.
play() {
  local name=$1 program=$2 seed=$3
  shift 3
  ORV_HEAP_SEED=$seed "$program" "$@" --data "$run" 2>"$scratch/$name.err" | sed 's/ seconds [0-9.]*//' >"$scratch/$name.out"
  echo "${PIPESTATUS[0]}" >"$scratch/$name.code"
}
for ((g = 0; g < ${#games[@]}; ++g)); do
  read -r -a args <<<"${games[g]}"
  if [[ ${args[0]} == orvsim ]]; then plain=$orvsim shuffled=$orvsimShuffled; else plain=$battlesoak shuffled=$battlesoakShuffled; fi
  play "game$g-plain" "$plain" "" "${args[@]:1}" &
  for seed in "${seeds[@]}"; do play "game$g-heap$seed" "$shuffled" "$seed" "${args[@]:1}" & done
  wait
done
for ((g = 0; g < ${#games[@]}; ++g)); do
  plain=$scratch/game$g-plain
  [[ $(cat "$plain.code") == 0 ]] || fail "${games[g]}: exited with $(cat "$plain.code"): $(cat "$plain.err")"
  grep -q '^digest: ' "$plain.out" || fail "${games[g]}: no digest"
  for seed in "${seeds[@]}"; do
    out=$scratch/game$g-heap$seed
    [[ $(cat "$out.code") == 0 ]] || fail "heap seed $seed, ${games[g]}: exited with $(cat "$out.code"): $(cat "$out.err")"
    # The whole output, not only the digest: a difference names the players or battles it touched.
    cmp -s "$plain.out" "$out.out" || fail "heap seed $seed plays ${games[g]} otherwise:"$'\n'"$(diff "$plain.out" "$out.out")"
  done
done
[[ $(grep '^digest:' "$scratch/game0-plain.out") == "${lines[1]}" ]] ||
  fail "the golden game gives '$(grep '^digest:' "$scratch/game0-plain.out")', stored '${lines[1]}'"
battles=$(cat "$scratch"/game*-plain.out | grep -c '^battle .* decided ')
((battles >= 5)) || fail "only $battles battles were decided: the games no longer show what battles order"

# A game loaded from a save builds its objects in another order than a new one: saved under one
# heap, loaded and played on under others, it plays on alike.
save=(--seed 31 --sectors 12 --players 8 --humans 1 --ticks 1500 --save-at 1500 "$scratch/mid")
ORV_HEAP_SEED=5 "$orvsimShuffled" "${save[@]}" --data "$run" --digest-only >/dev/null || fail "the save to load was not made"
play load-plain "$orvsim" "" --load "$scratch/mid" --ticks 2500 &
play load-heap6 "$orvsimShuffled" 6 --load "$scratch/mid" --ticks 2500 &
play load-heap7 "$orvsimShuffled" 7 --load "$scratch/mid" --ticks 2500 &
wait
for seed in 6 7; do
  cmp -s "$scratch/load-plain.out" "$scratch/load-heap$seed.out" ||
    fail "a loaded game plays on otherwise under heap seed $seed:"$'\n'"$(diff "$scratch/load-plain.out" "$scratch/load-heap$seed.out")"
done
grep -q '^digest:' "$scratch/load-plain.out" || fail "the loaded game did not play: $(cat "$scratch/load-plain.err")"

# The shuffle reorders: of the golden game's successive allocations, a good share come in the
# other order under another seed, and under the heap left alone. The same seed gives one order.
# Without padding: padding alone moves blocks between the pens of their sizes, which reorders
# them between seeds too, so a pick that no longer picks would pass unseen.
order() {
  local name=$1 seed=$2
  ORV_HEAP_PAD=0 ORV_HEAP_SEED=$seed ORV_HEAP_ORDER=$scratch/$name.order "$orvsimShuffled" "${golden_args[@]}" --data "$run" --digest-only \
    >/dev/null
}
order alone "" &
order one 1 &
order two 2 &
order again 2 &
wait
percent_apart() {
  local size apart
  size=$(stat -c %s "$scratch/$1.order")
  apart=$(cmp -l "$scratch/$1.order" "$scratch/$2.order" 2>/dev/null | wc -l)
  echo $((size ? 100 * apart / size : 0))
}
read -r _ allocations _ reversed <"$scratch/one.order.report"
((allocations > 10000)) || fail "the golden game made $allocations allocations through the shuffle, too few to judge"
for pair in "one two" "alone one" "alone two"; do
  # shellcheck disable=SC2086 # two names
  apart=$(percent_apart $pair)
  # The pick alone changes about half the orders over the system's heap, a fifth or more over the
  # sanitizer's, which hands out blocks mostly upwards; a pick that no longer picks changes none.
  ((apart >= 10)) || fail "heaps '$pair': only $apart% of successive allocations change their order"
done
cmp -s "$scratch/two.order" "$scratch/again.order" || fail "one heap seed gave two orders: the shuffle is not seeded"
echo "heap orders: $allocations allocations, $reversed below the one before under seed 1;" \
  "$(percent_apart one two)% of their orders differ between seeds 1 and 2, $(percent_apart alone one)% from the heap alone"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every game plays alike under every heap"
