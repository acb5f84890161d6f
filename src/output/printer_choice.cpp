/*
 * Turns the printer setting into a back end for each printout. The constructor sorts the setting
 * into a kind once; printout() then builds a new back end from that kind. With no setting, the
 * back end itself picks between the default queue and the device, and passes the later calls on to
 * its pick. Device and print service are held by reference or pointer, so both must outlive the
 * choice and its back ends.
 */
#include "output/printer_choice.h"

#include <utility>

#include "output/print_job_output.h"
#include "output/printer_output.h"

namespace sumcraft {

namespace {

constexpr std::string_view kQueuePrefix = "queue:";

// The printer of a printout when nothing is set: decided as the printout starts (or at its
// first write), the service's default queue when the service names one, else the device.
class DefaultPrinterOutput final : public OutputBackEnd {
  public:
    DefaultPrinterOutput(PrinterDevice& device, PrintService& service, PaperSetting paper,
                         PrintoutTitle title, PageDesign design)
        : device_(device),
          service_(service),
          paper_(paper),
          title_(std::move(title)),
          design_(design) {}

    // Asks the service even when a choice already stands, replacing the earlier back end; the
    // writes and finish() choose only when nothing has been chosen yet.
    ErrorNumber start() override {
        choose();
        return chosen_->start();
    }
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override {
        return chosenOne().writeText(bytes, written);
    }
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override {
        return chosenOne().writeCodes(bytes, written);
    }
    void takePage(const WorksheetPage& page) override { chosenOne().takePage(page); }
    ErrorNumber finish() override { return chosenOne().finish(); }
    // The queue's reason; for the device, why no queue was taken instead, so that the user can
    // mend either.
    std::string failureReason() const override {
        // Without a choice there is no back end to ask, and this const method cannot make one.
        if (!chosen_)
            return {};
        if (!onDevice_)
            return chosen_->failureReason();
        // With the reason "no default queue" the user reads "no default queue; no printer device
        // either".
        return serviceReason_ + "; no printer device either";
    }

  private:
    void choose() {
        const DefaultQueueAnswer answer = service_.defaultQueue();
        onDevice_ = !answer.outcome.ok();
        serviceReason_ = answer.outcome.reason;
        if (onDevice_) {
            chosen_ = std::make_unique<PrinterOutput>(device_);
        } else {
            // The title is passed as a copy, not moved out, because choose() can run again and
            // needs it then.
            chosen_ =
                std::make_unique<PrintJobOutput>(service_, answer.queue, paper_, title_, design_);
        }
    }
    OutputBackEnd& chosenOne() {
        if (!chosen_)
            choose();
        return *chosen_;
    }

    PrinterDevice& device_;
    PrintService& service_;
    PaperSetting paper_;
    PrintoutTitle title_;
    PageDesign design_;
    // Null until choose() has run; go through chosenOne() unless that is certain.
    std::unique_ptr<OutputBackEnd> chosen_;
    bool onDevice_ = false;
    std::string serviceReason_;
};

}  // namespace

PrinterChoice::PrinterChoice(std::string_view setting, PrinterDevice& device, PrintService& service,
                             PaperSetting paper, PageDesign design)
    : device_(device), service_(&service), paper_(paper), design_(design) {
    // "queue:office" gives the queue "office". A bare "queue:" is still Kind::Queue, with an empty
    // name, and not the default queue. A setting that matches neither branch keeps Kind::Device.
    if (setting.starts_with(kQueuePrefix)) {
        kind_ = Kind::Queue;
        queue_ = setting.substr(kQueuePrefix.size());
    } else if (setting.empty()) {
        kind_ = Kind::DefaultQueue;
    }
}

// service_ stays null here, which holds only because kind_ stays Device: the code that
// dereferences service_ runs for the two queue kinds alone.
PrinterChoice::PrinterChoice(PrinterDevice& device) : device_(device) {}

std::unique_ptr<OutputBackEnd> PrinterChoice::printout(PrintoutTitle title) {
    switch (kind_) {
        case Kind::Queue:
            return std::make_unique<PrintJobOutput>(*service_, queue_, paper_, std::move(title),
                                                    design_);
        case Kind::DefaultQueue:
            return std::make_unique<DefaultPrinterOutput>(device_, *service_, paper_,
                                                          std::move(title), design_);
        case Kind::Device:
            break;
    }
    return std::make_unique<PrinterOutput>(device_);
}

CodeAcceptance PrinterChoice::codeAcceptance() {
    std::string queue = queue_;
    if (kind_ == Kind::Device)
        return CodeAcceptance::Takes;
    if (kind_ == Kind::DefaultQueue) {
        const DefaultQueueAnswer answer = service_->defaultQueue();
        if (!answer.outcome.ok())
            return CodeAcceptance::Takes;  // the device
        queue = answer.queue;
    }
    const QueueFormatAnswer format = service_->queueFormat(queue);
    // The outcome has to be tested too: QueueFormatAnswer starts out as Pdf, so a failed answer
    // could otherwise pass for PdfOnly.
    return format.outcome.ok() && format.format == QueueFormat::Pdf ? CodeAcceptance::PdfOnly
                                                                    : CodeAcceptance::Takes;
}

// The result is a view into the caller's characters, so it lasts only as long as they do.
std::string_view deviceSettingOf(std::string_view setting) {
    return setting.starts_with(kQueuePrefix) ? std::string_view() : setting;
}

}  // namespace sumcraft
