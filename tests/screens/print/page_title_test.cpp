#include "screens/print/page_title.h"

#include <string>

#include "model/header_record.h"
#include "platform/text.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace {

constexpr std::string_view kDate = "12-21-2026";  // the virtual terminal's day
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
    [](const auto& info) { return info.param.name; });

class PageTitleTest : public ScreenTest {
  protected:
    void writeHeaderFile(std::string_view firstRecord) {
        folder.writeFile("SUMCRFT1.HDR", padded(firstRecord) + padded("second header"));
    }
    // Writes the title of a worksheet or answer page to the printer; false when abandoned.
    bool printTitle(int page, PageKind kind) {
        return writePageTitle(program, state, channel, "Addition", page, kind, 1);
    }
    static std::string worksheetBytes(std::string_view header, int code, int page) {
        return "\r\n\r\n      " + std::string(header) + "\r\n      " + std::to_string(code) + "-" +
               std::to_string(page) + "\r\n\r\n";
    }

    TempFolder folder;
    PageTitleState state;
    OutputChannel channel{program};
};

TEST_F(PageTitleTest, MissingHeaderFileIsCreatedEmptyAndGivesNoHeader) {
    EXPECT_EQ(readActiveHeader(program), "");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), "");
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{7, 1}));
}

TEST_F(PageTitleTest, ActiveHeaderIsRecordOneWithTheDate) {
    writeHeaderFile("@DATE----|Class 4B");
    EXPECT_EQ(readActiveHeader(program), padded(std::string(kDate) + " Class 4B"));
}

TEST_F(PageTitleTest, UnreadableHeaderFileGivesNoHeaderSilently) {
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.HDR");
    EXPECT_EQ(readActiveHeader(program), "") << "no key is waited for";
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
}

TEST_F(PageTitleTest, ShortFirstRecordGivesNoHeader) {
    folder.writeFile("SUMCRFT1.HDR", "Class 4B");
    EXPECT_EQ(readActiveHeader(program), "");
}

TEST_F(PageTitleTest, WorksheetTitleOnThePrinter) {
    writeHeaderFile("@DATE----|Class 4B");
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    const std::string header = padded(std::string(kDate) + " Class 4B");
    EXPECT_EQ(state.headerText, header);
    EXPECT_EQ(printer.printed, worksheetBytes(header, state.pageCodes[1], 1));
    EXPECT_EQ(worksheetTitleLines(state, 1)[0], "      " + std::string(kDate) + " Class 4B");
}

TEST_F(PageTitleTest, HeaderWithTheDateAtTheRightEnd) {
    writeHeaderFile(std::string(60, 'h') + std::string(kPlaceholder));
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    EXPECT_EQ(state.headerText, std::string(60, 'h') + std::string(kDate));
}

TEST_F(PageTitleTest, BlankHeaderPrintsAMarginOnlyAndAnEmptyFileLine) {
    writeHeaderFile(" Blank header");
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    EXPECT_EQ(state.headerText, "");
    EXPECT_EQ(printer.printed, worksheetBytes("", state.pageCodes[1], 1));
    const auto lines = worksheetTitleLines(state, 1);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "      " + std::to_string(state.pageCodes[1]) + "-1");
}

TEST_F(PageTitleTest, AnswerPageCarriesTheMarkOfItsWorksheetPage) {
    writeHeaderFile("Class 4B");
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    ASSERT_TRUE(printTitle(2, PageKind::Worksheet));
    const PageTitleState fixed = state;
    printer.printed.clear();
    ASSERT_TRUE(printTitle(2, PageKind::Answer));
    const std::string mark = std::to_string(state.pageCodes[2]) + "-2";
    EXPECT_EQ(state.pageCodes, fixed.pageCodes) << "later pages keep the run's codes";
    EXPECT_EQ(printer.printed, "\r\n\r\n      ANSWER SHEET  " + mark + "  Addition\r\n\r\n");
    EXPECT_EQ(answerTitleLine(state, 2, "Addition"), "      ANSWER SHEET  " + mark + "  Addition");
}

TEST_F(PageTitleTest, PageCodesAreThreeDigitsAndDifferBetweenRuns) {
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    const PageTitleState first = state;
    terminal.setTime(LocalTime{2026, 12, 21, 9, 7, 31, 0.25});
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    for (int page = 1; page <= 5; ++page) {
        EXPECT_GE(state.pageCodes[page], 100);
        EXPECT_LE(state.pageCodes[page], 999);
    }
    EXPECT_NE(state.pageCodes, first.pageCodes);
}

TEST_F(PageTitleTest, PageCodesComeFromTheRandomSourceSeededByTheTimeOfDay) {
    console.randomUnit();  // wherever the sequence stood before, the codes do not depend on it
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    UniformRandom expected;
    expected.reseed(console.secondsSinceMidnight());
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(state.pageCodes[page], 100 + static_cast<int>(expected.unit() * 900.0f))
            << "page " << page;
    }
}

TEST_F(PageTitleTest, FileDestinationGetsNoTitleLinesFromHere) {
    ASSERT_TRUE(channel.createFile("PAGES.TXT"));
    ASSERT_TRUE(printTitle(1, PageKind::Worksheet));
    ASSERT_TRUE(channel.close());
    EXPECT_EQ(folder.readFile("PAGES.TXT"), "");
    EXPECT_EQ(printer.printed, "");
}

struct StatusCase {
    Destination destination;
    int callerCode;
    int column;  // where the box's texts start
    std::string wordLine;
};

TEST_F(PageTitleTest, StatusBoxAtTheCallersPlace) {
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
        EXPECT_EQ(colorsAt(21, c.column + 9), (ColorPair{1, 3}));
        EXPECT_EQ(colorsAt(19, c.column - 3), (ColorPair{7, 0})) << "left of the box";
        EXPECT_EQ(colorsAt(19, c.column + 16), (ColorPair{7, 0})) << "right of the box";
        expectText(25, 1, std::string(80, ' '));
        EXPECT_EQ(colorsAt(25, 1), (ColorPair{3, 1}));
        EXPECT_EQ(terminal.shown().text(21, c.column, 11), "   Page  3 ")
            << "the user sees the box while the page is written";
    }
}

TEST_F(PageTitleTest, AbandonedSampleStopsAtTheFirstLineAndEndsTheJob) {
    printer.failNextWrites(1, errors::kPrinterFault);
    press(keys::kEsc);
    printSampleHeader(program, "Class 4B");
    EXPECT_EQ(program.abandonFlag, 1);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(printer.jobsEnded, 1);
}

TEST_F(PageTitleTest, AbandonedFirstLineStopsTheTitle) {
    printer.failNextWrites(1, errors::kPrinterFault);
    press(keys::kEsc);
    EXPECT_FALSE(printTitle(1, PageKind::Worksheet));
    EXPECT_EQ(program.abandonFlag, 1);
    EXPECT_EQ(printer.printed, "");
    expectText(25, 19, " PRINTER NOT READY ");
}

// A printer whose write number `failing` (from 1) fails once.
class PrinterFailingOnce final : public PrinterDevice {
  public:
    explicit PrinterFailingOnce(int failing) : failing_(failing) {}
    ErrorNumber write(std::string_view bytes) override {
        if (++writes_ == failing_)
            return errors::kPrinterFault;
        printed += bytes;
        return errors::kNone;
    }
    ErrorNumber endJob() override { return errors::kNone; }
    std::string printed;

  private:
    int failing_;
    int writes_ = 0;
};

TEST_F(PageTitleTest, AbandonStopsTheTitleOnlyAfterTheMarkedLines) {
    struct Case {
        PageKind kind;
        int failingLine;
        std::string printed;
    };
    const std::string header = "      Class 4B" + std::string(62, ' ') + "\r\n";
    const Case cases[] = {
        {PageKind::Worksheet, 3, "\r\n\r\n"},
        {PageKind::Worksheet, 4, "\r\n\r\n" + header},
        {PageKind::Answer, 1, ""},
    };
    writeHeaderFile("Class 4B");
    for (const Case& c : cases) {
        PrinterFailingOnce device(c.failingLine);
        Program withDevice{console, device, settings, formats};
        OutputChannel toDevice(withDevice);
        press(keys::kEsc);
        EXPECT_FALSE(writePageTitle(withDevice, state, toDevice, "Addition", 1, c.kind, 1));
        EXPECT_EQ(withDevice.abandonFlag, 1);
        EXPECT_EQ(device.printed, c.printed) << "line " << c.failingLine;
    }
}

TEST_F(PageTitleTest, SamplePrintLeavesTheScreenAsItWas) {
    console.writeAt(25, 1, "hint bar", ColorPair{7, 1});
    const Screen before = console.screen();
    printSampleHeader(program, "Class 4B");
    EXPECT_EQ(console.screen(), before);
}

struct SampleCase {
    std::string name;
    std::string text;
    std::string headerLine;
};

class SampleHeaderTest : public ScreenTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleHeaderTest, SamplePrintsFiveLinesAndEndsTheJob) {
    printSampleHeader(program, GetParam().text);
    EXPECT_EQ(printer.printed,
              "\r\n\r\n      " + GetParam().headerLine + "\r\n      ###-1\r\n\r\n");
    EXPECT_EQ(printer.jobsEnded, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, SampleHeaderTest,
    ::testing::Values(SampleCase{"DateAtTheLeftWithoutABlank", padded("@DATE----|Class 4B"),
                                 padded(std::string(kDate) + "Class 4B")},
                      SampleCase{"DateAtTheRight", std::string(60, 'x') + std::string(kPlaceholder),
                                 std::string(60, 'x') + std::string(kDate)},
                      SampleCase{"PlaceholderAlone", std::string(kPlaceholder), std::string(kDate)},
                      SampleCase{"BlankHeaderIsEmpty", padded(" Blank header"), ""},
                      SampleCase{"TrailingBlanksKept", "Class 4B   ", "Class 4B   "}),
    [](const auto& info) { return info.param.name; });

}  // namespace
