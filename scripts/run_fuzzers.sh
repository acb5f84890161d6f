#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in their own build folder and runs each on its seed corpus for a
# fixed time, all at once. A crash, a leak, a sanitizer report or one input running past the
# timeout fails the run; the input that did it is kept under <build>/fuzz/artifacts.
#
#   scripts/run_fuzzers.sh [seconds-each]      (default 30; FUZZ_BUILD_DIR names the folder)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

if ! command -v clang++ >/dev/null; then
    echo "run_fuzzers: clang++ is not installed; the fuzz targets are not built"
    exit 0
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSUMCRAFT_FUZZ=ON -DSUMCRAFT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target sumcraft_fuzzers

artifacts="$build/fuzz/artifacts"
scratch="$build/fuzz/scratch"
mkdir -p "$artifacts"
rm -rf "$scratch"

names=()
pids=()
for target in "$build"/fuzz/*_fuzz; do
    name=$(basename "$target")
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    mkdir -p "$scratch/$name"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$scratch/$name" "tests/fuzz/corpus/$name" \
        >"$build/fuzz/$name.log" 2>&1 &
    names+=("$name")
    pids+=("$!")
done

failed=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    log="$build/fuzz/$name.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, nothing found"
    else
        failed=1
        echo "fuzz $name: FAILED (log: $log)"
        grep -E 'ERROR|SUMMARY|runtime error|broken promise|Test unit written' "$log" | head -20
    fi
done
exit "$failed"
