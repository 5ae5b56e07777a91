#!/usr/bin/env bash
# Builds the saver for release and measures it from outside beside xfishtank: bench/README.md says what.
#   bench/scene-benchmark.sh [SECONDS [WIDTHxHEIGHT ...]]     (default: 60 s at 1920x1080 and 3840x2160)
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build-release.sh veloria_saver veloria-scene-benchmark
exec build-bench/bench/veloria-scene-benchmark "$PWD/build-bench/veloria.scr" "$@"
