#!/usr/bin/env bash
# orv2 under a limit of the file size it may write (ulimit -f 40, far below a save of the standard
# game): SIGTERM ends a running game as always, with status 0, and the automatic save it tries
# first is refused as too large, said on the terminal, its temporary file removed; the limit's
# signal never ends the game.
#   check-size-limit.sh <orv2> <run folder>
# Exits 77 (skipped) when the virtual display or its tools are not installed.
set -u
source "$(dirname "$0")/../support/window-check.sh"
orv2=$(realpath "$1")
run=$(realpath "$2")
prepare_window_check "$run"
export SDL_AUDIODRIVER=dummy

(cd "$work" && ulimit -f 40 && ORV_WINDOWED=1 ORV_DEBUG=1 exec "$orv2" --showcase 10 2> "$work/stderr.txt") &
game=$!
wait_for "Showcase screen 10 shown after" 1 "the universe screen of a running game" 300
kill -TERM "$game"
expect_end 120 "orv2 did not end on SIGTERM"
status=$?
[[ $status == 0 ]] || fail "orv2 under a file size limit ended with status $status on SIGTERM"
grep -q "the game left was not kept: The game could not be saved: the file would be larger than the system allows\.$" \
  "$work/stderr.txt" || fail "the refused save was not said"
left=$(ls -A "$work/Saved Games" 2> /dev/null)
[[ -z $left ]] || fail "the refused save left $left"
echo "orv2 size limit checks passed"
