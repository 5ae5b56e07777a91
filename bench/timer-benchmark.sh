#!/usr/bin/env bash
# Builds the scene for release and times its timers' ticks on the real platform: bench/README.md says what.
#   bench/timer-benchmark.sh [SECONDS [WIDTHxHEIGHT]]     (default: 60 s at 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/.."
bench/build-release.sh veloria-timer-lateness
exec build-bench/bench/veloria-timer-lateness "$@"
