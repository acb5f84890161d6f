/*
 * Checks that the active page header is the first 70-byte record of SUMCRFT1.HDR with its date
 * mark filled in, and that printing a sample header copes with a printer fault and restores the
 * screen. The fixture supplies a temporary folder; files, faults, keys or screen contents are set
 * up before the call, and its result is compared afterwards.
 */
#include "screens/print/page_title.h"

#include <string>

#include "base/text.h"
#include "model/header_record.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr std::string_view kDate = "12-21-2026";  // the virtual terminal's day

std::string padded(std::string_view text) {
    return fitToWidth(text, 70);
}

class PageTitleTest : public ScreenTest {
  protected:
    void writeHeaderFile(std::string_view firstRecord) {
        folder.writeFile("SUMCRFT1.HDR", padded(firstRecord) + padded("second header"));
    }

    TempFolder folder;
};

TEST_F(PageTitleTest, MissingHeaderFileIsCreatedEmptyAndGivesNoHeader) {
    EXPECT_EQ(readActiveHeader(program), "");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_EQ(folder.readFile("SUMCRFT1.HDR"), "");
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{7, 1}));
}

TEST_F(PageTitleTest, ActiveHeaderIsRecordOneWithTheDate) {
    // The ten characters @DATE----| give way to the date and a blank, eleven characters, yet the
    // result is still 70 wide.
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
    // Eight bytes are less than one 70-byte record, so there is no complete header to take.
    folder.writeFile("SUMCRFT1.HDR", "Class 4B");
    EXPECT_EQ(readActiveHeader(program), "");
}

TEST_F(PageTitleTest, AbandonedSampleStopsAtTheFirstLineAndEndsTheJob) {
    printer.failNextWrites(1, errors::kPrinterFault);
    // Queued before the call because the printer fault waits for an answer; Esc gives up instead
    // of retrying.
    press(keys::kEsc);
    EXPECT_EQ(printSampleHeader(program, "Class 4B"), StepOutcome::Abandoned);
    EXPECT_EQ(printer.printed, "");
    EXPECT_EQ(printer.jobsEnded, 1);
}

TEST_F(PageTitleTest, SamplePrintLeavesTheScreenAsItWas) {
    console.writeAt(25, 1, "hint bar", ColorPair{7, 1});
    const Screen before = console.screen();
    printSampleHeader(program, "Class 4B");
    EXPECT_EQ(console.screen(), before);
}

}  // namespace

}  // namespace sumcraft
