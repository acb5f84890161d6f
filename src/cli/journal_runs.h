#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/error_report.h"
#include "model/marked_runs.h"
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
