#!/usr/bin/env bash
# Checks the code's form: every C++ file of the repository as .clang-format lays it out, and the
# program's sources (src/, their headers included) clean under .clang-tidy, with the compile
# commands of a build folder (BUILD_DIR, default build; configured here when it has none).
# Fails on any unformatted file or any finding, and names them. Ends with a line
# "style: N files formatted, sources tidy" or what failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
failed=0

mapfile -t files < <(git ls-files '*.h' '*.cpp')
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    failed=1
    echo "style: not formatted as .clang-format says (clang-format -i FILE):"
    printf '    %s\n' "${unformatted[@]}"
fi

if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S . -B "$build" -DSUMCRAFT_BENCH=OFF >/dev/null || exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The build's compile commands may come from GCC, whose warning options clang does not all know.
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$(pwd)/src/.*\.cpp" >"$log" 2>&1; then
    failed=1
    echo "style: clang-tidy findings in the sources:"
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "(warning|error):" | sort -u | sed 's/^/    /'
fi

if [ "$failed" -eq 0 ]; then
    echo "style: ${#files[@]} files formatted, sources tidy"
fi
exit "$failed"
