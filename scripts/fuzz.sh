#!/usr/bin/env bash
# Fuzzes the settings file and the picture decoder with clang's libFuzzer (under AddressSanitizer and
# UndefinedBehaviorSanitizer), both targets at once, each for the given number of seconds (default 30),
# starting from the seeds in tests/fuzz/corpus/. The inputs found on the way go to build-fuzz/corpus/, so
# the seeds stay as they are. A crash, a broken promise, a leak or a hang (one input over 10 s) fails the
# run and leaves that input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVELORIA_FUZZ=ON >/dev/null
cmake --build build-fuzz --target FuzzSettingsFile FuzzPictureDecoder

fuzz() {
    local target=$1 seeds=$2; shift 2
    local found=build-fuzz/corpus/$target
    rm -rf "$found"
    mkdir -p "$found" build-fuzz/findings
    build-fuzz/tests/fuzz/$target -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target-" "$@" "$found" "$seeds" >"build-fuzz/$target.log" 2>&1
}

fuzz FuzzSettingsFile tests/fuzz/corpus/settings -dict=tests/fuzz/settings.dict -max_len=8192 &
settings=$!
fuzz FuzzPictureDecoder tests/fuzz/corpus/pictures -max_len=4096 &
pictures=$!

failed=0
for target in FuzzSettingsFile FuzzPictureDecoder; do
    if [ "$target" = FuzzSettingsFile ]; then pid=$settings; else pid=$pictures; fi
    if wait "$pid"; then
        echo "== $target: no finding in ${seconds} s"
        grep -E '^#[0-9]+.*cov: ' "build-fuzz/$target.log" | tail -1 || true
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
            "build-fuzz/$target.log"
    else
        echo "== $target FAILED; the input is in build-fuzz/findings/"
        tail -60 "build-fuzz/$target.log"
        failed=1
    fi
done
exit "$failed"
