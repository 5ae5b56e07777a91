#!/usr/bin/env bash
# Builds the saver and starts it full screen (any key or mouse move ends it). Extra arguments replace "/s",
# e.g. scripts/run.sh /c for the settings dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELORIA_TESTS=OFF -DVELORIA_BENCH=OFF >/dev/null
cmake --build build-release --target veloria_saver
if [ $# -eq 0 ]; then set -- /s; fi
exec build-release/veloria.scr "$@"
