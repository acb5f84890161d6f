/*
 * Draws the box that tells the user where a printout goes and which page is being written.
 * drawDownloadStatus paints all of it and blanks row 25, while showPage repaints the page line
 * alone, so both must derive the same columns from boxBase.
 */
#include "screens/print/download_status.h"

#include <string>
#include <string_view>

#include "base/number_text.h"
#include "screens/program.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// Row 25 while the "Downloading to" box is shown.
constexpr ColorPair kDownloadingBar{3, 1};

// Gives the column the box is measured from: code 2 puts its inside at columns 53 to 70, other
// codes at 7 to 24.
int boxBase(int callerCode) {
    return callerCode == 2 ? 50 : 4;
}

}  // namespace

void drawDownloadStatus(Console& console, Destination destination, int callerCode, int page) {
    const int base = boxBase(callerCode);
    const std::string_view word = destination == Destination::Printer ? "printer" : "file";
    console.writeAt(25, 1, blankRun(80), kDownloadingBar);
    clearArea(console, 19, base + 3, 2, 18, colors::kWindowText);
    console.writeAt(19, base + 5, "Downloading to");
    // Centres the word under the 14 characters above: "printer" gets 3 blanks before it, "file" 5.
    console.writeAt(
        20, base + 5,
        blankRun((14 - static_cast<int>(word.size())) / 2) + std::string(word) + blankRun(4));
    console.writeAt(21, base + 5, "   Page ");
    console.setColors(colors::kWindowFrame);
    console.write(integerItem(page));
    // Shown at once: a printer can take its time over the page that follows.
    console.refresh();
}

DownloadStatus::DownloadStatus(Program& program, int callerCode)
    : console_(program.console),
      callerCode_(callerCode),
      trap_(trapOf(program, TrapArea::Printing)) {}

void DownloadStatus::showDestination(Destination destination, int page) {
    drawDownloadStatus(console_, destination, callerCode_, page);
}

void DownloadStatus::showPage(int page) {
    const int column = boxBase(callerCode_) + 5;
    console_.writeAt(21, column, "   Page ", colors::kWindowText);
    // The label is 8 characters long, so the number starts right after it.
    console_.writeAt(21, column + 8, integerItem(page), colors::kWindowFrame);
}

}  // namespace sumcraft
