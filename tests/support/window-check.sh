# Sourced by the checks of the game window. prepare_window_check <run folder> <tool>... skips the
# check (exit 77) when a tool is missing, makes a scratch working folder ($work) over the run
# folder's data, starts a virtual display and sets DISPLAY. The check starts the game with its
# error output in $work/stderr.txt and keeps its process id in $game; fail reports and ends the
# check, and the game and the display are always taken down.

fail() {
  echo "FAILED: $*"
  [[ -f $work/stderr.txt ]] && sed 's/^/orv2: /' "$work/stderr.txt" | tail -40
  exit 1
}

cleanup() {
  # SDL turns SIGTERM into a quit event that a busy game reads late; a failed check must not wait.
  [[ -n $game ]] && kill -KILL "$game" 2> /dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2> /dev/null
  rm -rf "$work"
}

# Starts Xvfb on a display number the server picks itself, so checks running side by side (or on
# a busy machine) never share or steal one. ORV_XVFB_SCREEN sets its size (1024x768x24). It may
# start again once the last display is taken down.
start_xvfb() {
  local numberFile="$work/display-number"
  rm -f "$numberFile"
  Xvfb -displayfd 3 -screen 0 "${ORV_XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3> "$numberFile" > "$work/xvfb.txt" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $numberFile ]] && break
    kill -0 "$xvfb" 2> /dev/null || return 1
    sleep 0.1
  done
  local number
  number=$(head -n 1 "$numberFile" 2> /dev/null)
  [[ $number =~ ^[0-9]+$ ]] || return 1
  export DISPLAY=":$number"
}

# The game writes its preferences, logs and saves into its working folder: a fresh one (made
# here), over the run folder's data.
link_run_data() {
  local run=$1 into=$2
  mkdir -p "$into"
  for folder in Data Image Fonts Sound Movie; do
    [[ -e $run/$folder ]] && ln -s "$run/$folder" "$into/$folder"
  done
}

prepare_window_check() {
  local run=$1
  shift
  for tool in Xvfb xdotool "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
  work=$(mktemp -d)
  xvfb=""
  game=""
  trap cleanup EXIT
  start_xvfb || fail "Xvfb did not start"
  link_run_data "$run" "$work"
  # The display libraries keep blocks to the end of the process that the leak checker cannot tell
  # from ours (the unit tests check our own code for leaks); later options win, so this goes last.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Waits until the game's error output has `count` lines matching the pattern, at most `seconds`
# (120 unless named): a limit for a game that is stuck, far beyond what a busy machine takes.
wait_for() {
  local pattern=$1 count=$2 what=$3 seconds=${4:-120}
  for _ in $(seq $((seconds * 20))); do
    (($(grep -c "$pattern" "$work/stderr.txt" 2> /dev/null) >= count)) && return 0
    kill -0 "$game" 2> /dev/null || fail "orv2 ended before $what"
    sleep 0.05
  done
  fail "no $what within $seconds s"
}

# Waits at most `seconds` for the game to end; fails saying `why` when it does not. Returns the
# game's exit status.
expect_end() {
  local seconds=$1 why=$2
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$game" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$game" 2> /dev/null && fail "$why"
  wait "$game"
  local status=$?
  game=""
  return "$status"
}

# Quits the game in $window with its quit command (Alt+X): the end movie, the game's
# `endMovie`-th, plays first and a key ends it; the game must then end with status 0.
quit_with_alt_x() {
  local endMovie=$1 leave=${2:-}
  xdotool windowfocus "$window" 2> /dev/null
  xdotool key alt+x
  # During a battle the game asks before it is left: Leave, at the point given, answers.
  [[ -n $leave ]] && xdotool mousemove --window "$window" $leave click 1
  wait_for "Move start" "$endMovie" "the end movie"
  # Escape ends the movie once it takes keys: pressed again until it has stopped.
  for _ in $(seq 60); do
    xdotool key Escape
    for _ in $(seq 10); do
      (($(grep -c "Move stop" "$work/stderr.txt" 2> /dev/null) >= endMovie)) && break 2
      kill -0 "$game" 2> /dev/null || break 2
      sleep 0.05
    done
  done
  expect_end 60 "orv2 did not quit on Alt+X"
  local status=$?
  ((status == 0)) || fail "orv2 ended with status $status"
}

# The pixels in which two pictures differ within a region ("WxH+X+Y", empty for the whole picture)
# and outside the given rectangles ("x0,y0 x1,y1", in screen pixels); the picture of the
# differences goes to `diff` (null: for none). Empty when they cannot be compared.
masked_difference() {
  local a=$1 b=$2 diff=$3 region=$4
  shift 4
  local edits=()
  for rect in "$@"; do edits+=(-fill black -draw "rectangle $rect"); done
  [[ -n $region ]] && edits+=(-crop "$region" +repage)
  convert "$a" "${edits[@]}" "$work/a-masked.png" || return 1
  convert "$b" "${edits[@]}" "$work/b-masked.png" || return 1
  local differ
  differ=$(compare -metric AE "$work/b-masked.png" "$work/a-masked.png" "$diff" 2>&1)
  [[ $differ =~ ^[0-9]+$ ]] || return 1
  echo "$differ"
}

# Compares a photograph with its checked-in picture (ORV_UPDATE_GOLDEN=1 writes that anew) within
# a region ("WxH+X+Y", empty for the whole picture) and outside the given rectangles ("x0,y0
# x1,y1", in screen pixels), which animate; more than `most` differing pixels fail the check. The
# picture of the differences goes beside the photograph.
compare_with() {
  local shot=$1 golden=$2 most=$3 region=$4
  shift 4
  if [[ -n ${ORV_UPDATE_GOLDEN:-} ]]; then
    cp "$shot" "$golden"
  fi
  [[ -f $golden ]] || fail "no checked-in picture $golden"
  [[ -f $shot ]] || fail "cannot read $shot"
  local name differ
  name=$(basename "$shot" .png)
  differ=$(masked_difference "$shot" "$golden" "$(dirname "$shot")/$name-diff.png" "$region" "$@") ||
    fail "the pictures $shot and $golden cannot be compared"
  echo "$name: $differ pixels differ from the checked-in picture outside its animated parts"
  ((differ <= most)) || fail "$name differs from the checked-in picture in $differ pixels"
}

# Photographs $window into `shot` until the picture is as its checked-in one (compare_with's
# arguments), at most `seconds`, then compares it: a busy machine draws late, so the check waits
# for the picture rather than for a fixed time. When the checked-in picture is written anew, it
# waits instead until two photographs in a row agree.
photograph_until_like() {
  local shot=$1 seconds=$2 golden=$3 most=$4 region=$5
  shift 5
  local deadline=$((SECONDS + seconds)) differ
  while :; do
    import -window "$window" "$shot" || fail "no screenshot $shot"
    ((SECONDS >= deadline)) && break
    if [[ -n ${ORV_UPDATE_GOLDEN:-} ]]; then
      [[ -f $work/previous.png ]] && differ=$(masked_difference "$shot" "$work/previous.png" null: "$region" "$@") &&
        ((differ == 0)) && break
      cp "$shot" "$work/previous.png"
    elif [[ -f $golden ]]; then
      differ=$(masked_difference "$shot" "$golden" null: "$region" "$@") && ((differ <= most)) && break
    else
      break
    fi
    sleep 0.25
  done
  rm -f "$work/previous.png"
  compare_with "$shot" "$golden" "$most" "$region" "$@"
}
