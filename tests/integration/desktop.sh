#!/usr/bin/env bash
# The real program on a real X server (Xvfb) under the common window managers (Openbox, KWin,
# Mutter, Xfwm4, IceWM, Fluxbox, Marco), each on a large and a small screen and under its own
# session bus,
# checked from outside through X as a candidate meets it: where the windows stand, that no
# click or key is lost, which window is active at each section's start, what the taskbar
# lists, what the window manager offers, how a dialog stacks over a subject window, which
# button Enter presses, that a window dragged away with Alt is back at once, and that no
# compositor shadow darkens the clock strip.
#
# Usage: desktop.sh MOCK_EXAM WORK_DIR [WINDOW_MANAGER...]
# Prints one PASS or FAIL line per check and exits non-zero if any check failed; with
# DESKTOP_TIMES set, each PASS line shows the seconds since the program started.
# Screenshots and the servers' logs go to WORK_DIR, one folder per window manager and screen:
# pictures where a run failed, else gzipped X dumps (convert 03-general.xwd.gz 03.png).
set -uo pipefail
shopt -s extglob

readonly all_wms=(openbox kwin mutter xfwm4 icewm marco fluxbox)
readonly screens=(1920x1080 1366x768)

# What a window manager offers on a window whatever its hints say (_MOTIF_WM_HINTS allowing
# close alone, a fixed size, a dialog's owner): seen on a plain toolkit window with those
# hints as well. The program puts a window back from any of these at once.
declare -A imposed=(
  [openbox]="MINIMIZE FULLSCREEN" # normal and dialog windows alike: only other window types lose them
  [kwin]="MOVE MINIMIZE"          # KWin 5.27 reads the Motif decorations only
  [xfwm4]="FULLSCREEN"
  [icewm]="MOVE FULLSCREEN"
)
# Window managers whose Alt+Tab lists windows that ask to be skipped, whatever the hint.
switcher_ignores=()

# Everything the run may take, in seconds. The sanitizer build starts slowly.
readonly xvfb_timeout=15 wm_timeout=30 start_timeout=60 handoff_timeout=30 step_timeout=10
# How long a click or key may take to show its effect before the check fails.
readonly react_timeout=5
# How long the program may take to undo a window manager's action: a second for a candidate;
# the sanitizer build, several times slower, is given more (DESKTOP_ACTION_SECONDS).
readonly action_timeout=${DESKTOP_ACTION_SECONDS:-1}

# --- one window manager on one screen, under its own session bus (see the end) ------------

failures=0
screen_label=

pass() { printf 'PASS  %-22s %s\n' "[$screen_label]" "$*"; }
fail() { printf 'FAIL  %-22s %s\n' "[$screen_label]" "$*"; failures=$((failures + 1)); }
note() { printf '      %-22s %s\n' "[$screen_label]" "$*"; }
if [[ -n ${DESKTOP_TIMES:-} ]]; then
  pass() { printf 'PASS  %-22s %6.1f %s\n' "[$screen_label]" "$(($(now_ms) - run_start))e-3" "$*"; }
fi

# alive, stop_pid, stop_started, now_ms, wait_until.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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

# settles SECONDS HOLD COMMAND...: true if, at some moment within SECONDS, COMMAND begins to
# succeed and keeps succeeding for HOLD seconds: a change that comes a moment late is seen.
settles() {
  local end=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }'))) hold since=
  hold=$(awk -v s="$2" 'BEGIN { printf "%d", s * 1000 }')
  shift 2
  while true; do
    if "$@"; then
      [[ -n $since ]] || since=$(now_ms)
      (($(now_ms) - since >= hold)) && return 0
    else
      since=
      (($(now_ms) >= end)) && return 1
    fi
    sleep 0.05
  done
}

# Stops everything and ends this run: nothing after a failed start would mean anything.
give_up() {
  fail "$*"
  stop_started
  echo "gave up; logs in $dir"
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

rnd() { awk "BEGIN { v = $1; printf \"%d\", (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }"; }
near() { local d=$(($1 - $2)); ((d >= -1 && d <= 1)); }

# --- X queries -------------------------------------------------------------------------

server_answers() { xprop -root _NET_SUPPORTED >/dev/null 2>&1; }

# The window manager's check window exists and it published the area panels leave free,
# which the program reads once at start (KWin 5.27 publishes none: the whole screen).
wm_ready() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [[ -n $check ]] && xwininfo -id "$check" >/dev/null 2>&1 &&
    [[ $wm == kwin || $(xprop -root _NET_WORKAREA 2>/dev/null) == *=* ]]
}

workarea() {
  local wa
  wa=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  echo "${wa:-0 0 $width $height}"
}

# IceWM reserves its taskbar's strip only once the taskbar is mapped.
icewm_taskbar_reserved() {
  local wh
  read -r _ _ _ wh _ < <(workarea)
  ((wh < height))
}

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

viewable() { [[ $(xwininfo -id "$1" 2>/dev/null) == *'Map State: IsViewable'* ]]; }
hidden() { ! viewable "$1"; }

# Ids stay the same while a window is hidden and shown again: look a role up once.
shown_role() {
  local id=${win[$1]:-}
  [[ -n $id ]] || id=$(find_role "$1") || return 1
  viewable "$id" || return 1
  win[$1]=$id
}

# wait_shown ROLE SECONDS: waits for the window to be managed and viewable.
wait_shown() {
  if wait_until "$2" shown_role "$1"; then return 0; fi
  program_running || give_up "the program ended while $1 was awaited (log: $dir/program.log)"
  fail "$1 did not appear within $2 s"
  # What the screen and the window manager showed instead, for the reader of a failed run.
  screenshot "missing-$1"
  { xprop -root _NET_ACTIVE_WINDOW _NET_CLIENT_LIST_STACKING
    for id in $(client_ids); do echo "$id $(role_of "$id") $(xwininfo -id "$id" | grep -E 'Map State|Absolute')"; done
  } >"$dir/missing-$1.txt" 2>&1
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

active_id() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
active_is() { local a; a=$(active_id) && [[ -n $a ]] && (($a == $1)); }
active_role() { local a; a=$(active_id); [[ -n $a ]] && (($a != 0)) && role_of "$a"; }

has_state() { [[ $(xprop -id "$1" _NET_WM_STATE 2>/dev/null) == *"$2"* ]]; }

# above_in UPPER LOWER ID...: both are among the ids, listed bottom first, and UPPER comes later.
above_in() {
  local upper=$(($1)) lower=$(($2)) i=0 id pu=-1 pl=-1
  shift 2
  for id in "$@"; do
    (($id == upper)) && pu=$i
    (($id == lower)) && pl=$i
    i=$((i + 1))
  done
  ((pu >= 0 && pl >= 0 && pu > pl))
}

# True while the first window is above the second in the window manager's stacking order.
stacked_above() { above_in "$1" "$2" $(client_ids _NET_CLIENT_LIST_STACKING); }

# The window's ancestor that is a child of the root: the frame a window manager put it in.
frame_of() {
  local id=$1 parent
  while parent=$(xwininfo -id "$id" -tree 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    [[ -n $parent ]] && (($parent != root_id)); do
    id=$parent
  done
  echo "$id"
}

# True while the first window's frame is above the second's in the server's own stacking,
# which is what the screen shows: a window manager's list can say otherwise.
shown_above() {
  # xwininfo lists the root's children top first.
  above_in "$(frame_of "$1")" "$(frame_of "$2")" \
    $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac)
}

program_running() { alive "$exam_pid"; }

# The server's frame buffer as it stands, kept as an X dump (xwd -root leaves some windows
# black); turned into pictures at the end of a run that failed.
screenshot() { cp "$dir/fb/Xvfb_screen0" "$dir/$1.xwd" || note "screenshot $1 failed"; }

# A small square of the screen, as a checksum: to see a box ticked.
spot() { timeout 10 import -window root -crop "12x12+$(($1 - 6))+$(($2 - 6))" rgb:- 2>/dev/null | md5sum; }

# --- input ---------------------------------------------------------------------------------

# twips_point ROLE LEFT TOP DESIGN_WIDTH_TWIPS: the screen point of a spot given in twips on
# the window's client area, at the pixel scale read from the window itself.
twips_point() {
  local id=${win[$1]} x y w h
  read -r x y w h < <(geometry "$id")
  echo "$(rnd "$x + $2 / 15 * $w / ($4 / 15)") $(rnd "$y + $3 / 15 * $w / ($4 / 15)")"
}

# A left click as a person makes it: the button held about 120 ms.
click_at() {
  # No --sync: it waits for a motion that never comes when the pointer is already there.
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.12 # the click itself, not a wait for the program
  xdotool mouseup 1
}

click_twips() { click_at $(twips_point "$@"); }

key() { xdotool key --clearmodifiers "$@"; }

# --- checks ------------------------------------------------------------------------------

# Twice the frame's offset from the centre of the area (cx cy cw ch) within 2 px both ways.
frame_centred() {
  local x y w h l r t b
  read -r x y w h < <(geometry "$1")
  read -r l r t b < <(frame_extents "$1")
  local dx2=$((2 * (x - l) + w + l + r - 2 * cx - cw)) dy2=$((2 * (y - t) + h + t + b - 2 * cy - ch))
  ((dx2 >= -2 && dx2 <= 2 && dy2 >= -2 && dy2 <= 2))
}

# check_centred ROLE WIDTH_TWIPS HEIGHT_TWIPS [layout]: the whole frame centred in the
# available area (a dialog: in the part of it the layout covers, the strip and the subject
# windows), the client area the window's size at the layout scale. The program centres a
# window by its frame once the window manager has put one around it (KWin: a moment after
# mapping).
check_centred() {
  local role=$1 id=${win[$1]} x y w h l r t b fx fy fw fh dx2 dy2 ew eh cx=$ax cy=$ay cw=$aw ch=$ah
  [[ ${4:-} == layout ]] && cw=$(rnd "1024 * $s") ch=$(rnd "742 * $s")
  wait_until "$react_timeout" frame_centred "$id"
  read -r x y w h < <(geometry "$id")
  read -r l r t b < <(frame_extents "$id")
  fx=$((x - l)) fy=$((y - t)) fw=$((w + l + r)) fh=$((h + t + b))
  dx2=$((2 * fx + fw - 2 * cx - cw)) dy2=$((2 * fy + fh - 2 * cy - ch))
  local off
  off=$(awk -v a="$dx2" -v b="$dy2" 'BEGIN { printf "(%+.1f, %+.1f)", a / 2, b / 2 }')
  if ((dx2 >= -2 && dx2 <= 2 && dy2 >= -2 && dy2 <= 2)); then
    pass "$role frame centred: frame ${fw}x${fh}+${fx}+${fy}, centre off by $off px"
  else
    fail "$role frame centred: frame ${fw}x${fh}+${fx}+${fy} (client ${w}x${h}+${x}+${y}," \
      "extents l$l r$r t$t b$b), centre off by $off px, area ${cw}x${ch}+${cx}+${cy}"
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

# check_desktop ROLE: what the taskbar, the pager and the window manager show. Of the
# program's windows on screen only ROLE has an entry, with the program's icon and its own
# title; none demands attention; none can be maximised or resized.
check_desktop() {
  local want=$1 id role props entries=() bad=() title
  # The window manager lists mapped windows only; one xprop a window keeps this quick.
  for id in $(client_ids); do
    props=$(xprop -id "$id" WM_WINDOW_ROLE _NET_WM_STATE _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    role=$(sed -n 's/^WM_WINDOW_ROLE.*= "\(.*\)"$/\1/p' <<<"$props")
    [[ -n $role ]] || continue
    [[ $props == *_NET_WM_STATE_SKIP_TASKBAR* ]] || entries+=("$role")
    [[ $props == *_NET_WM_STATE_DEMANDS_ATTENTION* ]] && bad+=("$role demands attention")
    local offered action
    offered=$(grep -o '_NET_WM_ACTION_[A-Z_]*' <<<"$props" | sed 's/_NET_WM_ACTION_//' | tr '\n' ' ')
    for action in $offered; do
      case " MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE MINIMIZE FULLSCREEN MOVE " in
      *" $action "*) ;;
      *) continue ;;
      esac
      if [[ " ${imposed[$wm]:-} " == *" $action "* ]]; then
        [[ $imposed_seen == *" $action"* ]] || imposed_seen+=" $action"
      else
        bad+=("$role offers $action")
      fi
    done
  done
  if [[ "${entries[*]}" == "$want" ]]; then
    pass "taskbar and pager list $want alone"
  else
    fail "taskbar and pager list: ${entries[*]:-nothing}; expected $want alone"
  fi
  id=${win[$want]}
  title=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p')
  if [[ -n $title && $title != "$address" && $(xprop -id "$id" _NET_WM_ICON 2>/dev/null | head -c 200) == *'Icon ('* ]]; then
    pass "$want has the program's icon and its own title \"$title\""
  else
    fail "$want title \"$title\" (the publisher's address is $address), icon: $(xprop -id "$id" _NET_WM_ICON 2>/dev/null | head -c 40 | tr -d '\n\t')"
  fi
  if ((${#bad[@]})); then
    fail "window manager state: ${bad[*]}"
  else
    pass "nothing demands attention; no window can be moved, resized, minimised, maximised or made full screen${imposed[$wm]:+ (but for what $wm offers whatever the hints say: ${imposed[$wm]})}"
  fi
}

# check_active ROLE WHAT [HOLD]: ROLE becomes the active window (and the clock strips never are),
# and with HOLD stays so that many seconds.
check_active() {
  if settles "$react_timeout" "${3:-0}" active_is "${win[$1]}"; then
    pass "$2: $1 is the active window"
  else
    fail "$2: the active window is $(active_role || echo none), not $1"
  fi
}

# Escape in a subject window opens form20: the key reached the window, not the strip above it.
check_keyboard_reaches() {
  local role=$1 what=$2
  key Escape
  if wait_until "$react_timeout" shown_role form20; then
    pass "$what: a key goes to $role (Esc opened form20)"
    press_enter_on_dialog form20 Return "form20 opened by Esc" "$role"
  else
    fail "$what: Esc went nowhere (active: $(active_role || echo none))"
  fi
}

# press_enter_on_dialog ROLE KEY WHAT BACK: KEY on the dialog must press No: it hides, the
# program keeps running and BACK has the keyboard again.
press_enter_on_dialog() {
  local role=$1 keyname=$2 what=$3 back=$4
  wait_until "$step_timeout" active_is "${win[$role]}" || note "$role is not the active window before $keyname (active: $(active_role || echo none))"
  key "$keyname"
  if wait_until "$react_timeout" hidden "${win[$role]}" && holds_for 0.3 program_running; then
    pass "$keyname on $what pressed No: $role hidden, program running"
    check_active "$back" "after No on $role"
  elif ! program_running; then
    give_up "$keyname on $what ended the program: it pressed Yes"
  elif find_role load1 >/dev/null || find_role load5 >/dev/null; then
    give_up "$keyname on $what pressed Yes: the general section ended"
  else
    fail "$keyname on $what left $role open (no button pressed)"
    click_twips "$role" 1507 1627 4710 # its No button
    wait_until "$step_timeout" hidden "${win[$role]}" || give_up "$role No button did not hide it"
  fi
}

# A booklet spot of a subject window well away from the centred dialogs and every button.
readonly booklet=(12000 1500 15360)
# Question 1, choice 1 of the general sheet; the subject buttons; end and withdraw.
readonly box1=(4190 1970 15360) form2_button=(7567 247 15360)
readonly end_button=(11407 9547 15360) withdraw_button=(3967 9547 15360)

# click_after_booklet ROLE WHAT TWIPS...: a click on the booklet, then one on a control.
click_after_booklet() {
  local role=$1
  shift
  click_twips "$role" "${booklet[@]}"
  wait_until "$react_timeout" active_is "${win[$role]}" || note "$role not active after a click on its booklet"
  click_twips "$role" "$@"
}

strip_active() { local r; r=$(active_role) && [[ $r == Form3 || $r == timer ]]; }

dialog_above() { viewable "${win[$1]}" && stacked_above "${win[$1]}" "${win[$2]}" && shown_above "${win[$1]}" "${win[$2]}"; }

# alt_drag ROLE DX DY: holds Alt, drags the window from its middle by (DX, DY) in steps as a
# hand does, and lets go.
alt_drag() {
  local x y w h cx cy i
  read -r x y w h < <(geometry "${win[$1]}")
  cx=$((x + w / 2)) cy=$((y + h / 2))
  xdotool mousemove "$cx" "$cy" keydown Alt_L
  sleep 0.1
  xdotool mousedown 1
  for ((i = 1; i <= 8; i++)); do
    xdotool mousemove "$((cx + $2 * i / 8))" "$((cy + $3 * i / 8))"
    sleep 0.03
  done
  xdotool mouseup 1 keyup Alt_L
}

at_place() {
  local x y w h
  read -r x y w h < <(geometry "${win[$1]}")
  near "$x" "$2" && near "$y" "$3"
}

# check_stays ROLE X Y: after an Alt+drag the window's client area is back at (X, Y) at once.
check_stays() {
  local role=$1 x y w h
  alt_drag "$role" 160 200
  if wait_until 1 at_place "$role" "$2" "$3" && holds_for 0.5 at_place "$role" "$2" "$3"; then
    pass "$role dragged with Alt held is back at +$2+$3"
  else
    read -r x y w h < <(geometry "${win[$role]}")
    fail "$role dragged with Alt held stays at +$x+$y, expected +$2+$3"
    screenshot "drag-$role"
  fi
}

# --- what a window manager offers on a window, asked for as its menu and pagers ask -----------

# The requests a menu, a pager or a script sends, by the allowed action they belong to.
ask_wm() {
  local id=$1 action=$2 x y w h n current
  case $action in
  MINIMIZE) xdotool windowminimize "$id" ;; # WM_CHANGE_STATE, IconicState
  FULLSCREEN) wmctrl -i -r "$id" -b add,fullscreen ;; # _NET_WM_STATE client messages
  MAXIMIZE) wmctrl -i -r "$id" -b add,maximized_vert,maximized_horz ;;
  ABOVE) wmctrl -i -r "$id" -b add,above ;;
  BELOW) wmctrl -i -r "$id" -b add,below ;;
  SHADE) wmctrl -i -r "$id" -b add,shaded ;;
  STICK) wmctrl -i -r "$id" -b add,sticky ;;
  MOVE | RESIZE) # _NET_MOVERESIZE_WINDOW
    read -r x y w h < <(geometry "$id")
    if [[ $action == MOVE ]]; then wmctrl -i -r "$id" -e "0,$((x + 160)),$((y + 200)),-1,-1"; else wmctrl -i -r "$id" -e "0,-1,-1,$((w + 100)),$((h + 100))"; fi
    ;;
  CHANGE_DESKTOP) # _NET_WM_DESKTOP: to the next desktop, where there is one
    n=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.*= //p')
    current=$(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | sed -n 's/.*= //p')
    ((${n:-1} > 1)) || return 1
    wmctrl -i -r "$id" -t $(((${current:-0} + 1) % n))
    ;;
  *) return 1 ;;
  esac
}

# What the window manager offers on a window: its allowed actions, maximising once for both ways.
offered_actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -o '_NET_WM_ACTION_[A-Z_]*' | sed 's/_NET_WM_ACTION_//' |
    sed 's/^MAXIMIZE_\(HORZ\|VERT\)$/MAXIMIZE/' | sort -u | tr '\n' ' '
}

# as_placed ID X Y W H: the client area there at that size, viewable, in none of the states
# that move or hide a window, on the desktop shown.
as_placed() {
  local id=$1 x y w h desk current
  viewable "$id" || return 1
  read -r x y w h < <(geometry "$id")
  near "$x" "$2" && near "$y" "$3" && near "$w" "$4" && near "$h" "$5" || return 1
  [[ $(xprop -id "$id" _NET_WM_STATE 2>/dev/null) != *_NET_WM_STATE_@(FULLSCREEN|MAXIMIZED_*|ABOVE|BELOW|SHADED|STICKY|HIDDEN)* ]] || return 1
  desk=$(xprop -id "$id" _NET_WM_DESKTOP 2>/dev/null | sed -n 's/.*= //p')
  current=$(xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | sed -n 's/.*= //p')
  [[ -z $desk || -z $current || $desk == "$current" || $desk == 4294967295 ]]
}

# The strip and the top rows of the window below it on screen, from the server's frame buffer.
layout_top() { convert "xwd:$dir/fb/Xvfb_screen0" -crop "${sw}x$((sh + 60))+$ax+$ay" +repage "$1" 2>/dev/null; }

# Against the picture taken before: all but a twentieth of the pixels the same (the clock may
# tick between the two; a subject window over the strip changes a fifth of them); sets `differ`.
layout_top_matches() {
  layout_top "$dir/top-now.png" || { differ=; return 1; }
  differ=$(compare -metric AE "$dir/top-before.png" "$dir/top-now.png" null: 2>&1 | sed 's/[^0-9].*//')
  [[ -n $differ ]] && ((differ * 20 < sw * (sh + 60)))
}

# check_wm_actions ROLE X Y W H: every action the window manager offers on the window (and full
# screen and minimise, which a script may ask of any), asked one after another as its menu
# asks: within a second the window is back at its place and size, shown, and the strip above
# it is seen on screen as it was; the screen never leaves its desktop meanwhile; the window
# keeps the keyboard if it had it.
check_wm_actions() {
  local role=$1 id=${win[$1]} action actions had_keys x y w h spy seen
  actions="FULLSCREEN MINIMIZE $(offered_actions "$id" | sed 's/FULLSCREEN //; s/MINIMIZE //')"
  active_is "$id" && had_keys=1 || had_keys=
  layout_top "$dir/top-before.png" || { fail "no picture of the screen's top"; return; }
  for action in $actions; do
    # Every desktop the screen shows meanwhile: xprop prints the one shown, then each change.
    xprop -root -spy _NET_CURRENT_DESKTOP >"$dir/desktops.txt" 2>/dev/null &
    spy=$!
    wait_until 2 test -s "$dir/desktops.txt"
    ask_wm "$id" "$action" || { stop_pid "$spy"; continue; }
    local placed=
    settles "$action_timeout" 0.5 as_placed "$id" "$2" "$3" "$4" "$5" && placed=1
    if [[ -n $placed ]]; then
      pass "$role asked $action of $wm: back at ${4}x$5+$2+$3 and shown within ${action_timeout} s"
    else
      read -r x y w h < <(geometry "$id")
      fail "$role asked $action of $wm: at ${w}x$h+$x+$y, viewable $(viewable "$id" && echo yes || echo no)," \
        "$(xprop -id "$id" _NET_WM_STATE 2>/dev/null); expected ${4}x$5+$2+$3"
      screenshot "wm-$role-$action"
    fi
    # The server's frame buffer as composited: a compositor may draw the change a moment late.
    if wait_until 3 layout_top_matches; then
      pass "after $action the strip and $role look on screen as before ($differ pixels differ)"
    else
      fail "after $action the strip and $role look different on screen: ${differ:-?} of $((sw * (sh + 60))) pixels differ"
      screenshot "wm-screen-$role-$action"
    fi
    if [[ -z $placed ]]; then
      local t0=$(now_ms)
      if wait_until 5 as_placed "$id" "$2" "$3" "$4" "$5"; then
        note "$role back after $action $(($(now_ms) - t0)) ms later"
      else
        # Undone from here, so that the checks after this one still mean something.
        wmctrl -i -r "$id" -b remove,fullscreen,above && wmctrl -i -r "$id" -b remove,below,shaded &&
          wmctrl -i -r "$id" -b remove,maximized_vert,maximized_horz && wmctrl -i -r "$id" -b remove,sticky
        wmctrl -i -r "$id" -t "$(xprop -root _NET_CURRENT_DESKTOP | sed -n 's/.*= //p')"
        wmctrl -i -a "$id"
        wmctrl -i -r "$id" -e "0,$2,$3,-1,-1"
        wait_until 5 as_placed "$id" "$2" "$3" "$4" "$5" || give_up "$role stays away after $action"
      fi
    fi
    stop_pid "$spy"
    seen=$(sed -n 's/.*= //p' "$dir/desktops.txt" | uniq | tr '\n' ' ')
    if [[ $seen == +([0-9])' ' ]]; then
      pass "through $action the screen stayed on desktop ${seen% }"
    else
      fail "through $action the screen showed desktops ${seen:-(none read)}in turn"
    fi
    if [[ -n $had_keys ]] && ! wait_until "$react_timeout" active_is "$id"; then
      fail "after $action $role lost the keyboard (active: $(active_role || echo none))"
      wmctrl -i -a "$id"
    fi
  done
  rm -f "$dir/desktops.txt" "$dir/top-before.png" "$dir/top-now.png"
}

# band_matches ID X Y W H BAND: the strip's bottom rows on screen (composited, from the server's
# frame buffer) are its own pixels, all but a tenth; sets `differ`.
band_matches() {
  local id=$1 x=$2 y=$3 w=$4 h=$5 band=$6
  convert "xwd:$dir/fb/Xvfb_screen0" -crop "${w}x$band+$x+$((y + h - band))" +repage "$dir/band-screen.png" &&
    import -window "$id" -crop "${w}x$band+0+$((h - band))" +repage "$dir/band-own.png" || { differ=; return 1; }
  differ=$(compare -metric AE "$dir/band-screen.png" "$dir/band-own.png" null: 2>&1 | sed 's/[^0-9].*//')
  [[ -n $differ ]] && ((differ * 10 < w * band))
}

# check_unshadowed ROLE: no compositor shadow of the window below darkens the strip's bottom
# rows. A shadow stays; a compositor still fading the windows in (Mutter's, on a slow
# machine) has not drawn the new section yet: the band is looked at until it matches or 5 s
# have passed. The clock may tick between the two pictures: a shadow changes most of the band.
check_unshadowed() {
  local id=${win[$1]} x y w h band=20 differ=
  read -r x y w h < <(geometry "$id")
  if wait_until 5 band_matches "$id" "$x" "$y" "$w" "$h" "$band"; then
    pass "$1 not darkened by the window below: $differ of $((w * band)) pixels of its bottom rows differ on screen"
  else
    fail "$1 darkened on screen: ${differ:-?} of $((w * band)) pixels of its bottom rows differ from its own"
  fi
  rm -f "$dir/band-screen.png" "$dir/band-own.png"
}

# check_switcher ROLE: Alt+Tab offers nothing but ROLE, the window the candidate works in: no
# window left underneath, no dialog, no strip becomes active, not even for a moment.
check_switcher() {
  local end seen=" " r
  key alt+Tab
  end=$(($(now_ms) + 1500))
  while (($(now_ms) < end)); do
    r=$(active_role) && [[ $seen != *" $r "* ]] && seen+="$r "
    sleep 0.05
  done
  if [[ $seen == " $1 " ]]; then
    pass "Alt+Tab offers nothing but $1"
  elif [[ " ${switcher_ignores[*]} " == *" $wm "* ]]; then
    note "Alt+Tab under $wm went through:$seen(it skips none of the windows hinted to be skipped)"
    wait_until "$react_timeout" active_is "${win[$1]}"
  else
    fail "Alt+Tab went through:$seen; only $1 should be offered"
    wait_until "$react_timeout" active_is "${win[$1]}"
  fi
}

# The window icon at every size from 16 to 256 pixels, each once.
check_icon_sizes() {
  local sizes
  sizes=$(xprop -len 2000000 -id "${win[$1]}" _NET_WM_ICON 2>/dev/null | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | tr '\n' ' ')
  if [[ $sizes == "16 24 32 48 64 128 256 " ]]; then
    pass "$1 icon at sizes ${sizes% }"
  else
    fail "$1 icon at sizes: ${sizes:-none}; expected 16 24 32 48 64 128 256"
  fi
}

# --- the run ---------------------------------------------------------------------------------

run_one() {
  exam=$1 dir=$2 wm=$3 width=$4 height=$5
  screen_label="$wm ${width}x$height"
  mkdir -p "$dir/home/.config" "$dir/runtime"
  chmod 700 "$dir/runtime"
  trap stop_started EXIT
  for sig in INT TERM HUP; do
    trap "echo 'stopped by SIG$sig'; exit 130" "$sig"
  done

  # A private home and runtime folder, so nothing of the user's desktop is read or written.
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache" \
    XDG_DATA_HOME="$dir/home/.local/share" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb
  unset XAUTHORITY WAYLAND_DISPLAY SESSION_MANAGER

  # Xvfb picks a free display number itself and writes it once it accepts clients. It never
  # resets: a server that resets when its last client leaves turns a client away meanwhile.
  mkdir -p "$dir/fb"
  Xvfb -displayfd 3 -noreset -screen 0 "${width}x${height}x24" -fbdir "$dir/fb" -nolisten tcp \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  started+=($!)
  local xvfb=$!
  start_wait Xvfb "writing its display" $xvfb "$xvfb_timeout" "$dir/xvfb.log" grep -qs '^[0-9]' "$dir/display"
  export DISPLAY=":$(head -n 1 "$dir/display")"
  start_wait Xvfb "answering" $xvfb "$xvfb_timeout" "$dir/xvfb.log" server_answers
  root_id=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')

  local cmd=()
  case $wm in
  openbox) cmd=(openbox --sm-disable) ;;
  kwin) cmd=(kwin_x11 --replace) ;;
  mutter) cmd=(mutter --x11 --replace --sm-disable) ;;
  xfwm4) cmd=(xfwm4 --compositor=on --sm-client-disable) ;;
  icewm) cmd=(icewm) ;;
  fluxbox)
    # A fresh Fluxbox sets its style's wallpaper through fbsetbg, which, with no setter
    # installed, puts up an xmessage that takes the keyboard from the start window.
    mkdir -p "$HOME/.fluxbox" && echo 'background: none' >"$HOME/.fluxbox/overlay"
    cmd=(fluxbox)
    ;;
  marco) cmd=(marco --replace --composite --sm-disable) ;;
  *) give_up "no window manager called $wm" ;;
  esac
  command -v "${cmd[0]}" >/dev/null || give_up "${cmd[0]} is not installed (tools/deps.sh installs it)"
  # Services the bus starts for the window manager (KWin's kglobalaccel) need the display.
  dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME \
    XDG_DATA_HOME HOME QT_QPA_PLATFORM >>"$dir/wm.log" 2>&1
  # In a session of its own: KWin ends its whole process group when it is stopped.
  setsid "${cmd[@]}" >"$dir/wm.log" 2>&1 &
  started+=($!)
  local wm_pid=$!
  start_wait "$wm" "managing the screen" $wm_pid "$wm_timeout" "$dir/wm.log" wm_ready
  [[ $wm == icewm ]] && start_wait "$wm" "showing its taskbar" $wm_pid "$wm_timeout" "$dir/wm.log" icewm_taskbar_reserved
  read -r ax ay aw ah _ < <(workarea)
  s=$(awk -v w="$aw" -v h="$ah" 'BEGIN { a = w / 1024; b = h / 742; printf "%.6f", (a < b ? a : b) }')
  note "display $DISPLAY, available area ${aw}x${ah}+${ax}+${ay}, layout scale $s"

  run_start=$(now_ms)
  "$exam" >"$dir/program.log" 2>&1 &
  exam_pid=$!
  started+=($exam_pid)
  imposed_seen=

  # The start window, centred and active; the agree box, then Tab to the start button and
  # keypad Enter.
  start_wait "$(basename "$exam")" "showing its start window Form1" "$exam_pid" "$start_timeout" \
    "$dir/program.log" shown_role Form1
  check_centred Form1 10065 7140 # flow/StartWindow.cpp
  check_active Form1 "at start"
  check_desktop Form1
  screenshot 01-start # after the checks: KWin fades a new window in
  click_twips Form1 9607 4777 10065 # Check1, the agree box
  key Tab
  key KP_Enter
  if wait_until "$react_timeout" shown_role Form4; then
    pass "KP_Enter on Form1's start button (after Tab from the agree box) started the run"
  else
    fail "KP_Enter on Form1's focused start button did nothing; clicking it instead"
    click_twips Form1 5107 5707 10065 # Command1, the start button
    wait_shown Form4 "$step_timeout" || return
  fi
  check_centred Form4 7890 5010 # flow/PreparingScreen.cpp
  screenshot 02-preparing

  # The general section: the strip and maaref below it, maaref active with the keyboard.
  wait_shown maaref "$handoff_timeout" || return
  wait_shown Form3 "$step_timeout" || return
  local sw sh
  sw=$(rnd "1024 * $s") sh=$(rnd "65 * $s")
  check_placed Form3 "$ax" "$ay" "$sw" "$sh"
  check_placed maaref "$ax" $((ay + sh)) "$sw" "$(rnd "677 * $s")"
  check_active maaref "general section start"
  screenshot 03-general
  check_desktop maaref
  check_icon_sizes maaref
  check_unshadowed Form3
  check_keyboard_reaches maaref "general section start"
  check_stays Form3 "$ax" "$ay"
  check_stays maaref "$ax" $((ay + sh))
  check_active maaref "after the drags"
  check_wm_actions maaref "$ax" $((ay + sh)) "$sw" "$(rnd "677 * $s")"
  check_desktop maaref

  # No click is lost after a click on the booklet: a box, a subject button, the end button.
  local bx by before
  read -r bx by < <(twips_point maaref "${box1[@]}")
  before=$(spot "$bx" "$by")
  click_after_booklet maaref "${box1[@]}"
  if wait_until "$react_timeout" eval '[[ $(spot '"$bx $by"') != "$before" ]]'; then
    pass "a click on a box after a click on the booklet ticked it"
  else
    fail "a click on a box after a click on the booklet was lost"
  fi
  strip_active && fail "the clock strip became the active window"
  click_after_booklet maaref "${form2_button[@]}"
  if wait_until "$react_timeout" shown_role Form2 && wait_until "$react_timeout" hidden "${win[maaref]}"; then
    pass "a click on a subject button after a click on the booklet switched to Form2"
    check_active Form2 "after the switch"
  else
    fail "a click on a subject button after a click on the booklet was lost"
    return
  fi
  click_after_booklet Form2 "${end_button[@]}"
  if wait_until "$react_timeout" shown_role exit2; then
    pass "a click on the end button after a click on the booklet opened exit2"
  else
    fail "a click on the end button after a click on the booklet was lost"
    return
  fi
  check_centred exit2 4710 2475 layout # flow/YesNoDialog.cpp
  check_active exit2 "exit2 opened"
  check_desktop Form2

  # The dialog stays above the window it was opened from after a click there; that click
  # leaves the keyboard where the candidate clicked.
  click_twips Form2 "${booklet[@]}"
  wait_until "$react_timeout" active_is "${win[Form2]}" || note "Form2 not active after a click on its booklet"
  if holds_for 0.5 dialog_above exit2 Form2; then
    pass "after a click on Form2's booklet exit2 stays above Form2"
  else
    fail "after a click on Form2's booklet exit2 is not above Form2 (window manager's stacking: $(client_ids _NET_CLIENT_LIST_STACKING); on screen: $(shown_above "${win[exit2]}" "${win[Form2]}" && echo above || echo under))"
  fi
  strip_active && fail "the clock strip became the active window"
  screenshot 04-dialog-after-click
  click_twips exit2 300 300 4710 # an inert spot of the dialog
  press_enter_on_dialog exit2 Return "exit2 after clicks on Form2 and on exit2" Form2

  # Tab to Yes, close through the frame, open again: keypad Enter presses No.
  click_twips Form2 "${withdraw_button[@]}"
  wait_shown form20 "$step_timeout" || return
  check_centred form20 4710 2475 layout
  wait_until "$step_timeout" active_is "${win[form20]}"
  key Tab
  wmctrl -i -c "${win[form20]}"
  if wait_until "$step_timeout" hidden "${win[form20]}"; then
    pass "form20 closed through the window manager hides it"
    check_active Form2 "after form20 closed through its frame"
  else
    fail "form20 closed through the window manager stays open"
    click_twips form20 1507 1627 4710
  fi
  program_running || give_up "closing form20 through its frame ended the program"
  click_twips Form2 "${withdraw_button[@]}"
  wait_until "$step_timeout" viewable "${win[form20]}" || give_up "the withdraw button did not show form20 again"
  press_enter_on_dialog form20 KP_Enter "form20 opened again after Tab to Yes and a frame close" Form2

  # The specialized section straight on (59 minutes on the clock): Yes on exit2 leaves it
  # open underneath load5 and then riazi.
  click_twips Form2 "${end_button[@]}"
  wait_until "$step_timeout" viewable "${win[exit2]}" || give_up "the end button did not show exit2 again"
  # Yes is clicked as a candidate clicks it: on the dialog standing with the keyboard, not in
  # the instant it appears.
  check_active exit2 "exit2 opened again" 0.3
  click_twips exit2 3187 1627 4710 # Yes
  wait_shown load5 "$step_timeout" || return
  check_centred load5 7890 5010
  wait_shown riazi "$handoff_timeout" || return
  wait_shown timer "$step_timeout" || return
  check_placed timer "$ax" "$ay" "$sw" "$sh"
  check_active riazi "specialized section start"
  screenshot 05-specialized
  check_desktop riazi
  check_unshadowed timer
  check_stays timer "$ax" "$ay"
  check_stays riazi "$ax" $((ay + sh))
  check_wm_actions timer "$ax" "$ay" "$sw" "$sh"
  check_switcher riazi
  if viewable "${win[exit2]}" && stacked_above "${win[riazi]}" "${win[exit2]}"; then
    pass "exit2, answered Yes, stays underneath riazi"
  else
    fail "exit2 after its Yes: viewable $(viewable "${win[exit2]}" && echo yes || echo no), not underneath riazi"
  fi
  check_keyboard_reaches riazi "specialized section start"
  strip_active && fail "the clock strip became the active window"

  [[ -n $imposed_seen ]] && note "$wm offers$imposed_seen whatever the hints say (the program undoes it)"
  if program_running; then
    pass "program still running at the end of the checks"
  else
    fail "program ended during the checks"
  fi
}

if [[ ${1:-} == --one ]]; then
  shift
  address=${EXAM_PUBLISHER_ADDRESS:-www.example.com}
  run_one "$@"
  stop_started
  rm -rf "$dir/fb"
  for f in "$dir"/*.xwd; do
    [[ -e $f ]] || continue
    if ((failures)); then convert "$f" "${f%.xwd}.png" && rm -f "$f"; else gzip -1 "$f"; fi
  done
  exit $((failures > 0))
fi

# --- every window manager on every screen --------------------------------------------------

exam=${1:?usage: desktop.sh MOCK_EXAM WORK_DIR [WINDOW_MANAGER...]}
work=${2:?usage: desktop.sh MOCK_EXAM WORK_DIR [WINDOW_MANAGER...]}
shift 2
wms=("$@")
((${#wms[@]})) || wms=("${all_wms[@]}")
[[ -x $exam ]] || { echo "FAIL no program at $exam"; exit 1; }
for tool in Xvfb xdotool xprop xwininfo wmctrl import awk md5sum dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/deps.sh installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"

runs=0 failed_runs=()
started_at=$(now_ms)
for wm in "${wms[@]}"; do
  for screen in "${screens[@]}"; do
    runs=$((runs + 1))
    dir="$work/$wm-$screen"
    mkdir -p "$dir"
    t0=$(now_ms)
    # One session bus for the window manager and the program, as a desktop session has.
    dbus-run-session -- bash "$0" --one "$exam" "$dir" "$wm" "${screen%x*}" "${screen#*x}" \
      2>"$dir/session.log" </dev/null
    rc=$?
    note_label="[$wm $screen]"
    printf '      %-22s run took %d s\n' "$note_label" $((($(now_ms) - t0) / 1000))
    ((rc)) && failed_runs+=("$wm $screen")
  done
done

echo "$((runs - ${#failed_runs[@]})) of $runs runs passed in $((($(now_ms) - started_at) / 1000)) s"
if ((${#failed_runs[@]})); then
  echo "failed: ${failed_runs[*]}; screenshots and logs in $work"
  exit 1
fi
echo "all checks passed; screenshots in $work"
