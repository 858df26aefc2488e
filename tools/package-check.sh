#!/usr/bin/env bash
# Builds the Debian package in Release, checks it with lintian, its contents, desktop entry and metainfo,
# installs it with apt-get, starts the installed program from its desktop entry under an
# X server of its own until the start window shows, then purges the package again.
# Run as root. Usage: tools/package-check.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-package}"
timeout_s=30

fail() {
  echo "package-check: $*" >&2
  exit 1
}

bash "$here/tools/deps.sh"
if dpkg-query -W -f='${Status}' mock-exam 2>/dev/null | grep -q 'install ok installed'; then
  fail "mock-exam is already installed here; remove it first (apt-get purge mock-exam)"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target exam_install_files
rm -f "$build"/mock-exam_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/mock-exam_*.deb)
((${#debs[@]} == 1)) && [[ -f "${debs[0]}" ]] || fail "cpack made no single mock-exam_*.deb"
deb="${debs[0]}"

# The package's own description of itself.
app_id="$(sed -n 's/^EXAM_APP_ID:INTERNAL=//p' "$build/CMakeCache.txt")"
[[ -n "$app_id" ]] || fail "no EXAM_APP_ID in $build/CMakeCache.txt"
info="$(dpkg-deb --info "$deb")"
echo "$info"
for field in 'Package: mock-exam' 'Section: education' 'Depends: .*libqt6gui6' 'Depends: .*libqpdf29' \
             'Depends: .*libqt6widgets6' 'Depends: .*qt6-translations-l10n' 'Maintainer: .+'; do
  grep -Eq "^ $field" <<<"$info" || fail "control file lacks '$field'"
done
contents="$(dpkg-deb --contents "$deb" | awk '{print $NF}')"
expected=(
  ./usr/bin/mock-exam
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  ./usr/share/doc/mock-exam/copyright
  ./usr/share/doc/mock-exam/OFL.txt
  ./usr/share/doc/mock-exam/DejaVu.txt
  ./usr/share/doc/mock-exam/changelog.Debian.gz
  ./usr/share/man/man1/mock-exam.1.gz
  ./usr/share/man/fa/man1/mock-exam.1.gz
  ./usr/share/lintian/overrides/mock-exam
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

# Debian's own checks of a package: any error or warning fails; the pedantic notes are shown.
lintian --pedantic --display-info --fail-on error,warning "$deb" || fail "lintian found errors or warnings in $(basename "$deb")"
grep -q '<control>keyboard</control>' "$build/packaging/$app_id.metainfo.xml" \
  || fail "the metainfo does not declare the keyboard"

# Installed from the file as a user would; the dependencies come from the archive.
installed=0
xvfb_pid=""
app_pid=""
tmp="$(mktemp -d)"
cleanup() {
  local rc=$?
  if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq mock-exam >/dev/null || rc=1
  fi
  rm -rf "$tmp"
  exit "$rc"
}
trap cleanup EXIT
installed=1
(cd "$build" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")")

desktop="/usr/share/applications/$app_id.desktop"
# Clean means no hints or warnings either, not only no errors.
report="$(desktop-file-validate "$desktop" 2>&1)" && [[ -z "$report" ]] \
  || fail "$desktop does not validate cleanly: $report"
appstreamcli validate --no-net --strict "/usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "the metainfo does not validate"
for size in "${sizes[@]}"; do
  png="/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" \
    || fail "$png is not a ${size}px RGBA PNG: $(file -b "$png")"
done
# Files Qt finds by name at run time, out of shlibdeps' sight: the packages holding them
# must come with ours.
closure="$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
             --no-breaks --no-replaces --no-enhances mock-exam | grep -v '^ ' | sed 's/:.*//' | sort -u)"
for needed in qt6/plugins/platforms/libqxcb.so qt6/plugins/imageformats/libqjpeg.so \
              qt6/translations/qtbase_fa.qm; do
  owner="$(dpkg -S "$needed" | head -n1 | sed 's/[:,].*//')"
  grep -qxF "$owner" <<<"$closure" || fail "$needed is in $owner, which mock-exam does not depend on"
done
if grep -qaF "$here" /usr/bin/mock-exam; then
  fail "/usr/bin/mock-exam still names the source folder $here"
fi

# Started the way the applications menu starts it: the desktop entry's Exec line.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[[ "$exec_line" == mock-exam ]] || fail "unexpected Exec line '$exec_line' in $desktop"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < timeout_s * 10; ++i)); do
  [[ -s "$tmp/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
  sleep 0.1
done
[[ -s "$tmp/display" ]] || fail "Xvfb gave no display within ${timeout_s}s"
export DISPLAY=":$(head -n1 "$tmp/display")"
env -u QT_QPA_PLATFORM PATH=/usr/bin:/bin "$exec_line" >"$tmp/app.log" 2>&1 &
app_pid=$!

# Every window of the program carries its name as WM_WINDOW_ROLE; without a window
# manager its top-level windows are the root window's children.
form1_shown() {
  local id
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    if xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -qF '= "Form1"' &&
       xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
window=""
for ((i = 0; i < timeout_s * 5; ++i)); do
  window="$(form1_shown)" && break
  kill -0 "$app_pid" 2>/dev/null || fail "the installed program ended early: $(cat "$tmp/app.log")"
  sleep 0.2
done
[[ -n "$window" ]] || fail "no Form1 window was mapped within ${timeout_s}s: $(cat "$tmp/app.log")"
xprop -id "$window" WM_CLASS WM_NAME
import -window root "$build/installed-start.png"
echo "package-check: $(basename "$deb") builds, validates, installs and shows Form1" \
     "(screenshot: $build/installed-start.png)"
