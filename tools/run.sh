#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Its Release build lives in
# build-run/, apart from the tests' Debug build in build/, so neither rebuilds the other.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/deps.sh"
cmake -S "$here" -B "$here/build-run" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$here/build-run" --target mock-exam
exec "$here/build-run/mock-exam"
