/*
 * Checks how OutputChannel turns items, tabs and codes into bytes and what it does when a write
 * fails. The channel gathers a line and hands it, ended by CR LF, to a back end: a printer or a
 * text file. A failed write goes to the fault handler given to the channel, either the ErrorTrap
 * that shows a message on row 25 and waits for a key, or a scripted one, and the answer decides
 * between retrying and abandoning the line. The tests that write to a file call start() first and
 * read the file after close(), since the text takes its final place then.
 */
#include "output/output_channel.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "output/printer_output.h"
#include "output/text_file_output.h"
#include "platform/system_printer.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/device_node.h"
#include "support/file_size_limit.h"
#include "support/screen_test.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

constexpr StepOutcome kDone = StepOutcome::Done;
constexpr StepOutcome kAbandoned = StepOutcome::Abandoned;

// The trap reads the keys queued with press(), so a test queues them before the write that is to
// fail.
class OutputChannelTest : public ScreenTest {
  protected:
    // Writes a short problem row: numbers at their columns, then the answer line.
    static bool writeRow(OutputChannel& channel) {
        if (channel.tabTo(5) != kDone)
            return false;
        channel.writeNumber(56);
        channel.text("x");
        channel.spaces(2);
        return channel.endLine() == kDone && channel.line("----") == kDone;
    }
    // Tab to column 5 gives 4 blanks, and the number 56 is written as " 56 " with a blank on each
    // side, hence 5 blanks before it. Then come "x" and 2 blanks.
    static constexpr std::string_view kRowBytes = "     56 x  \r\n----\r\n";

    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    PrinterOutput toPrinter{printer};
};

TEST_F(OutputChannelTest, PrinterGetsItemsBlanksAndLineEnds) {
    OutputChannel channel(toPrinter, trap);
    ASSERT_TRUE(writeRow(channel));
    EXPECT_EQ(printer.printed, kRowBytes);
    EXPECT_EQ(channel.column(), 1);
}

// From column 5 the four characters of " 56 " lead to column 9. A tab to the column already
// reached adds nothing and does not start a new line.
TEST_F(OutputChannelTest, ColumnCountsEveryCharacterOfTheLine) {
    OutputChannel channel(toPrinter, trap);
    channel.tabTo(5);
    EXPECT_EQ(channel.column(), 5);
    channel.writeNumber(56);
    EXPECT_EQ(channel.column(), 9);
    channel.tabTo(9);
    EXPECT_EQ(channel.column(), 9);
    EXPECT_EQ(printer.printed, "") << "a line goes out only when it is complete";
}

// Six characters leave the channel at column 7, past column 3, so the line is ended and 2 blanks
// put "x" at column 3 of the next.
TEST_F(OutputChannelTest, TabToAPassedColumnGoesToTheNextLineFirst) {
    OutputChannel channel(toPrinter, trap);
    channel.text("123456");
    channel.tabTo(3);
    channel.text("x");
    channel.endLine();
    EXPECT_EQ(printer.printed, "123456\r\n  x\r\n");
}

// With no text waiting, codes need no line end to be sent, and they leave the column at 1.
TEST_F(OutputChannelTest, RawBytesGoOutAtOnceWithNothingAround) {
    OutputChannel channel(toPrinter, trap);
    ASSERT_EQ(channel.codes("\x1b\x43\x42"), kDone);
    EXPECT_EQ(printer.printed, "\x1b\x43\x42");
    EXPECT_EQ(channel.column(), 1);
}

TEST_F(OutputChannelTest, CodesKeepTheirPlaceAmongTheTextAndTakeNoColumn) {
    OutputChannel channel(toPrinter, trap);
    channel.text("ab");
    ASSERT_EQ(channel.codes("\x1b\x45"), kDone);
    EXPECT_EQ(channel.column(), 3);
    ASSERT_EQ(channel.codes(""), kDone);
    ASSERT_EQ(channel.line("cd"), kDone);
    // The literal is split because a hex escape takes all hex digits after it: "\x45cd" would be
    // read as one character.
    EXPECT_EQ(printer.printed,
              "ab\x1b\x45"
              "cd\r\n");
}

// close() sends the unfinished line as it stands, without adding CR LF, before it ends the job.
TEST_F(OutputChannelTest, CloseEndsThePrinterJobAfterTheLastLine) {
    OutputChannel channel(toPrinter, trap);
    channel.text("last");
    ASSERT_EQ(channel.close(), kDone);
    EXPECT_EQ(printer.printed, "last");
    EXPECT_EQ(printer.jobsEnded, 1);
}

// The destructor ends a job that close() did not, and must not end a closed one again; the counts
// go 1, 2 and then stay at 2 for a channel without output.
TEST_F(OutputChannelTest, UnclosedPrinterJobIsEndedOnce) {
    {
        OutputChannel channel(toPrinter, trap);
        channel.line("abandoned page");
    }
    EXPECT_EQ(printer.jobsEnded, 1);
    {
        OutputChannel channel(toPrinter, trap);
        channel.line("whole page");
        channel.close();
    }
    EXPECT_EQ(printer.jobsEnded, 2);
    { OutputChannel unused(toPrinter, trap); }
    EXPECT_EQ(printer.jobsEnded, 2) << "a channel that printed nothing has no job";
}

TEST_F(OutputChannelTest, FileGetsExactlyThePrinterBytes) {
    TempFolder folder;
    // Longer than the new text, so leftovers of the old contents would show. The relative name is
    // found in the temporary folder, so that folder has to exist before the output is opened.
    folder.writeFile("PAGES.TXT", "an older and longer text that must go");
    TextFileOutput pages("PAGES.TXT");
    OutputChannel channel(pages, trap);
    ASSERT_EQ(channel.start(), kDone);
    ASSERT_TRUE(writeRow(channel));
    ASSERT_EQ(channel.close(), kDone);
    EXPECT_EQ(folder.readFile("PAGES.TXT"), kRowBytes);
    EXPECT_EQ(printer.printed, "");
}

TEST_F(OutputChannelTest, RetriedLineIsWrittenOnceWhole) {
    // Two failures need two answers: both 'x' and Enter count as a retry, and the line still
    // appears once.
    printer.failNextWrites(2, errors::kPrinterFault);
    press('x');
    press(keys::kEnter);
    OutputChannel channel(toPrinter, trap);
    ASSERT_TRUE(writeRow(channel));
    EXPECT_EQ(printer.printed, kRowBytes);
}

// Esc gives up the failed line alone. The channel stays usable, and nothing of "lost" may come out
// ahead of "next".
TEST_F(OutputChannelTest, AbandonedLineIsDroppedAndTheNextOneGoesAlone) {
    printer.failNextWrites(1, errors::kPrinterFault);
    press(keys::kEsc);
    OutputChannel channel(toPrinter, trap);
    channel.text("lost");
    EXPECT_EQ(channel.endLine(), kAbandoned);
    expectText(25, 19, " PRINTER NOT READY ");
    ASSERT_EQ(channel.line("next"), kDone);
    EXPECT_EQ(printer.printed, "next\r\n");
}

// A file is written through a scratch file that takes its place at the end: a kill at any
// moment before leaves the old file whole.
TEST_F(OutputChannelTest, AKillDuringAFilePrintoutLeavesTheOldFileWhole) {
    TempFolder folder;
    folder.writeFile("PAGES.TXT", "last week's pages");
    const ChildEnd killed = runInChild([this] {
        TextFileOutput pages("PAGES.TXT");
        OutputChannel channel(pages, trap);
        if (channel.start() == kDone && writeRow(channel))
            ::raise(SIGKILL);
    });
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(folder.readFile("PAGES.TXT"), "last week's pages");

    TextFileOutput pages("PAGES.TXT");
    OutputChannel channel(pages, trap);
    ASSERT_EQ(channel.start(), kDone);
    ASSERT_TRUE(writeRow(channel));
    EXPECT_EQ(folder.readFile("PAGES.TXT"), "last week's pages") << "until the end";
    ASSERT_EQ(channel.close(), kDone);
    EXPECT_EQ(folder.readFile("PAGES.TXT"), kRowBytes);
    // What the kill left is the killed program's own hidden scratch file, never taken for data.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // The printout and the killed child's scratch file; the second run's own scratch file has
    // become PAGES.TXT. The directory order is unspecified, so the leftover is picked by name.
    ASSERT_EQ(names.size(), 2u);
    const std::string& left = names[0] == "PAGES.TXT" ? names[1] : names[0];
    EXPECT_TRUE(left.starts_with(".PAGES.TXT.sumcraft1-scratch.")) << left;
}

TEST_F(OutputChannelTest, FullDiskShowsItsMessageAndEscAbandons) {
    TempFolder folder;
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    TextFileOutput full(folder.path() / "full");
    OutputChannel channel(full, trap);
    ASSERT_EQ(channel.start(), kDone);
    press(' ');  // retried: still full
    press(keys::kEsc);
    EXPECT_EQ(channel.line("     56"), kAbandoned);
    expectText(25, 19, " DISK IS FULL ");
    // No key left over shows that the blank caused a real second attempt, which failed too, before
    // Esc was read.
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(OutputChannelTest, DiskFullingUpKeepsTheLinesWrittenBefore) {
    TempFolder folder;
    TextFileOutput pages("PAGES.TXT");
    OutputChannel channel(pages, trap);
    ASSERT_EQ(channel.start(), kDone);
    press(keys::kEsc);
    {
        // "  Page 1" with CR LF takes 10 of the 12 bytes, so the second line cannot fit. Its first
        // bytes may remain in the file, which is why only 10 are compared below.
        FileSizeLimit limit(12);
        ASSERT_EQ(channel.line("  Page 1"), kDone);
        EXPECT_EQ(channel.line("  Page 2"), kAbandoned);
    }
    expectText(25, 19, " DISK IS FULL ");
    channel.close();
    EXPECT_EQ(folder.readFile("PAGES.TXT").substr(0, 10), "  Page 1\r\n");
}

// A real printer device that is missing until its first failure, as a printer switched on
// while the error line is shown.
class PrinterSwitchedOnAfterFault final : public PrinterDevice {
  public:
    explicit PrinterSwitchedOnAfterFault(const TempFolder& folder) : folder_(folder) {}
    // The failure is still returned after the file is created, so the user is asked once and the
    // retry finds a printer. The folder is held by reference and must outlive this device.
    ErrorNumber write(std::string_view bytes, std::size_t& sent) override {
        const ErrorNumber result = device_.write(bytes, sent);
        if (result != errors::kNone)
            folder_.writeFile("lp0", "");
        return result;
    }
    ErrorNumber endJob() override { return device_.endJob(); }

  private:
    const TempFolder& folder_;
    SystemPrinter device_{"lp0"};
};

TEST_F(OutputChannelTest, MissingPrinterIsNotReadyAndARetryGoesOnWithTheFailedLine) {
    TempFolder folder;
    PrinterSwitchedOnAfterFault device(folder);
    PrinterOutput toDevice(device);
    OutputChannel channel(toDevice, trap);
    press(keys::kEnter);
    ASSERT_EQ(channel.line("first"), kDone);
    // The screen as the user saw it at the key wait.
    EXPECT_EQ(terminal.shownAtLastKey().text(25, 19, 19), " PRINTER NOT READY ");
    ASSERT_EQ(channel.line("second"), kDone);
    ASSERT_EQ(channel.close(), kDone);
    EXPECT_EQ(folder.readFile("lp0"), "first\r\nsecond\r\n");
}

TEST_F(OutputChannelTest, MissingPrinterAbandonedWithEsc) {
    TempFolder folder;
    SystemPrinter device("lp0");
    PrinterOutput toDevice(device);
    OutputChannel channel(toDevice, trap);
    press(keys::kEsc);
    EXPECT_EQ(channel.line("first"), kAbandoned);
    expectText(25, 1,
               "   <Esc> - exit    PRINTER NOT READY    correct problem - any key to continue   ");
}

// Where a write stops part way, provoked for real where it can be: a file, or a printer device
// that is a file, filling up when 10 bytes are in it (the write that crosses the limit is cut
// short, the next fails with EFBIG); a printer that takes 10 bytes of a write and fails.
enum class ShortWriteAt { TextFile, PrinterDeviceFile, PrinterTakingPart };

// The name becomes the test's name, and the number is the one error the fault handler must be
// asked about.
struct ShortWriteCase {
    std::string_view name;
    ShortWriteAt where;
    ErrorNumber number;
};

// Lets GoogleTest show a case by its name instead of as raw bytes.
void PrintTo(const ShortWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class ShortWriteTest : public ::testing::TestWithParam<ShortWriteCase> {
  protected:
    // Call once, before provoke(): for the printer device file it also creates the empty "lp0",
    // which could not be opened as a printer otherwise.
    OutputBackEnd& backEnd() {
        switch (GetParam().where) {
            case ShortWriteAt::TextFile:
                return file;
            case ShortWriteAt::PrinterDeviceFile:
                folder.writeFile("lp0", "");
                return toDevice;
            case ShortWriteAt::PrinterTakingPart:
                break;
        }
        return toFake;
    }
    // Called after start(), so the fault strikes a write and not the opening of the output.
    void provoke() {
        if (GetParam().where == ShortWriteAt::PrinterTakingPart)
            fake.failPartWay(10, errors::kPrinterFault);
        else
            limit.emplace(10);
    }
    // The user frees the disk before choosing to retry.
    void mend() {
        if (limit)
            limit->lift();
    }
    std::string output() {
        switch (GetParam().where) {
            case ShortWriteAt::TextFile:
                return folder.readFile("PAGES.TXT");
            case ShortWriteAt::PrinterDeviceFile:
                return folder.readFile("lp0");
            case ShortWriteAt::PrinterTakingPart:
                break;
        }
        return fake.printed;
    }

    TempFolder folder;
    std::optional<FileSizeLimit> limit;
    TextFileOutput file{"PAGES.TXT"};
    SystemPrinter device{"lp0"};
    PrinterOutput toDevice{device};
    FakePrinter fake;
    PrinterOutput toFake{fake};
};

TEST_P(ShortWriteTest, RetryGoesOnWhereTheWriteStopped) {
    // mend() runs when the fault is asked about, so the retry finds room. For the printer that
    // takes part of a write there is no limit to lift.
    ScriptedFaults faults({FaultAnswer::Retry}, [this] { mend(); });
    {
        OutputChannel channel(backEnd(), faults);
        ASSERT_EQ(channel.start(), kDone);
        provoke();
        // These 6 bytes go out first. Under the 10-byte file limit 4 more fit, the blanks before
        // "12", so the retry has to go on in the middle of the line; sending the line again from
        // its start would double those blanks.
        ASSERT_EQ(channel.codes("\x1b&l66P"), kDone);
        ASSERT_EQ(channel.tabTo(4), kDone);
        channel.writeNumber(12);
        ASSERT_EQ(channel.tabTo(12), kDone);
        channel.writeNumber(345);
        ASSERT_EQ(channel.endLine(), kDone);
        ASSERT_EQ(channel.line("-----------"), kDone);
        ASSERT_EQ(channel.close(), kDone);
    }
    // The channel is gone and the limit removed before the output is read, so neither can affect
    // the comparison.
    limit.reset();
    EXPECT_EQ(output(), "\x1b&l66P    12      345 \r\n-----------\r\n");
    EXPECT_EQ(faults.asked, std::vector<ErrorNumber>{GetParam().number}) << "one fault, one retry";
}

INSTANTIATE_TEST_SUITE_P(
    BackEnds, ShortWriteTest,
    ::testing::Values(ShortWriteCase{"TextFile", ShortWriteAt::TextFile, errors::kDiskFull},
                      ShortWriteCase{"PrinterDeviceFile", ShortWriteAt::PrinterDeviceFile,
                                     errors::kDiskFull},
                      ShortWriteCase{"PrinterTakingPart", ShortWriteAt::PrinterTakingPart,
                                     errors::kPrinterFault}),
    CaseName());

}  // namespace

}  // namespace sumcraft
