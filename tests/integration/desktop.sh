#!/usr/bin/env bash
# The real program on a real X server (Xvfb) under a real window manager (openbox),
# checked from outside through X: where the windows stand, how a dialog stacks over a
# subject window, and which button Enter presses.
#
# Usage: desktop.sh MOCK_EXAM WORK_DIR
# Prints one PASS or FAIL line per check and exits non-zero if any check failed.
# Screenshots and the servers' logs go to WORK_DIR, one folder per screen.
set -uo pipefail

exam=${1:?usage: desktop.sh MOCK_EXAM WORK_DIR}
work=${2:?usage: desktop.sh MOCK_EXAM WORK_DIR}
[[ -x $exam ]] || { echo "FAIL no program at $exam"; exit 1; }
for tool in Xvfb openbox xdotool xprop xwininfo wmctrl import awk; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/deps.sh installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"

# Everything the run may take, in seconds. The sanitizer build starts slowly.
readonly xvfb_timeout=15 wm_timeout=15 start_timeout=60 handoff_timeout=30 step_timeout=10
# How long a key press may take to show its effect before the check fails.
readonly react_timeout=5

failures=0
screen_label=
declare -a started=() # pids of the processes this script started, oldest first

pass() { printf 'PASS  %-22s %s\n' "[$screen_label]" "$*"; }
fail() { printf 'FAIL  %-22s %s\n' "[$screen_label]" "$*"; failures=$((failures + 1)); }
note() { printf '      %-22s %s\n' "[$screen_label]" "$*"; }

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

# Newest first: the program, then the window manager, then the server.
stop_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop_pid "${started[i]}"; done
  started=()
}
trap stop_started EXIT
for sig in INT TERM HUP; do
  trap "echo 'stopped by SIG$sig'; exit 130" "$sig"
done

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false once SECONDS passed.
wait_until() {
  local end=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  shift
  while true; do
    "$@" && return 0
    (($(now_ms) >= end)) && return 1
    sleep 0.05
  done
}

# holds_for SECONDS COMMAND...: true if COMMAND keeps succeeding for SECONDS.
holds_for() {
  local end=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  shift
  while true; do
    "$@" || return 1
    (($(now_ms) >= end)) && return 0
    sleep 0.05
  done
}

# Stops everything and ends the test: nothing after a failed start would mean anything.
give_up() {
  fail "$*"
  stop_started
  echo "gave up; logs in $work"
  exit 1
}

# start_wait NAME READY PID SECONDS LOG COMMAND...: waits for a process just started to
# be ready (COMMAND succeeds); gives up at once if it exits, or after SECONDS.
start_wait() {
  local name=$1 ready=$2 pid=$3 limit=$4 log=$5
  shift 5
  local end=$(($(now_ms) + limit * 1000))
  until "$@"; do
    if ! alive "$pid"; then
      wait "$pid"
      give_up "$name exited with status $? before $ready: $(tail -n 3 "$log" | tr '\n' ' ')(log: $log)"
    fi
    (($(now_ms) >= end)) && give_up "$name: not $ready within $limit s (log: $log)"
    sleep 0.05
  done
}

wm_has_workarea() { wm_running && xprop -root _NET_WORKAREA 2>/dev/null | grep -q =; }

rnd() { awk "BEGIN { v = $1; printf \"%d\", (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }"; }
near() { local d=$(($1 - $2)); ((d >= -1 && d <= 1)); }

# --- X queries -------------------------------------------------------------------------

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

client_ids() { xprop -root "${1:-_NET_CLIENT_LIST}" 2>/dev/null | sed -n 's/.*# //p' | tr ',' ' '; }

role_of() { xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# The managed window carrying this role, if the window manager lists one.
find_role() {
  local id
  for id in $(client_ids); do
    [[ $(role_of "$id") == "$1" ]] && { echo "$id"; return 0; }
  done
  return 1
}

declare -A win=() # role -> X id, remembered once seen: a hidden window leaves the client list

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }

shown_role() {
  local id
  id=$(find_role "$1") || return 1
  viewable "$id" || return 1
  win[$1]=$id
}

# wait_shown ROLE SECONDS: waits for the window to be managed and viewable.
wait_shown() {
  if wait_until "$2" shown_role "$1"; then return 0; fi
  program_running || give_up "the program ended while $1 was awaited (log: $dir/program.log)"
  fail "$1 did not appear within $2 s"
  return 1
}

# Client area on the screen: "x y w h".
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
    END { printf "%d %d %d %d\n", x, y, w, h }'
}

# Decorations the window manager put around the client: "left right top bottom".
frame_extents() {
  local e
  e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  echo "${e:-0 0 0 0}"
}

active_is() { local a; a=$(xdotool getactivewindow 2>/dev/null) && (($a == $1)); }

# True while the first window is above the second in the window manager's stacking order.
stacked_above() {
  local upper=$(($1)) lower=$(($2)) i=0 id pu=-1 pl=-1
  for id in $(client_ids _NET_CLIENT_LIST_STACKING); do
    (($id == upper)) && pu=$i
    (($id == lower)) && pl=$i
    i=$((i + 1))
  done
  ((pu >= 0 && pl >= 0 && pu > pl))
}

dialog_on_top() { viewable "${win[form20]}" && stacked_above "${win[form20]}" "${win[maaref]}"; }

program_running() { alive "$exam_pid"; }

screenshot() { timeout 20 import -window root "$dir/$1.png" 2>/dev/null || note "screenshot $1 failed"; }

# --- input ---------------------------------------------------------------------------------

# click_twips ROLE LEFT TOP DESIGN_WIDTH_TWIPS: a left click at a point given in twips on
# the window's client area. The pixel scale is read from the window itself, so the click
# lands on the same control whatever scale the program chose.
click_twips() {
  local id=${win[$1]} x y w h px py
  read -r x y w h < <(geometry "$id")
  px=$(rnd "$x + $2 / 15 * $w / ($4 / 15)")
  py=$(rnd "$y + $3 / 15 * $w / ($4 / 15)")
  # No --sync: it waits for a motion that never comes when the pointer is already there.
  xdotool mousemove "$px" "$py" click 1
}

key() { xdotool key --clearmodifiers "$@"; }

# Makes ROLE the active window the way a user would: by clicking on an inert spot of it.
activate_by_click() {
  click_twips "$@"
  wait_until "$step_timeout" active_is "${win[$1]}"
}

# --- checks ------------------------------------------------------------------------------

# check_centred ROLE WIDTH_TWIPS HEIGHT_TWIPS: the whole frame centred in the available
# area, the client area the window's size at the layout scale.
check_centred() {
  local role=$1 id=${win[$1]} x y w h l r t b fx fy fw fh dx2 dy2 ew eh
  read -r x y w h < <(geometry "$id")
  read -r l r t b < <(frame_extents "$id")
  fx=$((x - l)) fy=$((y - t)) fw=$((w + l + r)) fh=$((h + t + b))
  dx2=$((2 * fx + fw - 2 * ax - aw)) dy2=$((2 * fy + fh - 2 * ay - ah))
  local off
  off=$(awk -v a="$dx2" -v b="$dy2" 'BEGIN { printf "(%+.1f, %+.1f)", a / 2, b / 2 }')
  if ((dx2 >= -2 && dx2 <= 2 && dy2 >= -2 && dy2 <= 2)); then
    pass "$role frame centred: frame ${fw}x${fh}+${fx}+${fy}, centre off by $off px"
  else
    fail "$role frame centred: frame ${fw}x${fh}+${fx}+${fy} (client ${w}x${h}+${x}+${y}," \
      "extents l$l r$r t$t b$b), centre off by $off px, area ${aw}x${ah}+${ax}+${ay}"
  fi
  ew=$(rnd "$2 / 15 * $s") eh=$(rnd "$3 / 15 * $s")
  if near "$w" "$ew" && near "$h" "$eh"; then
    pass "$role client size ${w}x${h} (expected ${ew}x${eh})"
  else
    fail "$role client size ${w}x${h}, expected ${ew}x${eh} at scale $s"
  fi
}

# check_placed ROLE X Y W H: a frameless window's client area, each figure within 1 px.
check_placed() {
  local role=$1 id=${win[$1]} x y w h l r t b
  read -r x y w h < <(geometry "$id")
  read -r l r t b < <(frame_extents "$id")
  if near "$x" "$2" && near "$y" "$3" && near "$w" "$4" && near "$h" "$5" && ((l + r + t + b == 0)); then
    pass "$role at ${w}x${h}+${x}+${y} (expected $4x$5+$2+$3), no frame"
  else
    fail "$role at ${w}x${h}+${x}+${y} with frame l$l r$r t$t b$b, expected $4x$5+$2+$3 and no frame"
  fi
}

# A booklet spot of maaref well away from the centred dialogs and from every button.
booklet=(12000 1500 15360)

# Opens form20 from maaref with Esc, as a candidate would, and waits for it to be active.
reopen_form20() {
  activate_by_click maaref "${booklet[@]}" || note "maaref did not become active on a click"
  key Escape
  wait_until "$step_timeout" viewable "${win[form20]}" || { fail "Esc in maaref did not show form20"; return 1; }
  if ! wait_until "$step_timeout" active_is "${win[form20]}"; then
    fail "form20 shown again but not the active window"
    timeout 5 xdotool windowactivate --sync "${win[form20]}" 2>/dev/null
  fi
}

# press_enter_on_dialog ROLE KEY WHAT: KEY on the dialog must press No: it hides and the
# program keeps running. If it did not, No is clicked so the run can go on.
press_enter_on_dialog() {
  local role=$1 keyname=$2 what=$3
  key "$keyname"
  if wait_until "$react_timeout" hidden "${win[$role]}" && holds_for 0.5 program_running; then
    pass "$keyname on $what pressed No: $role hidden, program running"
  elif ! program_running; then
    fail "$keyname on $what ended the program: it pressed Yes"
    return 1
  elif find_role load1 >/dev/null || find_role load5 >/dev/null; then
    fail "$keyname on $what pressed Yes: the general section ended"
    return 1
  else
    fail "$keyname on $what left $role open (no button pressed)"
    click_twips "$role" 1507 1627 4710 # its No button
    wait_until "$step_timeout" hidden "${win[$role]}" || { fail "$role No button did not hide it"; return 1; }
  fi
}

# --- one screen ------------------------------------------------------------------------------

# run_screen LABEL WIDTH HEIGHT TOP_MARGIN
run_screen() {
  screen_label=$1
  local width=$2 height=$3 margin=$4
  dir="$work/$screen_label"
  mkdir -p "$dir/home/.config" "$dir/runtime"
  chmod 700 "$dir/runtime"
  win=()

  # A private home and runtime folder, so nothing of the user's desktop is read or written.
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache" \
    XDG_DATA_HOME="$dir/home/.local/share" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb
  unset XAUTHORITY DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER

  # Xvfb picks a free display number itself and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  started+=($!)
  start_wait Xvfb "accepting clients" $! "$xvfb_timeout" "$dir/xvfb.log" grep -qs '^[0-9]' "$dir/display"
  export DISPLAY=":$(head -n 1 "$dir/display")"

  # The stock configuration (click raises and focuses, Alt+F4 closes), with a reserved
  # strip along the top when asked for one.
  sed "/<margins>/,/<\/margins>/ s|<top>[0-9]*</top>|<top>$margin</top>|" \
    /etc/xdg/openbox/rc.xml >"$dir/rc.xml"
  openbox --sm-disable --config-file "$dir/rc.xml" >"$dir/openbox.log" 2>&1 &
  started+=($!)
  start_wait openbox "managing the screen" $! "$wm_timeout" "$dir/openbox.log" wm_has_workarea
  local wa
  wa=$(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',')
  read -r ax ay aw ah _ <<<"$wa"
  s=$(awk -v w="$aw" -v h="$ah" 'BEGIN { a = w / 1024; b = h / 742; printf "%.6f", (a < b ? a : b) }')
  note "display $DISPLAY ${width}x${height}, available area ${aw}x${ah}+${ax}+${ay}, layout scale $s"
  if ((ay != margin)); then
    fail "openbox reserved $ay px at the top, asked for $margin"
  fi

  "$exam" >"$dir/program.log" 2>&1 &
  exam_pid=$!
  started+=($exam_pid)

  # The start window, centred; the agree box, then Tab to the start button and keypad Enter.
  start_wait "$(basename "$exam")" "showing its start window Form1" "$exam_pid" "$start_timeout" "$dir/program.log" \
    shown_role Form1
  screenshot 01-start
  check_centred Form1 10065 7140 # flow/StartWindow.cpp
  wait_until "$step_timeout" active_is "${win[Form1]}" || note "Form1 is not the active window"
  click_twips Form1 9607 4777 10065 # Check1, the agree box
  key Tab
  key KP_Enter
  if wait_until "$react_timeout" shown_role Form4; then
    pass "KP_Enter on Form1's start button (after Tab from the agree box) started the run"
  else
    fail "KP_Enter on Form1's focused start button did nothing; clicking it instead"
    click_twips Form1 5107 5707 10065 # Command1, the start button
    wait_shown Form4 "$step_timeout" || { stop_started; return; }
  fi
  check_centred Form4 7890 5010 # flow/PreparingScreen.cpp
  screenshot 02-preparing

  # The hand-off after 3 s: the general clock strip and maaref below it.
  wait_shown maaref "$handoff_timeout" || { stop_started; return; }
  wait_shown Form3 "$step_timeout" || { stop_started; return; }
  local sw sh
  sw=$(rnd "1024 * $s") sh=$(rnd "65 * $s")
  check_placed Form3 "$ax" "$ay" "$sw" "$sh"
  check_placed maaref "$ax" $((ay + sh)) "$sw" "$(rnd "677 * $s")"
  screenshot 03-general

  # form20 over maaref; a click on maaref's booklet leaves the dialog on top.
  click_twips maaref 3967 9547 15360 # Command1, withdraw
  wait_shown form20 "$step_timeout" || { stop_started; return; }
  check_centred form20 4710 2475 # flow/YesNoDialog.cpp
  if stacked_above "${win[form20]}" "${win[maaref]}"; then
    pass "form20 opens above maaref"
  else
    fail "form20 opens below maaref"
  fi
  # The window manager may raise maaref for a moment before the program puts the dialog
  # back; what counts is where the dialog settles and that it stays there.
  local t0 settled=1
  t0=$(now_ms)
  click_twips maaref "${booklet[@]}"
  wait_until 1 active_is "${win[maaref]}" || true
  dialog_on_top || settled=0
  local back=-1
  wait_until 1 dialog_on_top && back=$(($(now_ms) - t0))
  if ((back >= 0)) && holds_for 1 dialog_on_top; then
    pass "after a click on maaref's booklet form20 is above maaref and viewable"
    ((settled)) || note "form20 was under maaref for a moment: back on top within $back ms of the click"
  else
    viewable "${win[form20]}" && note "form20 viewable, stacking (bottom to top): $(client_ids _NET_CLIENT_LIST_STACKING)"
    fail "after a click on maaref's booklet form20 is not above maaref (or hidden)"
  fi
  screenshot 04-form20-after-click

  # Tab to Yes, close through the frame, open again: Return presses No.
  if ! activate_by_click form20 300 300 4710; then
    note "form20 did not become active on a click (covered by maaref?); activating it through the window manager"
    timeout 5 xdotool windowactivate --sync "${win[form20]}" 2>/dev/null
    wait_until "$step_timeout" active_is "${win[form20]}" || fail "form20 cannot be made the active window"
  fi
  key Tab
  wmctrl -i -c "${win[form20]}"
  if wait_until "$step_timeout" hidden "${win[form20]}"; then
    pass "form20 closed through the window manager hides it"
  else
    fail "form20 closed through the window manager stays open"
    click_twips form20 1507 1627 4710
  fi
  program_running || { fail "closing form20 through its frame ended the program"; stop_started; return; }
  reopen_form20 || { stop_started; return; }
  screenshot 05-form20-reopened
  press_enter_on_dialog form20 Return "form20 reopened after Tab to Yes and a frame close" \
    || { stop_started; return; }

  reopen_form20 || { stop_started; return; }
  press_enter_on_dialog form20 KP_Enter "form20 reopened" || { stop_started; return; }

  # exit2 from the end-section button, centred; keypad Enter and Return press No.
  click_twips maaref 11407 9547 15360 # Command2, end the general section
  wait_shown exit2 "$step_timeout" || { stop_started; return; }
  check_centred exit2 4710 2475
  press_enter_on_dialog exit2 Return "freshly opened exit2" || { stop_started; return; }
  screenshot 06-end

  if program_running; then
    pass "program still running at the end of the checks"
  else
    fail "program ended during the checks"
  fi
  stop_started
}

run_screen 1024x768 1024 768 0
run_screen 1920x1080 1920 1080 0
run_screen 1280x1024-top32 1280 1024 32

screen_label=all
if ((failures)); then
  echo "$failures check(s) failed; screenshots and logs in $work"
  exit 1
fi
echo "all checks passed; screenshots in $work"
