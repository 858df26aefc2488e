#!/usr/bin/env bash
# The real program on a bare X server (Xvfb, no window manager) at 1024 x 768: with nothing to
# frame or place them, the centred windows must stand exactly in the middle of the screen
# (the dialogs: of the layout, which leaves 26 px of it free at the bottom),
# to the pixel (a window of width w at x = (1024 - w) / 2, rounded down), as the program
# places them itself. Walked by keyboard: the start window, the preparing screen, form20
# (Esc), exit2, the specialized section's preparing screen, exit3; each window walked gets the
# keyboard from the program before its keys are sent.
#
# Usage: bare.sh MOCK_EXAM WORK_DIR
# Prints one PASS or FAIL line per check and exits non-zero if any failed.
set -uo pipefail

exam=${1:?usage: bare.sh MOCK_EXAM WORK_DIR}
work=${2:?usage: bare.sh MOCK_EXAM WORK_DIR}
readonly width=1024 height=768
readonly start_timeout=60 step_timeout=15 handoff_timeout=30

# alive, stop_pid, stop_started, now_ms, wait_until.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

failures=0
pass() { printf 'PASS  [bare] %s\n' "$*"; }
fail() { printf 'FAIL  [bare] %s\n' "$*"; failures=$((failures + 1)); }

# With no window manager there is no client list: the program's windows are the root's
# children, known by their role (WM_WINDOW_ROLE).
window_of() {
  local id
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    [[ $(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null) == *"= \"$1\"" ]] && { echo "$id"; return 0; }
  done
  return 1
}
viewable() { [[ $(xwininfo -id "$1" 2>/dev/null) == *'Map State: IsViewable'* ]]; }
shown() { local id; id=$(window_of "$1") && viewable "$id"; }
gone() { ! shown "$1"; }
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
    END { printf "%d %d %d %d\n", x, y, w, h }'
}
key() { xdotool key --clearmodifiers "$@"; }
# keys_to ROLE KEY...: the keys, once ROLE's window has the keyboard. With no window manager the
# program hands it over itself, some tens of milliseconds after the window shows; a candidate's
# first key comes later than that, and a key sent before it would go to the window before.
has_keys() { local id; id=$(window_of "$1") && [[ $(xdotool getwindowfocus 2>/dev/null) == "$((id))" ]]; }
keys_to() {
  local role=$1
  shift
  wait_until "$step_timeout" has_keys "$role" || fail "$role never got the keyboard"
  key "$@"
}

# check_centre ROLE [x=N|y=N] [layout]: the window stands in the middle of the screen (with
# "layout", of the 1024 x 742 the strip and the subject windows cover) to the pixel, and
# where a figure is given, at exactly that figure.
check_centre() {
  local role=$1 want=${2:-} x y w h ex ey area_h=$height
  [[ ${3:-} == layout ]] && area_h=742
  if ! wait_until "$step_timeout" shown "$role"; then
    fail "$role never showed"
    return 1
  fi
  read -r x y w h < <(geometry "$(window_of "$role")")
  ex=$(((width - w) / 2)) ey=$(((area_h - h) / 2))
  if ((x == ex && y == ey)); then
    pass "$role ${w}x$h stands at +$x+$y, the middle of ${width}x$area_h"
  else
    fail "$role ${w}x$h stands at +$x+$y, not at +$ex+$ey"
  fi
  case $want in
  x=*) ((x == ${want#x=})) && pass "$role at x $x" || fail "$role at x $x, not ${want#x=}" ;;
  y=*) ((y == ${want#y=})) && pass "$role at y $y" || fail "$role at y $y, not ${want#y=}" ;;
  esac
}

[[ -x $exam ]] || { echo "FAIL no program at $exam"; exit 1; }
for tool in Xvfb xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/deps.sh installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
trap stop_started EXIT
for sig in INT TERM HUP; do trap "echo 'stopped by SIG$sig'; exit 130" "$sig"; done
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
unset XAUTHORITY WAYLAND_DISPLAY SESSION_MANAGER

Xvfb -displayfd 3 -noreset -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
wait_until 15 grep -qs '^[0-9]' "$work/display" || { fail "Xvfb gave no display (log: $work/xvfb.log)"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
server_answers() { xwininfo -root >/dev/null 2>&1; }
wait_until 15 server_answers || { fail "Xvfb does not answer"; exit 1; }

"$exam" >"$work/program.log" 2>&1 &
exam_pid=$!
started+=($exam_pid)
if ! wait_until "$start_timeout" shown Form1; then
  fail "the start window never showed (log: $work/program.log)"
  exit 1
fi

check_centre Form1 x=176
keys_to Form1 space Tab Return # the agree box, then the start button
check_centre Form4
wait_until "$handoff_timeout" shown maaref || { fail "maaref never showed"; exit 1; }
keys_to maaref Escape
check_centre form20 y=288 layout
keys_to form20 Return # No
wait_until "$step_timeout" gone form20 || fail "No did not close form20"
keys_to maaref shift+Tab shift+Tab Return # end the general section
check_centre exit2 y=288 layout
keys_to exit2 Tab Return # Yes, with more than 30 minutes left: straight on
check_centre load5
wait_until "$handoff_timeout" shown riazi || { fail "riazi never showed"; exit 1; }
keys_to riazi shift+Tab shift+Tab Return # end the specialized section
check_centre exit3 y=288 layout
keys_to exit3 Escape # answers No
if wait_until "$step_timeout" gone exit3 && shown riazi; then
  pass "Esc on exit3 closed it, riazi still on screen"
else
  fail "Esc on exit3 left it open"
fi

alive "$exam_pid" && pass "the program still runs" || fail "the program ended (log: $work/program.log)"
if ((failures)); then
  echo "$failures check(s) failed; logs in $work"
  exit 1
fi
echo "all checks passed"
