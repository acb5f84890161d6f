#include "output/configured_printer.h"

#include "output/cups_print_service.h"
#include "output/printer_choice.h"
#include "platform/system_printer.h"

namespace sumcraft {

namespace {

// The printer as configured, with the device and the print service behind it, owned together
// for one printout: a queue gets one job, a device or a command the printer's bytes.
class SettingsPrinter final : public OutputBackEnd {
  public:
    SettingsPrinter(const Settings& settings, std::string title)
        : device_(deviceSettingOf(settings.printer)),
          choice_(settings.printer, device_, service_, settings.paper, settings.design),
          out_(choice_.printout([title = std::move(title)] { return title; })) {}

    ErrorNumber start() override { return out_->start(); }
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override {
        return out_->writeText(bytes, written);
    }
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override {
        return out_->writeCodes(bytes, written);
    }
    void takePage(const WorksheetPage& page) override { out_->takePage(page); }
    ErrorNumber finish() override { return out_->finish(); }
    std::string failureReason() const override { return out_->failureReason(); }

  private:
    SystemPrinter device_;
    CupsPrintService service_;
    PrinterChoice choice_;
    std::unique_ptr<OutputBackEnd> out_;
};

}  // namespace

std::unique_ptr<OutputBackEnd> configuredPrinter(const Settings& settings, std::string_view title) {
    return std::make_unique<SettingsPrinter>(settings, std::string(title));
}

std::string printingTo(const Settings& settings) {
    return settings.printer.empty() ? "printing to the default print queue"
                                    : "printing to " + settings.printer;
}

}  // namespace sumcraft
