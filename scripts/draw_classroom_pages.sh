#!/usr/bin/env bash
# Draws a classroom sheet and its answer key from a fixed mark, as the README shows them: a saved
# division format (one-digit divisors into two-digit dividends, with remainders, 4 across and 5
# down, under a header) printed with `sumcraft1 print --mark 437-1 --answers --design classroom`
# on A4, each page rendered to a small grey PNG by poppler's pdftocairo (poppler-utils), whose
# grey PNGs are a third of the RGB ones pdftoppm writes.
#
#   scripts/draw_classroom_pages.sh [out-folder]   (default docs; BUILD_DIR names the build)
# Writes classroom_sheet.png and classroom_key.png; the same program draws the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs}
build=${BUILD_DIR:-build}
program="$PWD/$build/sumcraft1"
resolution=72

if [ ! -x "$program" ]; then
    echo "draw_classroom_pages: $program is not built (make run builds it)" >&2
    exit 1
fi
if ! command -v pdftocairo >/dev/null; then
    echo "draw_classroom_pages: pdftocairo is missing: apt-get install poppler-utils" >&2
    exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A text blank-padded (or cut) to its width.
field() {
    printf '%-*.*s' "$2" "$2" "$1"
}
# A 16-bit little-endian number.
number() {
    printf "\\x$(printf '%02x' $(($1 & 255)))\\x$(printf '%02x' $((($1 >> 8) & 255)))"
}

# The saved format, one 71-byte record of SUMCRFT1.DAT: name, type, across, down, the top and
# bottom digits around the option (1: remainders allowed), 6 reserved bytes, the minimum and
# maximum of slots 1 to 3 (the divisor; the dividend, twice), 4 reserved bytes, the count of
# different problems and 2 reserved bytes.
{
    field "Sharing out" 20
    field "Division" 15
    number 4; number 5; number 1; number 1; number 2
    printf '\0\0\0\0\0\0'
    number 2; number 9; number 10; number 99; number 10; number 99
    printf '\0\0\0\0'
    number 720
    printf '\0\0'
} >"$work/SUMCRFT1.DAT"
# The active header: record 1 of SUMCRFT1.HDR, 70 bytes.
field "Class 3 - Sharing into equal groups" 70 >"$work/SUMCRFT1.HDR"

(cd "$work" && SUMCRAFT_PAPER=a4 "$program" print "Sharing out" --mark 437-1 --answers \
    --design classroom --output pages.pdf)
pdftocairo -png -gray -r "$resolution" -f 1 -l 1 -singlefile "$work/pages.pdf" "$out/classroom_sheet"
pdftocairo -png -gray -r "$resolution" -f 2 -l 2 -singlefile "$work/pages.pdf" "$out/classroom_key"
echo "$out/classroom_sheet.png"
echo "$out/classroom_key.png"
