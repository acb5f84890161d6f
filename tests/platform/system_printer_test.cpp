#include "platform/system_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

constexpr std::string_view kLine = "   Page 1\r\n";

TEST(SystemPrinterTest, MissingDeviceIsNotReadyAndIsNeverCreated) {
    TempFolder folder;
    SystemPrinter printer("lp0");
    EXPECT_EQ(printer.write(kLine), errors::kPrinterFault);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "lp0"));
}

TEST(SystemPrinterTest, ExistingFileGetsTheBytesAppended) {
    TempFolder folder;
    folder.writeFile("printer.txt", "before\r\n");
    SystemPrinter printer("printer.txt");
    ASSERT_EQ(printer.write(kLine), errors::kNone);
    ASSERT_EQ(printer.write("\x1b@"), errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    ASSERT_EQ(printer.write("second job\r\n"), errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    EXPECT_EQ(folder.readFile("printer.txt"),
              "before\r\n" + std::string(kLine) + "\x1b@second job\r\n");
}

TEST(SystemPrinterTest, RetryAfterTheDeviceAppearedGoesOn) {
    TempFolder folder;
    SystemPrinter printer("printer.txt");
    ASSERT_EQ(printer.write(kLine), errors::kPrinterFault);
    folder.writeFile("printer.txt", "");
    ASSERT_EQ(printer.write(kLine), errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    EXPECT_EQ(folder.readFile("printer.txt"), kLine);
}

TEST(SystemPrinterTest, DeviceWithoutSpaceIsOutOfPaper) {
    // The printer drivers report a paper-out printer as "no space", as /dev/full does.
    SystemPrinter printer("/dev/full");
    EXPECT_EQ(printer.write(kLine), errors::kOutOfPaper);
    EXPECT_EQ(printer.write(kLine), errors::kOutOfPaper);
}

TEST(SystemPrinterTest, FilePrinterOnAFullDiskReportsAFullDisk) {
    TempFolder folder;
    folder.writeFile("printer.txt", "");
    SystemPrinter printer("printer.txt");
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const ErrorNumber written = printer.write(kLine);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(written, errors::kDiskFull);
}

TEST(SystemPrinterTest, CommandGetsTheBytesOnItsInputWithoutAShell) {
    TempFolder folder;
    // A shell would expand the variable and the quotes; the command must see them as they are.
    SystemPrinter printer("|tee  out.txt '$HOME'");
    ASSERT_EQ(printer.write(kLine), errors::kNone);
    ASSERT_EQ(printer.write(std::string("\x0c\x00\xff", 3)), errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    const std::string expected = std::string(kLine) + std::string("\x0c\x00\xff", 3);
    EXPECT_EQ(folder.readFile("out.txt"), expected);
    EXPECT_EQ(folder.readFile("'$HOME'"), expected);
}

TEST(SystemPrinterTest, EachJobRunsTheCommandAgain) {
    TempFolder folder;
    SystemPrinter printer("|tee -a out.txt");
    for (const char* job : {"one\r\n", "two\r\n"}) {
        ASSERT_EQ(printer.write(job), errors::kNone);
        ASSERT_EQ(printer.endJob(), errors::kNone);
    }
    EXPECT_EQ(folder.readFile("out.txt"), "one\r\ntwo\r\n");
}

TEST(SystemPrinterTest, CommandThatFailsIsNotReady) {
    SystemPrinter printer("|false");
    // The command may end before or after the bytes reach it; either way the job fails.
    const ErrorNumber written = printer.write(kLine);
    const ErrorNumber ended = printer.endJob();
    EXPECT_TRUE(written == errors::kPrinterFault || ended == errors::kPrinterFault);
}

TEST(SystemPrinterTest, CommandThatCannotStartIsNotReady) {
    for (const char* setting : {"|no-such-command-xyz", "|", "|   "}) {
        SystemPrinter printer(setting);
        EXPECT_EQ(printer.write(kLine), errors::kPrinterFault) << setting;
        EXPECT_EQ(printer.endJob(), errors::kNone) << setting;
    }
}

TEST(SystemPrinterTest, CommandThatStopsReadingIsNotReadyAndTheProgramLivesOn) {
    SystemPrinter printer("|true");
    // More than a pipe holds, so the write must meet the closed pipe.
    const std::string page(1 << 20, 'x');
    EXPECT_EQ(printer.write(page), errors::kPrinterFault);
    EXPECT_EQ(printer.endJob(), errors::kNone);
}

TEST(SystemPrinterTest, CommandWordsAreSplitOnBlanks) {
    EXPECT_EQ(splitCommand("|lp -d office  -o raw "),
              (std::vector<std::string>{"lp", "-d", "office", "-o", "raw"}));
    EXPECT_TRUE(splitCommand("|").empty());
}

// PATH set to a folder of the test's own for the object's lifetime.
class ScopedPath {
  public:
    explicit ScopedPath(const std::string& value) {
        if (const char* old = std::getenv("PATH"))
            previous_ = old;
        ::setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() {
        if (previous_) {
            ::setenv("PATH", previous_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

  private:
    std::optional<std::string> previous_;
};

// The print service is reached through libcups above the device; lp on the PATH no longer
// decides anything: its raw jobs never reached paper on a driverless queue.
TEST(SystemPrinterTest, DefaultIsTheParallelPortAlsoWhereLpExists) {
    TempFolder folder;
    folder.writeFile("lp", "");
    ::chmod((folder.path() / "lp").c_str(), 0755);
    ScopedPath path(folder.path().string());
    SystemPrinter printer("");
    EXPECT_TRUE(printer.command().empty());
    EXPECT_EQ(printer.devicePath(), "/dev/lp0");
}

}  // namespace
