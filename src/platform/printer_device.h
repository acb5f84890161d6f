#pragma once

#include <string_view>

#include "platform/error_numbers.h"

// The printer seen as a byte stream. Bytes go out exactly as given (CP437 text, CR LF line
// ends, raw control codes); every failure comes back as an error number.
class PrinterDevice {
  public:
    virtual ~PrinterDevice() = default;
    // Sends the bytes; a failed write may be retried with the same bytes.
    virtual ErrorNumber write(std::string_view bytes) = 0;
    // Ends the current print job (a print command gets its end of input and must succeed).
    virtual ErrorNumber endJob() = 0;
};
