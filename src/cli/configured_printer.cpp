#include "cli/configured_printer.h"

#include "output/printer_output.h"
#include "platform/system_printer.h"

namespace {

// The printer device and its back end, owned together for the printout.
class SettingsPrinter final : public OutputBackEnd {
  public:
    explicit SettingsPrinter(const Settings& settings) : device_(settings.printer) {}

    ErrorNumber start() override { return out_.start(); }
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override {
        return out_.writeText(bytes, written);
    }
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override {
        return out_.writeCodes(bytes, written);
    }
    ErrorNumber finish() override { return out_.finish(); }

  private:
    SystemPrinter device_;
    PrinterOutput out_{device_};
};

}  // namespace

std::unique_ptr<OutputBackEnd> configuredPrinter(const Settings& settings, std::string_view) {
    // A device or a command has no use for the title; a print job will.
    return std::make_unique<SettingsPrinter>(settings);
}

std::string printingTo(const Settings& settings) {
    return settings.printer.empty() ? "printing to the default printer"
                                    : "printing to " + settings.printer;
}
