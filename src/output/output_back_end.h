#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/error_numbers.h"

namespace sumcraft {

struct WorksheetPage;

// The title of a printout (a print job's, a PDF's), asked when the printout is sent or rendered:
// a worksheet's page code is drawn only once its first page has started.
using PrintoutTitle = std::function<std::string()>;

// Where a printout goes: a text file, a PDF file, the printer, a print-service queue. The
// output channel hands it the printout's text and the printer's control codes apart, so that a
// back end which has no use for codes (a PDF) can leave them out, and says when the printout
// ends, so that one which collects the whole printout (a print job) can send it then. Every
// write counts what it took, also when it fails part way, so that a retry goes on after it.
class OutputBackEnd {
  public:
    virtual ~OutputBackEnd() = default;
    // Gets ready for a new printout (a file is created anew); 0 on success.
    virtual ErrorNumber start() = 0;
    // Takes text bytes (CP437, CR LF line ends); `written` counts those taken.
    virtual ErrorNumber writeText(std::string_view bytes, std::size_t& written) = 0;
    // Takes printer control codes; `written` counts those taken (or dropped, for a back end
    // that has no use for them).
    virtual ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) = 0;
    // Takes the problems of the worksheet or answer page whose lines were just written, for a
    // back end that can draw the page from them (a PDF in the classroom design); the others
    // have no use for them. Never fails.
    virtual void takePage(const WorksheetPage& page) { (void)page; }
    // Ends the printout: closes the file, ends the printer job, sends the print job.
    virtual ErrorNumber finish() = 0;
    // Why the last failed step failed, in words, where the back end can say (a print service
    // gives its reason); empty otherwise.
    virtual std::string failureReason() const { return {}; }
};

}  // namespace sumcraft
