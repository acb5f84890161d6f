/*
 * Moves the formats table between memory and disk under an error trap, without testing whether
 * that is needed; printFormatsList checks formatsLoaded first.
 */
#include "screens/formats/formats_table_io.h"

#include "model/formats_table.h"
#include "screens/program.h"
#include "storage/formats_file.h"
#include "ui/error_trap.h"
#include "ui/windows.h"

StepOutcome loadFormatsTable(Program& program) {
    writePleaseWait(program.console);
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
    return loadFormats(trap, program.formats);
}

FileChange rewriteFormatsTable(Program& program) {
    writeHintBar(program.console, blankRun(80));
    writePleaseWait(program.console);
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
    const FileChange change = rewriteFormats(trap, program.formats);
    // Clearing the mark before the result is known could lose changes that exist only in memory.
    if (change == FileChange::Made)
        program.formats.pendingRewrite = PendingRewrite::None;
    return change;
}
