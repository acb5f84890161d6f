#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/error_numbers.h"

namespace sumcraft {

// The printer seen as a byte stream. Bytes go out exactly as given (CP437 text, CR LF line
// ends, raw control codes); every failure comes back as an error number.
class PrinterDevice {
  public:
    virtual ~PrinterDevice() = default;
    // Sends the bytes; `sent` counts those that went out, all of them on success and those
    // before the failure otherwise (a device's short write), so that a retry sends only the rest.
    virtual ErrorNumber write(std::string_view bytes, std::size_t& sent) = 0;
    // Sends the bytes, for a caller that does not go on after a failure part way (one byte at a
    // time, say).
    ErrorNumber write(std::string_view bytes) {
        std::size_t sent = 0;
        return write(bytes, sent);
    }
    // Ends the current print job (a print command gets its end of input and must succeed).
    virtual ErrorNumber endJob() = 0;
    // Why the last failed step failed, in words, where the printer can say (a print command
    // that ended too early); empty otherwise.
    virtual std::string failureReason() const { return {}; }
};

}  // namespace sumcraft
