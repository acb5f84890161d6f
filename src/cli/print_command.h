#pragma once

#include "cli/command_line.h"
#include "cli/error_report.h"
#include "cli/exit_status.h"
#include "platform/settings.h"

namespace sumcraft {

// `sumcraft1 print`: the worksheets of the saved format named in the options, as the menus print
// them (same pages, same bytes), to the file or the printer. The run code is drawn from the
// clock, or, with a mark, is the one that printed the mark, and only that page is printed. A
// file is written whole or not at all. Failures are reported; nothing is asked.
ExitStatus printCommand(const PrintOptions& options, const Settings& settings, ErrorReport& report);

}  // namespace sumcraft
