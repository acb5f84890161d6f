/*
 * Drives showHelp with scripted keys on a virtual terminal and checks the text, colours and
 * MenuMove that come out. A test puts a small SUMCRFT1.HLP into its temporary folder or leaves it
 * out, queues keys, and then runs show(). Inside runUntilScriptEnds the run stops once the viewer
 * wants a key that the script lacks, so the screen can be examined in mid-dialogue. Where show()
 * is called directly, the script has to end by leaving the viewer. Screen and queued keys live in
 * the terminal and carry over from run to run until restart(), while the help file and settings
 * stay for the whole test.
 */
#include "screens/utilities/help_viewer.h"

#include <string>
#include <vector>

#include "base/number_text.h"
#include "support/help_fixture.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

using Lines = std::vector<std::string>;

// The lines padded with empty lines to the 18 a page shows, which keeps its number right.
Lines fullPage(Lines lines) {
    // Also cuts a longer list, so a test line after the 18th would vanish unnoticed.
    lines.resize(18);
    return lines;
}

// Each bar fills the 80 columns of row 25 exactly, here 15 + 65, so a comparison from column 1
// also catches remains of an earlier bar.
const std::string kTopBar = "   <Esc> - exit" + std::string(65, ' ');
// 15 + 11 + 24 + 11 + 19 = 80. This is the bar expected after the viewer has been left.
const std::string kLeaveBar = "   <Esc> - exit" + std::string(11, ' ') +
                              "Arrow keys (\x19 \x1A) to move" + std::string(11, ' ') +
                              "<Enter> - select   ";
// Two more arrows than the bar above make the middle 25 wide, so the gap after it shrinks to 10
// and the sum stays 80.
const std::string kIndexBar = "   <Esc> - exit" + std::string(11, ' ') +
                              "Arrow keys (\x1B\x19\x18\x1A) to move" + std::string(10, ' ') +
                              "<Enter> - select   ";

// Each test gets a fresh fixture and with it a folder without a help file, which the tests for a
// missing file rely on.
class HelpViewerTest : public ScreenTest {
  protected:
    // A help file of three topics on three pages.
    void writeThreePages() {
        // The header starts with the page count, then has one entry per topic, its page number
        // directly before the title, and ends with "*". The blank in "3 Files" belongs to the
        // title and must show up in the index.
        folder.writeFile(
            "SUMCRFT1.HLP",
            helpFileBytes({"3", "1Getting started", "2Keys", "3 Files", "*"},
                          {fullPage({"Page one first line", "@47Warning line", "plain"}),
                           fullPage({"Page two"}), fullPage({"Page three", "second"})}));
    }
    // Returns only when the keys lead out of the viewer; other scripts need runUntilScriptEnds
    // around it.
    MenuMove show() { return showHelp(program); }
    // Drops screen contents and unread keys together, so nothing from an earlier case can satisfy
    // a later check.
    void restart() { terminal = VirtualTerminal{}; }

    TempFolder folder;
};

TEST_F(HelpViewerTest, IndexIsAPickListOfTheTopics) {
    writeThreePages();
    runUntilScriptEnds([&] { show(); });
    // Longest item "Getting started" (15): the list is 19 wide, rows 5 to 9.
    expectText(5, 27, "\xDA");
    // The title of 10 characters is centred in the 19 columns: (19 - 10) / 2 = 4, so it starts at
    // column 31, where the next check reads its colour.
    expectText(5, 27 + (19 - 10) / 2, "Help Index");
    EXPECT_EQ(colorsAt(5, 31), (ColorPair{1, 3}));
    expectText(6, 29, "Getting started");
    // The pair {7, 4} marks the selected item, {4, 3} the others.
    EXPECT_EQ(colorsAt(6, 30), (ColorPair{7, 4}));
    expectText(7, 29, "Keys");
    EXPECT_EQ(colorsAt(7, 29), (ColorPair{4, 3}));
    expectText(8, 29, " Files");
    expectText(9, 27, "\xC0");
    expectText(25, 1, kIndexBar);
}

TEST_F(HelpViewerTest, IndexKeysGiveTheMenuMove) {
    writeThreePages();
    struct Case {
        std::vector<Key> keys;
        MenuMove move;
    };
    const Key left = keys::extended(keys::Scan::Left);
    const Key right = keys::extended(keys::Scan::Right);
    const Key esc = keys::ordinary(keys::kEsc);
    const Key enter = keys::ordinary(keys::kEnter);
    const Key up = keys::extended(keys::Scan::Up);
    const Key down = keys::extended(keys::Scan::Down);
    const Case cases[] = {
        {{left}, MenuMove::Left},
        {{right}, MenuMove::Right},
        {{esc}, MenuMove::Stay},
        {{enter, up}, MenuMove::Stay},            // Up on page 1 leaves
        {{enter, esc, left}, MenuMove::Left},     // Esc on a page goes back to the index
        {{down, enter, up, up}, MenuMove::Stay},  // page 2, page 1, leave
        {{enter, down, esc, right}, MenuMove::Right},
    };
    for (const auto& c : cases) {
        restart();
        for (const auto& key : c.keys)
            terminal.press(key);
        // Each script ends with the key that leaves, so the call returns by itself.
        EXPECT_EQ(show(), c.move);
        // No key left over proves that the last key left the viewer and not an earlier one.
        EXPECT_EQ(terminal.keysLeft(), 0u);
        expectText(25, 1, kLeaveBar);
    }
}

TEST_F(HelpViewerTest, ChosenTopicShowsItsPageInTheBigWindow) {
    writeThreePages();
    press(keys::kEnter);
    runUntilScriptEnds([&] { show(); });
    // The frame runs from row 3 to 22 and column 4 to 75, which leaves 18 rows of 70 columns
    // inside, starting at row 4, column 5.
    expectText(3, 4, "\xDA");
    expectText(3, 75, "\xBF");
    expectText(22, 75, "\xD9");
    EXPECT_EQ(colorsAt(3, 4), (ColorPair{0, 3}));
    expectText(4, 5, "Page one first line");
    EXPECT_EQ(colorsAt(4, 5), (ColorPair{0, 3}));
    // The "@47" before this line in the file is not shown but sets its colours to {4, 7}. They
    // cover just the 12 characters of text, columns 5 to 16.
    expectText(5, 5, "Warning line");
    EXPECT_EQ(colorsAt(5, 5), (ColorPair{4, 7}));
    EXPECT_EQ(colorsAt(5, 16), (ColorPair{4, 7}));
    EXPECT_EQ(colorsAt(5, 17), (ColorPair{7, 3}));  // the rest of the row stays blank
    expectText(6, 5, "plain ");
    expectText(7, 5, std::string(70, ' '));  // the line of one blank and the filler are not shown
    expectText(22, 6, " 1 of 3 ");
    EXPECT_EQ(colorsAt(22, 6), (ColorPair{4, 7}));
    // The four characters take columns 70 to 73, so the colour check below reads the closing
    // blank.
    expectText(22, 70, " \x19\x18 ");
    EXPECT_EQ(colorsAt(22, 73), (ColorPair{4, 7}));
    expectText(25, 1, kTopBar);
}

TEST_F(HelpViewerTest, PagingKeysMoveThroughThePages) {
    writeThreePages();
    struct Case {
        std::vector<Key> keys;
        std::string_view indicator;
        std::string_view firstLine;
    };
    const Key enter = keys::ordinary(keys::kEnter);
    const Key down = keys::extended(keys::Scan::Down);
    const Key up = keys::extended(keys::Scan::Up);
    const Key pgDn = keys::extended(keys::Scan::PgDn);
    const Key pgUp = keys::extended(keys::Scan::PgUp);
    const Key other = keys::ordinary('x');
    // Paging starts from the page of the chosen topic: two Downs in the index and Enter open page
    // 3, and PgDn then wraps to page 1. Keys without a meaning on a page leave it as it is.
    const Case cases[] = {
        {{enter, down}, " 2 of 3 ", "Page two"},
        {{enter, pgDn, pgDn}, " 3 of 3 ", "Page three"},
        {{enter, down, down, down}, " 1 of 3 ", "Page one first line"},  // wraps after the last
        {{down, down, enter, pgDn}, " 1 of 3 ", "Page one first line"},
        {{down, down, enter, up}, " 2 of 3 ", "Page two"},
        {{down, enter, pgUp}, " 1 of 3 ", "Page one first line"},
        {{down, enter, other, keys::extended(keys::Scan::Left)}, " 2 of 3 ", "Page two"},
    };
    for (const auto& c : cases) {
        restart();
        for (const auto& key : c.keys)
            terminal.press(key);
        runUntilScriptEnds([&] { show(); });
        expectText(22, 6, c.indicator);
        expectText(4, 5, c.firstLine);
        // Both arrows are expected on the first and the last page too, not only in between.
        expectText(22, 70, " \x19\x18 ");
    }
}

TEST_F(HelpViewerTest, KeysTypedWhileAPageIsReadAreDiscarded) {
    writeThreePages();
    press(keys::kEnter);
    // Unlike press(), this key is already waiting when the page appears. If it were obeyed, the
    // indicator would read 2 of 3.
    terminal.pressAhead(keys::extended(keys::Scan::Down));
    runUntilScriptEnds([&] { show(); });
    expectText(22, 6, " 1 of 3 ");
    expectText(4, 5, "Page one first line");
}

TEST_F(HelpViewerTest, LinesAreWrittenOverTheLastPage) {
    folder.writeFile("SUMCRFT1.HLP",
                     helpFileBytes({"2", "1Long", "*"}, {{"AAAAAAAAAA", "second"}, {"BB"}}));
    press(keys::kEnter);
    press(keys::Scan::Down);
    runUntilScriptEnds([&] { show(); });
    // "BB" replaces two of the ten letters and the other eight stay. Page two has no second line,
    // so "second" also remains from page one.
    expectText(4, 5, "BBAAAAAAAA");
    expectText(5, 5, "second");
}

TEST_F(HelpViewerTest, EscOnAPageClearsItAndShowsTheIndexFromItemOne) {
    writeThreePages();
    press(keys::Scan::Down);
    press(keys::kEnter);
    press(keys::kEsc);
    runUntilScriptEnds([&] { show(); });
    // "Keys" was the topic chosen, yet the first item is selected again.
    EXPECT_EQ(colorsAt(6, 30), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(7, 29), (ColorPair{4, 3}));
    expectText(4, 5, std::string(20, ' '));
    EXPECT_EQ(colorsAt(4, 5), (ColorPair{0, 7}));
    // 72 columns from column 4 cover the whole bottom frame, including the page indicator.
    expectText(22, 4, std::string(72, ' '));
    EXPECT_EQ(colorsAt(24, 78), (ColorPair{0, 7}));
    expectText(25, 1, kIndexBar);

    // The window is drawn again for the next topic.
    press(keys::Scan::Down);
    // The second run starts in the index at item one, so two Downs reach the third topic.
    press(keys::Scan::Down);
    press(keys::kEnter);
    runUntilScriptEnds([&] { show(); });
    expectText(3, 4, "\xDA");
    expectText(22, 6, " 3 of 3 ");
}

TEST_F(HelpViewerTest, IndexEntriesChooseTheirPages) {
    std::vector<std::string> header{"20"};
    // Entry i points to page i + 2, giving "3A" up to "18P". The offset keeps a mix-up of entry
    // number and page number from passing.
    for (int i = 1; i <= 16; ++i)
        header.push_back(std::to_string(i + 2) + char('A' + i - 1));
    header.emplace_back("*");
    std::vector<Lines> pages;
    for (int i = 1; i <= 20; ++i)
        pages.push_back({"Text of page " + std::to_string(i)});
    folder.writeFile("SUMCRFT1.HLP", helpFileBytes(header, pages));

    runUntilScriptEnds([&] { show(); });
    // Row 6 holds the first entry, so the 15th is in row 20 and the frame closes in row 21; the
    // 16th, "P", is left out.
    expectText(20, 29, "O");  // the 15th entry is the last one offered
    expectText(21, 27, "\xC0");

    restart();
    // A letter key moves the selection to the entry starting with it, whatever the case; Enter
    // then opens "14L".
    press('l');  // the 12th entry, on page 14
    press(keys::kEnter);
    runUntilScriptEnds([&] { show(); });
    expectText(4, 5, "Text of page 14");
    expectText(22, 6, " 14 of 20 ");
}

TEST_F(HelpViewerTest, PageNumbersAndPagingBackStayRightInALongHelpText) {
    // 40 pages of one line each; topics on pages 20 and 38.
    std::vector<Lines> pages;
    for (int page = 1; page <= 40; ++page)
        pages.push_back({"Text of page " + std::to_string(page)});
    folder.writeFile("SUMCRFT1.HLP",
                     helpFileBytes({"40", "1First", "20Middle", "38End", "*"}, pages));
    struct Case {
        std::vector<Key> keys;
        int page;
    };
    const Key down = keys::extended(keys::Scan::Down);
    const Key pgDn = keys::extended(keys::Scan::PgDn);
    const Key pgUp = keys::extended(keys::Scan::PgUp);
    const Key up = keys::extended(keys::Scan::Up);
    const Key enter = keys::ordinary(keys::kEnter);
    // The first element names Case so that the type of the list can be deduced. The fifth script
    // goes 20, 19, 18 and back to 19; the seventh goes 38, 39, 40 and wraps to 1.
    for (const Case& c : {Case{{down, enter}, 20},
                          {{down, enter, pgDn}, 21},
                          {{down, enter, pgDn, pgUp}, 20},
                          {{down, enter, pgUp}, 19},
                          {{down, enter, pgUp, up, pgDn}, 19},
                          {{down, down, enter, pgDn, pgDn}, 40},
                          {{down, down, enter, pgDn, pgDn, down}, 1},
                          {{down, down, enter, pgDn, pgDn, down, down}, 2}}) {
        restart();
        for (const Key& key : c.keys)
            terminal.press(key);
        runUntilScriptEnds([&] { show(); });
        const std::string text = "Text of page " + std::to_string(c.page);
        expectText(4, 5, text);
        // The text check compares only as many characters as it is given, so "Text of page 1"
        // would match page 19 as well; the indicator settles it. integerItem puts a blank on both
        // sides of the number, as in " 20 of 40 ".
        expectText(22, 6, integerItem(c.page) + "of 40 ");
    }
}

TEST_F(HelpViewerTest, SeparatorTitlesAndPagesWithoutANumber) {
    folder.writeFile("SUMCRFT1.HLP",
                     helpFileBytes({"3", "Intro", "2-----", "3Third", "*"},
                                   {{"First page"}, {"Second page"}, {"Third page"}}));
    // One Down is enough, because the selection never stops on the separator.
    press(keys::Scan::Down);  // over the separator to "Third"
    press(keys::kEnter);
    runUntilScriptEnds([&] { show(); });
    expectText(4, 5, "Third page");

    restart();
    press(keys::kEnter);  // "ntro" has no page number: page 1
    runUntilScriptEnds([&] { show(); });
    expectText(4, 5, "First page");
}

TEST_F(HelpViewerTest, PageNumberIsRightForNineteenPagesOfEighteenLines) {
    std::vector<Lines> pages;
    for (int page = 1; page <= 19; ++page)
        pages.push_back(Lines(18, "Line of page " + std::to_string(page)));
    folder.writeFile("SUMCRFT1.HLP", helpFileBytes({"19", "1All", "19Last", "*"}, pages));
    // Twenty runs cover every page and the wrap: 18 Downs give page 19, and 19 Downs give 19 % 19
    // + 1 = 1.
    for (int downs = 0; downs <= 19; ++downs) {
        restart();
        press(keys::kEnter);
        for (int i = 0; i < downs; ++i)
            press(keys::Scan::Down);
        runUntilScriptEnds([&] { show(); });
        const int page = downs % 19 + 1;
        expectText(22, 6, integerItem(page) + "of 19 ");
        // Row 21 shows the 18th line, so the page is shown to its end. The trailing blank keeps
        // page 1 from matching "19", also right after the wrap from page 19.
        expectText(21, 5, "Line of page " + std::to_string(page) + " ");
    }
    // The same page number must come out when page 19 is opened from the index instead of by
    // paging.
    restart();
    press(keys::Scan::Down);
    press(keys::kEnter);
    runUntilScriptEnds([&] { show(); });
    expectText(22, 6, " 19 of 19 ");
}

TEST_F(HelpViewerTest, ShortLastPageShowsWhatItHas) {
    folder.writeFile("SUMCRFT1.HLP", helpFileBytes({"2", "1One", "2Two", "*"},
                                                   {fullPage({"first"}), {"last", "end"}}, true));
    press(keys::Scan::Down);
    press(keys::kEnter);
    runUntilScriptEnds([&] { show(); });
    expectText(4, 5, "last");
    expectText(5, 5, "end");
    expectText(22, 6, " 2 of 2 ");

    restart();
    press(keys::Scan::Down);
    press(keys::kEnter);
    // Paging on from the short page has to wrap to page 1, just as from a full one.
    press(keys::Scan::Down);
    runUntilScriptEnds([&] { show(); });
    expectText(4, 5, "first");
    expectText(22, 6, " 1 of 2 ");
}

TEST_F(HelpViewerTest, MissingFileIsReportedAndEscLeaves) {
    runUntilScriptEnds([&] { show(); });
    expectText(25, 19, " FILE NOT FOUND ");
    press(keys::kEsc);
    // Unlike the run above, this one has a key for the message: Esc ends the call and leaves the
    // menu where it is.
    EXPECT_EQ(show(), MenuMove::Stay);
    expectText(25, 1, kLeaveBar);
}

TEST_F(HelpViewerTest, MissingFileIsNotFoundAlsoWhenTheInstalledFolderIsGone) {
    // A folder that does not exist must lead to the same message as one without the file.
    settings.installedDataDir = folder.path() / "not-installed";
    runUntilScriptEnds([&] { show(); });
    expectText(25, 19, " FILE NOT FOUND ");
}

TEST_F(HelpViewerTest, MissingFileIsNamedWithTheFoldersItWasSoughtIn) {
    settings.installedDataDir = "/opt/sc";
    runUntilScriptEnds([&] { show(); });
    // As the user saw it while the trap waited for a key.
    EXPECT_EQ(terminal.shown().text(24, 19, 45), " SUMCRFT1.HLP is neither here nor in /opt/sc ");
    expectText(25, 19, " FILE NOT FOUND ");
    // Once the user has put the file in place, the retry finds it and the row is given back.
    folder.writeFile("SUMCRFT1.HLP", "");
    press(' ');
    runUntilScriptEnds([&] { show(); });
    // The message was 45 characters long; 46 blanks check its whole width and one column more. An
    // empty file will do, as only row 24 matters here.
    expectText(24, 19, std::string(46, ' '));
}

TEST_F(HelpViewerTest, EmptyHelpFileIsReportedUntilEsc) {
    // A file without a byte and one whose header lists no topic count as equally empty.
    const std::string files[] = {"", "3\r\n*\r\n"};
    for (const auto& bytes : files) {
        folder.writeFile("SUMCRFT1.HLP", bytes);
        restart();
        runUntilScriptEnds([&] { show(); });
        // The three parts fill row 25 without a gap: 18 columns, then 17 from column 19, then 45
        // from column 36.
        expectText(25, 1, "   <Esc> - exit   ");
        expectText(25, 19, " HELP FILE EMPTY ");
        EXPECT_EQ(colorsAt(25, 19), (ColorPair{7, 4}));
        expectText(25, 36, "   correct problem - any key to continue     ");

        restart();
        // A key other than Esc tries again and meets the same empty file, so Esc is still needed.
        // That no key is left shows that "x" did not leave.
        press('x');
        press(keys::kEsc);
        EXPECT_EQ(show(), MenuMove::Stay);
        EXPECT_EQ(terminal.keysLeft(), 0u);
        expectText(25, 1, kLeaveBar);
    }
}

}  // namespace

namespace {

TEST_F(HelpViewerTest, DeliveredTextOpensEveryTopicOnItsPage) {
    // No help file in the current directory: the one installed with the program is read.
    settings.installedDataDir = SUMCRAFT_SOURCE_DATA_DIR;
    const std::vector<std::string> titles{"Getting started",       "Making a worksheet",
                                          "Number ranges",         "Regrouping",
                                          "Across and down",       "Output and answer pages",
                                          "Saved formats",         "Headers",
                                          "Printers and codes",    "Calendar",
                                          "Files on other drives", "Keys",
                                          "Error messages",        "In a web browser"};
    // One page for each title, in the same order. The loop runs over the titles, so both lists
    // must keep the same length, and both must follow when the delivered text changes. Gaps such
    // as 2 to 4 are topics longer than one page.
    const int pages[] = {1, 2, 4, 5, 6, 7, 9, 11, 12, 14, 15, 16, 17, 18};
    for (std::size_t k = 0; k < titles.size(); ++k) {
        restart();
        for (std::size_t i = 0; i < k; ++i)
            press(keys::Scan::Down);
        press(keys::kEnter);
        runUntilScriptEnds([&] { show(); });
        expectText(22, 6, integerItem(pages[k]) + "of 18 ");
        // The first line of each topic has the heading colours; the title names the topic if the
        // check fails.
        EXPECT_EQ(colorsAt(4, 6), (ColorPair{1, 3})) << titles[k];
        expectText(22, 70, " \x19\x18 ");
        for (int row = 4; row <= 21; ++row)
            expectText(row, 75, "\xB3");  // no line runs into the frame
    }
    restart();
    runUntilScriptEnds([&] { show(); });
    // All 14 titles fit, as the index offers up to 15; they take rows 6 to 19.
    for (std::size_t k = 0; k < titles.size(); ++k)
        expectText(6 + static_cast<int>(k), 29, titles[k]);
}

}  // namespace

}  // namespace sumcraft
