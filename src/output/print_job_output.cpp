/*
 * Keeps a whole printout and sends it to a queue as one job when it ends. finish asks the queue
 * for its format, then passes on either the kept bytes or a PDF rendered from the kept lines and
 * pages. The kept printout is reset only by start and after a successful send, so finish can be
 * called again after a failure.
 */
#include "output/print_job_output.h"

#include <utility>
#include <vector>

#include "output/paper_size.h"
#include "output/printout_pdf.h"

namespace sumcraft {

PrintJobOutput::PrintJobOutput(PrintService& service, std::string queue, PaperSetting paper,
                               PrintoutTitle title, PageDesign design)
    : service_(service),
      queue_(std::move(queue)),
      paper_(paper),
      title_(std::move(title)),
      design_(design) {}

ErrorNumber PrintJobOutput::start() {
    reason_.clear();
    return printout_.start();
}

ErrorNumber PrintJobOutput::writeText(std::string_view bytes, std::size_t& written) {
    return printout_.writeText(bytes, written);
}

ErrorNumber PrintJobOutput::writeCodes(std::string_view bytes, std::size_t& written) {
    return printout_.writeCodes(bytes, written);
}

ErrorNumber PrintJobOutput::finish() {
    reason_.clear();
    // Tested before the queue is asked, so an empty printout succeeds even when the service cannot
    // be reached.
    if (printout_.bytes().empty())
        return errors::kNone;
    const QueueFormatAnswer format = service_.queueFormat(queue_);
    if (!format.outcome.ok())
        return fail(format.outcome);
    const std::string title = title_ ? title_() : std::string();
    // Declared outside the block below because document is only a view of it and must stay valid
    // until print returns.
    std::string pdf;
    // Raw bytes have no paper of their own: the queue's is theirs.
    PaperSize paper;
    if (format.format == QueueFormat::Pdf) {
        paper = paperFor(paper_);
        const std::vector<std::string> lines = printout_.lines();
        PdfRendering rendering =
            renderPrintoutPdf({lines, printout_.pages()}, paper, design_, title);
        if (!rendering.ok())
            return fail(ServiceOutcome::notReady(rendering.failure));
        if (rendering.pages == 0)
            return errors::kNone;  // codes alone: nothing for a page
        pdf = std::move(rendering.bytes);
    }
    const std::string_view document = format.format == QueueFormat::Pdf ? pdf : printout_.bytes();
    const ServiceOutcome sent = service_.print({queue_, title, format.format, document, paper});
    if (!sent.ok())
        return fail(sent);
    // Sent: a second end of the same printout prints nothing more.
    return printout_.start();
}

// Keeps the reason of a failed render or service call for failureReason and hands back the number
// that finish returns.
ErrorNumber PrintJobOutput::fail(const ServiceOutcome& outcome) {
    reason_ = outcome.reason;
    return outcome.error;
}

}  // namespace sumcraft
