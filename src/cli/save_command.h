#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/error_report.h"
#include "cli/exit_status.h"

namespace sumcraft {

// `sumcraft1 save NAME`: the settings options, finished as the range editor finishes them,
// saved into SUMCRFT1.DAT as the menus' F10 saves them (the same 71-byte record; a new name
// after the last format, an existing one replaced only with --replace; at most 100 formats),
// written crash-safe. One line on `out` says what was saved and its count; with --dry-run the
// settings go to `out` and nothing is written.
ExitStatus saveCommand(const SaveOptions& options, ErrorReport& report, std::ostream& out);

}  // namespace sumcraft
