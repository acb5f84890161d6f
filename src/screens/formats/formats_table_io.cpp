#include "screens/formats/formats_table_io.h"

#include <string>
#include <string_view>

#include "model/formats_table.h"
#include "screens/program.h"
#include "storage/formats_file.h"
#include "ui/console.h"
#include "ui/error_trap.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

constexpr int kNoteSeconds = 2;

// Row 25 for two seconds (a key ends it early), as the formats' other short messages.
void showNote(Console& console, std::string_view text) {
    const std::string note = " " + std::string(text) + " ";
    const int before = (80 - static_cast<int>(note.size())) / 2;
    console.writeAt(25, 1, blankRun(before), colors::kHintBar);
    console.writeAt(25, before + 1, note, colors::kErrorLine);
    console.writeAt(25, before + 1 + static_cast<int>(note.size()),
                    blankRun(80 - before - static_cast<int>(note.size())), colors::kHintBar);
    console.pause(kNoteSeconds);
}

// The file holds records past the hundredth, which the table leaves out and every rewrite keeps.
void notePastTable(Console& console, const FormatsTable& table) {
    showNote(console, formatsPastTableNote(table));
}

// The table takes the formats another program wrote; the menus' own place in it is kept where
// it still names a format.
void adoptFileFormats(FormatsTable& table, const FormatsTable& file) {
    const int current = table.currentFormat;
    table = file;
    table.currentFormat = current <= table.formatCount ? current : 0;
    table.pendingRewrite = PendingRewrite::None;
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

StepOutcome refreshFormatsTable(Program& program) {
    FormatsTable& table = program.formats;
    if (!table.formatsLoaded)
        return loadFormatsTable(program);
    // A reread takes a moment: it says nothing unless the file changed.
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
    FormatsTable file;
    if (loadFormats(trap, file) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    if (file.fileVersion == table.fileVersion)
        return StepOutcome::Done;
    const bool unwritten = table.pendingRewrite != PendingRewrite::None;
    adoptFileFormats(table, file);
    if (unwritten)
        showNote(program.console, kChangedElsewhere);
    return StepOutcome::Done;
}

FileChange rewriteFormatsTable(Program& program) {
    writeHintBar(program.console, blankRun(80));
    writePleaseWait(program.console);
    ErrorTrap trap = trapOf(program, TrapArea::Formats);
    FormatsTable& table = program.formats;
    FormatsTable file;
    const FormatsUpdate update =
        updateFormatsFile(trap, table.fileVersion, file, [&](FormatsTable& written) {
            written.slots = table.slots;
            written.formatCount = table.formatCount;
            return true;
        });
    switch (update) {
        case FormatsUpdate::Written:
            adoptFileFormats(table, file);
            return FileChange::Made;
        case FormatsUpdate::WrittenUnsynced: {
            // The next rewrite point syncs again.
            const PendingRewrite pending = table.pendingRewrite;
            adoptFileFormats(table, file);
            table.pendingRewrite = pending;
            return FileChange::MadeUnsynced;
        }
        case FormatsUpdate::ChangedElsewhere:
            adoptFileFormats(table, file);
            showNote(program.console, kChangedElsewhere);
            return FileChange::NotMade;
        case FormatsUpdate::Refused:
        case FormatsUpdate::NotWritten:
            break;
    }
    return FileChange::NotMade;
}

}  // namespace sumcraft
