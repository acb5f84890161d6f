#include "screens/formats/formats_table_io.h"

#include <string>

#include "model/formats_table.h"
#include "screens/program.h"
#include "storage/formats_file.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr int kNoteSeconds = 2;

// Row 25 for two seconds (a key ends it early), as the formats' other short messages: the file
// holds records past the hundredth, which the table leaves out and every rewrite keeps.
void notePastTable(Console& console, const FormatsTable& table) {
    const std::string note = " " + formatsPastTableNote(table) + " ";
    const int before = (80 - static_cast<int>(note.size())) / 2;
    console.writeAt(25, 1, blankRun(before), colors::kHintBar);
    console.writeAt(25, before + 1, note, colors::kErrorLine);
    console.writeAt(25, before + 1 + static_cast<int>(note.size()),
                    blankRun(80 - before - static_cast<int>(note.size())), colors::kHintBar);
    console.pause(kNoteSeconds);
}

}  // namespace

StepOutcome loadFormatsTable(Program& program) {
    writePleaseWait(program.console);
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
    const StepOutcome outcome = loadFormats(trap, program.formats);
    if (outcome == StepOutcome::Done && program.formats.recordsPastTable > 0)
        notePastTable(program.console, program.formats);
    return outcome;
}

FileChange rewriteFormatsTable(Program& program) {
    writeHintBar(program.console, blankRun(80));
    writePleaseWait(program.console);
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
    const FileChange change = rewriteFormats(trap, program.formats);
    if (change == FileChange::Made)
        program.formats.pendingRewrite = PendingRewrite::None;
    return change;
}

}  // namespace sumcraft
