#!/usr/bin/env bash
# The layers include only downward: plain logic -> platform -> sheets, report -> flow.
# The linker already refuses an upward call between the libraries; this also catches an
# upward include that needs no symbol. One folder is one library.
# Usage: layers.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: layers.sh SOURCE_ROOT}

# What each layer may include besides the logic headers.
declare -A allowed=(
  [exam]="exam"
  [platform]="exam platform"
  [sheets]="exam platform sheets"
  [report]="exam platform report"
  [flow]="exam platform sheets report flow"
  [app]="exam platform sheets report flow"
)

failures=0
cd "$root" || exit 1
while IFS= read -r file; do
  layer=${file%%/*}
  while IFS= read -r included; do
    target=${included%%/*}
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "FAIL $file includes $included: $layer may include only from ${allowed[$layer]}"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^#include "\(\(exam\|platform\|sheets\|report\|flow\|app\)\/[^"]*\)".*/\1/p' "$file")
  # A header named without its folder is found through some library's include path, so its
  # layer cannot be told: every project header is named with its folder (moc's output aside).
  while IFS= read -r bare; do
    echo "FAIL $file includes \"$bare\" without its folder"
    failures=$((failures + 1))
  done < <(sed -n 's/^#include "\([^/"]*\)".*/\1/p' "$file" | grep -v '\.moc$')
done < <(ls exam/* platform/* sheets/* report/* flow/* app/* | grep -E '\.(h|cpp)$')
((failures == 0)) && echo "PASS every layer includes only downward"
exit $((failures > 0))
