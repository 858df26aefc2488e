#!/usr/bin/env bash
# The program started where it cannot open a window: no X server and no Wayland compositor,
# and Wayland chosen where Qt has no Wayland plugin or no compositor runs. It must say in
# Persian and English that it needs an X11 display and end with status 1, not abort.
#
# Usage: nodisplay.sh MOCK_EXAM WORK_DIR
set -uo pipefail

exam=${1:?usage: nodisplay.sh MOCK_EXAM WORK_DIR}
work=${2:?usage: nodisplay.sh MOCK_EXAM WORK_DIR}
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

failures=0
pass() { printf 'PASS  [no display] %s\n' "$*"; }
fail() { printf 'FAIL  [no display] %s\n' "$*"; failures=$((failures + 1)); }

readonly english='This program needs an X11 display (or XWayland)'
readonly persian='اين برنامه به نمايشگر X11 (يا XWayland) نياز دارد'

# try NAME ENV...: runs the program with only ENV and a private runtime folder (no
# compositor's socket in it) and checks its status and what it wrote.
try() {
  local name=$1 log="$work/$1.log" rc
  shift
  timeout 60 env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 "$@" \
    "$exam" >"$log" 2>&1
  rc=$?
  if ((rc == 1)); then
    pass "$name: exit status 1"
  else
    fail "$name: exit status $rc, expected 1 (log: $log)"
  fi
  if grep -qF "$english" "$log" && grep -qF "$persian" "$log"; then
    pass "$name: the message says in Persian and English that an X11 display is needed"
  else
    fail "$name: no such message; the program wrote: $(head -c 400 "$log")"
  fi
  if grep -qi 'reinstall' "$log"; then
    fail "$name: Qt's advice to reinstall is still shown"
  fi
}

try "no DISPLAY"
try "QT_QPA_PLATFORM=wayland" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-none
try "DISPLAY of no server" DISPLAY=:99999

exit $((failures > 0))
