#pragma once

#include <ostream>

#include "cli/error_report.h"
#include "cli/exit_status.h"

namespace sumcraft {

// `sumcraft1 list`: the saved formats of the current folder on `out`, one a line; a folder
// without SUMCRFT1.DAT, or without a format in it, is one line on the report and done. The
// caller sees to it that `out` was written.
ExitStatus listCommand(std::ostream& out, ErrorReport& report);

}  // namespace sumcraft
