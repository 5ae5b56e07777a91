#!/usr/bin/env bash
# Builds the given targets for release in build-bench/, after installing what is missing; the benchmark
# scripts run what it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELORIA_TESTS=OFF >/dev/null
cmake --build build-bench --target "$@" | grep -E "error|warning" || true
