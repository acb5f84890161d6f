#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/error_numbers.h"
#include "output/paper_size.h"

namespace sumcraft {

// The print service of the machine (CUPS), as the printer of the program sees it: the default
// queue, what a queue takes, and one printout sent as one job. Screens are tested against a
// fake; CupsPrintService is the real one.

// How a print-service step ended: 0, or 25 (" PRINTER NOT READY ") with the service's reason
// in its own words, for the user to see what to fix.
struct ServiceOutcome {
    ErrorNumber error = errors::kNone;
    std::string reason;

    // True when the step succeeded.
    bool ok() const { return error == errors::kNone; }
    // A failed step: printer not ready, for the reason given.
    static ServiceOutcome notReady(std::string reason) {
        return {errors::kPrinterFault, std::move(reason)};
    }
};

// What a queue takes: the printer's own bytes (a raw queue, control codes and all), or a PDF
// that the service turns into what its printer needs (driverless, PDF and driver queues).
enum class QueueFormat { RawBytes, Pdf };

// The default queue, when the service has one.
struct DefaultQueueAnswer {
    ServiceOutcome outcome;
    std::string queue;
};

// What a queue takes, when the service can say.
struct QueueFormatAnswer {
    ServiceOutcome outcome;
    QueueFormat format = QueueFormat::Pdf;
};

// One printout, sent as one job.
struct PrintJob {
    std::string_view queue;
    std::string_view title;  // "SUM-CRAFT 1 Subtraction 437", "SUM-CRAFT 1 formats list"
    QueueFormat format = QueueFormat::Pdf;
    std::string_view document;  // the printer's own bytes, or the PDF
    // The paper the PDF's pages are laid out for: the job asks for it and for no scaling, so
    // that a queue whose default is another paper prints the pages at their size.
    PaperSize paper;
};

class PrintService {
  public:
    virtual ~PrintService() = default;
    // The queue the user prints to by default; 25 with "no print service ..." when no
    // scheduler answers, "no default queue" when it answers without one.
    virtual DefaultQueueAnswer defaultQueue() = 0;
    // What the queue takes; 25 with the service's reason when it cannot say (an unknown queue,
    // no print service).
    virtual QueueFormatAnswer queueFormat(std::string_view queue) = 0;
    // Sends the printout as one job in the job's format (a PDF on its paper, unscaled) and
    // follows the job for a few seconds,
    // until the queue has taken the document. 25 with the reason when the queue is stopped or
    // takes no jobs, or the job is refused, canceled, aborted or stopped; such a job is canceled,
    // so that a retry prints the printout once.
    virtual ServiceOutcome print(const PrintJob& job) = 0;
};

}  // namespace sumcraft
