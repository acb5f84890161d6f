/*
 * Checks how a stored header record becomes the title of a printed page, byte for byte. A record
 * goes into a header file, page 1 of the worksheets reads it and fixes the run's marks in a shared
 * state, and later worksheet pages and the answer pages print from that state. So page 1 has to be
 * printed before a test relies on the marks. Other tests make a write fail to see where an
 * abandoned title stops, and print the sample title, which needs neither the file nor the marks.
 */
#include "output/page_title.h"

#include <string>

#include "base/text.h"
#include "model/header_record.h"
#include "model/page_marks.h"
#include "output/printer_output.h"
#include "screens/print/page_title.h"
#include "support/case_name.h"
#include "support/screen_test.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kDate = "12-21-2026";  // the virtual terminal's day
// As long as the date, 10 characters, so swapping one for the other leaves the length of a record
// unchanged.
constexpr std::string_view kPlaceholder = "@DATE----|";

std::string padded(std::string_view text) {
    return fitToWidth(text, 70);
}

struct PlaceholderCase {
    std::string name;
    std::string record;
    std::string expected;
};

class PlaceholderTest : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(PlaceholderTest, DateReplacesThePlaceholderOnlyAtEitherEnd) {
    EXPECT_EQ(replaceDatePlaceholder(GetParam().record, kDate), GetParam().expected);
}

// The first record is full: 10 + 8 + 51 + 1 = 70 characters. The date brings a blank with it on
// the left, which makes 71, so the final Z falls off. At the right end 60 + 10 fills the record
// with no blank added, and a placeholder in the middle stays as plain text.
INSTANTIATE_TEST_SUITE_P(
    Records, PlaceholderTest,
    ::testing::Values(PlaceholderCase{"LeftEndGetsABlankAndLosesTheLastCharacter",
                                      padded(std::string(kPlaceholder) + "Class 4B" +
                                             std::string(51, ' ') + "Z"),
                                      padded(std::string(kDate) + " Class 4B")},
                      PlaceholderCase{"RightEnd", std::string(60, 'r') + std::string(kPlaceholder),
                                      std::string(60, 'r') + std::string(kDate)},
                      PlaceholderCase{"ElsewhereIsText", padded("Class @DATE----| 4B"),
                                      padded("Class @DATE----| 4B")},
                      PlaceholderCase{"NoPlaceholder", padded("Mrs Smith"), padded("Mrs Smith")}),
    CaseName());

class PrinterTitleTest : public ScreenTest {
  protected:
    // The two records stand back to back with no line end between them, 70 characters each, so the
    // second starts at offset 70.
    void writeHeaderFile(std::string_view firstRecord) {
        folder.writeFile("SUMCRFT1.HDR", padded(firstRecord) + padded("second header"));
    }
    // Writes the title of a worksheet or answer page to the printer, fixing the run's marks on
    // worksheet page 1 as a print run does; false when abandoned.
    bool printTitle(int page, PageKind kind, OutputChannel& to) {
        // Only worksheet page 1 draws a run code and reads the header. Any other page, and an
        // answer page 1 too, prints from the marks already in the state.
        if (kind == PageKind::Worksheet && page == 1)
            state = newPageMarks(readActiveHeader(program),
                                 drawRunCode(console.random(), console.secondsSinceMidnight()));
        return writePrinterTitle(to, state, kind, page, ProblemType::Addition) == StepOutcome::Done;
    }
    bool printTitle(int page, PageKind kind) { return printTitle(page, kind, channel); }
    // Five lines in all: two empty, the header and the mark behind a margin of six blanks, and one
    // empty. Code 437 on page 1 gives the mark 437-1.
    static std::string worksheetBytes(std::string_view header, int code, int page) {
        return "\r\n\r\n      " + std::string(header) + "\r\n      " + std::to_string(code) + "-" +
               std::to_string(page) + "\r\n\r\n";
    }

    TempFolder folder;
    PageTitleState state;
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    PrinterOutput toPrinter{printer};
    // Built from the printer output and the trap, so it has to be declared after both.
    OutputChannel channel{toPrinter, trap};
};

TEST_F(PrinterTitleTest, WorksheetTitleOnThePrinter) {
    writeHeaderFile("@DATE----|Class 4B");
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    const std::string header = padded(std::string(kDate) + " Class 4B");
    EXPECT_EQ(state.headerText, header);
    EXPECT_EQ(printer.printed, worksheetBytes(header, state.pageCodes[1], 1));
    // The line for a file drops the trailing blanks, while the printer gets the header at its full
    // 70 characters.
    EXPECT_EQ(worksheetTitleLines(state, 1)[0], "      " + std::string(kDate) + " Class 4B");
}

TEST_F(PrinterTitleTest, HeaderWithTheDateAtTheRightEnd) {
    writeHeaderFile(std::string(60, 'h') + std::string(kPlaceholder));
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    EXPECT_EQ(state.headerText, std::string(60, 'h') + std::string(kDate));
}

TEST_F(PrinterTitleTest, BlankHeaderPrintsAMarginOnlyAndAnEmptyFileLine) {
    writeHeaderFile(" Blank header");
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    EXPECT_EQ(state.headerText, "");
    EXPECT_EQ(printer.printed, worksheetBytes("", state.pageCodes[1], 1));
    const auto lines = worksheetTitleLines(state, 1);
    // The printer still receives the six blanks of the margin, but the line for a file is entirely
    // empty.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "      " + std::to_string(state.pageCodes[1]) + "-1");
}

TEST_F(PrinterTitleTest, AnswerPageCarriesTheMarkOfItsWorksheetPage) {
    writeHeaderFile("Class 4B");
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    ASSERT_TRUE(printTitle(2, PageKind::Worksheet));
    // Kept for comparison: printing the answer page must not draw new codes, or its mark would no
    // longer match the worksheet already printed.
    const PageTitleState fixed = state;
    // Leaves only the answer page's bytes to compare.
    printer.printed.clear();
    ASSERT_TRUE(printTitle(2, PageKind::Answer));
    const std::string mark = std::to_string(state.pageCodes[2]) + "-2";
    EXPECT_EQ(state.pageCodes, fixed.pageCodes) << "later pages keep the run's codes";
    EXPECT_EQ(printer.printed, "\r\n\r\n      ANSWER SHEET  " + mark + "  Addition\r\n\r\n");
    EXPECT_EQ(answerTitleLine(state, 2, ProblemType::Addition),
              "      ANSWER SHEET  " + mark + "  Addition");
}

TEST_F(PrinterTitleTest, PageCodesAreThreeDigitsAndDifferBetweenRuns) {
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    const PageTitleState first = state;
    // The codes depend on the time of day, so moving the clock is what makes the second run differ
    // from the first.
    terminal.setTime(LocalTime{2026, 12, 21, 9, 7, 31, 0.25});
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    for (int page = 1; page <= 5; ++page) {
        EXPECT_GE(state.pageCodes[page], 100);
        EXPECT_LE(state.pageCodes[page], 999);
    }
    EXPECT_NE(state.pageCodes, first.pageCodes);
}

TEST_F(PrinterTitleTest, PageCodesComeFromTheRunCodeDrawnByTheTimeOfDay) {
    console.randomUnit();  // wherever the sequence stood before, the codes do not depend on it
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    UniformRandom expected;
    // Repeats the draw with the same seed. The seconds are read after the title was printed, so
    // this relies on the clock still showing the time of the draw.
    expected.reseed(console.secondsSinceMidnight());
    // The cut-off product lies in 0 to 899, which gives three digits: a unit of 0.5 gives 100 +
    // 450 = 550. Page 1 carries this run code unchanged.
    const int runCode = 100 + static_cast<int>(expected.unit() * 900.0f);
    EXPECT_EQ(state.pageCodes[1], runCode);
    for (int page = 1; page <= 5; ++page)
        EXPECT_EQ(state.pageCodes[page], pageCodeOf(runCode, page)) << "page " << page;
}

TEST_F(PrinterTitleTest, AbandonedFirstLineStopsTheTitle) {
    printer.failNextWrites(1, errors::kPrinterFault);
    // Queued before the title is printed, so that the question about the failed write finds its
    // answer waiting.
    press(keys::kEsc);
    EXPECT_FALSE(printTitle(1, PageKind::Worksheet));
    EXPECT_EQ(printer.printed, "");
    expectText(25, 19, " PRINTER NOT READY ");
}

TEST_F(PrinterTitleTest, AbandonStopsTheTitleOnlyAfterTheMarkedLines) {
    struct Case {
        PageKind kind;
        int failingLine;
        std::string printed;
    };
    // Six blanks of margin, 8 characters of text and 62 blanks, which makes the header 70 wide.
    const std::string header = "      Class 4B" + std::string(62, ' ') + "\r\n";
    // Each line is one write, so a failure at write 4 leaves three lines printed: two empty ones
    // and the header. Nothing after the abandoned line may appear.
    const Case cases[] = {
        {PageKind::Worksheet, 3, "\r\n\r\n"},
        {PageKind::Worksheet, 4, "\r\n\r\n" + header},
        {PageKind::Answer, 1, ""},
    };
    writeHeaderFile("Class 4B");
    for (const Case& c : cases) {
        // A new printer for each case starts the count of writes at 1 again, and a trap of its own
        // program goes with it.
        FakePrinter device;
        device.failWriteNumbers({c.failingLine}, errors::kPrinterFault);
        PrinterChoice deviceAlone(device);
        Program withDevice{console, deviceAlone, settings, formats};
        ErrorTrap deviceTrap = trapOf(withDevice, TrapArea::Printing);
        PrinterOutput deviceOutput(device);
        OutputChannel toDevice(deviceOutput, deviceTrap);
        press(keys::kEsc);
        EXPECT_FALSE(printTitle(1, c.kind, toDevice));
        EXPECT_EQ(device.printed, c.printed) << "line " << c.failingLine;
    }
}

struct SampleCase {
    std::string name;
    std::string text;
    std::string headerLine;
};

class SampleHeaderTest : public ::testing::TestWithParam<SampleCase> {};

// The sample shows ### where a worksheet has its page code, and ends its print job itself, so one
// job must be counted.
TEST_P(SampleHeaderTest, SamplePrintsFiveLinesAndEndsTheJob) {
    FakePrinter printer;
    PrinterOutput toPrinter(printer);
    ScriptedFaults noFaults;
    EXPECT_EQ(writeSampleHeader(toPrinter, noFaults, GetParam().text, kDate), StepOutcome::Done);
    EXPECT_EQ(printer.printed,
              "\r\n\r\n      " + GetParam().headerLine + "\r\n      ###-1\r\n\r\n");
    EXPECT_EQ(printer.jobsEnded, 1);
}

// Unlike a worksheet title, the sample puts no blank after a date at the left, so the text keeps
// its place and nothing is cut off. Records shorter than 70 characters are printed at their own
// length.
INSTANTIATE_TEST_SUITE_P(
    Headers, SampleHeaderTest,
    ::testing::Values(SampleCase{"DateAtTheLeftWithoutABlank", padded("@DATE----|Class 4B"),
                                 padded(std::string(kDate) + "Class 4B")},
                      SampleCase{"DateAtTheRight", std::string(60, 'x') + std::string(kPlaceholder),
                                 std::string(60, 'x') + std::string(kDate)},
                      SampleCase{"PlaceholderAlone", std::string(kPlaceholder), std::string(kDate)},
                      SampleCase{"BlankHeaderIsEmpty", padded(" Blank header"), ""},
                      SampleCase{"TrailingBlanksKept", "Class 4B   ", "Class 4B   "}),
    CaseName());

}  // namespace

}  // namespace sumcraft
