/*
 * Sends text and codes through the same device write, so they reach the printer in the order of
 * the calls.
 */
#include "output/printer_output.h"

namespace sumcraft {

ErrorNumber PrinterOutput::writeText(std::string_view bytes, std::size_t& written) {
    return printer_.write(bytes, written);
}

ErrorNumber PrinterOutput::writeCodes(std::string_view bytes, std::size_t& written) {
    return printer_.write(bytes, written);
}

ErrorNumber PrinterOutput::finish() {
    return printer_.endJob();
}

}  // namespace sumcraft
