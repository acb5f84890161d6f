#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/error_report.h"
#include "model/page_marks.h"
#include "model/print_journal.h"
#include "storage/print_journal_file.h"

namespace sumcraft {

// The journal of print runs as the commands use it: read for `history` and for a mark, written
// after every run a command prints.

// The journal of the current folder (none is made by reading), a failure reported; none when it
// could not be read. Damaged lines passed over are said in one line.
std::optional<JournalRead> readJournalRuns(ErrorReport& report);

// Appends the run to the journal; a journal that cannot be written is one line on the report,
// and the command goes on as done.
void journalRun(ErrorReport& report, const PrintedRun& run);

// A format's name as a command shows it: UTF-8, control bytes escaped, quoted; settings never
// saved as "settings not saved".
std::string shownRunName(std::string_view name);
// The marks of the run as printed, page 1 first: "437-1 738-2 112-3".
std::string marksText(const PrintedRun& run);

// How the journal answers a mark.
enum class MarkFound {
    Run,        // the newest run of the mark's code printed the page
    NoRun,      // no run of the journal has the mark's code
    PastPages,  // the run of that code printed fewer pages than the mark's
};

// The run whose page a mark rebuilds, or why no run does.
struct RunOfMark {
    MarkFound found = MarkFound::NoRun;
    std::optional<PrintedRun> run;   // the newest run of the code (also past its pages)
    std::string refusal;             // when there is no page: what the journal holds instead
    std::vector<std::string> notes;  // the older runs that had the same code
};

// The newest run of the journal whose code the mark gives. A mark of no run, or of a page past
// the run's pages, comes with a refusal that names what the journal holds.
RunOfMark runOfMark(const JournalRead& journal, const PageMark& mark);

// Why a run of the journal is not a run of the format named (as given): a run of another
// format; empty when it is the format's. A run of settings never saved is the format's only
// when its settings are the format's (`saved`, none when there is no such format).
std::string refusalOfOtherFormat(const PrintedRun& run, const PageMark& mark,
                                 const std::string& formatName,
                                 const std::optional<WorksheetFormat>& saved);

}  // namespace sumcraft
