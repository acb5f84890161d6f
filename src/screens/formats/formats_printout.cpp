/*
 * Asks for a go-ahead, brings the formats table up to date and sends it to the printer as a
 * report. Each step can end the run before the next begins: an N leaves before the formats file is
 * read, and an empty table leaves before a printout is started. Both of these count as Done, while
 * an abandoned read gives Abandoned.
 */
#include "screens/formats/formats_printout.h"

#include <string_view>

#include "base/key.h"
#include "model/formats_table.h"
#include "output/formats_report.h"
#include "screens/formats/formats_table_io.h"
#include "screens/program.h"
#include "ui/colors.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr std::string_view kQuestion = "List of formats will be printed Y/N ";
constexpr std::string_view kNoFormats = " No Saved Formats ";

// Shows the question and reads Y or N in either case; true for Y. Row 22 is blanked after.
bool confirmed(Console& console) {
    console.setColors(colors::kBody);
    console.moveCursor(22, 22, true);
    console.write(kQuestion);
    // Keys typed ahead are dropped, so that an earlier Y cannot start the print.
    console.flushKeys();
    bool yes = false;
    // Other keys, Esc included, are ignored; the loop ends on Y or N alone.
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, 'Y') || keys::is(key, 'N')) {
            yes = keys::is(key, 'Y');
            break;
        }
    }
    console.writeAt(22, 1, blankRun(78), colors::kBody);
    return yes;
}

void showNoFormats(Console& console) {
    drawWindow(console, 10, 15, 22, 2, colors::kWindowFrame);
    console.writeAt(11, 17, kNoFormats, colors::kErrorLine);
    // The pieces fill the whole row: 3 + 14 + 63 = 80.
    writeHintBar(console, blankRun(3) + "<Esc> to exit " + blankRun(63));
    console.flushKeys();
    while (!keys::is(console.nextKey(), keys::kEsc)) {
    }
}

}  // namespace

StepOutcome printFormatsList(Program& program) {
    Console& console = program.console;
    writeHintBar(console, blankRun(16) + "Turn on printer" + blankRun(15) + "Set to top of form" +
                              blankRun(16));
    if (!confirmed(console))
        return StepOutcome::Done;
    if (refreshFormatsTable(program) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    if (program.formats.formatCount == 0) {
        showNoFormats(console);
        return StepOutcome::Done;
    }
    writeHintBar(console, blankRun(29) + "Downloading to printer" + blankRun(29));
    // Shown at once: a slow printer keeps the user waiting here.
    console.refresh();
    const auto printer = program.printer.printout([] { return "SUM-CRAFT 1 formats list"; });
    // The refresh ran under the formats trap; the report's steps get the printing one.
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    return writeFormatsReport(*printer, trap, program.formats, console.currentDate());
}

}  // namespace sumcraft
