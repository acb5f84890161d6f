#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "output/output_back_end.h"
#include "platform/settings.h"

namespace sumcraft {

// The printer as the settings configure it, as the back end of a printout titled `title` (as a
// print job names it): the queue, device or command of SUMCRAFT_PRINTER, or the print
// service's default queue, as the menus print. The one place where a front end
// without a screen (a command, the browser's server) chooses its printer.
std::unique_ptr<OutputBackEnd> configuredPrinter(const Settings& settings, std::string_view title);

// The printer of the settings as a failure's line names it: "printing to /dev/usb/lp0".
std::string printingTo(const Settings& settings);

}  // namespace sumcraft
