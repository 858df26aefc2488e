#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# Usage: tools/test.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
bash "$here/tools/deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j 2
