#!/usr/bin/env bash
# A blind candidate's sitting: the real program with the real screen reader (Orca) on Xvfb,
# walked by keyboard alone (xdotool key), once under openbox and once with no window
# manager: the dialogs answered by Esc and by No, F2 and Page Down over a dialog, and no
# dialog counted that the candidate cannot see. Each step waits for what Orca speaks, read from its debug log, and checks it
# against the program's windows as the accessibility bus shows them.
#
# Usage: orca.sh MOCK_EXAM WORK_DIR
# Prints one PASS or FAIL line per check and exits non-zero if any failed; exits 77 (a skip)
# only when Orca or its speech server is not installed. Logs go to WORK_DIR, one folder per run.
set -uo pipefail

exam=${1:?usage: orca.sh MOCK_EXAM WORK_DIR}
work=${2:?usage: orca.sh MOCK_EXAM WORK_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
self="$here/$(basename "${BASH_SOURCE[0]}")"
# Orca's own Python, which has its accessibility bindings (pyatspi), whatever python3 is first in PATH.
readonly python=/usr/bin/python3

# Everything a step may take, in seconds; each ends as soon as what it waits for comes.
readonly start_timeout=60 speech_timeout=15 handoff_timeout=30 end_timeout=30

failures=0
label=
pass() { printf 'PASS  %-10s %s\n' "[$label]" "$*"; }
fail() { printf 'FAIL  %-10s %s\n' "[$label]" "$*"; failures=$((failures + 1)); }
note() { printf '      %-10s %s\n' "[$label]" "$*"; }

# alive, stop_pid, stop_started, now_ms, wait_until.
source "$here/lib.sh"

# ================================================================================================
# Inside the session bus: the speech server, Orca, the program and the walk.
# ================================================================================================
inside() {
  label=$1
  local dir=$2 log="$2/orca.log"
  trap stop_started EXIT

  mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
  speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    >"$dir/speechd.log" 2>&1 &
  started+=($!)
  wait_until 10 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
    || { fail "speech-dispatcher did not open its socket (log: $dir/speechd.log)"; return; }

  : >"$log"
  orca --debug-file "$log" --disable braille,braille-monitor >"$dir/orca.out" 2>&1 &
  local orca_pid=$!
  started+=($orca_pid)
  if ! wait_until "$start_timeout" grep -qa "SPEECH OUTPUT: 'Screen reader on" "$log"; then
    fail "Orca did not start speaking: $(tail -n 2 "$dir/orca.out" | tr '\n' ' ')(log: $log)"
    return
  fi
  pass "Orca runs and speaks through speech-dispatcher's dummy output"

  "$exam" >"$dir/program.log" 2>&1 &
  exam_pid=$!
  started+=($exam_pid)
  walk "$log" "$dir"
}

# --- what Orca said ----------------------------------------------------------------------------

mark=0
log=
# Starts a step: only what Orca says from now on counts for it.
begin() { mark=$(stat -c %s "$log"); }
# The spoken utterances since the step began, one a line. An utterance may run over several
# lines of the log; a new entry starts with a time stamp.
spoken() {
  "$python" - "$log" "$mark" <<'PY'
import re, sys
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]))
    text = f.read().decode("utf-8", "replace")
entry = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.M)
for e in entry.split(text):
    m = re.match(r"SPEECH OUTPUT: '(.*)' ?\{[^{}]*\}\s*$", e, re.S)
    if m:
        print(" ".join(m.group(1).split()))
PY
}
said() { spoken | grep -qaF -- "$1"; }
said_re() { spoken | grep -qaE -- "$1"; }

# expect WHAT TEXT: Orca says TEXT (somewhere in an utterance) within the time of a step.
expect() {
  if wait_until "$speech_timeout" said "$2"; then
    pass "$1: «$2»"
    return 0
  fi
  fail "$1: Orca never said «$2»; it said: $(spoken | tail -n 6 | tr '\n' '|')"
  return 1
}

key() { xdotool key --clearmodifiers "$@"; }

# The accessibility tree as the bus shows it, through a small pyatspi script.
atspi() { "$python" - "$@" <<'PY'
import sys, pyatspi
def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "mock-exam":
            return a
    sys.exit("no mock-exam on the accessibility bus")
def windows():
    return [w for w in app() if w is not None]
what = sys.argv[1]
if what == "strip":
    # The clock strip: its labels hold hours, ':', minutes, ':', seconds. Read in one go, its
    # name must be the sentence its figures make.
    def sentence(h, m, s):
        fa = lambda n: str(n).translate({ord(str(i)): chr(0x06F0 + i) for i in range(10)})
        parts = [f"{fa(n)} {unit}" for n, unit in ((h, "ساعت"), (m, "دقیقه")) if n]
        if s or not parts:
            parts.append(f"{fa(s)} ثانیه")
        return "زمان باقیمانده: " + " و ".join(parts)
    for w in windows():
        if w.name.startswith("زمان باقیمانده") and w.getState().contains(pyatspi.STATE_SHOWING):
            names = [c.name for c in w]
            h, m, s = (int(n or 0) for n in names[0:5:2])
            print(w.name); print(h, m, s)
            print("consistent" if w.name == sentence(h, m, s) else "inconsistent")
            break
elif what == "card":
    for w in windows():
        if w.name == "کارنامه":
            for c in w:
                if c.getRole() == pyatspi.ROLE_TEXT:
                    t = c.queryText()
                    print("%s: %s" % (c.name, t.getText(0, -1)))
elif what == "role":
    for w in windows():
        if w.name == sys.argv[2]:
            print(w.getRoleName())
elif what == "language":
    # Each label of the windows on screen whose text is in sys.argv[2]: its language attribute.
    for w in windows():
        for c in w:
            if c.getRole() == pyatspi.ROLE_LABEL and sys.argv[2] in c.name:
                attrs = dict(a.split(":", 1) for a in c.queryText().getAttributes(0)[0].split(";") if ":" in a)
                print(attrs.get("language", "-"))
PY
}

# The clock Orca spoke must be a time the strip showed: what it shows now or a few seconds
# earlier, or in its first seconds the figures it is created with (0:59:0) before it first
# ticks. And the strip's name on the bus is the sentence of its figures at that moment.
check_clock() {
  local spoken_time=$1 full=$2 strip h m s now then
  strip=$(atspi strip) || { fail "clock: cannot read the strip from the accessibility bus"; return; }
  read -r h m s <<<"$(sed -n 2p <<<"$strip")"
  now=$((h * 3600 + m * 60 + s))
  then=$(seconds_of "$spoken_time")
  if [[ -n $then ]] && { ((then >= now && then - now <= 10)) || ((then == 59 * 60 && full - now <= 10)); }; then
    pass "clock: Orca said «$spoken_time»; the strip shows $h:$m:$s"
  else
    fail "clock: Orca said «$spoken_time» ($then s) but the strip shows $h:$m:$s ($now s)"
  fi
  if [[ $(sed -n 3p <<<"$strip") == consistent ]]; then
    pass "clock: the strip's name is its figures: «$(head -n1 <<<"$strip")» at $h:$m:$s"
  else
    fail "clock: the strip's name «$(head -n1 <<<"$strip")» is not its figures $h:$m:$s"
  fi
}

# 12 -> ۱۲
persian() { sed 'y/0123456789/۰۱۲۳۴۵۶۷۸۹/' <<<"$1"; }

# "زمان باقیمانده: ۱ ساعت و ۳۹ دقیقه و ۵۹ ثانیه" -> seconds.
seconds_of() {
  "$python" - "$1" <<'PY'
import re, sys
text = sys.argv[1].translate({0x06F0 + i: str(i) for i in range(10)})
total = 0
for n, unit in re.findall(r"(\d+) (ساعت|دقیقه|ثانیه)", text):
    total += int(n) * {"ساعت": 3600, "دقیقه": 60, "ثانیه": 1}[unit]
print(total if re.search(r"\d", text) else "")
PY
}

# The X window of the program's window with that name (WM_WINDOW_ROLE), framed or not.
window_of() {
  local id
  for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    [[ $(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null) == *"= \"$1\"" ]] && { echo "$id"; return 0; }
  done
  return 1
}

focused_role() { xprop -id "$(xdotool getwindowfocus 2>/dev/null)" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# The keyboard sits in the strip (it took the activation): Tab hands it to the window below.
# FULL: the section's time in seconds.
leave_strip() {
  if said "زمان باقیمانده:" || [[ $(focused_role) == Form3 || $(focused_role) == timer ]]; then
    local t
    t=$(spoken | grep -a "زمان باقیمانده:" | head -n1 | sed 's/ frame.*$//; s/\.$//')
    [[ -n $t ]] && check_clock "$t" "$1"
    begin
    key Tab
  else
    note "the strip was not announced: the subject window had the keyboard at once"
  fi
}

# F2 from the sheet: the time left, as the strip shows it. FULL: the section's time in seconds.
ask_time() {
  begin; key F2
  if wait_until "$speech_timeout" said "زمان باقیمانده:"; then
    check_clock "$(spoken | grep -ao 'زمان باقیمانده:[^.]*' | tail -n1)" "$1"
  else
    fail "F2 said no time: $(spoken | tail -n 3 | tr '\n' '|')"
  fi
}

# back_to_box WHAT BOX: after a dialog closed, Orca says where the keyboard landed, the box
# alone: neither the window again (its name, its F2 hint) nor a count of dialogs.
back_to_box() {
  expect "$1: the keyboard is back on the box" "$2" || return 1
  local stale
  stale=$(spoken | grep -aE 'unfocused dialog' | head -n 1)
  if [[ -n $stale ]]; then
    fail "$1: a dialog no longer there is counted: «$stale»"
    return 1
  fi
  stale=$(spoken | grep -aE ' frame|با کلید F2' | head -n 2 | tr '\n' '|')
  if [[ -z $stale ]]; then
    pass "$1: the box alone is read: «$(spoken | grep -aF -- "$2" | head -n1)»"
  else
    fail "$1: the window is read again before the box: «$stale»"
  fi
}

# No "unfocused dialog" in what Orca said since the log offset given: no dialog is left
# showing where the candidate cannot see it.
no_unfocused_dialog() {
  local what=$1 from=$2 saved=$mark
  mark=$from
  if said "unfocused dialog"; then
    fail "$what: Orca counts a dialog that is not there: «$(spoken | grep -a 'unfocused dialog' | head -n1)»"
  else
    pass "$what: no unfocused dialog is spoken"
  fi
  mark=$saved
}

walk() {
  log=$1
  local dir=$2

  # --- the start window: its heading, its rules, the agree box --------------------------------
  begin
  if ! wait_until "$start_timeout" said "آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار"; then
    fail "the start window was never announced: $(spoken | tail -n 3 | tr '\n' '|') (log: $log)"
    return
  fi
  pass "Form1 announced by its heading, not the address"
  said "www.example.com frame" && fail "Form1 is still announced by the publisher's address"
  expect "Form1 reads its rules as it opens" "شما ابتدا 60 دقيقه زمان داريد"
  expect "Form1 reads the last rule too" "کارنامه دروس تخصصي و عمومي برايتان صادر خواهد شد"
  expect "the agree box speaks its sentence" "من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم check box not checked"
  [[ $(atspi role "آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار") == frame ]] \
    && pass "Form1's role on the bus is frame (Qt's window)" || fail "Form1's role is $(atspi role "آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار")"
  [[ $(atspi language "ver") == en ]] && pass "the version line is tagged English" \
    || fail "the version line's language is '$(atspi language "ver")'"
  [[ $(atspi language "کليه حقوق") == fa ]] && pass "the copyright line is tagged Persian" \
    || fail "the copyright line's language is '$(atspi language "کليه حقوق")'"
  begin; key space
  expect "Space ticks the agree box" "checked"
  begin; key Tab
  expect "Tab reaches the start button" "شروع آزمون عمومي push button"

  # --- preparing, then the general section -------------------------------------------------------
  begin; key Return
  expect "the preparing screen reads its message" "سوالات آزمون عمومي در حال آماده سازي است" || return
  begin
  if ! wait_until "$handoff_timeout" said_re "پرسش ۱، گزینه الف|زمان باقیمانده:"; then
    fail "the general section never came: $(spoken | tail -n 3 | tr '\n' '|')"
    return
  fi
  leave_strip 3600
  expect "maaref announced by its subject" "معارف اسلامي frame"
  expect "the sheet's first box" "پرسش ۱، گزینه الف check box not checked" || return
  ask_time 3600

  # --- a few boxes ------------------------------------------------------------------------------
  begin; key Down
  expect "Down: the next question" "پرسش ۲، گزینه الف"
  begin; key Left
  expect "Left: the next choice" "پرسش ۲، گزینه ب"
  begin; key space
  expect "Space marks the box" "checked"

  # --- the booklet reads the question in view; its scroll bar speaks a question, not twips ------
  begin; key Tab
  expect "Tab into the booklet reads the question in view" "پرسش ۱: "
  begin; key Tab
  expect "the scroll bar, by name and position" "پیمایش دفترچهٔ پرسش‌ها scroll bar 1"
  expect "the scroll bar says where the booklet stands" "پرسش ۱ از پرسش‌های ۱ تا ۳۰"
  begin; key Down
  expect "Down on the scroll bar says where the booklet stands" "پرسش ۱ از پرسش‌های ۱ تا ۳۰"
  begin; key Next
  local at_top=
  if wait_until "$speech_timeout" said_re "پرسش ([۲۳۴۵۶۷۸۹]|[۱۲][۰۱۲۳۴۵۶۷۸۹]|۳۰) از پرسش‌های ۱ تا ۳۰"; then
    at_top=$(spoken | grep -aoE "پرسش [۰۱۲۳۴۵۶۷۸۹]+ از" | tail -n1 | sed 's/پرسش //; s/ از//; y/۰۱۲۳۴۵۶۷۸۹/0123456789/')
    pass "Page Down on the scroll bar speaks the question now at the top: «$at_top»"
  else
    fail "Page Down on the scroll bar spoke no question: $(spoken | tail -n 3 | tr '\n' '|')"
  fi
  said_re "^[0-9]+\.?$" && fail "the scroll bar still speaks a bare figure: $(spoken | grep -aE '^[0-9]+\.?$' | head -n1)"
  if [[ -n $at_top ]]; then
    begin; key shift+Tab
    expect "back into the booklet: the question now at the top" "پرسش $(persian "$at_top"): "
    begin; key Tab
  fi

  # --- the subject buttons, right to left; a switch ----------------------------------------------
  begin; key Tab
  expect "the rightmost subject button comes first" "زبان خارجه push button"
  begin; key Tab
  expect "then the one to its left" "ادبيات فارسي push button"
  begin; key shift+Tab
  expect "Shift+Tab goes back" "زبان خارجه push button"
  begin; key Return
  expect "zaban announced by its subject" "زبان خارجه frame"
  expect "zaban's sheet has the keyboard" "پرسش ۶۱، گزینه الف check box not checked" || return
  begin; key Next
  if wait_until "$speech_timeout" said_re "پرسش [۰۱۲۳۴۵۶۷۸۹]+ از پرسش‌های ۶۱ تا ۹۰"; then
    pass "Page Down from the sheet says the question now at the top: «$(spoken | grep -aoE "پرسش [۰۱۲۳۴۵۶۷۸۹]+ از پرسش‌های ۶۱ تا ۹۰" | tail -n1)»"
  else
    fail "Page Down from the sheet said no question: $(spoken | tail -n 3 | tr '\n' '|')"
  fi

  # --- a dialog opened and answered -------------------------------------------------------------
  begin; key Escape
  expect "Esc opens form20, a dialog named by its question" "آيا شما واقعا قصد خروج از آزمون را داريد؟ dialog" || return
  expect "No has the keyboard" "خير push button"
  # The keys that speak without moving the keyboard work over the dialog as well.
  begin; key F2
  expect "F2 with form20 open speaks the time" "زمان باقیمانده:"
  begin; key Next
  if wait_until "$speech_timeout" said_re "پرسش [۰۱۲۳۴۵۶۷۸۹]+ از پرسش‌های ۶۱ تا ۹۰"; then
    pass "Page Down with form20 open speaks the question at the top"
  else
    fail "Page Down with form20 open said nothing: $(spoken | tail -n 3 | tr '\n' '|')"
  fi
  begin; key Escape
  back_to_box "Esc on form20" "پرسش ۶۱، گزینه الف check box"
  begin; key Escape
  expect "Esc opens form20 again" "آيا شما واقعا قصد خروج از آزمون را داريد؟ dialog" || return
  local after_no
  after_no=$(stat -c %s "$log")
  begin; key Return
  if ! back_to_box "No on form20" "پرسش ۶۱، گزینه الف check box"; then
    # Nothing gave the keyboard back (with no window manager only the program can): go on
    # from zaban all the same, so the rest of the sitting is still checked.
    note "the keyboard is in «$(focused_role)»; giving it to zaban to go on"
    begin
    xdotool windowfocus "$(window_of zaban)" 2>/dev/null
    expect "zaban's sheet once it has the keyboard" "پرسش ۶۱، گزینه الف check box" || return
  fi

  # --- the end of the general section -----------------------------------------------------------
  # From the sheet, Shift+Tab goes back to withdraw and then to end the section.
  begin; key shift+Tab
  expect "Shift+Tab from the sheet: withdraw" "انصراف از آزمون push button"
  begin; key shift+Tab
  expect "then end the general section" "پايان آزمون عمومي push button"
  begin; key Return
  expect "exit2 is a dialog named by its question" "آيا آزمون عمومي شما به پايان رسيد؟ dialog" || return
  begin; key Escape
  back_to_box "Esc on exit2" "پرسش ۶۱، گزینه الف check box"
  no_unfocused_dialog "zaban after the answered dialogs" "$after_no"
  begin; key shift+Tab shift+Tab Return
  expect "exit2 opened again" "آيا آزمون عمومي شما به پايان رسيد؟ dialog" || return
  begin; key Tab
  expect "Tab to Yes" "بله push button"
  begin; key Return
  expect "the preparing screen of the specialized section" "سوالات آزمون تخصصي در حال آماده سازي است"

  # --- the specialized section ------------------------------------------------------------------
  # exit2, answered Yes, stays open underneath from here on.
  local specialized_from
  specialized_from=$(stat -c %s "$log")
  begin
  if ! wait_until "$handoff_timeout" said_re "پرسش ۹۱، گزینه الف|زمان باقیمانده:"; then
    fail "the specialized section never came: $(spoken | tail -n 3 | tr '\n' '|')"
    return
  fi
  leave_strip 6000
  expect "riazi announced by its subject" "رياضي و آمار frame"
  expect "riazi's sheet" "پرسش ۹۱، گزینه الف check box not checked" || return
  ask_time 6000
  begin; key space
  expect "a box marked in riazi" "checked"
  begin; key shift+Tab shift+Tab
  expect "end the specialized section" "پايان آزمون push button"
  begin; key Return
  expect "exit3 is a dialog named by its question" "آيا آزمون تخصصي شما به پايان رسيد؟ dialog" || return
  begin; key F2
  expect "F2 with exit3 open speaks the time" "زمان باقیمانده:"
  begin; key Escape
  back_to_box "Esc on exit3" "پرسش ۹۱، گزینه الف check box"
  no_unfocused_dialog "the specialized section, exit2 left underneath" "$specialized_from"
  begin; key shift+Tab shift+Tab Return
  expect "exit3 opened again" "آيا آزمون تخصصي شما به پايان رسيد؟ dialog" || return
  begin; key Tab Return

  # --- the card -----------------------------------------------------------------------------------
  expect "the screen before the card" "کارنامه شما در حال آماده سازي است"
  begin
  if ! wait_until "$handoff_timeout" said "کارنامه frame"; then
    fail "the card was never announced: $(spoken | tail -n 3 | tr '\n' '|')"
    return
  fi
  pass "the card announced: «کارنامه frame»"
  local figures line missing=0
  figures=$(atspi card)
  [[ $(wc -l <<<"$figures") -eq 9 ]] || fail "the card shows $(wc -l <<<"$figures") figures on the bus, not 9"
  while IFS= read -r line; do
    said "$line" || { fail "the card's figure «$line» was not read"; missing=1; }
  done <<<"$figures"
  ((missing)) || pass "the card reads its nine figures as the bus shows them: $(tr '\n' '|' <<<"$figures")"
  expect "print has the keyboard" "چاپ کارنامه push button"
  begin; key Tab
  expect "Tab to leave" "خروج push button"
  begin; key Return
  expect "the end screen" "پايان آزمون frame"
  if wait_until "$end_timeout" bash -c "! kill -0 $exam_pid 2>/dev/null"; then
    pass "the program ended after its end screen"
  else
    fail "the program still runs $end_timeout s after the end screen"
  fi
}

if [[ ${1:-} == --inside ]]; then
  # bash orca.sh --inside LABEL DIR MOCK_EXAM: the part that runs on the session bus.
  exam=$4
  inside "$2" "$3"
  echo "failures=$failures" >"$3/result"
  exit 0
fi

# ================================================================================================
# Outside: the X server, the window manager and a session bus for each run.
# ================================================================================================
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "SKIP $tool is not installed (tools/deps.sh installs it)"; exit 77; }
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP at-spi2-core is not installed"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP python3-pyatspi (Orca's own) is not installed"; exit 77; }
[[ -x $exam ]] || { echo "FAIL no program at $exam"; exit 1; }
for tool in Xvfb openbox xdotool xprop dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/deps.sh installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
trap stop_started EXIT
for sig in INT TERM HUP; do trap "echo 'stopped by SIG$sig'; exit 130" "$sig"; done

# run LABEL WM: one sitting; WM is openbox or none.
run() {
  label=$1
  local wm=$2 dir="$work/$1"
  mkdir -p "$dir/home/.config/speech-dispatcher" "$dir/home/.local/share/orca" "$dir/runtime"
  chmod 700 "$dir/runtime"
  # The dummy module, through libao's null driver: speech goes nowhere, and without a speech
  # server that answers Orca would wait for it.
  cat >"$dir/home/.config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
LogLevel 2
CONF
  echo "default_driver=null" >"$dir/home/.libao"
  # Orca's debug log as it happens, a line at a time, so each step can wait on it.
  cat >"$dir/home/.local/share/orca/orca-customizations.py" <<'PY'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PY

  rm -f "$dir/display"
  # Never resetting: a server that resets when its last client leaves turns clients away
  # meanwhile, and a stray client of another test on a reused display number is enough.
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  local xvfb=$!
  started+=($xvfb)
  if ! wait_until 15 grep -qs '^[0-9]' "$dir/display"; then
    fail "Xvfb gave no display (log: $dir/xvfb.log)"
    stop_started
    return
  fi
  local display=":$(head -n 1 "$dir/display")"
  if [[ $wm == openbox ]]; then
    DISPLAY=$display openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    started+=($!)
    if ! wait_until 15 bash -c "DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"; then
      fail "openbox did not take the screen (log: $dir/openbox.log)"
      stop_started
      return
    fi
  fi
  note "display $display, window manager: $wm"

  # A private home and runtime folder and a session bus of its own: the accessibility bus
  # and Orca's settings belong to this run alone.
  env -i PATH="$PATH" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
    XDG_DATA_HOME="$dir/home/.local/share" XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime" \
    DISPLAY="$display" LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    dbus-run-session -- bash "$self" --inside "$label" "$dir" "$exam" 2>"$dir/session.log" &
  local session=$!
  started+=($session)
  wait "$session"
  local result
  result=$(sed -n 's/^failures=//p' "$dir/result" 2>/dev/null)
  if [[ -z $result ]]; then
    fail "the sitting ended without a result (log: $dir/session.log)"
  else
    failures=$((failures + result))
  fi
  stop_started
}

run openbox openbox
run nowm none

label=all
if ((failures)); then
  echo "$failures check(s) failed; logs in $work"
  exit 1
fi
echo "all checks passed; logs in $work"
