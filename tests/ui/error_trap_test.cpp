/*
 * Runs failing steps under an error trap and checks what the user sees on row 25, which keys run
 * the step again and what is left after giving up. Steps are counters that fail a set number of
 * times, or real file calls, and the answers are queued as keys before the step is guarded. A
 * retryable error takes Esc to abandon and other keys to retry, while the remaining errors accept
 * Esc alone. Which group an error falls in depends on the area of the trap, as do the flag and the
 * cursor afterwards. The last tests add a reason on row 24, which must give the row back.
 */
#include "ui/error_trap.h"

#include <optional>

#include "platform/file_io.h"
#include "support/device_node.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

class ErrorTrapTest : public ScreenTest {
  protected:
    // A step that fails with `number` the first `failures` times, then succeeds.
    GuardedStep failing(ErrorNumber number, int failures) {
        // With 2 failures, runs 1 and 2 return the number and run 3 returns none. The count lives
        // in the fixture and is not reset here, so a test that builds a second step must set runs
        // to 0 or the step may succeed at once.
        return [this, number, failures] { return ++runs <= failures ? number : errors::kNone; };
    }
    // Guards the step with a new trap of the area, kept so that its flag can be read.
    bool guard(TrapArea area, const GuardedStep& step) {
        // Replacing the trap gives every guarded step a fresh flag.
        trap_.emplace(console, area);
        return trap_->guard(step);
    }
    // The flag the last trap's answers left.
    int flag() const { return trap_->abandonFlag(); }

    int runs = 0;

  private:
    // Empty until guard() has run, so flag() may be read only after it.
    std::optional<ErrorTrap> trap_;
};

TEST_F(ErrorTrapTest, RetryRunsTheSameStepAgainUntilItSucceeds) {
    press('x');
    press(keys::kEnter);
    // Two failures use up the two keys, and the third run succeeds.
    EXPECT_TRUE(guard(TrapArea::Printing, failing(errors::kPrinterFault, 2)));
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(flag(), 0);
    expectText(25, 1, std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' '));
}

TEST_F(ErrorTrapTest, PleaseWaitReachesTheTerminalBeforeTheRetryRuns) {
    press(' ');
    std::string shownDuringRetry;
    int attempts = 0;
    guard(TrapArea::Printing, [&] {
        // The first run comes before there is a message, so it only fails; the second is the retry
        // that looks at the screen.
        if (++attempts == 1)
            return errors::kPrinterFault;
        // Reads what the terminal has been sent, not the console's own screen, so text written but
        // not yet passed on would fail the test.
        shownDuringRetry = terminal.shown().text(25, 35, 11);
        return errors::kNone;
    });
    EXPECT_EQ(shownDuringRetry, "PLEASE WAIT");
}

TEST_F(ErrorTrapTest, RetryLineShowsTheMessageBetweenItsHints) {
    press(keys::kEsc);
    guard(TrapArea::Formats, failing(errors::kDiskFull, 1));
    expectText(25, 1,
               "   <Esc> - exit    DISK IS FULL    correct problem - any key to continue" +
                   std::string(8, ' '));
    // The hint fills columns 1 to 18 and the message with its blanks 19 to 32, so column 33 is the
    // first cell back in the hint's colours.
    EXPECT_EQ(colorsAt(25, 19), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 33), (ColorPair{7, 1}));
    EXPECT_EQ(flag(), 1);
}

TEST_F(ErrorTrapTest, ExtendedKeyRetriesLikeAnyOtherKey) {
    press(keys::Scan::F10);
    EXPECT_TRUE(guard(TrapArea::Printing, failing(errors::kPrinterFault, 1)));
    EXPECT_EQ(runs, 2);
    // An extended key has two halves; none may stay behind to answer a later question.
    EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(ErrorTrapTest, RealFullDiskIsRetriedThenAbandoned) {
    TempFolder folder;
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    DataFile file;
    // Opening must succeed so that the failure comes from the write. The blank then retries it, it
    // fails again, and Esc gives up.
    ASSERT_EQ(file.open(folder.path() / "full", OpenMode::AppendExisting), errors::kNone);
    press(' ');
    press(keys::kEsc);
    const bool written = guard(TrapArea::Printing, [&] { return file.write("worksheet\r\n"); });
    EXPECT_FALSE(written);
    EXPECT_EQ(flag(), 1);
    expectText(25, 19, " DISK IS FULL ");
}

TEST_F(ErrorTrapTest, MissingFileAbandonedInTheFormatsArea) {
    TempFolder folder;
    DataFile file;
    press(keys::kEsc);
    // The new folder is empty and is the current directory, so the bare file name cannot be found.
    EXPECT_FALSE(
        guard(TrapArea::Formats, [&] { return file.open("SUMCRFT1.DAT", OpenMode::Read); }));
    expectText(25, 19, " FILE NOT FOUND ");
    EXPECT_EQ(flag(), 1);
}

// An error its area does not offer to retry, with the full text of row 25 and the flag expected
// after Esc.
struct OtherErrorCase {
    TrapArea area;
    ErrorNumber number;
    std::string line;
    int flagAfter;
};

class OtherErrorTest : public ErrorTrapTest,
                       public ::testing::WithParamInterface<OtherErrorCase> {};

TEST_P(OtherErrorTest, OnlyEscLeavesTheOtherErrorLine) {
    const auto& c = GetParam();
    press(' ');
    press(keys::kEnter);
    press(keys::Scan::Up);
    press(keys::kEsc);
    EXPECT_FALSE(guard(c.area, failing(c.number, 5)));
    // The step would fail five times, so a single run shows that the blank, Enter and Up did not
    // start it again.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(c.line.size(), 80u);
    EXPECT_EQ(textAt(25, 1, 80), c.line);
    // The message starts in column 23; the blank before it already has the message's colours.
    EXPECT_EQ(colorsAt(25, 22), (ColorPair{7, 4}));
    EXPECT_EQ(flag(), c.flagAfter);
}

// The same number can read differently by area: 62 has a colon in Calendar and none in Formats,
// and leaves flag 0 in one and 1 in the other. Errors retried in one area, such as a full disk in
// Formats, land here in another, such as Menus. The trailing blanks make up for the digits: 17
// after 5, 16 after 62, 15 after 255. Copying a file to itself has a text of its own.
INSTANTIATE_TEST_SUITE_P(
    Areas, OtherErrorTest,
    ::testing::Values(
        OtherErrorCase{TrapArea::Formats, 62,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED  # 62 " +
                           std::string(16, ' '),
                       1},
        OtherErrorCase{TrapArea::Calendar, 62,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED: # 62 " +
                           std::string(16, ' '),
                       0},
        OtherErrorCase{TrapArea::Formats, 5,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED  # 5 " +
                           std::string(17, ' '),
                       1},
        OtherErrorCase{TrapArea::SetupScreens, errors::kFileNotFound,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED: # 53 " +
                           std::string(16, ' '),
                       1},
        OtherErrorCase{TrapArea::Menus, errors::kDiskFull,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED: # 61 " +
                           std::string(16, ' '),
                       0},
        OtherErrorCase{TrapArea::SetupFlow, errors::kBadFileName,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED  # 64 " +
                           std::string(16, ' '),
                       1},
        OtherErrorCase{TrapArea::Printing, errors::kFileAlreadyOpen,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED  # 55 " +
                           std::string(16, ' '),
                       1},
        OtherErrorCase{TrapArea::Formats, 255,
                       "   <Esc> - exit       AN UNANTICIPATED ERROR HAS OCCURRED  # 255 " +
                           std::string(15, ' '),
                       1},
        OtherErrorCase{
            TrapArea::Utilities, errors::kFileAlreadyOpen,
            "   <Esc> - exit       YOU ARE TRYING TO COPY A FILE TO ITSELF " + std::string(18, ' '),
            1}));

TEST_F(ErrorTrapTest, DeviceUnavailableIsRetriedInTheSetupScreens) {
    press(' ');
    // This area refuses to retry a missing file, as the cases above show, but does retry this
    // error.
    EXPECT_TRUE(guard(TrapArea::SetupScreens, failing(errors::kDeviceUnavailable, 1)));
    EXPECT_EQ(runs, 2);
}

TEST_F(ErrorTrapTest, EachAreaHidesTheCursorOrLeavesItAsItWas) {
    struct Case {
        TrapArea area;
        ErrorNumber number;
        bool visibleAfter;
    };
    const Case cases[] = {
        {TrapArea::SetupFlow, errors::kPrinterFault, false},
        {TrapArea::Utilities, errors::kPrinterFault, true},
        {TrapArea::Utilities, 62, true},
        {TrapArea::Formats, errors::kDiskFull, false},
        {TrapArea::Printing, errors::kPrinterFault, false},
        {TrapArea::SetupScreens, errors::kDeviceUnavailable, false},
        {TrapArea::Calendar, 62, false},
        {TrapArea::Menus, 62, true},
    };
    for (const auto& c : cases) {
        // The cursor starts visible each time, so false means that the trap hid it and true that
        // it was left alone.
        console.moveCursor(10, 10, true);
        press(keys::kEsc);
        // Without this the count from the case before would exceed the one failure, and no error
        // would occur.
        runs = 0;
        guard(c.area, failing(c.number, 1));
        EXPECT_EQ(console.screen().cursor.visible, c.visibleAfter) << int(c.area);
    }
}

TEST_F(ErrorTrapTest, FailedRetryShowsTheLineAgainAndKeepsTheFlagAtZero) {
    press(keys::kEnter);
    press(keys::kEsc);
    EXPECT_FALSE(guard(TrapArea::Printing, failing(errors::kPrinterFault, 9)));
    // Enter gives the second run and Esc stops a third, though the step had failures left. The
    // message is back in place of the wait text.
    EXPECT_EQ(runs, 2);
    expectText(25, 19, " PRINTER NOT READY ");
    EXPECT_EQ(flag(), 1);
}

TEST_F(ErrorTrapTest, SilentTrapAbandonsWithoutAMessageOrAKey) {
    const std::string before = textAt(25, 1, 80);
    // No key is queued, so a trap that waited for an answer would run out of script.
    EXPECT_FALSE(guard(TrapArea::Silent, failing(errors::kFileNotFound, 1)));
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(textAt(25, 1, 80), before);
}

// The two hints take 18 and 40 cells, which leaves 22 for the message and the blanks after it: 19
// + 3 for the printer, 14 + 8 for the full disk.
TEST_F(ErrorTrapTest, EveryRetryMessageIsFollowedByItsHintAndBlanksTo80Cells) {
    struct Case {
        ErrorNumber number;
        std::string message;
        int trailingBlanks;
    };
    const Case cases[] = {
        {25, " PRINTER NOT READY ", 3}, {27, " PRINTER NOT READY ", 3},
        {70, " DISK PROTECTED ", 6},    {71, " DISK NOT READY ", 6},
        {72, " DISK MEDIA ERROR ", 4},  {61, " DISK IS FULL ", 8},
        {53, " FILE NOT FOUND ", 6},    {68, " DEVICE UNAVAILABLE ", 2},
        {64, " BAD FILE NAME ", 7},     {76, " PATH NOT FOUND ", 6},
        {99, " HELP FILE EMPTY ", 5},
    };
    for (const auto& c : cases) {
        press(keys::kEsc);
        runs = 0;
        guard(TrapArea::Utilities, failing(c.number, 1));
        const std::string expected = "   <Esc> - exit   " + c.message +
                                     "   correct problem - any key to continue" +
                                     std::string(c.trailingBlanks, ' ');
        EXPECT_EQ(expected.size(), 80u) << c.number;
        EXPECT_EQ(textAt(25, 1, 80), expected) << c.number;
    }
}

// The print service's reason for a printer not ready, above the trap's line while it waits.
TEST_F(ErrorTrapTest, AReasonStandsOnRow24WhileTheTrapWaitsAndTheRowComesBackBeforeTheRetry) {
    const std::string before(80, 'X');
    console.writeAt(24, 1, before, colors::kBody);
    const std::string reason = "queue office stopped: Out of paper in tray 2";
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    const FailureReason why = [&] { return reason; };

    // With no key queued the trap is stopped while it waits, which leaves the reason on the
    // terminal to be examined.
    runUntilScriptEnds([&] { runGuarded(trap, failing(errors::kPrinterFault, 1), why); });
    const Screen& waiting = terminal.shown();
    // The reason has 44 characters. With a blank on either side it takes columns 19 to 64, which
    // is why the colours are checked at 18 and 65 as well.
    EXPECT_EQ(waiting.text(24, 1, 80),
              std::string(18, ' ') + " " + reason + " " + std::string(16, ' '));
    const auto colorsShown = [&](int col) {
        return ColorPair{waiting.at(24, col).fg, waiting.at(24, col).bg};
    };
    EXPECT_EQ(colorsShown(18), (ColorPair{7, 1}));
    EXPECT_EQ(colorsShown(19), (ColorPair{7, 4}));
    EXPECT_EQ(colorsShown(64), (ColorPair{7, 4}));
    EXPECT_EQ(colorsShown(65), (ColorPair{7, 1}));
    EXPECT_EQ(waiting.text(25, 19, 19), " PRINTER NOT READY ");

    // The interrupted run already counted one failure; without the reset the step would succeed at
    // once and never show the reason.
    runs = 0;
    std::string shownDuringRetry;
    press(' ');
    const StepOutcome outcome = runGuarded(
        trap,
        [&] {
            // Saved on both runs; the value that remains is the retry's, taken after the row was
            // restored.
            shownDuringRetry = terminal.shown().rowText(24);
            return failing(errors::kPrinterFault, 1)();
        },
        why);
    EXPECT_EQ(outcome, StepOutcome::Done);
    EXPECT_EQ(shownDuringRetry, before);
    expectText(24, 1, before);
    EXPECT_EQ(colorsAt(24, 40), colors::kBody);
    expectText(25, 35, "PLEASE WAIT");
}

TEST_F(ErrorTrapTest, ALongReasonEndsAtTheRightEdgeAndAnAbandonGivesTheRowBack) {
    const std::string reason(100, 'r');
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    runUntilScriptEnds(
        [&] { runGuarded(trap, failing(errors::kPrinterFault, 1), [&] { return reason; }); });
    // Of the 100 characters 78 fit between the two blanks, and the text moves left to column 1 to
    // make that room.
    EXPECT_EQ(terminal.shown().text(24, 1, 80), " " + std::string(78, 'r') + " ");

    // The interrupted wait left the reason on row 24, so the row is filled anew to have something
    // to restore.
    console.writeAt(24, 1, std::string(80, 'X'), colors::kBody);
    press(keys::kEsc);
    // The count stands at 1 here, well below 9, so the step fails without a reset.
    EXPECT_EQ(runGuarded(trap, failing(errors::kPrinterFault, 9), [&] { return reason; }),
              StepOutcome::Abandoned);
    expectText(24, 1, std::string(80, 'X'));
    EXPECT_EQ(colorsAt(24, 1), colors::kBody);
    expectText(25, 19, " PRINTER NOT READY ");
}
}  // namespace

}  // namespace sumcraft
