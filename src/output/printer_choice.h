#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "output/output_back_end.h"
#include "output/print_service.h"
#include "platform/printer_device.h"
#include "platform/settings.h"

namespace sumcraft {

// Whether the printer takes the printer's own control codes.
enum class CodeAcceptance {
    Takes,    // a device, a command or a raw queue
    PdfOnly,  // a queue that takes PDF: control codes mean nothing to it
};

// The printer as configured: where every printout of the program goes, as the printer setting
// (SUMCRAFT_PRINTER) says.
//  - "queue:NAME": that queue of the print service;
//  - a device or file path, or "|command args": the device (or command);
//  - no setting: the print service's default queue when the service answers and has one, else
//    the device (which is then /dev/lp0).
// A queue gets each printout as one job (the printer's own bytes for a raw queue, a PDF for any
// other); the default queue and what a queue takes are asked afresh for every printout, so that
// a queue set up while the program runs is used at the next one.
class PrinterChoice {
  public:
    // The printer the setting names, over the machine's device and print service, with PDF
    // pages on the paper of the setting (the system's default asked when pages are laid out on
    // it) in the design; the device and the service outlive the choice.
    PrinterChoice(std::string_view setting, PrinterDevice& device, PrintService& service,
                  PaperSetting paper, PageDesign design = PageDesign::Printer);
    // A printer that is the device alone.
    explicit PrinterChoice(PrinterDevice& device);

    // A back end for one printout; a queue's job for it is titled `title`.
    std::unique_ptr<OutputBackEnd> printout(PrintoutTitle title);
    // PdfOnly for a queue that takes PDF; Takes for a device, a command, a raw queue, and a
    // queue the service cannot tell about now (a send then reports why it fails).
    CodeAcceptance codeAcceptance();

  private:
    enum class Kind { Device, Queue, DefaultQueue };

    Kind kind_ = Kind::Device;
    std::string queue_;
    PrinterDevice& device_;
    PrintService* service_ = nullptr;
    PaperSetting paper_ = PaperSetting::SystemDefault;
    PageDesign design_ = PageDesign::Printer;
};

// The device part of a printer setting: the path or command as it stands; empty for a queue and
// for no setting (the device is then the default one).
std::string_view deviceSettingOf(std::string_view setting);

}  // namespace sumcraft
