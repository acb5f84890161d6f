#!/usr/bin/env bash
# Shows that the layer check (cmake/layers.cmake) refuses what it must. In a scratch copy of the
# sources it first checks the tree as it is, then, one at a time, adds to a file of each layer
# an include of a layer it may not use, and to files of several layers a header of a
# third-party library they do not own; each must stop the layer's check with a message that
# names the file. Ends with a line "layering: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
build="$scratch/build"
log="$scratch/log"
mkdir -p "$tree"
cp -r CMakeLists.txt LICENSE README.md cmake data docs src "$tree"/
passed=0
failed=0

pass() {
    passed=$((passed + 1))
    echo "ok: $1"
}
fail() {
    failed=$((failed + 1))
    echo "FAILED: $1"
    sed 's/^/    /' "$log"
}

# The layer of a file under src/.
layer_of() {
    local path=${1#src/}
    echo "${path%%/*}"
}

# Adds the include line to the file, builds its layer's check and expects it to fail with the
# checker's line and the compiler's naming the file; the file is put back afterwards.
expect_refusal() {
    local file=$1 include=$2 why=$3
    local layer
    layer=$(layer_of "$file")
    cp "$tree/$file" "$scratch/original"
    printf '%s\n' "$include" >>"$tree/$file"
    # Going on after the first failure: a file that includes this one fails too.
    if cmake --build "$build" --target "layer_check_$layer" -- -k >"$log" 2>&1; then
        fail "$file with $include ($why) passed the check"
    elif ! grep -q "layer check: $file does not compile within the $layer layer" "$log" ||
        ! grep -Eq "/$file:[0-9]+" "$log" || grep -q layer_views "$log"; then
        fail "$file with $include ($why) failed without naming the file"
    else
        pass "$file with $include is refused: $why"
    fi
    cp "$scratch/original" "$tree/$file"
    touch "$tree/$file"
}

if ! cmake -S "$tree" -B "$build" -DSUMCRAFT_TESTS=OFF -DSUMCRAFT_BENCH=OFF >"$log" 2>&1 ||
    ! cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target layer_check >>"$log" 2>&1; then
    fail "the sources as they are pass the layer check"
    echo "layering: $passed passed, $failed failed"
    exit 1
fi
pass "the sources as they are pass the layer check"

# An include upward (or across) in a header of every layer, and in a source.
expect_refusal src/base/text.h '#include "platform/file_io.h"' "base is the bottom layer"
expect_refusal src/platform/local_time.h '#include "model/worksheet_format.h"' "platform may not use model"
expect_refusal src/model/text_lines.h '#include "platform/file_io.h"' "the model makes no system call"
expect_refusal src/model/text_lines.h '#include "storage/record_file.h"' "model may not use storage"
expect_refusal src/storage/file_change.h '#include "output/output_back_end.h"' "storage may not use output"
expect_refusal src/output/print_progress.h '#include "ui/console.h"' "output may not use ui"
expect_refusal src/ui/menu_move.h '#include "screens/program.h"' "ui may not use screens"
expect_refusal src/screens/program.h '#include "shell/main_menu.h"' "screens may not use shell"
expect_refusal src/shell/main_menu.h '#include "cli/commands.h"' "shell may not use cli"
expect_refusal src/cli/exit_status.h '#include "ui/console.h"' "cli draws nothing"
expect_refusal src/model/page_layout.cpp '#include "ui/console.h"' "model may not use ui"
# The modules are loaded at run time: no layer includes them, nor one module the other.
expect_refusal src/output/printout_pdf.h '#include "pdf_module/page_font.h"' "the PDF module is loaded, not included"
expect_refusal src/output/configured_printer.cpp '#include "cups_module/cups_client.h"' "the CUPS module is loaded, not included"
expect_refusal src/pdf_module/system_paper.h '#include "cups_module/cups_client.h"' "a module may not use the other"
# The browser's server is a front end beside the command line: it draws nothing, and neither
# uses the other.
expect_refusal src/web/reply.h '#include "ui/console.h"' "the server draws nothing"
expect_refusal src/web/formats_api.cpp '#include "screens/program.h"' "the server uses no screen"
expect_refusal src/web/access_key.h '#include "cli/error_report.h"' "web may not use cli"
expect_refusal src/cli/commands.h '#include "web/serve_command.h"' "cli may not use web: main loads it"
expect_refusal src/web/print_api.h '#include "pdf_module/page_font.h"' "the PDF module is loaded, not included"

# A third-party header outside the files that own its library.
expect_refusal src/model/text_lines.h '#include <cups/cups.h>' "libcups belongs to the CUPS module"
expect_refusal src/output/print_service.h '#include <cups/cups.h>' "libcups belongs to the CUPS module"
expect_refusal src/pdf_module/page_font.h '#include <cups/cups.h>' "libcups belongs to the CUPS module"
expect_refusal src/output/printer_choice.h '#include <cairo.h>' "cairo belongs to the PDF module"
expect_refusal src/output/paper_size.cpp '#include <paper.h>' "libpaper belongs to the PDF module"
expect_refusal src/cups_module/cups_client.h '#include <cairo.h>' "cairo belongs to the PDF module"
expect_refusal src/model/page_marks.h '#include <ncurses.h>' "ncurses belongs to the terminal files"
expect_refusal src/platform/file_io.h '#include <curses.h>' "ncurses belongs to the terminal files"
expect_refusal src/base/key.h '#include <ncurses.h>' "ncurses belongs to the terminal files"
expect_refusal src/storage/record_file.h '#include <cairo.h>' "cairo belongs to the PDF module"
expect_refusal src/screens/program.h '#include <fontconfig/fontconfig.h>' "fontconfig belongs to the PDF module"
expect_refusal src/cli/worksheet_file.h '#include <paper.h>' "libpaper belongs to the PDF module"
expect_refusal src/ui/console.h '#include <ft2build.h>' "FreeType belongs to the PDF module"
expect_refusal src/cli/command_line.cpp '#include <httplib.h>' "cpp-httplib belongs to the web module"
expect_refusal src/output/printout_pdf.h '#include <nlohmann/json.hpp>' "nlohmann-json belongs to the web module"
expect_refusal src/web/web_server.h '#include <cairo.h>' "cairo belongs to the PDF module"

echo "layering: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
