#include "platform/system_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/device_node.h"
#include "support/process_state.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// These 11 bytes fit into a pipe, so writing them succeeds even if the command never reads.
constexpr std::string_view kLine = "   Page 1\r\n";

TEST(SystemPrinterTest, MissingDeviceIsNotReadyAndIsNeverCreated) {
    TempFolder folder;
    SystemPrinter printer("lp0");
    EXPECT_EQ(printer.write(kLine), errors::kPrinterFault);
    // Creating the name would leave a plain file that swallows the pages while the printer seems
    // to work.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "lp0"));
}

TEST(SystemPrinterTest, ExistingFileGetsTheBytesAppended) {
    TempFolder folder;
    folder.writeFile("printer.txt", "before\r\n");
    SystemPrinter printer("printer.txt");
    ASSERT_EQ(printer.write(kLine), errors::kNone);
    ASSERT_EQ(printer.write("\x1b@"), errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    // After endJob the same object takes another job, and its bytes go behind those of the first.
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
    // The line stands there once: the failed write kept nothing back to send later.
    EXPECT_EQ(folder.readFile("printer.txt"), kLine);
}

TEST(SystemPrinterTest, DeviceWithoutSpaceIsOutOfPaper) {
    // The printer drivers report a paper-out printer as "no space", as the full device does.
    TempFolder folder;
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    SystemPrinter printer((folder.path() / "full").string());
    EXPECT_EQ(printer.write(kLine), errors::kOutOfPaper);
    EXPECT_EQ(printer.write(kLine), errors::kOutOfPaper);
}

TEST(SystemPrinterTest, FilePrinterOnAFullDiskReportsAFullDisk) {
    TempFolder folder;
    folder.writeFile("printer.txt", "");
    SystemPrinter printer("printer.txt");
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error instead.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    // Room for 4 of the 11 bytes. Only the soft limit is lowered, since a lowered hard limit could
    // not be raised again without privilege.
    const rlimit limit{4, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The result is checked after limit and handler are restored, so that the test's own output is
    // not cut off by them.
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
    // The explicit length 3 is needed because the zero byte would end a C string after its first
    // character.
    ASSERT_EQ(printer.write(std::string("\x0c\x00\xff", 3)), errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    const std::string expected = std::string(kLine) + std::string("\x0c\x00\xff", 3);
    EXPECT_EQ(folder.readFile("out.txt"), expected);
    EXPECT_EQ(folder.readFile("'$HOME'"), expected);
}

TEST(SystemPrinterTest, EachJobRunsTheCommandAgain) {
    TempFolder folder;
    // Without -a the second run would empty the file and "one" would be lost.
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
    // An unknown program, no words at all, and blanks only.
    for (const char* setting : {"|no-such-command-xyz", "|", "|   "}) {
        SystemPrinter printer(setting);
        EXPECT_EQ(printer.write(kLine), errors::kPrinterFault) << setting;
        // No command was started, so there is no job to end and no second fault.
        EXPECT_EQ(printer.endJob(), errors::kNone) << setting;
    }
}

TEST(SystemPrinterTest, CommandThatStopsReadingIsNotReadyAndTheProgramLivesOn) {
    SystemPrinter printer("|true");
    // More than a pipe holds, so the write must meet the closed pipe.
    const std::string page(1 << 20, 'x');
    // Writing to a closed pipe raises SIGPIPE, which by default would end the test program here.
    EXPECT_EQ(printer.write(page), errors::kPrinterFault);
    // The write has already reported the fault, and the command has ended by itself.
    EXPECT_EQ(printer.endJob(), errors::kNone);
}

// A shell script of the folder as a print command; it notes its process id in "pids" first.
std::string commandScript(const TempFolder& folder, std::string_view name, std::string_view body) {
    // $$ is the shell's own process id. A body that starts with exec keeps that id for the program
    // it runs, so stopping the noted process stops the sleep too.
    folder.writeFile(name, "#!/bin/sh\necho $$ >> pids\n" + std::string(body) + "\n");
    ::chmod((folder.path() / std::string(name)).c_str(), 0755);
    return "|./" + std::string(name);
}

// The process ids the scripts noted, once there are `count` of them (they start on their own).
std::vector<pid_t> notedPids(std::size_t count) {
    std::vector<pid_t> pids;
    // Waits about 5 seconds at most and may return fewer ids than asked for, so callers check the
    // size before they index.
    for (int tries = 0; tries < 500 && pids.size() < count; ++tries) {
        if (tries > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in("pids");
        pids.clear();
        for (pid_t pid = 0; in >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

SystemPrinter::Patience patienceOf(std::chrono::milliseconds bound,
                                   const std::atomic<bool>* quit = nullptr) {
    SystemPrinter::Patience patience;
    patience.bound = bound;
    // The lambda holds just the pointer, so the flag must outlive the printer; the tests declare
    // it outside the printer's block.
    if (quit != nullptr)
        patience.quitPending = [quit] { return quit->load(); };
    return patience;
}

using namespace std::chrono_literals;

TEST(SystemPrinterTest, CommandThatNeverEndsIsNotReadyAndIsStoppedWhenGivenUp) {
    TempFolder folder;
    const std::string setting = commandScript(folder, "stuck", "exec sleep 30");
    {
        SystemPrinter printer(setting, patienceOf(200ms));
        ASSERT_EQ(printer.write(kLine), errors::kNone);
        EXPECT_EQ(printer.endJob(), errors::kPrinterFault);
        EXPECT_EQ(printer.endJob(), errors::kPrinterFault);  // a retry waits for it again
        ASSERT_EQ(notedPids(1).size(), 1u);
        // Running out of patience does not stop the command; it may still finish, and a retry can
        // then succeed.
        EXPECT_TRUE(isRunning(notedPids(1)[0]));

        // Given up: the next job stops the command that never ended and starts a new one.
        ASSERT_EQ(printer.write(kLine), errors::kNone);
        ASSERT_EQ(notedPids(2).size(), 2u);
        EXPECT_FALSE(isRunning(notedPids(2)[0]));
        EXPECT_TRUE(isRunning(notedPids(2)[1]));
    }
    EXPECT_FALSE(isRunning(notedPids(2)[1]));  // the printer stops what still runs
}

TEST(SystemPrinterTest, CommandThatTakesNoBytesIsNotReadyAndARetryGoesOnWithoutRepeats) {
    TempFolder folder;
    // The script reads nothing for a second, longer than the 300 ms bound, so the first write has
    // to give up part way.
    const std::string setting = commandScript(folder, "slow", "sleep 1\nexec cat > out.txt");
    std::string page;
    // The letters shift every 4096 bytes, so a block sent twice or left out changes the text: byte
    // 4096 is 'p' (14 + 1 after 'a'), where the plain alphabet would have 'o'.
    for (int i = 0; i < (1 << 20); ++i)
        page += static_cast<char>('a' + i % 26 + (i / 4096) % 3);
    SystemPrinter printer(setting, patienceOf(300ms));
    std::size_t taken = 0;
    // Even a failed write reports in taken how many bytes the command's pipe accepted; the retries
    // depend on that count.
    ASSERT_EQ(printer.write(page, taken), errors::kPrinterFault);  // more than the pipe holds
    ErrorNumber written = errors::kPrinterFault;
    // Each retry sends what the command has not taken yet, as the output channel does.
    for (int retry = 0; retry < 20 && written != errors::kNone; ++retry) {
        std::size_t more = 0;
        written = printer.write(std::string_view(page).substr(taken), more);
        taken += more;
    }
    ASSERT_EQ(written, errors::kNone);
    ASSERT_EQ(printer.endJob(), errors::kNone);
    // EXPECT_TRUE keeps a failure from printing two pages of a megabyte each.
    EXPECT_TRUE(folder.readFile("out.txt") == page) << "the command got other bytes";
}

TEST(SystemPrinterTest, GivenUpWriteStopsTheCommandAtTheEndOfTheJob) {
    TempFolder folder;
    const std::string setting = commandScript(folder, "deaf", "exec sleep 30");
    SystemPrinter printer(setting, patienceOf(200ms));
    ASSERT_EQ(printer.write(std::string(1 << 20, 'x')), errors::kPrinterFault);
    // Part of the page was never sent, so waiting for this command makes no sense: endJob stops it
    // and reports the fault.
    EXPECT_EQ(printer.endJob(), errors::kPrinterFault);
    ASSERT_EQ(notedPids(1).size(), 1u);
    EXPECT_FALSE(isRunning(notedPids(1)[0]));
}

TEST(SystemPrinterTest, QuitRequestEndsEveryWaitAtOnce) {
    TempFolder folder;
    const std::string setting = commandScript(folder, "stuck", "exec sleep 30");
    std::atomic<bool> quit = false;
    {
        // The bound of 60 s is far above the 10 s checked below, so only the quit flag can explain
        // an early return.
        SystemPrinter printer(setting, patienceOf(60s, &quit));
        // Up to the join only EXPECT is used: an ASSERT would return with the thread still
        // joinable, and its destructor would end the whole program.
        std::thread signal([&quit] {
            std::this_thread::sleep_for(100ms);
            quit = true;
        });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(printer.write(std::string(1 << 20, 'x')), errors::kPrinterFault);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "waited for the bound";
        signal.join();
        // The flag stays set, so later calls have to give up at once too.
        EXPECT_EQ(printer.write(std::string(1 << 20, 'x')), errors::kPrinterFault);
        EXPECT_EQ(printer.endJob(), errors::kPrinterFault);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "waited for the bound";
    }
    ASSERT_EQ(notedPids(1).size(), 1u);
    EXPECT_FALSE(isRunning(notedPids(1)[0]));  // stopped even though the program is ending
}

TEST(SystemPrinterTest, QuitRequestEndsTheWaitForTheEndOfAJob) {
    TempFolder folder;
    const std::string setting = commandScript(folder, "stuck", "exec sleep 30");
    std::atomic<bool> quit = false;
    {
        SystemPrinter printer(setting, patienceOf(60s, &quit));
        // The short line fits into the pipe, so the wait under test happens in endJob and not
        // here.
        ASSERT_EQ(printer.write(kLine), errors::kNone);
        std::thread signal([&quit] {
            std::this_thread::sleep_for(100ms);
            quit = true;
        });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(printer.endJob(), errors::kPrinterFault);
        EXPECT_EQ(printer.endJob(), errors::kPrinterFault);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "waited for the bound";
        signal.join();
    }
    ASSERT_EQ(notedPids(1).size(), 1u);
    EXPECT_FALSE(isRunning(notedPids(1)[0]));
}

// The pipe's bytes that a command never read were never printed: the job failed, whatever the
// timing (the command may end before the program has written a byte, or after).
TEST(SystemPrinterTest, ACommandThatEndsBeforeTakingEveryByteFailsWithItsReason) {
    const std::string page(4096, 'x');
    const struct {
        const char* setting;
        const char* reason;
    } cases[] = {
        {"|true", "the print command ended before it took the whole printout"},
        {"|head -c 10", "the print command ended before it took the whole printout"},
        {"|false", "the print command ended with status 1"},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 20; ++round) {
            SystemPrinter printer(c.setting);
            const ErrorNumber written = printer.write(page);
            const ErrorNumber ended = written == errors::kNone ? printer.endJob() : written;
            ASSERT_EQ(ended, errors::kPrinterFault) << c.setting << ", round " << round;
            EXPECT_EQ(printer.failureReason(), c.reason) << c.setting;
        }
    }
    SystemPrinter whole("|cat");
    ASSERT_EQ(whole.write(page), errors::kNone);
    EXPECT_EQ(whole.endJob(), errors::kNone);
    EXPECT_EQ(whole.failureReason(), "");
}

// A command's group is stopped with it: what it started in the background goes too.
TEST(SystemPrinterTest, StoppingACommandStopsWhatItStarted) {
    TempFolder folder;
    const std::string setting =
        commandScript(folder, "spooler", "sleep 30 &\necho $! >> pids\nexec sleep 30");
    {
        SystemPrinter printer(setting, patienceOf(200ms));
        ASSERT_EQ(printer.write(kLine), errors::kNone);
        EXPECT_EQ(printer.endJob(), errors::kPrinterFault);
        EXPECT_EQ(printer.failureReason(),
                  "the print command did not end within 0.2 s of its input");
        ASSERT_EQ(notedPids(2).size(), 2u);
    }
    const std::vector<pid_t> pids = notedPids(2);
    EXPECT_TRUE(endsSoon(pids[0])) << "the command";
    EXPECT_TRUE(endsSoon(pids[1])) << "what it started";
}

TEST(SystemPrinterTest, CommandWordsAreSplitOnBlanks) {
    // The leading '|' is dropped, and neither double nor trailing blanks give empty words.
    EXPECT_EQ(splitCommand("|lp -d office  -o raw "),
              (std::vector<std::string>{"lp", "-d", "office", "-o", "raw"}));
    EXPECT_TRUE(splitCommand("|").empty());
}

// PATH set to a folder of the test's own for the object's lifetime.
class ScopedPath {
  public:
    explicit ScopedPath(const std::string& value) {
        // An unset PATH leaves previous_ empty, so the destructor can unset it again and not leave
        // an empty string behind.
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
    // An empty command means that the bytes go to the device path.
    EXPECT_TRUE(printer.command().empty());
    EXPECT_EQ(printer.devicePath(), "/dev/lp0");
}

}  // namespace

}  // namespace sumcraft
