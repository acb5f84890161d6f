/*
 * Reads the installed printer's file, finds its Set Page function and turns the parsed codes into
 * bytes, giving an empty result when a step finds nothing to use.
 */
#include "output/set_page_codes.h"

#include <filesystem>

#include "model/code_line.h"
#include "model/installed_printer.h"
#include "storage/installed_printer_file.h"

namespace sumcraft {

SetPageCodes installedSetPageCodes(FaultHandler& reading,
                                   const std::function<void(const std::string&)>& note,
                                   bool toPrinter) {
    // With an error_code, exists() reports a failed lookup as false instead of throwing, so that
    // case also ends without codes.
    std::error_code unknown;
    if (!std::filesystem::exists(kInstalledPrinterFile, unknown))
        return {};
    std::string fileBytes;
    if (readInstalledPrinterFile(reading, fileBytes) != StepOutcome::Done)
        return {};
    const InstalledPrinter printer = readInstalledPrinter(fileBytes);
    if (printer.setPageItem == 0)
        return {};
    SetPageCodes codes;
    for (const long value : parseCodeLine(printer.functionOf(printer.setPageItem)).codes) {
        if (!isByteCode(value)) {
            note(failureText(errors::kBadControlCode) + " in the Set Page codes of " +
                 std::string(kInstalledPrinterFile));
            // For the codes 27, 300, 65 the printer gets byte 27 and stopped is set; a file gets
            // 27 and 65.
            if (toPrinter) {
                codes.stopped = true;
                return codes;
            }
            continue;
        }
        codes.bytes += static_cast<char>(value);
    }
    return codes;
}

}  // namespace sumcraft
