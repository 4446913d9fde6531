#!/usr/bin/env bash
# No program reports success for output it could not write: the headless programs' standard
# output (orvsim's summary and digest, orvcensus's counts, every program's usage), the data
# compiler's files and the generators' pictures and movies, written past the size limit
# (ulimit -f), to a full disk (/dev/full) or into a closed pipe, end the program with a failure
# status and the cause on its error stream; a file of the program's own is left whole or not at
# all.
#   check-own-output.sh <scratch> <run folder> <data folder> <art folder> <orvsim> <orvcensus>
#                       <buildres> <orvart> <orvmovie> <battlesoak>
set -uo pipefail
scratch=$1
run=$2
data=$3
art=$4
orvsim=$5
orvcensus=$6
buildres=$7
orvart=$8
orvmovie=$9
battlesoak=${10}
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
too_large='the file would be larger than the system allows'
full='the disk is full'

# Runs a program with its standard output at $1 and the file-size limit $2 (KiB, or "unlimited");
# the error stream goes through a pipe, which no size limit stops. Sets status and said.
run_to() {
  local to=$1 limit=$2
  shift 2
  said=$( (ulimit -f "$limit" && "$@" >"$to") 2>&1)
  status=$?
}

# Expects the last run to have failed saying the cause, as the program named.
expect_refused() {
  local what=$1 program=$2 cause=$3
  [[ $status != 0 ]] || fail "$what: ended with status 0"
  ((status < 128)) || fail "$what: ended by a signal (status $status)"
  grep -qF "$program: " <<<"$said" && grep -qF "$cause" <<<"$said" || fail "$what: did not say \"$cause\": $said"
}

# The standard output of each program, its usage included.
game=(--seed 7 --sectors 20 --players 4 --data "$run" --ticks 50)
# A line of counts a tick: some KiB, so a limit of 1 KiB cuts them midway.
census=(--seeds 1-1 --sectors 20 --players 4 --ticks 20 --every 1 --data "$run")
run_to "$scratch/summary" unlimited "$orvsim" "${game[@]}"
[[ $status == 0 && -s "$scratch/summary" ]] || fail "orvsim's game with room to write: status $status: $said"
run_to "$scratch/census" unlimited "$orvcensus" "${census[@]}"
[[ $status == 0 && -s "$scratch/census" ]] || fail "orvcensus's game with room to write: status $status: $said"
run_to "$scratch/summary" 0 "$orvsim" "${game[@]}"
expect_refused "orvsim's summary past the limit" orvsim "the output could not be written: $too_large"
for limit in 0 1; do
  run_to "$scratch/census" "$limit" "$orvcensus" "${census[@]}"
  expect_refused "orvcensus's counts past $limit KiB" orvcensus "the output could not be written: $too_large"
done
run_to /dev/full unlimited "$orvsim" "${game[@]}"
expect_refused "orvsim's summary to a full disk" orvsim "the output could not be written: $full"
run_to /dev/full unlimited "$orvcensus" "${census[@]}"
expect_refused "orvcensus's counts to a full disk" orvcensus "the output could not be written: $full"
run_to /dev/full unlimited "$orvart" --tech-kinds
expect_refused "orvart's list to a full disk" orvart "the output could not be written: $full"
for program in "$orvsim" "$orvcensus" "$buildres" "$orvart" "$orvmovie" "$battlesoak"; do
  name=$(basename "$program")
  run_to /dev/full unlimited "$program" --help
  expect_refused "$name's usage to a full disk" "$name" "the output could not be written: $full"
done
# A pipe whose reader has gone before the first line: the program is told, not ended by a signal.
said=$(python3 -c '
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
sys.exit(subprocess.run(sys.argv[1:], stdout=write).returncode)' "$orvsim" "${game[@]}" 2>&1)
status=$?
expect_refused "orvsim's summary into a closed pipe" orvsim "the output could not be written: the reader of the output has gone"

# The data compiler's files: past the limit the cause is named, and no file is left part written.
for limit in 0 4; do
  out="$scratch/compiled-$limit"
  mkdir -p "$out"
  run_to /dev/null "$limit" "$buildres" --inputs "$data" --out "$out" texts
  expect_refused "buildres's data past $limit KiB" buildres "texts failed: Writing Data: $too_large"
  while IFS= read -r -d '' file; do
    size=$(stat -c %s "$file")
    ((size <= limit * 1024)) || fail "buildres left $file of $size bytes past the limit"
    [[ $file != *.new ]] || fail "buildres left its temporary $file"
  done < <(find "$out" -type f -print0)
done

# The generators' files: a picture or a movie past the limit is refused in words, and none is
# left part written (a movie is a few hundred KiB, so 10 KiB stops the first one midway).
pictures="$scratch/art"
run_to /dev/null 0 "$orvart" "$pictures" Movie
expect_refused "orvart's pictures past the limit" orvart "Look00.pcx: $too_large"
[[ -z $(find "$pictures" -type f 2>/dev/null) ]] || fail "orvart past the limit left $(find "$pictures" -type f)"
movies="$scratch/movies"
for limit in 0 10; do
  rm -rf "$movies"
  run_to /dev/null "$limit" "$orvmovie" "$art" "$movies"
  expect_refused "orvmovie's movie past $limit KiB" orvmovie "$too_large"
  [[ -z $(find "$movies" -type f 2>/dev/null) ]] || fail "orvmovie past $limit KiB left $(find "$movies" -type f -printf '%p (%s bytes) ')"
done

rm -rf "$scratch"
if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "own output checks passed"
