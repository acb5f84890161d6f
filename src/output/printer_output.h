#pragma once

#include "output/output_back_end.h"
#include "platform/printer_device.h"

namespace sumcraft {

// The printer as a back end: text and codes go out alike, in the order given; the device
// opens at the first write and the printout's end ends the print job.
class PrinterOutput final : public OutputBackEnd {
  public:
    // A back end that prints on `printer`.
    explicit PrinterOutput(PrinterDevice& printer) : printer_(printer) {}

    // Nothing to do: the printer opens with the first write.
    ErrorNumber start() override { return errors::kNone; }
    // Sends the text to the printer.
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override;
    // Sends the codes to the printer, in their place among the text.
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override;
    // Ends the print job.
    ErrorNumber finish() override;
    // The printer's reason for the last failure.
    std::string failureReason() const override { return printer_.failureReason(); }

  private:
    PrinterDevice& printer_;
};

}  // namespace sumcraft
