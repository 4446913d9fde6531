# Starting orvsim machines of one network game on 127.0.0.1, each writing into $work/<name>:
# start_host <arguments> starts the host at a free port and sets $port from what it prints;
# start_joiner <name> <arguments> joins it. $pids maps names to process ids; stop_machines
# ends the ones still running; await waits for a machine's line while the machines that could
# bring it run. Needs $orvsim and $work. A check says each failure by fail <what>
# and ends by passed <words>: status 1 with the count of failures, or the words when none failed.
declare -A pids=()
port=""

start_host() {
  # Emptied here, before the machine starts: the child empties it only once it runs, and until
  # then the file of an earlier host would tell its port.
  : >"$work/host"
  "$orvsim" --host 0 "$@" >"$work/host" 2>&1 &
  pids[host]=$!
  # The host loads the game's data first, slowly on a busy machine: the limit is for one that hangs.
  for _ in $(seq 2400); do
    port=$(sed -n 's/^hosting: port \([0-9]*\)$/\1/p' "$work/host")
    [[ -n $port ]] && return 0
    kill -0 "${pids[host]}" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

start_joiner() {
  local name=$1
  shift
  : >"$work/$name"
  "$orvsim" --join "127.0.0.1:$port" "$@" >"$work/$name" 2>&1 &
  pids[$name]=$!
}

# Whether the named machine's process still runs (not ended, nor ended and not yet waited for).
running() {
  local state
  state=$(ps -o stat= -p "${pids[$1]:-}" 2>/dev/null) && [[ -n $state && $state != Z* ]]
}

# await <file> <pattern> <name>...: waits until the file holds a line matching the pattern, or one
# of the named machines (those whose play the line waits on) has ended without it, which ends the
# wait at once. The limit is only against a hang.
await() {
  local file=$1 pattern=$2 name
  shift 2
  for _ in $(seq 2400); do
    grep -Eq "$pattern" "$file" 2>/dev/null && return 0
    for name in "$@"; do
      running "$name" && continue
      grep -Eq "$pattern" "$file" 2>/dev/null
      return
    done
    sleep 0.05
  done
  return 1
}

stop_machines() {
  local name
  for name in "${!pids[@]}"; do kill "${pids[$name]}" 2>/dev/null; done
}

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

passed() {
  if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1"
}
