/*
 * Checks how the program deals with its terminal: keypad and Alt keys, a retry at an error line,
 * refusal of terminals it cannot use, display without colour and the loss of the terminal. Each
 * test starts the program in a pseudo-terminal with chosen options, sends raw key bytes, then
 * looks at cells, output or exit status. Most tests wait for the main menu first; the refusal test
 * does not, as no menu comes up there.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "e2e/format_records.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEnter = "\r";
// The arrow keys in the form sent in application cursor mode, ESC O and a letter, not ESC [ and a
// letter.
constexpr std::string_view kDown = "\033OB";
constexpr std::string_view kRight = "\033OC";
constexpr auto kQuiet = 80ms;
constexpr CellColors kHighlight{7, 4};
// The sequence that switches an xterm-like terminal to its alternate screen.
constexpr std::string_view kEnterFullScreen = "\033[?1049h";

class TerminalE2E : public ::testing::Test {
  protected:
    // Returns without waiting for output, so a test can also watch a program that ends at once.
    // Another call replaces the terminal, which lets a test loop over several kinds in the same
    // folder.
    void start(const PtyOptions& options = {}) {
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder_.string(), options);
    }
    // Starts the program and waits for its main menu.
    void startAtMenu(const PtyOptions& options = {}) {
        start(options);
        ASSERT_TRUE(pty_->waitForText(1, 30, " SUM-CRAFT 1 v2.51 ")) << pty_->rowText(1);
        ASSERT_TRUE(pty_->waitForText(2, 8, "Worksheets"));
        pty_->settle(kQuiet);
    }
    // Sends keys and waits for the text they should bring up at (row, col).
    void press(std::string_view keys, int row, int col, std::string_view text) {
        pty_->sendKeys(keys);
        const bool shown = pty_->waitForText(row, col, text);
        pty_->settle(kQuiet);
        ASSERT_TRUE(shown) << "no \"" << text << "\" at " << row << "," << col << ": "
                           << pty_->rowText(row);
    }
    // Waits the full 300 ms when the program goes on, and returns false as soon as it is seen to
    // have ended.
    bool stillRuns() { return !pty_->waitForExit(300ms).has_value(); }

    ScratchFolder scratch_{"sumcraft-term"};
    // Refers into scratch_, so scratch_ has to be declared before it.
    const std::filesystem::path& folder_ = scratch_.path();
    std::unique_ptr<PtyScreen> pty_;  // ends before its folder goes
};

TEST_F(TerminalE2E, KeypadDigitsTypeIntoTheRangeEditor) {
    // Application keypad mode, NumLock on: keypad 2 is ESC O r, keypad 1 ESC O q.
    startAtMenu();
    press(kEnter, 4, 10, "Create");
    press("\033OM", 9, 6, "Addition");  // keypad Enter
    press("S", 21, 18, "Number of digits in top number ( 1 to 4 ) ");
    // Each keypad digit is ESC O and a letter from p for 0 to y for 9, so r is 2 and answers the
    // question just as a typed 2 does.
    press("\033Or", 21, 18, "Number of digits in bottom number ( 1 to 4 ) ");
    press("\033Or", 6, 24, " Top:      00 - 99");
    // The digits overwrite the minimum from the left: 1 turns 00 into 10, then 7 (the letter w)
    // turns it into 17.
    press("\033Oq", 6, 24, " Top:      10 - 99");
    press("\033Ow", 6, 24, " Top:      17 - 99");
}

// Alt-Y arrives as Esc followed by y. Read as two keys it would ask the exit question and answer
// it with yes, so the test looks for a program still running, no question and an unmoved
// highlight.
TEST_F(TerminalE2E, AltWithALetterAtTheMenuBarDoesNothing) {
    startAtMenu();
    pty_->sendKeys("\033y");     // Alt-Y, as xterm, VTE, tmux and the Linux console send it
    pty_->sendKeys("\033[99~");  // a key no terminfo entry names
    pty_->settle(200ms);
    EXPECT_TRUE(stillRuns()) << "Alt-Y ended the program";
    // The exit question is 20 characters long and would fill exactly these cells.
    EXPECT_EQ(pty_->text(13, 31, 20), std::string(20, ' ')) << "no exit question";
    EXPECT_EQ(pty_->cellColors(2, 8), kHighlight) << "the bar stays on Worksheets";
    pty_->sendKeys(kRight);
    EXPECT_TRUE(pty_->waitForColors(2, 25, kHighlight)) << "no key was left over";
}

TEST_F(TerminalE2E, F12RetriesAtAnErrorLine) {
    {
        // The inner block closes the stream, so the record is in the file before the program
        // starts.
        std::ofstream out(folder_ / "SUMCRFT1.DAT", std::ios::binary);
        out << subtractionRecord("Abc");
    }
    const std::filesystem::path printer = folder_ / "printer";
    // The printer is a path in the folder where no file exists yet, which brings up the error
    // line.
    startAtMenu(PtyOptions{25, 80, "xterm-256color", {{"SUMCRAFT_PRINTER", printer.string()}}});
    press(kEnter, 4, 10, "Create");
    press(kDown, 4, 10, "Create");
    press(kEnter, 6, 22, "Print list");
    press(kDown, 6, 22, "Print list");
    press(kEnter, 22, 22, "List of formats will be printed Y/N");
    press("y", 25, 20, "PRINTER NOT READY");
    // Creates an empty file and closes it at once. Being empty, it can only gain a size through
    // the retry.
    std::ofstream{printer};  // the printer is switched on
    press("\033[24~", 25, 1, "   <Esc> - exit            Arrow keys");
    EXPECT_GT(std::filesystem::file_size(printer), 0u) << "the list was printed after F12";
}

TEST_F(TerminalE2E, WhereNoFullScreenCanShowTheProgramIsRefusedAtOnce) {
    struct Refusal {
        const char* name;
        PtyOptions options;
        std::string_view message;
    };
    // The last option is true only for the case with input from /dev/null; the other two have a
    // terminal as input but a type that cannot be used.
    const std::array refusals{
        Refusal{"input from /dev/null", PtyOptions{25, 80, "xterm-256color", {}, true},
                "sumcraft1: standard input is not a terminal"},
        Refusal{"TERM=dumb", PtyOptions{25, 80, "dumb", {}, false},
                "sumcraft1: the terminal \"dumb\" cannot place the cursor"},
        Refusal{"unknown TERM", PtyOptions{25, 80, "no-such-terminal", {}, false},
                "sumcraft1: unknown terminal type \"no-such-terminal\""},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        start(refusal.options);
        const auto status = pty_->waitForExit(2s);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 1);
        const std::string& output = pty_->output();
        EXPECT_NE(output.find(refusal.message), std::string::npos) << output;
        // No escape byte at all may be sent, so the message stays readable on a terminal that
        // understands no sequences.
        EXPECT_EQ(output.find('\033'), std::string::npos) << "the screen was touched";
        EXPECT_EQ(output.find(kEnterFullScreen), std::string::npos);
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << "one line";
    }
}

TEST_F(TerminalE2E, AMonochromeTerminalShowsTheHighlightByAttributes) {
    // Two terminal types without colour, and a colour terminal on which NO_COLOR asks for none.
    const std::array terminals{
        PtyOptions{25, 80, "xterm-mono", {}, false},
        PtyOptions{25, 80, "vt220", {}, false},
        PtyOptions{25, 80, "xterm-256color", {{"NO_COLOR", "1"}}, false},
    };
    for (const PtyOptions& options : terminals) {
        SCOPED_TRACE(options.terminalType + (options.environment.empty() ? "" : " NO_COLOR"));
        startAtMenu(options);
        // The highlight starts on Worksheets, so the cell at column 25 shows the plain bar. After
        // the Right key the two cells must have swapped their attributes.
        const CellAttributes bar = pty_->cellAttributes(2, 25);
        const CellAttributes highlight = pty_->cellAttributes(2, 8);
        EXPECT_TRUE(bar.reverse) << "the menu bar stands out from the body";
        EXPECT_NE(highlight, bar) << "the highlight stands out from the bar";
        EXPECT_NE(pty_->cellAttributes(25, 10), pty_->cellAttributes(12, 40))
            << "the hint bar stands out from the body";
        pty_->sendKeys(kRight);
        EXPECT_TRUE(pty_->waitForAttributes(2, 25, highlight)) << "the highlight moved to Files";
        EXPECT_EQ(pty_->cellAttributes(2, 8), bar);
        // Sequences that set a foreground colour, such as ESC [ 31 m, begin with these bytes.
        EXPECT_EQ(pty_->output().find("\033[3"), std::string::npos) << "no colour was sent";
    }
}

TEST_F(TerminalE2E, ClosingTheWindowEndsTheProgramAsAHangup) {
    startAtMenu();
    pty_->closeTerminal();
    const auto status = pty_->waitForExit(2s);
    ASSERT_TRUE(status.has_value()) << "the program went on without its terminal";
    EXPECT_TRUE(status->exited);
    // The program has to exit by itself with the code a shell reports for a hangup, 128 + 1 = 129
    // on Linux; being killed by the signal would leave exited false.
    EXPECT_EQ(status->code, 128 + SIGHUP);
}

}  // namespace
