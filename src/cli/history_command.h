#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/error_report.h"
#include "cli/exit_status.h"

namespace sumcraft {

// `sumcraft1 history`: the print runs of the journal, newest first, one a line on `out`: the
// date and time, every page's mark, the format, the type and page, the pages and where they
// went; with --format only the runs of that format, with --last only the newest N. A folder
// without a journal, or without a run to show, is one line on the report and done.
ExitStatus historyCommand(const HistoryOptions& options, ErrorReport& report, std::ostream& out);

}  // namespace sumcraft
