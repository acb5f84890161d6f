/*
 * Runs the main menu with scripted keys and checks the title row with its clock, the menu bar, the
 * pull-down lists, and the exit question with its saving of pending formats. In most tests run()
 * lets the keys run out and the screen is read as the menu left it; tests of ending the program
 * call runMainMenu directly, which must then return. Each run starts with Worksheets highlighted,
 * so keys are counted from there, while the formats table and the files in the temporary folder
 * carry over between runs within a test.
 */
#include "shell/main_menu.h"

#include <filesystem>
#include <string>

#include "support/sample_formats.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

class MainMenuTest : public ScreenTest {
  protected:
    void run() {
        runUntilScriptEnds([&] { runMainMenu(program); });
    }
    // The entry highlighted on the menu bar, by the colour of its first letter.
    std::string highlighted() const {
        // The columns follow from the bar's spacing of seven blanks before each name: Worksheets
        // starts in 8 and is 10 long, so Files starts in 8 + 10 + 7 = 25. A renamed entry shifts
        // all those after it. An empty result means that no entry has the highlight colours.
        for (auto [col, name] : std::array<std::pair<int, const char*>, 5>{{{8, "Worksheets"},
                                                                            {25, "Files"},
                                                                            {37, "Utilitys"},
                                                                            {52, "Help"},
                                                                            {63, "Register"}}}) {
            if (colorsAt(2, col) == ColorPair{7, 4})
                return name;
        }
        return "";
    }
};

TEST(ClockText, ShowsTwelveHourTimeWithSuffix) {
    struct Case {
        const char* time;
        const char* shown;
    };
    // The edges of the twelve-hour clock: hour 0 is shown as 12 am, hour 12 as 12 pm, and 13 as 1
    // pm. Seconds are dropped, not rounded, so 11:59:59 stays 11:59.
    const Case cases[] = {{"00:15:09", " 12:15 am "}, {"12:00:00", " 12:00 pm "},
                          {"13:05:59", " 1:05 pm "},  {"09:05:00", " 9:05 am "},
                          {"11:59:59", " 11:59 am "}, {"23:00:00", " 11:00 pm "}};
    for (const auto& c : cases)
        EXPECT_EQ(clockText(c.time), c.shown) << c.time;
}

TEST(DateText, ShowsTheDayWithoutLeadingZero) {
    // The input has the month first, then the day, then the year.
    EXPECT_EQ(titleRowDate("12-21-2026"), "December 21 2026");
    EXPECT_EQ(titleRowDate("03-05-2027"), "March 5 2027");
}

TEST_F(MainMenuTest, DrawsTitleRowMenuBarAndHintBar) {
    terminal.setTime({2026, 12, 5, 13, 5, 0, 0.0});
    run();
    expectText(1, 30, " SUM-CRAFT 1 v2.51 ");
    expectText(1, 2, "December 5 2026");
    expectText(1, 71, " 1:05 pm ");
    EXPECT_EQ(colorsAt(1, 1), (ColorPair{3, 1}));
    expectText(2, 1,
               std::string(7, ' ') + "Worksheets" + std::string(7, ' ') + "Files" +
                   std::string(7, ' ') + "Utilitys" + std::string(7, ' ') + "Help" +
                   std::string(7, ' ') + "Register" + std::string(10, ' '));
    EXPECT_EQ(highlighted(), "Worksheets");
    EXPECT_EQ(colorsAt(2, 20), (ColorPair{0, 3}));
    expectText(25, 1,
               "   <Esc> - exit            Arrow keys (\x1B\x19\x1A) to move          "
               "<Enter> - select   ");
    EXPECT_EQ(colorsAt(10, 40), (ColorPair{1, 7}));
}

TEST_F(MainMenuTest, RightAndLeftMoveTheHighlightAndWrap) {
    press(keys::Scan::Left);
    run();
    EXPECT_EQ(highlighted(), "Register");
    // The highlight is back on Worksheets in this run: Left wraps to Register, and Right wraps
    // back.
    press(keys::Scan::Left);
    press(keys::Scan::Right);
    run();
    EXPECT_EQ(highlighted(), "Worksheets");
    press(keys::Scan::Right);
    run();
    EXPECT_EQ(highlighted(), "Files");
}

TEST_F(MainMenuTest, DownOpensThePullDownAtItsPlace) {
    press(keys::Scan::Right);
    press(keys::Scan::Right);
    press(keys::Scan::Down);
    run();
    // The list is not aligned with its name: Utilitys stands in column 37, its frame runs from 29
    // to 51. Row 7 carries a dividing line joined to the left edge.
    expectText(3, 29, "\xDA");
    expectText(10, 51, "\xD9");
    expectText(7, 29, "\xC3");
    expectText(4, 31, "Headers");
}

TEST_F(MainMenuTest, CreateListOpensBesideTheWorksheetsList) {
    press(keys::kEnter);
    // The first Enter opens the Worksheets list and this one takes its first entry, Create. The
    // second list opens below, and the first stays on the screen.
    press(keys::kEnter);
    run();
    expectText(3, 8, "\xDA\xC4");
    expectText(6, 17, "\xD9");
    expectText(8, 4, "\xDA");
    expectText(14, 21, "\xD9");
    expectText(9, 6, "Addition");
}

TEST_F(MainMenuTest, RecallListHasItsCaption) {
    press(keys::kEnter);
    press('R');
    run();
    // The literal is split because F is a hexadecimal digit: written together, the escape before
    // Formats would swallow the F.
    expectText(4, 20,
               "\xDA\xC4\xC4"
               "Formats"
               "\xC4\xC4\xC4\xBF");
    expectText(5, 22, "View list");
    expectText(7, 33, "\xD9");
}

TEST_F(MainMenuTest, RightInsideASubListMovesTheBarAndClosesTheLists) {
    press(keys::kEnter);
    press(keys::kEnter);
    // One key does three things here: it closes the inner list, closes the outer one and moves the
    // bar.
    press(keys::Scan::Right);
    run();
    EXPECT_EQ(highlighted(), "Files");
    expectText(9, 6, "        ");
    expectText(3, 22, " ");  // the neighbour's list does not open by itself
}

TEST_F(MainMenuTest, LeftInTheFilesListMovesToWorksheets) {
    press(keys::Scan::Right);
    press(keys::kEnter);
    press(keys::Scan::Left);
    run();
    EXPECT_EQ(highlighted(), "Worksheets");
}

TEST_F(MainMenuTest, LeftAndRightInEveryPullDownMoveTheBarByOneEntry) {
    using keys::Scan;
    struct Case {
        std::vector<Key> keys;
        const char* entry;
    };
    const Key enter = keys::ordinary(keys::kEnter);
    const Key down = keys::extended(Scan::Down);
    const Key up = keys::extended(Scan::Up);
    const Key left = keys::extended(Scan::Left);
    const Key right = keys::extended(Scan::Right);
    const Key esc = keys::ordinary(keys::kEsc);
    // Left from the first entry wraps to Register, from inside a sub-list as well. Esc in a
    // sub-list closes both lists and keeps the entry, and Up on the bar does nothing.
    const Case cases[] = {
        {{enter, right}, "Files"},
        {{down, left}, "Register"},
        {{enter, enter, left}, "Register"},
        {{enter, keys::ordinary('r'), right}, "Files"},
        {{enter, keys::ordinary('r'), esc}, "Worksheets"},
        {{enter, enter, esc}, "Worksheets"},
        {{right, down, right}, "Utilitys"},
        {{right, right, down, right}, "Help"},
        {{right, right, down, left}, "Files"},
        {{up}, "Worksheets"},
    };
    for (const auto& c : cases) {
        terminal = VirtualTerminal{};
        for (const auto& key : c.keys)
            terminal.press(key);
        run();
        EXPECT_EQ(highlighted(), c.entry) << c.keys.size() << " keys to " << c.entry;
        // Rows 3 to 14 and columns 4 to 79 cover the lists that these scripts open, so a frame
        // left behind or a list opened by the move would show.
        for (int row = 3; row <= 14; ++row)
            expectText(row, 4, std::string(76, ' '));  // every list closed, none opened
    }
}

TEST_F(MainMenuTest, EscInAPullDownKeepsTheEntry) {
    press(keys::Scan::Right);
    press(keys::Scan::Right);
    press(keys::kEnter);
    press(keys::kEsc);
    run();
    EXPECT_EQ(highlighted(), "Utilitys");
    expectText(4, 31, "       ");
}

TEST_F(MainMenuTest, RegisterMovesTheBarByItsAnswer) {
    press(keys::Scan::Left);
    press(keys::kEnter);
    // This key is answered by the Register screen, not by the bar. Its Right moves on from the
    // last entry and wraps to Worksheets; the Left in the second run gives Help.
    press(keys::Scan::Right);
    run();
    EXPECT_EQ(highlighted(), "Worksheets");
    press(keys::Scan::Left);
    press(keys::kEnter);
    press(keys::Scan::Left);
    run();
    EXPECT_EQ(highlighted(), "Help");
}

TEST_F(MainMenuTest, ExitQuestionAcceptsLowerCaseAnswers) {
    press(keys::kEsc);
    run();
    expectText(13, 31, "Exit program: Y/N ? ");
    EXPECT_EQ(colorsAt(13, 31), (ColorPair{0, 3}));
    expectText(12, 26, "\xDA");
    expectText(14, 54, "\xD9");

    // The run above ended with the question open, and a new run starts at the bar, so the question
    // must be raised again. The x is ignored, and n removes the box and restores the background
    // colours.
    press(keys::kEsc);
    press('x');
    press('n');
    run();
    expectText(13, 31, std::string(20, ' '));
    EXPECT_EQ(colorsAt(13, 31), (ColorPair{0, 7}));

    press(keys::kEsc);
    press('y');
    // Called without run(), since y must make the menu return. The screen is then blank in colours
    // 7 on 0 from corner to corner.
    runMainMenu(program);  // returns: the program ends
    EXPECT_EQ(textAt(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(colorsAt(1, 1), (ColorPair{7, 0}));
    EXPECT_EQ(colorsAt(25, 80), (ColorPair{7, 0}));
}

// A change of the formats list that an abandoned save left pending, as the list leaves it: the
// table holds two formats, the file only the first.
class PendingFormatsAtExitTest : public MainMenuTest {
  protected:
    // Members are initialised before this body runs, so the folder exists when the formats file is
    // written.
    PendingFormatsAtExitTest() {
        folder.writeFile("SUMCRFT1.DAT", recordBytes(sampleFormat("First")));
        formats.slots[1] = encodeFormat(sampleFormat("First"));
        formats.formatCount = 1;
        formats.formatsLoaded = true;
        // The version is taken while the table holds only the first format, as the file does.
        // Taken after the second was added, it would describe a table that was never written.
        formats.fileVersion = formatsVersion(formats);  // the table was read from that file
        formats.slots[2] = encodeFormat(sampleFormat("Second"));
        formats.formatCount = 2;
        formats.pendingRewrite = PendingRewrite::OnLeavingList;
    }
    // The expected file is the two records one after the other, in slot order.
    const std::string bothFormats =
        recordBytes(sampleFormat("First")) + recordBytes(sampleFormat("Second"));
    TempFolder folder;
};

TEST_F(PendingFormatsAtExitTest, YesAtTheExitQuestionWritesThePendingChange) {
    press(keys::kEsc);
    press('Y');
    runMainMenu(program);  // returns: the program ends
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), bothFormats);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

TEST_F(PendingFormatsAtExitTest, AChangeThatStillCannotBeWrittenIsNamedAndTheUserDecides) {
    // A directory with the scratch file's name makes the save fail without touching the formats
    // file.
    std::filesystem::create_directory(folder.path() / "TEMP.DAT");  // no scratch file can be made
    press(keys::kEsc);
    press('Y');
    press(keys::kEsc);  // at the trap's line
    run();
    expectText(25, 19, " BAD FILE NAME ");
    EXPECT_EQ(terminal.shown().text(13, 22, 38), "Formats not saved - exit anyway Y/N ? ");

    press('N');  // back to the bar, the change still pending
    run();
    EXPECT_EQ(highlighted(), "Worksheets");
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::OnLeavingList);

    // The pending change outlives the failed attempt, so once the obstacle is gone the same Esc
    // and Y write both formats.
    std::filesystem::remove(folder.path() / "TEMP.DAT");  // the user mends it: the next exit writes
    press(keys::kEsc);
    press('Y');
    runMainMenu(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), bothFormats);
}

TEST_F(PendingFormatsAtExitTest, YesToExitAnywayEndsWithTheFileAsItWas) {
    std::filesystem::create_directory(folder.path() / "TEMP.DAT");
    press(keys::kEsc);
    press('Y');
    press(keys::kEsc);
    // This Y answers the second question, asked after the failed save. The menu returns and the
    // file still holds only the first format.
    press('Y');
    runMainMenu(program);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), recordBytes(sampleFormat("First")));
}

TEST_F(MainMenuTest, KeysTypedWhileBusyAreDiscardedAtTheBar) {
    // This key is waiting before the bar first reads the keyboard. If it were kept, the highlight
    // would be on Files.
    terminal.pressAhead(keys::extended(keys::Scan::Right));
    run();
    EXPECT_EQ(highlighted(), "Worksheets");
}

TEST_F(MainMenuTest, RowOneRewriteLeavesNothingOfALongerText) {
    // The times are chosen so that both texts shrink: September 30 2026 has 17 characters and
    // October 1 2026 has 14, and the hour goes from two digits to one.
    terminal.setTime({2026, 9, 30, 12, 59, 59, 0.0});
    terminal.idleUntil({2026, 10, 1, 13, 0, 0, 0.0});
    run();
    // The old date reached column 18 and the new one ends in 15, so columns 16 to 18 must be
    // blanked without losing the row's colours.
    expectText(1, 1, " October 1 2026" + std::string(14, ' ') + " SUM-CRAFT 1 v2.51 ");
    expectText(1, 70, "  1:00 pm  ");
    EXPECT_EQ(colorsAt(1, 19), (ColorPair{3, 1}));
    EXPECT_EQ(colorsAt(1, 80), (ColorPair{3, 1}));
}

TEST_F(MainMenuTest, TheClockKeepsRunningWhileTheBarWaits) {
    terminal.setTime({2026, 12, 21, 11, 59, 0, 0.0});
    terminal.idle();
    run();
    expectText(1, 71, " 11:59 am ");
}

TEST_F(MainMenuTest, TheBarSleepsUntilTheClocksMinuteChanges) {
    // At 20.5 seconds past the minute 39.5 seconds remain, hence 39500 ms; the check allows 100 ms
    // more.
    terminal.setTime({2026, 12, 21, 9, 5, 20, 0.5});
    run();
    EXPECT_GE(terminal.lastTimeoutMs(), 39'500);
    EXPECT_LE(terminal.lastTimeoutMs(), 39'600);

    terminal.setTime({2026, 12, 21, 9, 5, 59, 0.999});
    run();
    // Only a millisecond of the minute is left. The wait must not be rounded down to 0, which
    // would not wait at all.
    EXPECT_GE(terminal.lastTimeoutMs(), 1);
    EXPECT_LE(terminal.lastTimeoutMs(), 100);
}

TEST_F(MainMenuTest, AnOpenPullDownWaitsForAKeyWithoutATimeout) {
    press(keys::kEnter);
    run();
    expectText(4, 10, "Create");
    // A negative timeout stands for waiting without limit, so the clock does not wake the menu
    // while a list is open.
    EXPECT_LT(terminal.lastTimeoutMs(), 0);
}

}  // namespace

}  // namespace sumcraft
