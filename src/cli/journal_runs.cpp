#include "cli/journal_runs.h"

#include <filesystem>

#include "base/cp437.h"
#include "base/text.h"

namespace sumcraft {

namespace {

std::string journalName() {
    return std::string(kJournalFileName);
}

// What the journal holds, as a refusal names it: "it holds 12 runs, from 2025-03-01 10:00:00 to
// 2025-03-14 09:30:05".
std::string holdings(const JournalRead& journal) {
    if (!journal.exists)
        return "there is no " + journalName() + " in this folder";
    const std::vector<PrintedRun>& runs = journal.text.runs;
    if (runs.empty())
        return journalName() + " holds no print runs";
    if (runs.size() == 1)
        return journalName() + " holds one run, of " + runTimeText(runs.front().time);
    return journalName() + " holds " + std::to_string(runs.size()) + " runs, from " +
           runTimeText(runs.front().time) + " to " + runTimeText(runs.back().time);
}

std::string runText(const PrintedRun& run) {
    return "the run of " + runTimeText(run.time) + " (" + shownRunName(run.settings.formatName) +
           ": " + marksText(run) + ")";
}

// A page of a newer run that printed the code under another page number: what the user may
// have meant.
std::string otherPageOfCode(const JournalRead& journal, const PageMark& mark) {
    const std::vector<PrintedRun>& runs = journal.text.runs;
    for (std::size_t i = runs.size(); i-- > 0;) {
        for (const PageMark& printed : marksOfRun(runs[i])) {
            if (printed.code == mark.code)
                return "; " + std::to_string(mark.code) + " is the code of page " +
                       std::to_string(printed.page) + " (" + markText(printed) + ") of " +
                       runText(runs[i]);
        }
    }
    return {};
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

std::string shownRunName(std::string_view name) {
    if (name.empty())
        return "settings not saved";
    return "\"" + cp437::toUtf8(escapeControls(name)) + "\"";
}

std::string marksText(const PrintedRun& run) {
    std::string text;
    for (const PageMark& mark : marksOfRun(run))
        text += (text.empty() ? "" : " ") + markText(mark);
    return text;
}

RunOfMark runOfMark(const JournalRead& journal, const PageMark& mark) {
    RunOfMark found;
    const MarkedRun marked = findMarkedRun(journal.text.runs, mark);
    if (!marked.newest) {
        found.refusal = "no print run in the journal printed the mark " + markText(mark) + ": " +
                        holdings(journal) + otherPageOfCode(journal, mark);
        return found;
    }
    const PrintedRun& run = journal.text.runs[*marked.newest];
    found.run = run;
    for (const std::size_t older : marked.older)
        found.notes.push_back("another run had the code of " + markText(mark) +
                              " too: " + runText(journal.text.runs[older]) +
                              "; the newest is rebuilt (sumcraft1 history lists both)");
    if (mark.page > run.pageCount) {
        found.found = MarkFound::PastPages;
        found.refusal = "the mark " + markText(mark) + " is on no page: " + runText(run) +
                        " printed " + std::to_string(run.pageCount) +
                        (run.pageCount == 1 ? " page" : " pages");
        return found;
    }
    found.found = MarkFound::Run;
    return found;
}

std::string refusalOfOtherFormat(const PrintedRun& run, const PageMark& mark,
                                 const std::string& formatName,
                                 const std::optional<WorksheetFormat>& saved) {
    const std::optional<std::string> stored = cp437::fromUtf8(formatName);
    const std::string wanted = stored ? trimBlanks(*stored) : std::string();
    const std::string& printed = run.settings.formatName;
    if (!printed.empty() && printed == wanted)
        return {};
    if (printed.empty() && saved) {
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
