#pragma once

#include <string>

#include "cli/error_report.h"

namespace sumcraft {

// The installed printer's "Set Page" bytes, as a printout starts with them.
struct SetPageCodes {
    std::string bytes;
    // A code that is no byte stopped the send: the printer gets the bytes before it and the
    // printout ends there, as in the menus.
    bool stopped = false;
};

// The "Set Page" function of SUMCRFT1.PRN in the current folder; none when there is no such file
// (a command makes none), it cannot be read (which is said, and the pages go on without) or it
// has no such function. A code that is no byte is reported; a file goes on without it, the printer
// stops.
SetPageCodes installedSetPageCodes(ErrorReport& report, bool toPrinter);

}  // namespace sumcraft
