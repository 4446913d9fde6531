# Sourced by the window tests. start_xvfb starts a virtual display on a number the server picks
# itself, so tests running side by side (or on a busy machine) never share or steal one. It sets
# DISPLAY and xvfb (the server's process id) and needs $work, a scratch folder.
start_xvfb() {
  local numberFile="$work/display-number"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$numberFile" > "$work/xvfb.txt" 2>&1 &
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
