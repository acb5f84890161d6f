/*
 * Reads the print journal afresh on each call and turns its runs into one JSON answer, keeping
 * nothing between calls. An abandoned read ends it with a 500 that gives the fault's words and the
 * journal's file name, and no partial list is sent.
 */
#include "web/history_api.h"

#include <string>

#include "base/cp437.h"
#include "base/text.h"
#include "model/print_journal.h"
#include "storage/print_journal_file.h"

namespace sumcraft {

Reply listRuns() {
    RequestFaults faults;
    JournalRead journal;
    if (readPrintJournal(faults, journal) == StepOutcome::Abandoned)
        return errorReply(500, faults.words() + " (" + std::string(kJournalFileName) + ")");
    // Made an array from the start, so that a journal without runs gives [] and not null.
    Json runs = Json::array();
    const std::vector<PrintedRun>& printed = journal.text.runs;
    for (auto run = printed.rbegin(); run != printed.rend(); ++run) {
        Json marks = Json::array();
        for (const PageMark& mark : marksOfRun(*run))
            marks.push_back(markText(mark));
        const WorksheetFormat& s = run->settings;
        // The format name is escaped and turned from code page 437 into UTF-8, which JSON text
        // must be.
        runs.push_back({{"time", runTimeText(run->time)},
                        {"run", run->runCode},
                        {"name", cp437::toUtf8(escapeControls(s.formatName))},
                        {"type", std::string(problemTypeName(s.problemType))},
                        {"across", s.acrossCount},
                        {"down", s.downCount},
                        {"marks", marks},
                        {"pages", run->pageCount},
                        {"same", run->pageMode == kAllPagesSame},
                        {"answers", run->answers},
                        {"to", std::string(runOutputWord(run->output))},
                        {"design", std::string(pageDesignName(run->design))}});
    }
    return jsonReply({{"runs", runs}, {"damagedLines", journal.text.damagedLines}});
}

}  // namespace sumcraft
