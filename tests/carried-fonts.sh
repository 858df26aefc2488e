#!/usr/bin/env bash
# The booklet pictures, every window's picture and the printed review come out the same, and
# the typesetter's tests pass, whether or not the machine has common extra font packages: made
# once under a fontconfig that shows every installed font and once under one that hides the
# extra packages' files, then compared byte for byte (the review as rendered pages).
# Usage: carried-fonts.sh BOOKLETGEN SCREENSHOTS TYPESETTER_TEST WORK_DIR
set -euo pipefail
bookletgen=${1:?usage: carried-fonts.sh BOOKLETGEN SCREENSHOTS TYPESETTER_TEST WORK_DIR}
screenshots=${2:?}
typesetter=${3:?}
work=${4:?}
extra=(fonts-noto-core fonts-liberation2 fonts-freefont-ttf fonts-dejavu-extra)

rm -rf "$work"
mkdir -p "$work"
files=()
for package in "${extra[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    echo "FAIL $package is not installed, so the test would prove nothing: run tools/deps.sh"
    exit 1
  fi
  mapfile -t -O "${#files[@]}" files < <(dpkg -L "$package" | grep -E '\.(ttf|otf|ttc)$')
done

header='<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>'
printf '%s\n</fontconfig>\n' "$header" >"$work/with.conf"
{
  printf '%s\n  <selectfont><rejectfont>\n' "$header"
  printf '    <glob>%s</glob>\n' "${files[@]}"
  printf '  </rejectfont></selectfont>\n</fontconfig>\n'
} >"$work/without.conf"

# Each configuration must show, or hide, the extra fonts, or the comparison proves nothing.
shown=$(FONTCONFIG_FILE="$work/with.conf" fc-list : file | grep -cF -f <(printf '%s\n' "${files[@]}") || true)
hidden=$(FONTCONFIG_FILE="$work/without.conf" fc-list : file | grep -cF -f <(printf '%s\n' "${files[@]}") || true)
if ((shown == 0 || hidden != 0)); then
  echo "FAIL the configurations do not differ as meant: $shown extra fonts shown, $hidden not hidden"
  exit 1
fi
echo "with: $shown extra font files shown; without: all hidden"

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
failures=0
for name in with without; do
  out="$work/$name"
  mkdir -p "$out/booklets" "$out/pictures"
  export FONTCONFIG_FILE="$work/$name.conf"
  if ! "$bookletgen" --out "$out" >"$work/$name-bookletgen.log" 2>&1; then
    echo "FAIL the generator failed $name the extra fonts:"
    cat "$work/$name-bookletgen.log"
    exit 1
  fi
  if ! "$typesetter" >"$work/$name-typesetter.log" 2>&1; then
    echo "FAIL the typesetter's tests failed $name the extra fonts:"
    grep -A4 '^FAIL' "$work/$name-typesetter.log" || tail -20 "$work/$name-typesetter.log"
    failures=$((failures + 1))
  fi
  "$screenshots" "$out/windows" >"$work/$name-screenshots.log" 2>&1
  pdffonts "$out/windows/review.pdf" | awk 'NR > 2 { print $1 }' | sed 's/^[A-Z]\{6\}+//' >"$out/windows/review-fonts.txt"
  pdftoppm -r 36 -png "$out/windows/review.pdf" "$out/windows/review-page"
  rm "$out/windows/review.pdf"
  unset FONTCONFIG_FILE
done

count=$(find "$work/with" -type f | wc -l)
if ! diff -rq "$work/with" "$work/without" >"$work/differences.txt"; then
  echo "FAIL these differ between a machine with the extra fonts and one without:"
  sed -e "s|$work/||g" "$work/differences.txt"
  failures=$((failures + 1))
fi
((failures == 0)) && echo "PASS $count pictures and files identical with and without the extra fonts"
exit $((failures > 0))
