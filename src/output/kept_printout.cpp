/*
 * Appends each write to memory and reports it taken in full, so the caller has no rest to retry;
 * start empties bytes, lines and pages together.
 */
#include "output/kept_printout.h"

namespace sumcraft {

ErrorNumber KeptPrintout::start() {
    bytes_.clear();
    lines_.clear();
    pages_.clear();
    return errors::kNone;
}

ErrorNumber KeptPrintout::writeText(std::string_view bytes, std::size_t& written) {
    bytes_ += bytes;
    lines_.add(bytes);
    written = bytes.size();
    return errors::kNone;
}

ErrorNumber KeptPrintout::writeCodes(std::string_view bytes, std::size_t& written) {
    bytes_ += bytes;
    written = bytes.size();
    return errors::kNone;
}

}  // namespace sumcraft
