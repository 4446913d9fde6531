#!/usr/bin/env bash
# The command lines of the game and of the tools that build its data, read as strictly as
# orvsim's: a word where a number belongs, an unknown option, a word too many or too few stops
# with the usage line and status 2, and --help prints the usage; none of them writes anything.
# Each runs in a scratch folder of the build folder, which stays empty. Good command lines get
# past the arguments: the game to the display this check withholds, the tools to their work.
#   check-arguments.sh <scratch folder> <program> [<program> ...]
set -u
scratch=$(realpath -m "$1")
shift
# No display of any kind: a command line the game takes ends at SDL's start.
export SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY ORV_GAME_PORT ORV_GAME_SPEED ORV_DIGEST_STEP
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Runs the program with the words of one command line in the empty scratch folder; its status.
run() {
  local program=$1
  shift
  rm -rf "$scratch"
  mkdir -p "$scratch"
  (cd "$scratch" && exec "$program" "$@" > "$scratch.stdout" 2> "$scratch.stderr")
}

# Each command line of the table is refused with the usage line, and nothing is written.
expect_refused() {
  local program=$1 name
  name=$(basename "$program")
  shift
  for line in "$@"; do
    # shellcheck disable=SC2086 # a command line is its words
    run "$program" $line
    status=$?
    [[ $status == 2 ]] || fail "$name $line: status $status, not 2"
    grep -q "^usage: $name" "$scratch.stderr" || fail "$name $line: no usage line: $(head -c 300 "$scratch.stderr")"
    [[ -z $(ls -A "$scratch") ]] && continue
    fail "$name $line wrote into its working folder: $(ls -A "$scratch" | head -5)"
  done
}

for program in "$@"; do
  program=$(realpath "$program")
  case $(basename "$program") in
  orv2)
    expect_refused "$program" --help -h "--showcase universe" "--showcase 10abc" "--showcase" "--showcase -1" \
      "--showcase 10 23x" "--showcase 10 dialog" "--showcase 10 -22" "--showcase 10 bar 3" "--play 1" --unknown stray
    for line in "--showcase 10" "--showcase 10 23" "--showcase 10 bar" "--play"; do
      # shellcheck disable=SC2086
      run "$program" $line
      status=$?
      if [[ $status != 1 ]] || ! grep -q "no display" "$scratch.stderr" || grep -q "^usage" "$scratch.stderr"; then
        fail "orv2 $line did not get past its arguments (status $status): $(head -c 300 "$scratch.stderr")"
      fi
    done
    ;;
  orvart)
    expect_refused "$program" "" --help -h --unknown "--help Main" "art --help" "art Main Nowhere" "--sheets" \
      "--sheets --help" "--sheets sheets one two" "--tech-kinds 3" "--ship-likeness now"
    run "$program" --tech-kinds
    status=$?
    [[ $status == 0 && -s $scratch.stdout && -z $(ls -A "$scratch") ]] ||
      fail "orvart --tech-kinds: status $status, $(wc -l < "$scratch.stdout") lines, folder: $(ls -A "$scratch")"
    ;;
  orvmovie)
    expect_refused "$program" "" --help "art --help" "--help movies" "art" "art movies more"
    ;;
  buildres)
    expect_refused "$program" "" --help "--out --help" "--out" "--art --help --out run" "--out run --unknown"
    ;;
  *)
    fail "no table of command lines for $program"
    ;;
  esac
done
rm -rf "$scratch" "$scratch.stdout" "$scratch.stderr"
((failed == 0)) && echo "every command line out of the tables was refused with the usage and wrote nothing"
exit $failed
