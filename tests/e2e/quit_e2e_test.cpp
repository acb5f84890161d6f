/*
 * Runs the real program in a pseudo-terminal, brings it to a point where something is still
 * unfinished, and ends it with a signal. Two of the tests leave a rename or a deletion pending in
 * the formats list and compare the data file before and after the signal; the third leaves a print
 * command running that never returns. The fixture gives a test its own temporary folder for the
 * program's files, and its key helpers wait for a text on the screen before the next key goes out.
 * The exit is awaited before the results are read, since the program may write until its last
 * moment.
 */
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "e2e/format_records.h"
#include "e2e/pty_screen.h"
#include "support/file_bytes.h"
#include "support/process_state.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEnter = "\r";
// Arrow keys go out as ESC O and a letter, the form a terminal sends in application cursor mode.
constexpr std::string_view kDown = "\033OB";
constexpr std::string_view kClearField = "\x15";  // Ctrl-U
constexpr std::string_view kRight = "\033OC";
constexpr std::string_view kLeaveAlternateScreen = "\033[?1049l";

class QuitE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // is the folder's real name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "sumcraft-quit-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The screen object goes before the folder, because the program it started works in there.
        pty_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Waits until the text stands anywhere on the screen, and the program is quiet.
    bool waitForAnywhere(std::string_view text) {
        // The text alone decides the result; what settle returns is dropped, so a screen that
        // keeps changing does not fail the wait.
        const bool shown = pty_->waitForTextAnywhere(text, 5s);
        pty_->settle(50ms, 200ms);
        return shown;
    }

    // A text that is already on the screen is found at once, as "Recall" is after the Down key in
    // openFirstFormatsMenu; settle then gives the program its time to take the key.
    void press(std::string_view keys, std::string_view shows) {
        pty_->sendKeys(keys);
        ASSERT_TRUE(waitForAnywhere(shows)) << "after keys, waiting for: " << shows;
    }

    std::string savedFormats() const { return fileBytes(folder_ / "SUMCRFT1.DAT"); }

    // Starts the program on a formats file of these records and opens the menu of the first
    // format in the list.
    void openFirstFormatsMenu(const std::string& records) {
        // The temporary stream is closed at the end of this statement, so the records are on disk
        // before the program starts.
        std::ofstream(folder_ / "SUMCRFT1.DAT", std::ios::binary) << records;
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder_.string());
        ASSERT_TRUE(waitForAnywhere(" SUM-CRAFT 1 v2.51 "));
        press(kEnter, "Recall");
        press(kDown, "Recall");
        press(kEnter, "View list");
        press(kEnter, std::string(trimmedName(records)));
        press(kEnter, "Rename");
    }

    // The name fills the first 20 bytes of a record, padded with spaces. For "Abc" and 17 spaces
    // the last other character is at 2, so 3 characters are kept; a blank name gives npos + 1,
    // which is 0, and so an empty view. The view points into the record given.
    static std::string_view trimmedName(std::string_view record) {
        const std::string_view name = record.substr(0, 20);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }

    std::filesystem::path folder_;
    std::unique_ptr<PtyScreen> pty_;
};

TEST_F(QuitE2E, ARenameInTheFormatsListIsKeptWhenTheProgramIsEndedBySigterm) {
    openFirstFormatsMenu(subtractionRecord("Abc"));
    press("R", "Use edit keys to modify");
    press(std::string(kClearField) + "Renamed", "Renamed");
    press(kEnter, "> Y/N");
    pty_->sendKeys("Y");
    ASSERT_TRUE(pty_->settle(150ms));
    // The old name on disk shows that the rename is still only in memory, so what is read later
    // was written because of the signal.
    ASSERT_EQ(savedFormats().substr(0, 3), "Abc");  // written only when the list is left

    ::kill(pty_->pid(), SIGTERM);
    const auto status = pty_->waitForExit(5s);
    ASSERT_TRUE(status.has_value());
    const std::string saved = savedFormats();
    ASSERT_EQ(saved.size(), 71u);
    EXPECT_EQ(saved.substr(0, 20), "Renamed" + std::string(13, ' '));
    EXPECT_EQ(saved.substr(20), subtractionRecord("Renamed").substr(20));
}

// A deletion waits in the table until the list is left; every signal that ends the program
// writes it first, as closing the terminal does.
class PendingDeletionE2E : public QuitE2E, public ::testing::WithParamInterface<int> {};

TEST_P(PendingDeletionE2E, IsWrittenWhenASignalEndsTheProgram) {
    const int signal = GetParam();
    openFirstFormatsMenu(subtractionRecord("Abc") + subtractionRecord("Def") +
                         subtractionRecord("Ghi"));
    // A deletion is confirmed twice: the first Y brings the second question, and the Y after it
    // takes the format out of the list.
    press("D", "will be deleted Y/N");
    press("Y", "Are you sure Y/N");
    pty_->sendKeys("Y");
    ASSERT_TRUE(pty_->settle(150ms));
    ASSERT_EQ(savedFormats().size(), 3 * 71u) << "written only when the list is left";

    ::kill(pty_->pid(), signal);
    const auto status = pty_->waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "the signal did not end the program";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    // The shell's convention for an end by signal, here as an ordinary exit code: 129 for SIGHUP,
    // 130 for SIGINT and 143 for SIGTERM.
    EXPECT_EQ(status->code, 128 + signal);
    EXPECT_EQ(savedFormats(), subtractionRecord("Def") + subtractionRecord("Ghi"));
}

INSTANTIATE_TEST_SUITE_P(Signals, PendingDeletionE2E, ::testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

// A print command that takes its input and never ends, as a stuck spooler would, started from
// the printer functions of the Utilitys menu; it has started a helper of its own.
TEST_F(QuitE2E, SigtermEndsTheProgramWhileAPrintCommandNeverEnds) {
    std::ofstream(folder_ / "SUMCRFT1.PRN", std::ios::binary) << "Test printer\r\nReset,27,64\r\n";
    // The helper's number is written before the command's own, so once command.pid can be read,
    // started.pid is there too. The exec keeps the shell's process number, so command.pid names
    // the sleep that replaces it.
    std::ofstream(folder_ / "stuck") << "#!/bin/sh\nsleep 1000 &\necho $! > started.pid\n"
                                        "echo $$ > command.pid\nexec sleep 1000\n";
    ::chmod((folder_ / "stuck").c_str(), 0755);
    // Gives 0 while the file is missing or still empty, which the wait below takes as not started.
    const auto pidIn = [this](const char* name) {
        std::ifstream in(folder_ / name);
        pid_t pid = 0;
        in >> pid;
        return pid;
    };
    const auto commandPid = [&] { return pidIn("command.pid"); };
    ::setenv("SUMCRAFT_PRINTER", "|./stuck", 1);
    pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder_.string());
    ::unsetenv("SUMCRAFT_PRINTER");
    ASSERT_TRUE(waitForAnywhere(" SUM-CRAFT 1 v2.51 "));
    press(std::string(kRight) + std::string(kRight), "Utilitys");
    press(kEnter, "Install printer");
    press("P", "Reset");
    pty_->sendKeys(kEnter);  // sends the codes, then waits for the command to end
    // At most 100 rounds of 50 ms, about 5 seconds.
    for (int tries = 0; tries < 100 && commandPid() == 0; ++tries)
        pty_->pump(50ms);
    const pid_t command = commandPid();
    ASSERT_GT(command, 0) << "the print command did not start";
    pty_->pump(300ms);

    const pid_t started = pidIn("started.pid");

    ::kill(pty_->pid(), SIGTERM);
    const auto status = pty_->waitForExit(5s);
    // Both answers are taken before the SIGKILL below, which would hide a process left running,
    // and the ASSERT comes after it because it would leave the test without the cleanup.
    const bool commandLeft = !endsSoon(command);
    const bool startedLeft = started > 0 && !endsSoon(started);
    for (const pid_t pid : {command, started})
        if (pid > 0)
            ::kill(pid, SIGKILL);  // never left behind, even when the test fails
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the program";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    const termios modes = pty_->terminalModes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_NE(pty_->output().rfind(kLeaveAlternateScreen), std::string::npos);
    EXPECT_FALSE(commandLeft) << "the print command was left running";
    EXPECT_FALSE(startedLeft) << "what the print command started was left running";
}

}  // namespace
