#!/usr/bin/env bash
# Line and branch coverage of the sources the fuzz targets reach, over the seeds and the inputs the last
# scripts/fuzz.sh run found (build-fuzz/corpus/): a clang build with source-based coverage, each input
# run once.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-fuzz-coverage

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVELORIA_FUZZ=ON \
      -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
      -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$dir" --target FuzzSettingsFile FuzzPictureDecoder >/dev/null

measure() {
    local target=$1 seeds=$2; shift 2
    local found=build-fuzz/corpus/$target
    mkdir -p "$found"
    LLVM_PROFILE_FILE="$dir/$target.profraw" "$dir/tests/fuzz/$target" -runs=0 "$found" "$seeds" >/dev/null 2>&1
    llvm-profdata merge -sparse "$dir/$target.profraw" -o "$dir/$target.profdata"
    echo "== $target: $(find "$found" "$seeds" -type f | wc -l) inputs"
    llvm-cov report "$dir/tests/fuzz/$target" -instr-profile="$dir/$target.profdata" "$@"
}

measure FuzzSettingsFile tests/fuzz/corpus/settings platform/posix/ProfileText.cpp platform/posix/ProfileFile.cpp
measure FuzzPictureDecoder tests/fuzz/corpus/pictures assets/PictureDecoder.cpp
