#pragma once

#include <string_view>

#include "output/cups_print_service.h"
#include "output/print_service.h"

namespace sumcraft {

// The steps of the print service through libcups, as the CUPS module offers them to
// CupsPrintService (output/cups_print_service.h says what each does), each over a connection of
// its own within the time limits.
DefaultQueueAnswer cupsDefaultQueue(const ServiceTimeouts& timeouts);
QueueFormatAnswer cupsQueueFormat(const ServiceTimeouts& timeouts, std::string_view queue);
ServiceOutcome cupsPrint(const ServiceTimeouts& timeouts, const PrintJob& job);

}  // namespace sumcraft
