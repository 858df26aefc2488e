#!/usr/bin/env bash
# Builds the booklet generator on its own and checks that the booklet sources
# parse and fit their pictures. Usage:
#   tools/bookletgen/check.sh [--build-dir DIR] [--preview DIR] [WINDOW...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir=/tmp/bookletgen-build
preview=()
windows=()
while (($#)); do
  case "$1" in
    --build-dir) build_dir="${2:?--build-dir needs a folder}"; shift 2 ;;
    --preview) preview=(--preview "$(realpath -m "${2:?--preview needs a folder}")"); shift 2 ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "check.sh: unknown option $1" >&2; exit 2 ;;
    *) windows+=("$1"); shift ;;
  esac
done

# Several writers may run this at once on the same build folder.
mkdir -p "$build_dir"
exec 9>"$build_dir/.check.lock"
flock 9

generator=()
[[ -f "$build_dir/CMakeCache.txt" ]] || generator=(-G Ninja)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! cmake -S "$here" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1 ||
   ! cmake --build "$build_dir" --target bookletgen >>"$log" 2>&1; then
  cat "$log" >&2
  echo "check.sh: building the generator failed" >&2
  exit 2
fi
flock -u 9

QT_QPA_PLATFORM=offscreen "$build_dir/bookletgen" --check "${preview[@]}" "${windows[@]}" \
  2> >(grep -v '^QStandardPaths: XDG_RUNTIME_DIR' >&2)
