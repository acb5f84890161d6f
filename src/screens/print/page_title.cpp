/*
 * Reads the active header for today's date and prints a sample header, each under its own error
 * trap.
 */
#include "screens/print/page_title.h"

#include <string>

#include "output/page_title.h"
#include "screens/program.h"
#include "storage/header_file.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

std::string readActiveHeader(Program& program) {
    Console& console = program.console;
    // Every failure is silent: the run prints without a header.
    ErrorTrap silent = trapOf(program, TrapArea::Silent);
    // The overload taking a trap and a date does the reading; row 25 is blanked only after it
    // returns.
    std::string header = readActiveHeader(silent, console.currentDate());
    console.writeAt(25, 1, blankRun(80), colors::kHintBar);
    return header;
}

StepOutcome printSampleHeader(Program& program, std::string_view headerText) {
    // The sample is a printout of its own, with a fixed title.
    const auto printer = program.printer.printout([] { return "SUM-CRAFT 1 sample header"; });
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    return writeSampleHeader(*printer, trap, headerText, program.console.currentDate());
}

}  // namespace sumcraft
