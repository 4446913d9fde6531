#!/usr/bin/env bash
# orv2's number settings from the environment: a value that is not one number in its range is
# refused before the window opens, with a message naming the setting, and nothing wraps round
# (ORV_GAME_PORT=70000 is no port 4464). Good values get past the settings: the display, which
# this check withholds, is what stops them.
#   check-settings.sh <orv2>
set -u
orv2=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display of any kind: a value that passes ends at SDL's start, never in an open window.
export SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY ORV_GAME_PORT ORV_GAME_SPEED ORV_DIGEST_STEP
failed=0

# Runs orv2 with the settings given as NAME=VALUE; prints its status and keeps its error output.
run() {
  (cd "$work" && env "$@" "$orv2" > /dev/null 2> "$work/stderr.txt")
  echo $?
}

# setting, value: each is refused.
refused=(
  "ORV_GAME_PORT 70000" "ORV_GAME_PORT -1" "ORV_GAME_PORT 80x" "ORV_GAME_PORT " "ORV_DIGEST_STEP ten"
  "ORV_DIGEST_STEP -5" "ORV_GAME_SPEED 7" "ORV_GAME_SPEED 0,6@x" "ORV_GAME_SPEED 0,,6@40"
  "ORV_GAME_SPEED 0,6@orders"
)
for case in "${refused[@]}"; do
  setting=${case%% *}
  value=${case#* }
  status=$(run "$setting=$value")
  if [[ $status != 2 ]] || ! grep -q "$setting" "$work/stderr.txt"; then
    echo "FAIL: $setting='$value' was not refused by name (status $status): $(head -c 300 "$work/stderr.txt")"
    failed=1
  fi
done

# Good values, several at once: past the settings to the display that is not there.
accepted=("ORV_GAME_PORT=0 ORV_GAME_SPEED=3" "ORV_GAME_PORT=65535 ORV_DIGEST_STEP=1000 ORV_GAME_SPEED=0,6@40"
  "ORV_GAME_SPEED=0,6@order")
for case in "${accepted[@]}"; do
  # shellcheck disable=SC2086 # the settings are words
  status=$(run $case)
  if [[ $status != 1 ]] || ! grep -q "no display" "$work/stderr.txt" || grep -q "ORV_" "$work/stderr.txt"; then
    echo "FAIL: $case did not pass (status $status): $(head -c 300 "$work/stderr.txt")"
    failed=1
  fi
done
((failed == 0)) && echo "orv2 refuses every bad number setting by name and takes the good ones"
exit $failed
