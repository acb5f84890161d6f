#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/error_report.h"
#include "cli/exit_status.h"
#include "platform/settings.h"

namespace sumcraft {

// `sumcraft1 print`: the worksheets of the saved format named in the options, or of the settings
// options, as the menus print them (same pages, same bytes), to the file or the printer, and the
// run into the journal of print runs. The run code is drawn from the clock, or, with a mark, is
// the one that printed the mark, and only that page is printed: as the journal's run of that
// code printed it, or, for a run before the journal, from the saved format. A file is written
// whole or not at all. With --dry-run the settings and the run go to `out` and nothing is
// written. Failures and refusals are reported; nothing is asked.
ExitStatus printCommand(const PrintOptions& options, const Settings& settings, ErrorReport& report,
                        std::ostream& out);

}  // namespace sumcraft
