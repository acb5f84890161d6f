#pragma once

#include "output/cups_print_service.h"
#include "output/print_service.h"

namespace sumcraft {

// The print service through libcups, as the CUPS module offers it to CupsPrintService
// (output/cups_print_service.h says what each step does), within the time limits.
class CupsClient final : public PrintService {
  public:
    // A client with these limits; nothing is connected yet.
    explicit CupsClient(ServiceTimeouts timeouts) : timeouts_(timeouts) {}

    DefaultQueueAnswer defaultQueue() override;
    QueueFormatAnswer queueFormat(std::string_view queue) override;
    ServiceOutcome print(const PrintJob& job) override;

  private:
    ServiceTimeouts timeouts_;
};

}  // namespace sumcraft
