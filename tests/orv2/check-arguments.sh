#!/usr/bin/env bash
# The command lines of the game, of the headless programs and of the tools that build its data,
# read as strictly as orvsim's: a word where a number belongs, an unknown option, a word too many
# or too few stops with the usage line and status 2; --help prints the usage and ends with
# status 0; a folder, screen or sheet that does not exist is named in words before anything opens
# or is made, and a folder, range or number a headless program cannot use is refused in words
# with status 2 before it plays: a folder or file it would write is tried first, so one that
# cannot be made or written is refused, for root too. None of them writes anything then. Each
# runs in a scratch folder of the build folder, which holds afterwards only what the line found
# there. Good command lines get past the arguments: the game to the display this check withholds,
# the tools to their work, the headless programs through the games of the run folder.
#   check-arguments.sh <scratch folder> <run folder> <program> [<program> ...]
set -u
scratch=$(realpath -m "$1")
run_folder=$(realpath "$2")
shift 2
# No display of any kind: a command line the game takes ends at SDL's start.
export SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY ORV_GAME_PORT ORV_GAME_SPEED ORV_DIGEST_STEP
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Runs the program with the words of one command line in the scratch folder, emptied and given
# what $given names first: an empty folder, or with ":pipe" a named pipe, with ":device" a
# device node like /dev/null's and with ":block" a block device node like a loop disk's (made
# here, so no device of the machine is ever at stake); its status.
given=""
run() {
  local program=$1 entry
  shift
  rm -rf "$scratch"
  mkdir -p "$scratch"
  for entry in $given; do
    case $entry in
    *:pipe) mkfifo "$scratch/${entry%:pipe}" ;;
    *:device) mknod "$scratch/${entry%:device}" c 1 3 ;;
    *:block) mknod "$scratch/${entry%:block}" b 7 0 ;;
    *) mkdir -p "$scratch/$entry" ;;
    esac
  done
  (cd "$scratch" && exec "$program" "$@" > "$scratch.stdout" 2> "$scratch.stderr")
}

# Whether what $given names is still there as it was made, or names what is not.
changed_given() {
  local entry name kind
  for entry in $given; do
    name=${entry%:*}
    case $entry in
    *:pipe) kind=-p ;;
    *:device) kind=-c ;;
    *:block) kind=-b ;;
    *) kind=-d ;;
    esac
    [[ ! -L $scratch/$name ]] && test "$kind" "$scratch/$name" || { echo "$name"; return 0; }
  done
  return 1
}

# Runs the program with the words of a line of the table, read as the shell reads them: "" is an
# empty word.
run_line() {
  local words
  eval "words=($2)"
  run "$1" "${words[@]}"
}

# Whether the scratch folder holds just what the line was given, or names what else it holds.
left_behind() {
  local found wanted
  found=$(cd "$scratch" && find . -mindepth 1 | sort)
  wanted=$(for entry in $given; do echo "./${entry%:*}"; done | sort)
  [[ "$found" == "$wanted" ]] && return 1
  comm -23 <(echo "$found") <(echo "$wanted") | head -5 | tr '\n' ' '
  return 0
}

# Each command line of the table is refused with the usage line, and nothing is written.
expect_refused() {
  local program=$1 name
  name=$(basename "$program")
  shift
  for line in "$@"; do
    run_line "$program" "$line"
    status=$?
    [[ $status == 2 ]] || fail "$name $line: status $status, not 2"
    grep -q "^usage: $name" "$scratch.stderr" || fail "$name $line: no usage line: $(head -c 300 "$scratch.stderr")"
    if leftovers=$(left_behind); then fail "$name $line wrote into its working folder: $leftovers"; fi
  done
}

# Each command line asks for the usage: it goes to the standard output, with status 0, and
# nothing is written.
expect_help() {
  local program=$1 name
  name=$(basename "$program")
  shift
  for line in "$@"; do
    run_line "$program" "$line"
    status=$?
    [[ $status == 0 ]] || fail "$name $line: status $status, not 0"
    grep -q "^usage: $name" "$scratch.stdout" || fail "$name $line: no usage line on the standard output"
    [[ -s $scratch.stderr ]] && fail "$name $line: wrote to the standard error: $(head -c 300 "$scratch.stderr")"
    if leftovers=$(left_behind); then fail "$name $line wrote into its working folder: $leftovers"; fi
  done
}

# One command line refused with the status and a message holding the words; what it was given
# ($given) stays as it was, and nothing else is left.
expect_said() {
  local program=$1 status=$2 words=$3 line=$4 name
  name=$(basename "$program")
  run_line "$program" "$line"
  local got=$?
  [[ $got == "$status" ]] || fail "$name $line: status $got, not $status"
  grep -qF -- "$words" "$scratch.stderr" || fail "$name $line: does not say \"$words\": $(head -c 300 "$scratch.stderr")"
  if leftovers=$(left_behind); then fail "$name $line left behind: $leftovers"; fi
  if replaced=$(changed_given); then fail "$name $line did not leave $replaced as it was"; fi
}

# One command line that plays games: it ends with status 0, saying nothing on the standard error
# (where the sanitizers report), having played each of the seeds listed and no other. Its output
# is read only up to the lines of those seeds and one more, so a program that plays on past its
# last seed is stopped by its closed output rather than waited for.
expect_seeds() {
  local program=$1 seeds=$2 line=$3 name words status played
  name=$(basename "$program")
  eval "words=($line)"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  (cd "$scratch" && exec "$program" "${words[@]}" 2> "$scratch.stderr") |
    head -n $(($(wc -w <<<"$seeds") * 2 + 1)) > "$scratch.stdout"
  status=${PIPESTATUS[0]}
  played=$(sed -n 's/^seed \(-\{0,1\}[0-9]*\)[ :].*/\1/p' "$scratch.stdout" | uniq | tr '\n' ' ')
  [[ "$played" == "$seeds " ]] || fail "$name $line played seeds $played, not $seeds"
  [[ $status == 0 ]] || fail "$name $line: status $status, not 0"
  [[ -s $scratch.stderr ]] && fail "$name $line wrote to the standard error: $(head -c 300 "$scratch.stderr")"
  if leftovers=$(left_behind); then fail "$name $line wrote into its working folder: $leftovers"; fi
}

for program in "$@"; do
  program=$(realpath "$program")
  case $(basename "$program") in
  orv2)
    expect_help "$program" --help -h "--showcase 10 --help" "--play -h"
    expect_refused "$program" "--showcase universe" "--showcase 10abc" "--showcase" "--showcase -1" \
      "--showcase 10 23x" "--showcase 10 dialog" "--showcase 10 -22" "--showcase 10 bar 3" "--play 1" --unknown stray
    # Screens and dialogs that do not exist are refused before the window opens.
    expect_said "$program" 2 "no screen 999" "--showcase 999"
    expect_said "$program" 2 "no screen 20" "--showcase 20"
    expect_said "$program" 2 "no dialog kind 99" "--showcase 10 99"
    expect_said "$program" 2 "no dialog kind 21" "--showcase 10 21"
    expect_said "$program" 2 "screen 3 opens no dialog" "--showcase 3 23"
    expect_said "$program" 2 "screen 5 has no message bar" "--showcase 5 bar"
    for line in "--showcase 10" "--showcase 10 23" "--showcase 10 bar" "--showcase 0 32" "--showcase 19 22" "--play"; do
      # shellcheck disable=SC2086
      run "$program" $line
      status=$?
      if [[ $status != 1 ]] || ! grep -q "no display" "$scratch.stderr" || grep -q "^usage" "$scratch.stderr"; then
        fail "orv2 $line did not get past its arguments (status $status): $(head -c 300 "$scratch.stderr")"
      fi
    done
    ;;
  orvart)
    expect_help "$program" --help -h "--help Main" "art --help" "--sheets --help" "--sheets sheets Ships -h"
    expect_refused "$program" "" --unknown "art Main Nowhere" "--sheets" "--sheets sheets one two" \
      "--tech-kinds 3" "--ship-likeness now" "--sheets sheets Nowhere"
    expect_said "$program" 2 "no picture folder Nowhere" "art Main Nowhere"
    expect_said "$program" 2 "no sheet Nowhere" "--sheets sheets Nowhere"
    run "$program" --tech-kinds
    status=$?
    [[ $status == 0 && -s $scratch.stdout && -z $(ls -A "$scratch") ]] ||
      fail "orvart --tech-kinds: status $status, $(wc -l < "$scratch.stdout") lines, folder: $(ls -A "$scratch")"
    ;;
  orvmovie)
    expect_help "$program" --help "art --help" "--help movies"
    expect_refused "$program" "" "art" "art movies more"
    expect_said "$program" 1 "art folder missing does not exist" "missing movies"
    given="art" expect_said "$program" 1 "is missing its folder Planets" "art movies"
    ;;
  buildres)
    expect_help "$program" --help -h "--out --help" "--art --help --out run" "--out run palettes --help"
    expect_refused "$program" "" "--out" "--out run --unknown"
    expect_said "$program" 1 "art folder missing does not exist" "--art missing --out run palettes"
    expect_said "$program" 1 "art folder missing does not exist" "--art missing --out run"
    expect_said "$program" 1 "input folder missing does not exist" "--inputs missing --out run texts"
    expect_said "$program" 1 "input folder missing does not exist" "--inputs missing --out run/deeper hulldata"
    # A folder that lacks what an operation reads: the run folder made for it goes again.
    given="art" expect_said "$program" 1 "does not exist" "--art art --out run palettes"
    given="art" expect_said "$program" 1 "does not exist" "--art art --out run/deeper main"
    given="inputs" expect_said "$program" 1 "is missing" "--inputs inputs --out run texts"
    given="inputs run" expect_said "$program" 1 "is missing" "--inputs inputs --out run shipdata"
    ;;
  orvsim)
    expect_help "$program" --help -h "--seed 3 --help" "--ticks -h"
    expect_refused "$program" "--seed" "--seed x" "--unknown 1" "--save-at 10" '--data ""' '--saves ""'
    # A folder for the automatic save that is a file, or inside one, is refused before play.
    expect_said "$program" 2 "--saves /dev/null is no folder" "--saves /dev/null --ticks 1"
    expect_said "$program" 2 "--saves /dev/null/saves is no folder" "--saves /dev/null/saves --ticks 1"
    # Places no user can write, root included: tried, not asked about. A missing folder of the
    # --save-at file is not made for it.
    expect_said "$program" 2 "cannot make /proc/nosuchfolder: " "--saves /proc/nosuchfolder --ticks 1"
    expect_said "$program" 2 "no file can be made in /proc: " "--saves /proc --ticks 1"
    expect_said "$program" 2 "--save-at missing/game.sav cannot be written: its folder $scratch/missing does not exist" \
      "--ticks 1 --save-at 1 missing/game.sav"
    expect_said "$program" 2 "no file can be made in /proc: " "--ticks 1 --save-at 1 /proc/game.sav"
    expect_said "$program" 2 "--save-at /dev/null/game.sav cannot be written: /dev/null is not a folder" \
      "--ticks 1 --save-at 1 /dev/null/game.sav"
    given="saves" expect_said "$program" 2 "is a folder" "--ticks 1 --save-at 1 saves"
    # A save is written only as a regular file: a pipe or a device standing at the path is named
    # and left alone, never replaced.
    given="game.sav:pipe" expect_said "$program" 2 "--save-at game.sav cannot be written: $scratch/game.sav is a pipe" \
      "--ticks 1 --save-at 1 game.sav"
    if mknod "$scratch.device-check" c 1 3 2> /dev/null; then
      rm -f "$scratch.device-check"
      given="game.sav:device" expect_said "$program" 2 \
        "--save-at game.sav cannot be written: $scratch/game.sav is a device" "--ticks 1 --save-at 1 game.sav"
    fi
    if mknod "$scratch.device-check" b 7 0 2> /dev/null; then
      rm -f "$scratch.device-check"
      given="game.sav:block" expect_said "$program" 2 \
        "--save-at game.sav cannot be written: $scratch/game.sav is a device" "--ticks 1 --save-at 1 game.sav"
    else
      echo "skipped: a block device at --save-at (making a device node needs root, as in CI)"
    fi
    # The folder of the automatic saves, made by the same run, takes the --save-at file too.
    run "$program" --saves saves --save-at 1 saves/game.sav --ticks 2 --sectors 2 --players 2 --data "$run_folder"
    status=$?
    [[ $status == 0 && -f $scratch/saves/game.sav ]] ||
      fail "orvsim --saves saves --save-at 1 saves/game.sav: status $status: $(head -c 300 "$scratch.stderr")"
    expect_said "$program" 2 "a galaxy has 2 to 100 sectors, not 1" "--sectors 1 --players 1 --ticks 1"
    ;;
  orvcensus)
    expect_help "$program" --help -h "--seeds 1-2 --help"
    expect_refused "$program" "--seeds" "--players x" "--unknown 1" '--data "" --ticks 1 --seeds 1-1'
    # The same bound of sectors as orvsim's; ranges and counts that play nothing or cannot be.
    expect_said "$program" 2 "a galaxy has 2 to 100 sectors, not 1" "--sectors 1 --players 1 --ticks 1 --seeds 1-1"
    expect_said "$program" 2 "--seeds 3-1 holds no seed" "--seeds 3-1 --ticks 1"
    expect_said "$program" 2 "must not be negative" "--every -1 --ticks 1 --seeds 1-1"
    expect_said "$program" 2 "must not be negative" "--ticks -1 --seeds 1-1"
    # A range up to the largest seed ends, with that seed played.
    expect_seeds "$program" "2147483646 2147483647" \
      "--seeds 2147483646-2147483647 --sectors 2 --players 2 --ticks 1 --data $run_folder"
    expect_seeds "$program" "2147483647" "--seeds 2147483647 --sectors 2 --players 2 --ticks 1 --data $run_folder"
    ;;
  battlesoak)
    expect_help "$program" --help -h "--seed 3 --help"
    expect_refused "$program" "--seed" "--seed -1" "--unknown 1" '--data "" --ticks 1 --players 2 --sectors 2' \
      "--sectors 4294967316 --ticks 1" "--battles 2 --ticks 1"
    expect_said "$program" 2 "a galaxy has 2 to 100 sectors, not 1" "--sectors 1 --players 1 --ticks 1"
    expect_said "$program" 2 "a soak needs 2 players" "--players 1 --sectors 2 --ticks 1"
    expect_said "$program" 2 "--limit must be 1 or more" "--limit 0 --ticks 1 --players 2 --sectors 2"
    ;;
  make-sounds.sh | make-music.sh)
    expect_help "$program" --help -h "run --help"
    expect_refused "$program" "" "--unknown" "run more"
    ;;
  *)
    fail "no table of command lines for $program"
    ;;
  esac
done
rm -rf "$scratch" "$scratch.stdout" "$scratch.stderr"
((failed == 0)) && echo "every command line of the tables was refused, or answered with the usage, and left nothing behind"
exit $failed
