/*
 * Drives the program through a terminal screen and checks what its main menu draws, which keys
 * move it, and how it leaves the terminal when it ends. The fixture gives each test a new
 * temporary folder and a running program whose first menu entry is already highlighted, so a test
 * can send keys at once. A test sends raw key bytes, waits for a text or colours at a row and
 * column counted from 1, and then reads the cells around them. Tests that end the program wait for
 * its exit before they look at the restored terminal, so its last output is in.
 */
#include <signal.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "e2e/pty_screen.h"

namespace {

using namespace std::chrono_literals;

// What xterm sends in the keypad mode the program switches on.
constexpr std::string_view kRight = "\033OC";
constexpr std::string_view kLeft = "\033OD";
constexpr std::string_view kDown = "\033OB";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\033";

// The exit sequence of xterm's alternate screen: the user's own screen comes back.
constexpr std::string_view kLeaveAlternateScreen = "\033[?1049l";

// Time for the rest of one screen update to arrive after its first part.
constexpr auto kQuiet = 80ms;

constexpr CellColors kTitleRow{3, 1};
constexpr CellColors kMenuBar{0, 3};
// Differs from the menu bar in both values, so the colours of one cell tell a selected entry from
// the others.
constexpr CellColors kHighlight{7, 4};
constexpr CellColors kFrame{1, 3};
constexpr CellColors kBody{0, 7};
constexpr CellColors kHintBar{7, 1};

class MainMenuE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so the pattern must be a writable string and
        // names the folder once the call has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "sumcraft-e2e-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        start();
    }

    // Starts the program and waits for its main menu.
    void start() {
        // The folder stays the same for the whole test, so a second start runs in the folder of
        // the first.
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder_.string());
        ASSERT_TRUE(pty_->waitForText(1, 30, " SUM-CRAFT 1 v2.51 "))
            << "row 1: " << pty_->rowText(1);
        // The title is in row 1 and the highlight in row 2, which may arrive later; waiting for
        // both keeps a test from typing into a half-drawn menu.
        ASSERT_TRUE(pty_->waitForColors(2, 8, kHighlight));
        pty_->settle(kQuiet);
    }

    void TearDown() override {
        // The program goes before the folder it runs in. A test may have reset the pointer
        // already, which makes this a no-op, and the error code keeps a failed removal from
        // throwing.
        pty_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Sends a key and waits for the text it should bring up at (row, col).
    void press(std::string_view key, int row, int col, std::string_view text) {
        // A text that is already there ends the wait at once. To wait for something to disappear,
        // callers pass as many blanks as it was wide, such as 8 for "Addition" or 20 for the exit
        // question.
        pty_->sendKeys(key);
        EXPECT_TRUE(pty_->waitForText(row, col, text))
            << "row " << row << ": " << pty_->rowText(row);
        pty_->settle(kQuiet);  // the rest of the same update
    }

    // A pull-down's single-line frame and shadow with these corners.
    void expectBox(int top, int left, int bottom, int right) {
        SCOPED_TRACE("box " + std::to_string(top) + "," + std::to_string(left));
        EXPECT_EQ(pty_->text(top, left, 1), "┌") << pty_->rowText(top);
        EXPECT_EQ(pty_->text(top, right, 1), "┐") << pty_->rowText(top);
        EXPECT_EQ(pty_->text(top + 1, left, 1), "│");
        EXPECT_EQ(pty_->text(bottom, left, 1), "└") << pty_->rowText(bottom);
        EXPECT_EQ(pty_->text(bottom, right, 1), "┘") << pty_->rowText(bottom);
        // The shadow lies one column right and one row down. For the box 3,8 to 6,17, cell (3,18)
        // must be blank while (4,18) and (7,17) are shadow.
        EXPECT_EQ(pty_->text(top, right + 1, 1), " ") << "nothing right of the frame";
        EXPECT_EQ(pty_->cellColors(top, left), kFrame);
        EXPECT_EQ(pty_->text(top + 1, right + 1, 1), "█") << "shadow";
        EXPECT_EQ(pty_->cellColors(top + 1, right + 1).fg, 0) << "shadow";
        EXPECT_EQ(pty_->text(bottom + 1, right, 1), "█") << "shadow";
    }

    // The program has left the terminal as it found it: normal modes, the user's screen back.
    void expectTerminalRestored() {
        const termios modes = pty_->terminalModes();
        EXPECT_TRUE(modes.c_lflag & ICANON);
        EXPECT_TRUE(modes.c_lflag & ECHO);
        EXPECT_TRUE(modes.c_lflag & ISIG);
        EXPECT_TRUE(modes.c_oflag & OPOST);
        const std::string& output = pty_->output();
        // The last leave sequence counts. It is 8 bytes long itself, so at most 55 bytes may
        // follow it.
        const auto leave = output.rfind(kLeaveAlternateScreen);
        ASSERT_NE(leave, std::string::npos);
        EXPECT_LT(output.size() - leave, 64u) << "drawing went on after leaving full screen";
        // The user's screen was empty before the program started, so getting it back means 25
        // blank rows.
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(pty_->rowText(row), std::string(80, ' ')) << "row " << row;
    }

    std::filesystem::path folder_;
    std::unique_ptr<PtyScreen> pty_;
};

TEST_F(MainMenuE2E, StartsWithTitleMenuBarAndHintBar) {
    EXPECT_EQ(pty_->cellColors(1, 30), kTitleRow);
    EXPECT_EQ(pty_->cellColors(1, 1), kTitleRow);
    struct Entry {
        std::string_view name;
        int col;
    };
    // Each column is that of the entry's first letter; the highlight tests below use the same
    // columns.
    constexpr std::array entries{Entry{"Worksheets", 8}, Entry{"Files", 25}, Entry{"Utilitys", 37},
                                 Entry{"Help", 52}, Entry{"Register", 63}};
    for (const Entry& entry : entries)
        EXPECT_EQ(pty_->text(2, entry.col, static_cast<int>(entry.name.size())), entry.name)
            << pty_->rowText(2);
    EXPECT_EQ(pty_->cellColors(2, 8), kHighlight);
    EXPECT_EQ(pty_->cellColors(2, 25), kMenuBar);
    EXPECT_EQ(pty_->cellColors(2, 1), kMenuBar);
    EXPECT_EQ(pty_->cellColors(2, 80), kMenuBar);
    EXPECT_EQ(pty_->cellColors(12, 40).bg, kBody.bg);
    EXPECT_TRUE(pty_->waitForText(25, 1,
                                  "   <Esc> - exit            Arrow keys (←↓→) to move"
                                  "          <Enter> - select   "))
        << pty_->rowText(25);
    EXPECT_EQ(pty_->cellColors(25, 1), kHintBar);
    EXPECT_EQ(pty_->cellColors(25, 80), kHintBar);
}

TEST_F(MainMenuE2E, PullDownsOpenAtTheirRowsAndColumns) {
    // A list's text starts one row below and two columns right of its frame corner: "Create" at
    // (4,10) belongs to the frame at (3,8).
    press(kEnter, 4, 10, "Create");
    expectBox(3, 8, 6, 17);
    EXPECT_EQ(pty_->text(5, 10, 6), "Recall");

    press(kEnter, 9, 6, "Addition");
    expectBox(8, 4, 14, 21);
    EXPECT_EQ(pty_->text(13, 6, 7), "Variety");
    EXPECT_EQ(pty_->text(4, 10, 6), "Create") << "the parent list stays";

    // This Esc has to lead back to the bar, not just to the parent list: the next Enter opens the
    // Worksheets list again, where Down then reaches Recall.
    press(kEsc, 9, 6, "        ");
    press(kEnter, 4, 10, "Create");
    pty_->sendKeys(kDown);
    EXPECT_TRUE(pty_->waitForColors(5, 11, kHighlight)) << "Recall highlighted";
    pty_->settle(kQuiet);
    press(kEnter, 5, 22, "View list");
    expectBox(4, 20, 7, 33);
    // The frame is 14 columns wide and the caption 7, which leaves 3 columns on its left and 4 on
    // its right.
    EXPECT_EQ(pty_->text(4, 23, 7), "Formats") << "caption centred on the top frame row";
    EXPECT_EQ(pty_->text(6, 22, 10), "Print list");

    press(kEsc, 5, 22, "         ");
    EXPECT_TRUE(pty_->waitForColors(2, 8, kHighlight));
    pty_->sendKeys(kRight);
    EXPECT_TRUE(pty_->waitForColors(2, 25, kHighlight));
    press(kEnter, 4, 24, "Load");
    expectBox(3, 22, 7, 31);
    EXPECT_EQ(pty_->text(6, 24, 6), "Delete");

    press(kEsc, 4, 24, "    ");
    pty_->sendKeys(kRight);
    EXPECT_TRUE(pty_->waitForColors(2, 37, kHighlight));
    press(kEnter, 4, 31, "Headers");
    expectBox(3, 29, 10, 51);
    // The separator joins both sides of the frame, so it takes the full 23 columns from 29 to 51.
    EXPECT_EQ(pty_->text(7, 29, 23), "├─────────────────────┤") << "separator row";
    EXPECT_EQ(pty_->text(9, 31, 19), "Edit custom printer");
}

TEST_F(MainMenuE2E, LeftAndRightWrapAroundTheBar) {
    pty_->sendKeys(kLeft);
    EXPECT_TRUE(pty_->waitForColors(2, 63, kHighlight)) << "Left on Worksheets";
    // The old entry must lose its highlight too, or two entries would look selected.
    EXPECT_TRUE(pty_->waitForColors(2, 8, kMenuBar));
    pty_->sendKeys(kRight);
    EXPECT_TRUE(pty_->waitForColors(2, 8, kHighlight)) << "Right on Register";
    // Column 70 is the last letter of "Register" (63 + 8 - 1), so the far end of the entry has to
    // be repainted as well.
    EXPECT_TRUE(pty_->waitForColors(2, 70, kMenuBar));
    EXPECT_EQ(pty_->cellColors(2, 17), kHighlight) << "the whole entry is highlighted";
}

TEST_F(MainMenuE2E, KeysSentInOneBurstAreAllTaken) {
    // Two Rights and an Enter in one write, as a paste or a multiplexer sends them: the program
    // keeps up with them, so none counts as typed ahead while it was busy.
    pty_->sendKeys(std::string(kRight) + std::string(kRight) + std::string(kEnter));
    // Two Rights lead from Worksheets over Files to Utilitys, whose list starts with "Headers"; a
    // lost key would open another list or none.
    EXPECT_TRUE(pty_->waitForText(4, 31, "Headers")) << "row 4: " << pty_->rowText(4);
    EXPECT_EQ(pty_->cellColors(2, 37), kHighlight);
}

TEST_F(MainMenuE2E, YesToTheExitQuestionEndsAndRestoresTheTerminal) {
    press(kEsc, 13, 31, "Exit program: Y/N ? ");
    EXPECT_EQ(pty_->cellColors(13, 31), kMenuBar);
    // Declining must erase the question and leave the program running, so that a second Esc can
    // ask again.
    press("n", 13, 31, "                    ");
    press(kEsc, 13, 31, "Exit program: Y/N ? ");
    pty_->sendKeys("Y");
    const auto status = pty_->waitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    expectTerminalRestored();
}

TEST_F(MainMenuE2E, SigtermEndsTheProgramAndRestoresTheTerminal) {
    ASSERT_EQ(kill(pty_->pid(), SIGTERM), 0);
    const auto status = pty_->waitForExit(2s);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the program";
    // Death by an unhandled SIGTERM would be reported as a signal, so a normal exit shows that the
    // program caught it and ended by itself.
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    expectTerminalRestored();
}

TEST_F(MainMenuE2E, EachSignalThatEndsTheProgramRestoresTheTerminalAndGivesItsStatus) {
    struct Ending {
        const char* name;
        std::string_view key;  // typed, or empty to send the signal
        int signal;
    };
    constexpr std::array endings{
        Ending{"Ctrl-C", "\x03", SIGINT},
        Ending{"Ctrl-\\", "\x1c", SIGQUIT},
        Ending{"SIGTERM", "", SIGTERM},
        Ending{"SIGHUP", "", SIGHUP},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // The first round uses the program that SetUp started; later rounds find the pointer empty
        // and start a new one.
        if (pty_ == nullptr)
            start();
        if (ending.key.empty())
            ASSERT_EQ(kill(pty_->pid(), ending.signal), 0);
        else
            pty_->sendKeys(ending.key);
        const auto status = pty_->waitForExit(2s);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
        // The shell's convention for a signal's status: SIGINT (2) gives 130, SIGTERM (15) gives
        // 143.
        EXPECT_EQ(status->code, 128 + ending.signal);
        expectTerminalRestored();
        // Comes after the terminal check, which still reads the old screen, and makes the next
        // round start afresh.
        pty_.reset();
    }
}

TEST_F(MainMenuE2E, ACrashStillRestoresTheTerminal) {
    ASSERT_EQ(kill(pty_->pid(), SIGSEGV), 0);
    const auto status = pty_->waitForExit(2s);
    ASSERT_TRUE(status.has_value());
    // Unlike the signals above, a crash must still reach the parent as a signal and not as an exit
    // code, even though the terminal is restored first.
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, SIGSEGV) << "the crash is re-raised";
    expectTerminalRestored();
}

TEST_F(MainMenuE2E, ASmallTerminalAsksToGrowAndTheMenuComesBack) {
    pty_->resize(20, 60);
    EXPECT_TRUE(pty_->waitForText(1, 1, "Please make this window at least 80 x 25."))
        << pty_->rowText(1);
    pty_->sendKeys(kRight);  // dropped: the user cannot see the menu
    // Gives the program time to read the key while the window is still small. Without the pause it
    // might read it after the resize, when Right is a valid move.
    pty_->pump(300ms);
    pty_->resize(25, 80);
    EXPECT_TRUE(pty_->waitForText(1, 30, " SUM-CRAFT 1 v2.51 ")) << pty_->rowText(1);
    EXPECT_TRUE(pty_->waitForText(2, 63, "Register"));
    // Had the Right been kept, the highlight would now be on Files at column 25.
    EXPECT_TRUE(pty_->waitForColors(2, 8, kHighlight));
    EXPECT_EQ(pty_->cellColors(2, 25), kMenuBar);
}

TEST_F(MainMenuE2E, ArrowSequencesOfOtherTerminalModesMoveTheBarToo) {
    // xterm's normal cursor mode, which its terminfo entry does not name.
    pty_->sendKeys("\033[C");
    EXPECT_TRUE(pty_->waitForColors(2, 25, kHighlight)) << "ESC [ C is Right";
    pty_->sendKeys("\033[D");
    EXPECT_TRUE(pty_->waitForColors(2, 8, kHighlight)) << "ESC [ D is Left";
    pty_->sendKeys("\033[B");
    // On the bar, Down opens the list of the highlighted entry, as Enter does.
    EXPECT_TRUE(pty_->waitForText(4, 10, "Create")) << "ESC [ B is Down";
}

}  // namespace
