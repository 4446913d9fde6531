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

# Saved games: saving changes nothing of the game, a save loaded and saved again gives the same
# bytes, two loads of one file play on alike, the automatic save goes only where it is asked to
# go, and a file that is not a whole saved game is refused.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
played=$(digest_of --seed 7 --sectors 20 --players 4 --humans 1 --ticks 500)
saved=$(digest_of --seed 7 --sectors 20 --players 4 --humans 1 --ticks 500 --save-at 260 "$saves/mid")
[[ "$saved" == "$played" ]] || fail "saving at tick 260 changed the game: $saved, not $played"
[[ -s "$saves/mid" ]] || fail "--save-at wrote no file"
[[ $(head -c 6 "$saves/mid" | od -An -c | tr -d ' ') == 'IImGvV' ]] || fail "the save does not begin with II and mGvV"
digest_of --load "$saves/mid" --ticks 0 --save-at 0 "$saves/again" >/dev/null || fail "the save did not load"
cmp -s "$saves/mid" "$saves/again" || fail "a save loaded and saved again differs"
first=$(digest_of --load "$saves/mid" --ticks 300)
second=$(digest_of --load "$saves/mid" --ticks 300)
[[ "$first" == "$second" && "$first" == digest:* ]] || fail "two loads of one save play on differently: $first, $second"
out=$("$orvsim" --load "$saves/mid" --ticks 40 --data "$run")
grep -qx 'ran: 40 ticks, 0 battle steps' <<<"$out" || fail "a loaded game did not play 40 ticks"
grep -q '^game: loaded ' <<<"$out" || fail "the summary does not name the loaded file"
ls "$run/Saved Games"/* >/dev/null 2>&1 && fail "a headless game wrote into the run folder's saved games"
digest_of --seed 7 --sectors 20 --players 4 --ticks 400 --saves "$saves/auto" >/dev/null
[[ -s "$saves/auto/OrvAutoSaveGame" ]] || fail "no automatic save after 400 ticks with --saves"
digest_of --load "$saves/auto/OrvAutoSaveGame" --ticks 1 >/dev/null || fail "the automatic save did not load"
# The automatic save's name is tried before play as --save-at's file is: a pipe, a link or a
# folder standing there is named, refused with status 2 and no game, and left as it was.
for kind in pipe link folder; do
  blocked="$saves/blocked-$kind"
  mkdir -p "$blocked"
  case $kind in
  pipe) mkfifo "$blocked/OrvAutoSaveGame" ;;
  link) ln -s "$saves/mid" "$blocked/OrvAutoSaveGame" ;;
  folder) mkdir "$blocked/OrvAutoSaveGame" ;;
  esac
  out=$("$orvsim" --seed 7 --sectors 20 --players 4 --ticks 400 --saves "$blocked" --data "$run" 2>&1)
  code=$?
  [[ $code == 2 ]] || fail "--saves with a $kind at OrvAutoSaveGame exited with $code, not 2"
  grep -q '^digest:' <<<"$out" && fail "--saves with a $kind at OrvAutoSaveGame played a game"
  grep -q "OrvAutoSaveGame is a .*$kind" <<<"$out" || fail "--saves with a $kind at OrvAutoSaveGame did not name it: $out"
  case $kind in
  pipe) [[ -p "$blocked/OrvAutoSaveGame" && ! -L "$blocked/OrvAutoSaveGame" ]] ;;
  link) [[ $(readlink "$blocked/OrvAutoSaveGame") == "$saves/mid" ]] ;;
  folder) [[ -d "$blocked/OrvAutoSaveGame" && ! -L "$blocked/OrvAutoSaveGame" && -z $(ls -A "$blocked/OrvAutoSaveGame") ]] ;;
  esac || fail "the $kind at OrvAutoSaveGame was not left as it was"
  [[ $(ls -A "$blocked") == OrvAutoSaveGame ]] || fail "--saves with a $kind left $(ls -A "$blocked")"
done
# --saves through a link to nothing is refused before play, naming the link, whichever folder
# through it is given; nothing is made where the link points nor beside it.
links="$saves/links"
mkdir "$links"
ln -s nosuch "$links/T"
for given in T T/sub T/; do
  out=$("$orvsim" --seed 7 --sectors 2 --players 2 --ticks 401 --saves "$links/$given" --data "$run" 2>&1)
  code=$?
  [[ $code == 2 ]] || fail "--saves $given through a link to nothing exited with $code, not 2"
  grep -q '^digest:' <<<"$out" && fail "--saves $given through a link to nothing played a game"
  grep -qF "$links/T is a link to nothing" <<<"$out" || fail "--saves $given through a link to nothing did not name it: $out"
done
[[ $(ls -A "$links") == T && $(readlink "$links/T") == nosuch ]] || fail "--saves through a link to nothing left $(ls -A "$links")"
# An automatic save refused during play is said at once with its cause, and the game plays on to
# its end, trying again at each save; the status is 1 when the last save was refused. Another
# game's save in progress (a second writer holding the save's temporary file) refuses every save
# of this run: each is said, the game is the one played without saves, and the status is 1.
solo=$(digest_of --seed 7 --sectors 20 --players 4 --ticks 1300)
held="$saves/held"
mkdir -p "$held"
exec {lock}>"$held/.OrvAutoSaveGame.new"
flock -n "$lock" || fail "the second writer could not take its lock"
out=$("$orvsim" --seed 7 --sectors 20 --players 4 --ticks 1300 --saves "$held" --data "$run" --digest-only 2>"$saves/held.err")
code=$?
[[ $code == 1 ]] || fail "every automatic save refused: exited with $code, not 1"
[[ "$out" == "$solo" ]] || fail "a game whose automatic saves were refused did not play on to its end: $out, not $solo"
refusals=$(grep -c 'the automatic save was refused: The game could not be saved: another game is saving there\.$' "$saves/held.err")
[[ $refusals == 3 ]] || fail "$refusals of the 3 saves another game's save refused were said: $(cat "$saves/held.err")"
grep -q 'the last automatic save was refused' "$saves/held.err" || fail "the lost play was not said: $(cat "$saves/held.err")"
[[ ! -e "$held/OrvAutoSaveGame" ]] || fail "a save was written past another game's save"
# The other game's save ends (its file replaced by the --save-at of tick 500, which the lock no
# longer holds): the refusal at tick 400 is said, the saves of ticks 800 and 1200 are written, and
# the run ends with status 0, its last save kept.
"$orvsim" --seed 7 --sectors 20 --players 4 --ticks 1300 --saves "$held" --save-at 500 "$held/.OrvAutoSaveGame.new" \
  --data "$run" --digest-only >"$saves/passing.out" 2>"$saves/passing.err"
code=$?
exec {lock}>&-
[[ $code == 0 ]] || fail "a refusal that passed: exited with $code, not 0: $(cat "$saves/passing.err")"
[[ $(cat "$saves/passing.out") == "$solo" ]] || fail "a game whose save was refused once did not play on alike"
grep -q '^orvsim: after 400 ticks: .*another game is saving there\.$' "$saves/passing.err" ||
  fail "the refusal that passed was not said: $(cat "$saves/passing.err")"
[[ $(grep -c 'refused' "$saves/passing.err") == 1 ]] || fail "more than the one refusal said: $(cat "$saves/passing.err")"
# The save of the 1200th tick is made before that tick's date step.
# (Read whole first: a grep that stops at its match would end the writer by a broken pipe.)
loaded=$("$orvsim" --load "$held/OrvAutoSaveGame" --ticks 0 --data "$run")
grep -qx 'date: 1002.9 (year 1002, step 99 of 100)' <<<"$loaded" ||
  fail "the automatic save of tick 1200 was not written after the refusal passed"
# Something put at the save's name during play: said as a thing, not by its file name; the game
# plays on and ends with status 1, the folder left as it was. The game stops itself at tick 500,
# after its first automatic save, while the folder takes the save's place: no race with its speed.
late="$saves/late"
"$orvsim" --seed 7 --sectors 20 --players 4 --ticks 1300 --saves "$late" --hold-at 500 --data "$run" \
  >"$saves/late.out" 2>"$saves/late.err" &
sim=$!
# The process's state: T while it holds, Z or nothing once it has ended.
state_of() { ps -o stat= -p "$1" 2>/dev/null; }
while state=$(state_of "$sim") && [[ -n $state && $state != T* && $state != Z* ]]; do sleep 0.05; done
if [[ $(state_of "$sim") == T* ]]; then
  [[ -s "$late/OrvAutoSaveGame" ]] || fail "no automatic save before the hold at tick 500"
  rm -f "$late/OrvAutoSaveGame"
  mkdir "$late/OrvAutoSaveGame" || fail "no folder could be put at the automatic save's name"
else
  fail "the game did not hold at tick 500"
fi
kill -CONT "$sim" 2>/dev/null
wait "$sim"
code=$?
[[ $code == 1 ]] || fail "a folder put at the automatic save's name during play: exited with $code, not 1"
grep -q 'the automatic save was refused: The game could not be saved: a folder stands at the save.s name\.$' "$saves/late.err" ||
  fail "a folder put at the automatic save's name during play was not said: $(cat "$saves/late.err")"
grep -q '^digest:' "$saves/late.out" || fail "a game whose automatic save was refused did not play on to its end"
[[ -d "$late/OrvAutoSaveGame" && -z $(ls -A "$late/OrvAutoSaveGame") ]] || fail "the folder at the automatic save's name was not left as it was"
# Two runs given one folder each play to their end as alone; a save the other's stood in the way
# of is said as another game saving there.
shared="$saves/shared"
"$orvsim" --seed 7 --sectors 20 --players 4 --ticks 4000 --saves "$shared" --data "$run" --digest-only \
  >"$saves/one.out" 2>"$saves/one.err" &
one=$!
"$orvsim" --seed 8 --sectors 20 --players 4 --ticks 4000 --saves "$shared" --data "$run" --digest-only \
  >"$saves/two.out" 2>"$saves/two.err"
two=$?
wait "$one"
one=$?
for run_ in "one 7 $one" "two 8 $two"; do
  read -r name seed code <<<"$run_"
  [[ $(cat "$saves/$name.out") == "$(digest_of --seed "$seed" --sectors 20 --players 4 --ticks 4000)" ]] ||
    fail "run $name sharing its folder did not play on to its end alike"
  grep -Ev 'another game is saving there\.( The earlier save is kept\.)?$' "$saves/$name.err" |
    grep -v 'the last automatic save was refused' | grep -q . &&
    fail "run $name sharing its folder said another cause: $(cat "$saves/$name.err")"
  [[ $code == 0 ]] || grep -q 'the last automatic save was refused' "$saves/$name.err" ||
    fail "run $name sharing its folder exited with $code without saying why"
done
head -c 5000 "$saves/mid" >"$saves/cut"
printf 'not a saved game' >"$saves/text"
for bad in cut text missing; do
  out=$("$orvsim" --load "$saves/$bad" --ticks 1 --data "$run" 2>&1)
  code=$?
  [[ $code == 1 ]] || fail "loading '$bad' exited with $code, not 1"
  grep -q '^digest:' <<<"$out" && fail "loading '$bad' played a game"
done
grep -q 'damaged' <<<"$("$orvsim" --load "$saves/cut" --data "$run" 2>&1)" || fail "a cut save was not called damaged"
grep -q 'not a saved game' <<<"$("$orvsim" --load "$saves/text" --data "$run" 2>&1)" || fail "a text file was not refused as no saved game"
# A refused load names what failed after the player's message: here the object counter (after the
# 10-byte head and the running flag) at INT32_MAX, far above what a record holds.
cp "$saves/mid" "$saves/counter"
printf '\xff\xff\xff\x7f' | dd of="$saves/counter" bs=1 seek=11 conv=notrunc status=none
out=$("$orvsim" --load "$saves/counter" --ticks 1 --data "$run" 2>&1)
grep -q ': This saved game is damaged and cannot be loaded.$' <<<"$out" || fail "an edited counter was not called damaged: $out"
grep -q 'refused: saved game object counter 2147483647 outside 0..1000000000 (refused at src/game/' <<<"$out" ||
  fail "the refusal of an edited counter does not name it: $out"
# A save whose head names a newer version (1000, after the mark and the magic) is a good file of a
# newer game: refused as that, naming the version, never called damaged.
cp "$saves/mid" "$saves/newer"
printf '\xe8\x03\x00\x00' | dd of="$saves/newer" bs=1 seek=6 conv=notrunc status=none
out=$("$orvsim" --load "$saves/newer" --ticks 1 --data "$run" 2>&1)
code=$?
[[ $code == 1 ]] || fail "loading a newer version's save exited with $code, not 1"
grep -q 'made by a newer version of the game (saved-game version 1000;' <<<"$out" ||
  fail "a newer version's save was not refused as newer: $out"
grep -q 'damaged' <<<"$out" && fail "a newer version's save was called damaged"

# Paths on the command line are the host's, used as they are: a save to "ü.sav" is the file of
# that name (not "Ã¼.sav"), a file really named "é.sav" loads, and so does a folder of saves
# named beyond ASCII. Written in the build folder, the working folder of the tests.
names=$(mktemp -d "$PWD/orvsim-names.XXXXXX")
trap 'rm -rf "$saves" "$names"' EXIT
(
  cd "$names" || exit 1
  digest_of --seed 7 --sectors 20 --players 4 --ticks 20 --save-at 10 ü.sav >/dev/null || echo "FAILED: saving to ü.sav"
  [[ -s ü.sav ]] || echo "FAILED: --save-at ü.sav wrote no ü.sav: $(ls)"
  [[ -e Ã¼.sav ]] && echo "FAILED: --save-at ü.sav wrote Ã¼.sav"
  digest_of --load ü.sav --ticks 1 >/dev/null || echo "FAILED: ü.sav did not load"
  cp ü.sav é.sav && touch Ã©.sav
  digest_of --load é.sav --ticks 1 >/dev/null || echo "FAILED: é.sav did not load"
  digest_of --seed 7 --sectors 20 --players 4 --ticks 400 --saves "Sauvé" >/dev/null
  [[ -s Sauvé/OrvAutoSaveGame ]] || echo "FAILED: no automatic save in Sauvé: $(ls)"
) | tee "$names/out"
grep -q FAILED "$names/out" && failures=$((failures + 1))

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
  "--save-at 50"
  "--save-at -1 x"
  "--hold-at 0"
  "--ticks 10 --hold-at 11"
  "--host 23399 --humans 2 --hold-at 5"
  "--ticks 10 --save-at 11 x"
  "--load"
  "stray"
  "--host 23399 --join 127.0.0.1:23399 --humans 2"
  "--host 70000 --humans 2"
  "--host 23399"
  "--orders 3"
  "--drop 0.5"
  "--host 23399 --humans 2 --drop 1"
  "--join 127.0.0.1:1 --drop x"
  "--join 127.0.0.1:1 --ticks 100"
  "--password secret"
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
