#pragma once

#include "base/fault_handler.h"

namespace sumcraft {

// Where worksheet pages go. The printer and a PDF get the printer's line stream (a PDF is cut
// into sheets from it); a text file gets the file's own shape. The user is told "printer" or
// "file".
enum class Destination { Printer = 1, File = 2, PdfFile = 3 };

// What the print pipeline needs from its front end: to show how far a printout has come, and
// to decide about every failed write (the FaultHandler). The full-screen program shows the
// "Downloading to" box and asks through the error trap; the command line reports on standard
// error and gives up.
class PrintProgress : public FaultHandler {
  public:
    // Pages to the destination start with `page`: shown at once, before its lines are written
    // (the printer's line stream tells every page, a text file each pass).
    virtual void showDestination(Destination destination, int page) = 0;
    // The page of a text file that is written now.
    virtual void showPage(int page) = 0;
};

}  // namespace sumcraft
