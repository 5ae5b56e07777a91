#!/usr/bin/env bash
# Builds everything and runs every test twice: once with warnings as errors, once under AddressSanitizer
# and UndefinedBehaviorSanitizer; then fuzzes the settings file and the picture decoder for 30 s each. The
# end-to-end tests start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# Light optimisation keeps the long scene runs on the virtual clock to seconds (-O1 is what the
# sanitizers are meant to run with); assertions and debug information stay.
run_suite() {
    local dir=$1 level=$2; shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g $level" \
        -DVELORIA_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== build and test (warnings as errors)"
run_suite build-test -Og
echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    run_suite build-asan -O1 -DVELORIA_SANITIZE=ON -DVELORIA_BENCH=OFF
echo "== fuzz the settings file and the picture decoder"
scripts/fuzz.sh 30
