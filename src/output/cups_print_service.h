#pragma once

#include <chrono>

#include "output/print_service.h"

namespace sumcraft {

// How long the print service may take, so that no step waits without end: to connect, to
// answer one request, and to take a job once it was sent (a job still waiting then counts as
// taken: a slow printer is not a fault).
struct ServiceTimeouts {
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds answer{5000};
    std::chrono::milliseconds follow{5000};
    std::chrono::milliseconds poll{250};
};

// The print service through libcups, in the CUPS module (output/print_modules.h), loaded at the
// first step: the scheduler that CUPS_SERVER or the client configuration names (read afresh for
// every step), reached over a connection of its own for every step and closed afterwards. A queue
// whose printer has neither PPD nor driver (CUPS names its model "Local Raw Printer") takes raw
// bytes; every other queue takes PDF. (For the first moments after `lpadmin -m everywhere` made a
// driverless queue, while the scheduler still writes its PPD, CUPS shows it exactly as a raw
// queue; raw bytes sent then are refused by the printer, and that refusal is reported.) libcups
// never asks for a password on the terminal; a step that needs one fails with the service's
// reason. When the module cannot be loaded, every step fails (25) with the reason, which names
// the module.
class CupsPrintService final : public PrintService {
  public:
    // A client with these limits; nothing is connected yet.
    explicit CupsPrintService(ServiceTimeouts timeouts = {});

    DefaultQueueAnswer defaultQueue() override;
    QueueFormatAnswer queueFormat(std::string_view queue) override;
    ServiceOutcome print(const PrintJob& job) override;

  private:
    ServiceTimeouts timeouts_;
};

}  // namespace sumcraft
