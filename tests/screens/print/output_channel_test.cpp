/*
 * Checks the channel that collects text into lines and sends them to the printer or to a file.
 * Text, numbers and tabs build up a line and move the column, and ending the line sends it in one
 * piece, which is what lets a failed line be retried without doubling. The tests set failures up
 * in a fake printer, a full device, a file size limit and a missing printer device, with the
 * user's keys queued before the failing call.
 */
#include "screens/print/output_channel.h"

#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "platform/system_printer.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace {

class OutputChannelTest : public ScreenTest {
  protected:
    // Writes a short problem row: numbers at their columns, then the answer line.
    static bool writeRow(OutputChannel& channel) {
        // The chain stops at the first item that fails, so the result is true when the whole row
        // went out.
        return channel.tabTo(5) && channel.writeNumber(56) && channel.text("x") &&
               channel.spaces(2) && channel.endLine() && channel.line("----");
    }
    // tabTo(5) gives 4 blanks and the number goes out as " 56 " with a blank on each side, which
    // makes 5 blanks before 56 and one after it; "x" and 2 blanks end the line.
    static constexpr std::string_view kRowBytes = "     56 x  \r\n----\r\n";
};

TEST_F(OutputChannelTest, PrinterGetsItemsBlanksAndLineEnds) {
    OutputChannel channel(program);
    ASSERT_TRUE(writeRow(channel));
    EXPECT_EQ(printer.printed, kRowBytes);
    EXPECT_EQ(channel.column(), 1);
}

TEST_F(OutputChannelTest, ColumnCountsEveryCharacterOfTheLine) {
    OutputChannel channel(program);
    channel.tabTo(5);
    EXPECT_EQ(channel.column(), 5);
    channel.writeNumber(56);
    EXPECT_EQ(channel.column(), 9);
    // Column 9 is where the line already stands, so nothing is added and no new line is begun.
    channel.tabTo(9);
    EXPECT_EQ(channel.column(), 9);
    EXPECT_EQ(printer.printed, "") << "a line goes out only when it is complete";
}

TEST_F(OutputChannelTest, TabToAPassedColumnGoesToTheNextLineFirst) {
    OutputChannel channel(program);
    // Six characters leave the column at 7. Column 3 is behind that, so the line is ended and two
    // blanks lead to column 3 of the next.
    channel.text("123456");
    channel.tabTo(3);
    channel.text("x");
    channel.endLine();
    EXPECT_EQ(printer.printed, "123456\r\n  x\r\n");
}

TEST_F(OutputChannelTest, RawBytesGoOutAtOnceWithNothingAround) {
    OutputChannel channel(program);
    ASSERT_TRUE(channel.raw("\x1b\x43\x42"));
    EXPECT_EQ(printer.printed, "\x1b\x43\x42");
    // Control bytes take no room on the paper, so they must not move the column.
    EXPECT_EQ(channel.column(), 1);
}

TEST_F(OutputChannelTest, CloseEndsThePrinterJobAfterTheLastLine) {
    OutputChannel channel(program);
    channel.text("last");
    ASSERT_TRUE(channel.close());
    // The unfinished line is sent as it is, with no line end added.
    EXPECT_EQ(printer.printed, "last");
    EXPECT_EQ(printer.jobsEnded, 1);
}

TEST_F(OutputChannelTest, UnclosedPrinterJobIsEndedOnce) {
    {
        // Not closed here on purpose: leaving the block has to end the job. In the next block
        // close has already done so, and the destructor must not count it again.
        OutputChannel channel(program);
        channel.line("abandoned page");
    }
    EXPECT_EQ(printer.jobsEnded, 1);
    {
        OutputChannel channel(program);
        channel.line("whole page");
        channel.close();
    }
    EXPECT_EQ(printer.jobsEnded, 2);
    { OutputChannel unused(program); }
    EXPECT_EQ(printer.jobsEnded, 2) << "a channel that printed nothing has no job";
}

TEST_F(OutputChannelTest, FileGetsExactlyThePrinterBytes) {
    TempFolder folder;
    // The old text has 37 bytes and the row 19, so a file that was not cut to zero would show the
    // remainder.
    folder.writeFile("PAGES.TXT", "an older and longer text that must go");
    OutputChannel channel(program);
    ASSERT_TRUE(channel.createFile("PAGES.TXT"));
    EXPECT_EQ(channel.destination(), Destination::File);
    ASSERT_TRUE(writeRow(channel));
    ASSERT_TRUE(channel.close());
    EXPECT_EQ(folder.readFile("PAGES.TXT"), kRowBytes);
    EXPECT_EQ(printer.printed, "");
}

TEST_F(OutputChannelTest, RetriedLineIsWrittenOnceWhole) {
    // Each failure takes one key: 'x' and Enter answer the two, and the third attempt gets
    // through.
    printer.failNextWrites(2, errors::kPrinterFault);
    press('x');
    press(keys::kEnter);
    OutputChannel channel(program);
    ASSERT_TRUE(writeRow(channel));
    EXPECT_EQ(printer.printed, kRowBytes);
    EXPECT_EQ(program.abandonFlag, 0);
}

TEST_F(OutputChannelTest, AbandonedLineIsDroppedAndTheNextOneGoesAlone) {
    printer.failNextWrites(1, errors::kPrinterFault);
    press(keys::kEsc);
    OutputChannel channel(program);
    channel.text("lost");
    EXPECT_FALSE(channel.endLine());
    EXPECT_EQ(program.abandonFlag, 1);
    expectText(25, 19, " PRINTER NOT READY ");
    // The line after an abandoned one must start clean, without "lost" in front of it.
    ASSERT_TRUE(channel.line("next"));
    EXPECT_EQ(printer.printed, "next\r\n");
}

TEST_F(OutputChannelTest, FullDiskShowsItsMessageAndEscAbandons) {
    OutputChannel channel(program);
    // On Linux this device can be opened, but writing to it fails for lack of space, so the fault
    // shows at the first line and not here.
    ASSERT_TRUE(channel.createFile("/dev/full"));
    press(' ');  // retried: still full
    press(keys::kEsc);
    EXPECT_FALSE(channel.line("     56"));
    expectText(25, 19, " DISK IS FULL ");
    EXPECT_EQ(program.abandonFlag, 1);
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

// Makes files of this process larger than `bytes` fail as a full disk does (EFBIG).
class FileSizeLimit {
  public:
    // Lowers the soft limit and keeps the hard one, so that an ordinary process may raise it again
    // afterwards.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Must come before the new limit: by default this signal ends the process, and only when
        // it is ignored does the write return an error.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit before the handler comes back, so no write can meet the low limit with the
    // fatal default in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put the old limit and handler back a second time, possibly while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    sighandler_t previousHandler_{};
};

TEST_F(OutputChannelTest, DiskFullingUpKeepsTheLinesWrittenBefore) {
    TempFolder folder;
    OutputChannel channel(program);
    ASSERT_TRUE(channel.createFile("PAGES.TXT"));
    press(keys::kEsc);
    {
        // The first line takes 8 + 2 = 10 bytes and fits in 12; the second would end at 20. The
        // limit holds for the whole process, so it's kept to this block.
        FileSizeLimit limit(12);
        ASSERT_TRUE(channel.line("  Page 1"));
        EXPECT_FALSE(channel.line("  Page 2"));
    }
    expectText(25, 19, " DISK IS FULL ");
    EXPECT_EQ(program.abandonFlag, 1);
    channel.close();
    // Compares 10 bytes only, because the 2 bytes of room left may hold the start of the failed
    // line.
    EXPECT_EQ(folder.readFile("PAGES.TXT").substr(0, 10), "  Page 1\r\n");
}

// A real printer device that is missing until its first failure, as a printer switched on
// while the error line is shown.
class PrinterSwitchedOnAfterFault final : public PrinterDevice {
  public:
    // Keeps a reference, so the folder has to outlive the device.
    explicit PrinterSwitchedOnAfterFault(const TempFolder& folder) : folder_(folder) {}
    ErrorNumber write(std::string_view bytes) override {
        // The file is created after the failure, so the attempt that failed still reports it and
        // the retry finds a device.
        const ErrorNumber result = device_.write(bytes);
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
    // Shares the fixture's console but has a flag of its own, so the checks below read withDevice
    // and not program.
    Program withDevice{console, device, settings, formats};
    press(keys::kEnter);
    OutputChannel channel(withDevice);
    ASSERT_TRUE(channel.line("first"));
    // The screen as the user saw it at the key wait.
    EXPECT_EQ(terminal.shownAtLastKey().text(25, 19, 19), " PRINTER NOT READY ");
    ASSERT_TRUE(channel.line("second"));
    ASSERT_TRUE(channel.close());
    EXPECT_EQ(folder.readFile("lp0"), "first\r\nsecond\r\n");
    EXPECT_EQ(withDevice.abandonFlag, 0);
}

TEST_F(OutputChannelTest, MissingPrinterAbandonedWithEsc) {
    TempFolder folder;
    SystemPrinter device("lp0");
    Program withDevice{console, device, settings, formats};
    press(keys::kEsc);
    OutputChannel channel(withDevice);
    EXPECT_FALSE(channel.line("first"));
    // The message with its blanks fills columns 19 to 37, between the key hint and the advice, and
    // the whole row is 80 wide.
    expectText(25, 1,
               "   <Esc> - exit    PRINTER NOT READY    correct problem - any key to continue   ");
    EXPECT_EQ(withDevice.abandonFlag, 1);
}

}  // namespace
