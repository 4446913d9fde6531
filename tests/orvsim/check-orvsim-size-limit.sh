#!/usr/bin/env bash
# A limit of the file size a process may write (ulimit -f) loses no play: orvsim's automatic save
# past the limit is refused as too large, said at once, its temporary file removed, and the game
# plays on to the end it has without saves; the status says whether the last save was kept.
#   check-orvsim-size-limit.sh <orvsim> <run folder> <scratch folder>
set -uo pipefail
orvsim=$1
run=$2
scratch=$3
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
game=(--seed 7 --sectors 20 --players 4 --data "$run" --digest-only)
too_large='the automatic save was refused: The game could not be saved: the file would be larger than the system allows\.'

# The game's digest after a number of ticks, played without saves and without a limit.
alone_1300=$("$orvsim" "${game[@]}" --ticks 1300) || fail "the game without saves exited with $?"
alone_4000=$("$orvsim" "${game[@]}" --ticks 4000) || fail "the game without saves exited with $?"

# Every save past the limit (20 KiB, far below a save): the game plays to its end, each of its
# three saves is said, and the folder is left empty.
limited="$scratch/limited"
mkdir "$limited"
out=$(ulimit -f 20 && "$orvsim" "${game[@]}" --ticks 1300 --saves "$limited" 2>"$scratch/limited.err")
code=$?
[[ $code == 1 ]] || fail "every save past the limit: exited with $code, not 1: $(cat "$scratch/limited.err")"
[[ "$out" == "$alone_1300" ]] || fail "every save past the limit: the game did not play on to its end: $out, not $alone_1300"
said=$(grep -c "$too_large\$" "$scratch/limited.err")
[[ $said == 3 ]] || fail "$said of the 3 saves past the limit were said: $(cat "$scratch/limited.err")"
grep -q 'the last automatic save was refused' "$scratch/limited.err" || fail "the lost play was not said: $(cat "$scratch/limited.err")"
[[ -z $(ls -A "$limited") ]] || fail "saves past the limit left $(ls -A "$limited")"

# A limit the game's first saves keep within and its later, larger saves pass (a save of this
# game grows from about 110,000 bytes at tick 400 to about 124,000 at tick 4000): the first are
# written, the later refused and said, the game plays on alike, and the save left is the last one
# within the limit, whole.
midway="$scratch/midway"
mkdir "$midway"
out=$(ulimit -f 112 && "$orvsim" "${game[@]}" --ticks 4000 --saves "$midway" 2>"$scratch/midway.err")
code=$?
[[ $code == 1 ]] || fail "later saves past the limit: exited with $code, not 1: $(cat "$scratch/midway.err")"
[[ "$out" == "$alone_4000" ]] || fail "later saves past the limit: the game did not play on to its end: $out, not $alone_4000"
grep -q "^orvsim: after 400 ticks" "$scratch/midway.err" && fail "the first save, within the limit, was refused: $(cat "$scratch/midway.err")"
grep -q "^orvsim: after 4000 ticks: .*$too_large The earlier save is kept\.\$" "$scratch/midway.err" ||
  fail "the last save, past the limit, was not said: $(cat "$scratch/midway.err")"
grep -v "$too_large The earlier save is kept\.\$" "$scratch/midway.err" | grep -v 'the last automatic save was refused' | grep -q . &&
  fail "later saves past the limit said another cause: $(cat "$scratch/midway.err")"
[[ $(ls -A "$midway") == OrvAutoSaveGame ]] || fail "later saves past the limit left $(ls -A "$midway")"
size=$(stat -c %s "$midway/OrvAutoSaveGame")
((size <= 112 * 1024)) || fail "the save left is $size bytes, past the limit"
"$orvsim" --load "$midway/OrvAutoSaveGame" --ticks 1 --data "$run" --digest-only >/dev/null ||
  fail "the save left within the limit does not load"

rm -rf "$scratch"
if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "orvsim size limit checks passed"
