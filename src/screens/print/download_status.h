#pragma once

#include <string_view>

#include "output/print_progress.h"
#include "ui/error_trap.h"

namespace sumcraft {

class Console;
struct Program;

// The "Downloading to" box for the destination at the caller's position, showing the page
// ("file" for a text file and a PDF alike); sent to the terminal at once, before the page's
// lines are written.
void drawDownloadStatus(Console& console, Destination destination, int callerCode, int page);

// The full-screen program's side of a printout: the "Downloading to" box shows where the pages
// go and which one is written, and the printing area's error trap decides about failures.
class DownloadStatus final : public PrintProgress {
  public:
    // The box at the place of the caller (1 from the setup flow, 2 from a saved format).
    DownloadStatus(Program& program, int callerCode);

    // Draws the whole box, at once.
    void showDestination(Destination destination, int page) override;
    // Rewrites the box's page number only.
    void showPage(int page) override;
    // Asks the user through the error trap.
    FaultAnswer answer(ErrorNumber number) override { return trap_.answer(number); }
    // Asks the user through the error trap, with the reason above its line.
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override {
        return trap_.answerWithReason(number, reason);
    }

  private:
    Console& console_;
    int callerCode_;
    ErrorTrap trap_;
};

}  // namespace sumcraft
