/*
 * Checks the box that tells where the pages go and which page is being written, first drawn in one
 * call, then through a DownloadStatus object that follows a run. Expectations that don't use
 * terminal.shown() read the console's own picture; terminal.shown() is what has reached the user,
 * and the two can differ until a refresh.
 */
#include "screens/print/download_status.h"

#include <string>

#include "support/screen_test.h"

namespace sumcraft {

namespace {

class DownloadStatusTest : public ScreenTest {};

struct StatusCase {
    Destination destination;
    int callerCode;
    int column;  // where the box's texts start
    std::string wordLine;
};

TEST_F(DownloadStatusTest, BoxAtTheCallersPlace) {
    const StatusCase cases[] = {
        {Destination::Printer, 1, 9, "   printer    "},
        {Destination::File, 1, 9, "     file    "},
        {Destination::Printer, 2, 55, "   printer    "},
    };
    for (const auto& c : cases) {
        console.setColors(7, 0);
        console.clearScreen();
        drawDownloadStatus(console, c.destination, c.callerCode, 3);
        expectText(19, c.column - 2, "  Downloading to    ");
        expectText(20, c.column, c.wordLine);
        expectText(21, c.column, "   Page  3 ");
        EXPECT_EQ(colorsAt(19, c.column - 2), (ColorPair{0, 3}));
        EXPECT_EQ(colorsAt(21, c.column + 15), (ColorPair{0, 3}));
        // Offset 9 is the digit in "   Page  3 ", which has colours of its own.
        EXPECT_EQ(colorsAt(21, c.column + 9), (ColorPair{1, 3}));
        // The box is 18 cells wide and starts two columns left of its texts: for column 9 it
        // covers 7 to 24, so 6 and 25 must keep the screen's colours.
        EXPECT_EQ(colorsAt(19, c.column - 3), (ColorPair{7, 0})) << "left of the box";
        EXPECT_EQ(colorsAt(19, c.column + 16), (ColorPair{7, 0})) << "right of the box";
        expectText(25, 1, std::string(80, ' '));
        EXPECT_EQ(colorsAt(25, 1), (ColorPair{3, 1}));
        EXPECT_EQ(terminal.shown().text(21, c.column, 11), "   Page  3 ")
            << "the user sees the box while the page is written";
    }
}

// A file's later pages only rewrite the page number; the box is sent to the terminal at the
// next refresh. Faults go to the printing trap.
TEST_F(DownloadStatusTest, PagesOfAFileRewriteTheNumberAndFaultsGoToThePrintingTrap) {
    DownloadStatus status(program, 2);
    status.showDestination(Destination::File, 1);
    status.showPage(2);
    expectText(19, 55, "Downloading to");
    expectText(21, 55, "   Page  2 ");
    EXPECT_EQ(colorsAt(21, 55), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(21, 64), (ColorPair{1, 3}));
    EXPECT_EQ(terminal.shown().text(21, 55, 11), "   Page  1 ");

    // The key is queued first because answer() shows the message and reads the reply itself.
    press(keys::kEsc);
    EXPECT_EQ(status.answer(errors::kDiskFull), FaultAnswer::Abandon);
    expectText(25, 19, " DISK IS FULL ");
}

}  // namespace

}  // namespace sumcraft
