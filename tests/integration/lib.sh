# Process and time helpers shared by the integration scripts (sourced, not run).

# Milliseconds since the epoch.
now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false once SECONDS passed
# (SECONDS may have a fraction).
wait_until() {
  local end=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  shift
  while true; do
    "$@" && return 0
    (($(now_ms) >= end)) && return 1
    sleep 0.05
  done
}

# A child that has exited stays a zombie until waited for: that is not running.
alive() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z ]]
}

stop_pid() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 30; i++)); do
    alive "$pid" || break
    sleep 0.1
  done
  alive "$pid" && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# The pids a script started, oldest first; stopped newest first (the program, then the window
# manager, then the server).
declare -a started=()
stop_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop_pid "${started[i]}"; done
  started=()
}
