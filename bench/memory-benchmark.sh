#!/usr/bin/env bash
# Builds the saver for release and follows its resident memory while it runs: bench/README.md says what.
#   bench/memory-benchmark.sh [SECONDS [WIDTHxHEIGHT]]     (default: 600 s at 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build-release.sh veloria_saver veloria-memory-benchmark
exec build-bench/bench/veloria-memory-benchmark "$PWD/build-bench/veloria.scr" "$@"
