/*
 * Stands between the commands and the journal file, turning its failures into report lines. A
 * failed read gives the caller no journal, while a failed append gives no result at all, so it
 * cannot change how the command ends. For a mark, runOfMark finds the run first, and
 * refusalOfOtherFormat then compares that run with the format named.
 */
#include "cli/journal_runs.h"

#include <filesystem>

#include "base/cp437.h"
#include "base/text.h"

namespace sumcraft {

namespace {

std::string journalName() {
    return std::string(kJournalFileName);
}

}  // namespace

std::optional<JournalRead> readJournalRuns(ErrorReport& report) {
    JournalRead journal;
    report.doing("reading " + journalName());
    if (readPrintJournal(report, journal) == StepOutcome::Abandoned)
        return std::nullopt;
    if (journal.text.damagedLines > 0)
        report.say(journalName() + " has " + std::to_string(journal.text.damagedLines) +
                   " damaged line" + (journal.text.damagedLines == 1 ? "" : "s") + ", passed over");
    return journal;
}

void journalRun(ErrorReport& report, const PrintedRun& run) {
    GoingWithout faults(report, kJournalFileName, "the run is not in the journal", "writing");
    appendPrintRun(faults, run);
}

RunOfMark runOfMark(const JournalRead& journal, const PageMark& mark) {
    return runOfMark(journal.text.runs, journal.exists, kJournalFileName, mark);
}

std::string refusalOfOtherFormat(const PrintedRun& run, const PageMark& mark,
                                 const std::string& formatName,
                                 const std::optional<WorksheetFormat>& saved) {
    const std::optional<std::string> stored = cp437::fromUtf8(formatName);
    // A name that code page 437 cannot hold becomes empty; the test for a nonempty printed name
    // keeps it from matching an unsaved run.
    const std::string wanted = stored ? trimBlanks(*stored) : std::string();
    const std::string& printed = run.settings.formatName;
    if (!printed.empty() && printed == wanted)
        return {};
    if (printed.empty() && saved) {
        // The run has no name, so the copy's name is cleared to let the comparison rest on the
        // settings alone.
        WorksheetFormat unnamed = *saved;
        unnamed.formatName.clear();
        if (unnamed == run.settings)
            return {};
    }
    return "the mark " + markText(mark) + " is of " + runText(run) + ", not of \"" +
           escapeControls(trimBlanks(formatName)) + "\": sumcraft1 print --mark " + markText(mark) +
           " rebuilds it";
}

}  // namespace sumcraft
