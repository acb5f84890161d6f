#pragma once

#include <string>

#include "output/kept_printout.h"
#include "output/output_back_end.h"
#include "output/print_service.h"
#include "platform/settings.h"

namespace sumcraft {

// A print-service queue as a back end: the printout is collected and sent as one job when it
// ends. The queue is asked then what it takes: a raw queue gets the printer's own bytes, codes
// and all; every other queue the printout as PDF pages in the design (the printer's cut every 66
// lines, without the codes, or classroom pages).
// A failed send is " PRINTER NOT READY " with the service's reason; a retry asks the queue
// again and sends the whole printout once more (the service took the failed job off the queue).
class PrintJobOutput final : public OutputBackEnd {
  public:
    // A back end that prints on `queue` of `service`, PDF pages on the paper of the setting (the
    // system's default asked when the pages are laid out) in the design.
    PrintJobOutput(PrintService& service, std::string queue, PaperSetting paper,
                   PrintoutTitle title, PageDesign design = PageDesign::Printer);

    // Forgets an earlier printout.
    ErrorNumber start() override;
    // Collects the text.
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override;
    // Collects the codes, for a queue that takes them.
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override;
    // Collects the page's problems, for a queue that takes PDF.
    void takePage(const WorksheetPage& page) override { printout_.takePage(page); }
    // Sends the printout as one job and follows it until the queue has taken it; nothing is
    // sent for a printout with nothing to print.
    ErrorNumber finish() override;
    // The service's reason for the last failed send.
    std::string failureReason() const override { return reason_; }

  private:
    ErrorNumber fail(const ServiceOutcome& outcome);

    PrintService& service_;
    std::string queue_;
    PaperSetting paper_;
    PrintoutTitle title_;
    PageDesign design_;
    KeptPrintout printout_;  // its bytes for a raw queue, its lines and pages for a PDF
    std::string reason_;
};

}  // namespace sumcraft
