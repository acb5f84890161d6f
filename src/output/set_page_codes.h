#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/fault_handler.h"

namespace sumcraft {

// The installed printer's "Set Page" bytes, as a printout starts with them.
struct SetPageCodes {
    std::string bytes;
    // A code that is no byte stopped the send: the printer gets the bytes before it and the
    // printout ends there, as in the menus.
    bool stopped = false;
};

// The "Set Page" function of SUMCRFT1.PRN in the current folder, for a front end without a
// screen; none when there is no such file (none is made), it cannot be read (`reading` is told,
// and the pages go on without) or it has no such function. A code that is no byte is told to
// `note` in words; a file goes on without it, the printer stops.
SetPageCodes installedSetPageCodes(FaultHandler& reading,
                                   const std::function<void(const std::string&)>& note,
                                   bool toPrinter);

}  // namespace sumcraft
