/*
 * Drives print runs through scripted keys and checks the screens on the way and the bytes that
 * reach the printer or the output file. Keys are queued before the run starts, in the order of its
 * questions: page count, page mode if there is more than one page, destination, answers. Finished
 * runs must use up the script, while tests of a screen stop the run where the keys end and read
 * the cells left there. Expected pages come from generating the same problems a second time from
 * the fixed clock.
 */
#include "screens/print/print_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/format_check.h"
#include "model/page_layout.h"
#include "model/page_marks.h"
#include "model/problem_generator.h"
#include "model/unique_count.h"
#include "model/worksheet_format.h"
#include "support/sample_formats.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// The lower ends of both operand ranges are fixed at 2 and 10, and callers choose the upper ends.
// The 3 by 3 grid must agree with the page shapes that the tests build for comparison.
WorksheetFormat settingsOf(ProblemType type, int option, int topMax, int bottomMax) {
    return editedSettings(type, option, {2, topMax}, {10, bottomMax}, 3, 3);
}

WorksheetFormat additionSettings() {
    return settingsOf(ProblemType::Addition, 0, 99, 99);
}

WorksheetFormat divisionSettings() {
    return settingsOf(ProblemType::Division, 1, 9, 99);
}

// Splits at CRLF and drops whatever follows the last one, so "a\r\nb" gives just "a". An
// unfinished last line therefore shows up as a line too few.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

class PrintRunTest : public ScreenTest {
  protected:
    // The grid the run generates: the run code is drawn from the test's fixed clock, and each
    // page is seeded from it and the page number.
    ProblemGrid expectedGrid(const WorksheetFormat& s, int pages, int mode) {
        // The settings, page count and mode passed in must equal those the scripted keys choose,
        // or the grid will not match the printed one.
        UniformRandom other(99.0);
        const int runCode = drawRunCode(other, console.secondsSinceMidnight());
        return generateRunProblems(s, runCode, pages, mode, other);
    }
    void run(const WorksheetFormat& s, int callerCode = 1) {
        printWorksheets(program, s, callerCode);
        // Leftover keys mean that the run returned earlier than the script expected, which would
        // otherwise go unnoticed.
        EXPECT_EQ(terminal.keysLeft(), 0u);
    }
    // The body of printed worksheet page p (1-based), after its five title lines.
    std::vector<std::string> printedBody(int page, int bodyLines = 61) {
        // Pages are 66 lines long, so page 2 starts at index 66 and its body at 66 + 5 = 71; the
        // default of 61 lines reaches the end of the page. The output must already hold that many
        // lines.
        const auto lines = splitLines(printer.printed);
        const auto first = lines.begin() + (page - 1) * 66 + kTitleLines;
        return std::vector<std::string>(first, first + bodyLines);
    }

    TempFolder folder;
};

TEST_F(PrintRunTest, WholeRunToAnExistingFileHoldsTheGeneratedPages) {
    const WorksheetFormat s = additionSettings();
    ASSERT_TRUE(validateFormat(s).valid) << validateFormat(s).message;
    // The target exists beforehand, so the script needs a Y between the file name and the answers
    // question.
    folder.writeFile("SHEET.TXT", "an older worksheet");
    type("2");
    press(keys::kEnter);  // each page different
    type("f");
    press(keys::kCtrlBackspace);
    type("SHEET.TXT");
    press(keys::kEnter);
    type("Y");
    press(keys::kEnter);  // answers
    run(s);

    const std::string text = folder.readFile("SHEET.TXT");
    const auto lines = splitLines(text);
    // Each worksheet takes 66 lines and each answer sheet 7: four title lines and three lines of
    // answers. Because splitLines drops an unfinished tail, the comparison of the whole text below
    // is what would catch one.
    ASSERT_EQ(lines.size(), 2u * 66 + 2u * 7);
    // The code is the three characters after six blanks on the fourth title line. The empty entry
    // 0 lets the array be indexed by page number.
    const std::string codes[] = {"", lines[3].substr(6, 3), lines[66 + 3].substr(6, 3)};
    EXPECT_EQ(codes[2], std::to_string(pageCodeOf(std::stoi(codes[1]), 2)))
        << "both pages carry the codes of one run";
    const ProblemGrid grid = expectedGrid(s, 2, kEachPageDifferent);
    const PageShape shape{PageLayout::Column, 3, 3, false, '-'};
    std::string expected;
    for (int page = 1; page <= 2; ++page) {
        expected +=
            joinLines({"", "", "", "      " + codes[page] + "-" + std::to_string(page), ""});
        expected += joinLines(worksheetBodyLines(grid, page, shape));
    }
    for (int page = 1; page <= 2; ++page) {
        expected += joinLines(
            {"", "",
             "      ANSWER SHEET  " + codes[page] + "-" + std::to_string(page) + "  Addition", ""});
        expected += joinLines(answerBodyLines(grid, page, shape));
    }
    EXPECT_EQ(text, expected);
    // The comparison above would also hold if both pages carried the same problems, so the
    // difference is checked on its own.
    EXPECT_NE(grid.at(1, 1, 1), grid.at(2, 1, 1));
}

TEST_F(PrintRunTest, OnlyOneToFiveAnswerThePagesQuestion) {
    type("06a");
    press(keys::kEnter);
    runUntilScriptEnds([&] { printWorksheets(program, additionSettings(), 1); });
    expectText(23, 22, "Number of pages to print (1 to 5) ");
    EXPECT_EQ(colorsAt(23, 22), (ColorPair{0, 7}));
    EXPECT_TRUE(console.screen().cursor.visible);
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{0, 1}));
}

TEST_F(PrintRunTest, OnePageShowsThePagesBoxAndTheDestinationMenu) {
    // Of these four keys just the 1 counts, and a single page skips the page mode list, so the run
    // stops in the destination menu.
    type("06a1");
    runUntilScriptEnds([&] { printWorksheets(program, additionSettings(), 1); });
    EXPECT_EQ(textAt(23, 22, 35).find("Number"), std::string::npos);
    expectText(20, 36, "Pages");
    expectText(21, 37, " 1 ");
    EXPECT_EQ(colorsAt(21, 38), (ColorPair{1, 3}));
    expectText(19, 10, "DESTINATION");
    expectText(20, 8, "<P> - to printer");
    expectText(21, 8, "<F> - to file");
    expectText(25, 1,
               "   <Esc> - exit" + std::string(17, ' ') + "<L> - Line type" + std::string(17, ' ') +
                   "<M> - Printer   ");
}

TEST_F(PrintRunTest, EscInThePageModeListDoesNotCancel) {
    // Esc, Left and Right must leave the list as it is. The single Down then moves from the first
    // choice to the second, and the equal page bodies below show that it was taken.
    type("3");
    press(keys::kEsc);
    press(keys::Scan::Left);
    press(keys::Scan::Right);
    press(keys::Scan::Down);
    press(keys::kEnter);  // all the same
    type("p");
    press(keys::kEsc);  // no answers
    run(additionSettings());
    ASSERT_EQ(splitLines(printer.printed).size(), 3u * 66);
    EXPECT_EQ(printedBody(2), printedBody(1));
    EXPECT_EQ(printedBody(3), printedBody(1));
    const ProblemGrid grid = expectedGrid(additionSettings(), 3, kAllPagesSame);
    EXPECT_EQ(printedBody(1), worksheetBodyLines(grid, 1, {PageLayout::Column, 3, 3, false, '-'}));
}

TEST_F(PrintRunTest, PageModeListNamesThePageCount) {
    type("3");
    runUntilScriptEnds([&] { printWorksheets(program, additionSettings(), 1); });
    bool found = false;
    for (int row = 17; row <= 20; ++row)
        found = found || textAt(row, 1, 80).find("Print 3 pages") != std::string::npos;
    EXPECT_TRUE(found);
}

struct LineTypeCase {
    std::string keys;  // after "1" and "L"
    char lineChar;
};

TEST_F(PrintRunTest, LineTypeListSetsTheAnswerLineAndEscResetsIt) {
    // A NUL marks the next character as a scan code, and P has the value of the Down key, 0x50.
    // The explicit lengths are needed because a string built from a plain literal would end at the
    // first NUL. One Down picks the second style, two the third.
    const LineTypeCase cases[] = {
        {"\r", '_'},
        {std::string("\0P\r", 3), '\xC4'},
        {std::string("\0P\0P\r", 5), '\xB0'},
        {std::string("\0P\rL\x1b", 5), '-'},  // Esc after a chosen style
    };
    for (const LineTypeCase& c : cases) {
        printer.printed.clear();
        type("1L");
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            // The inner ++i consumes the scan code, so the loop does not send it again as an
            // ordinary key.
            if (c.keys[i] == '\0')
                press(static_cast<keys::Scan>(c.keys[++i]));
            else
                press(c.keys[i]);
        }
        type("P");
        press(keys::kEsc);
        run(additionSettings());
        const auto body = printedBody(1);
        // The answer line is the third line of the body. Requiring nothing but blanks and the
        // chosen character, with at least three of these in a row, catches both a wrong style and
        // a missing line.
        const std::string line = body[2];
        EXPECT_EQ(line.find_first_not_of(std::string(" ") + c.lineChar), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(3, c.lineChar)), std::string::npos) << line;
    }
}

TEST_F(PrintRunTest, LineTypeListOffersTheThreeStyles) {
    type("1L");
    runUntilScriptEnds([&] { printWorksheets(program, additionSettings(), 1); });
    expectText(20, 8, "Select line type");
    std::string shown;
    for (int row = 5; row <= 12; ++row)
        shown += textAt(row, 50, 30) + "\n";
    for (std::string_view item : {"Underline", "Solid (Dot matrix)", "Overline (Laser)"})
        EXPECT_NE(shown.find(item), std::string::npos) << item << "\n" << shown;
}

TEST_F(PrintRunTest, DivisionOffersTheSixFormats) {
    type("1L");
    runUntilScriptEnds([&] { printWorksheets(program, divisionSettings(), 1); });
    std::string shown;
    for (int row = 5; row <= 14; ++row)
        shown += textAt(row, 50, 30) + "\n";
    for (std::string_view item : {"1 d.d / dd.dd", "2 d.d /dd.dd", "3 d.d/dd.dd", "4 d.d ) dd.dd",
                                  "5 d.d )dd.dd", "6 d.d)dd.dd"})
        EXPECT_NE(shown.find(item), std::string::npos) << item << "\n" << shown;
    EXPECT_EQ(shown.find("Underline"), std::string::npos);
}

struct DivisionFormatCase {
    bool escAfterwards;  // L again and Esc: back to the default format 5
    std::string pattern;
};

TEST_F(PrintRunTest, ChosenDivisionFormatReachesThePageAndEscResetsIt) {
    // The formats differ in the blanks around the sign: format 3 has none, as in 7/42, while
    // format 5 has one before the parenthesis, as in 7 )42. Two Downs from the first entry reach
    // format 3.
    const DivisionFormatCase cases[] = {
        {false, "^ +[0-9]/[0-9]+ +[0-9]/[0-9]+"},
        {true, "^ +[0-9] \\)[0-9]+ +[0-9] \\)[0-9]+"},
    };
    for (const DivisionFormatCase& c : cases) {
        printer.printed.clear();
        type("1L");
        press(keys::Scan::Down);
        press(keys::Scan::Down);
        press(keys::kEnter);  // format 3
        if (c.escAfterwards) {
            type("L");
            press(keys::kEsc);
        }
        type("P");
        press(keys::kEsc);
        run(divisionSettings());
        // Two body lines are enough, since the first row of problems stands on the second one.
        const std::string problemLine = printedBody(1, 2)[1];
        EXPECT_TRUE(std::regex_search(problemLine, std::regex(c.pattern))) << problemLine;
    }
}

TEST_F(PrintRunTest, EscInTheFileNameBringsTheMenuBackAndPrintsTheSameProblems) {
    type("1F");
    press(keys::kEsc);
    type("P");
    press(keys::kEsc);
    run(additionSettings());
    EXPECT_FALSE(std::filesystem::exists("FILENAME.EXT"));
    // This is the grid of a run without the detour, so going back to the menu must not draw new
    // problems.
    const ProblemGrid grid = expectedGrid(additionSettings(), 1, kEachPageDifferent);
    EXPECT_EQ(printedBody(1), worksheetBodyLines(grid, 1, {PageLayout::Column, 3, 3, false, '-'}));
}

TEST_F(PrintRunTest, EscInTheDestinationMenuEndsWithoutOutput) {
    type("1");
    press(keys::kEsc);
    run(additionSettings());
    EXPECT_EQ(printer.printed, "");
    // 44 columns from column 3 reach column 46, the right edge of the area that Esc blanks for
    // caller 1.
    for (int row = 18; row <= 23; ++row)
        expectText(row, 3, std::string(44, ' '));
}

TEST_F(PrintRunTest, PrinterKeySendsTheChosenFunction) {
    // The first line names the printer; a function follows as its name and its decimal codes.
    folder.writeFile("SUMCRFT1.PRN", "Laser\r\nReset,27,69\r\n");
    type("1M");
    press(keys::kEnter);
    press(keys::kEsc);
    run(additionSettings());
    // The codes 27 and 69 are Esc and E. The literal is split because C++ would read \x1bE as one
    // hexadecimal escape.
    EXPECT_EQ(printer.printed,
              "\x1b"
              "E");
}

TEST_F(PrintRunTest, RightHandCallerAsksAtTheRight) {
    runUntilScriptEnds([&] { printWorksheets(program, additionSettings(), 2); });
    expectText(21, 37, "Number of pages to print (1 to 5) ");
}

// Where the print run's windows stand for each caller.
struct RunPlaces {
    int callerCode;
    int pageModeColumn;
    int windowColumn;
    int listRow, listColumn;
    // An area is given by its top left and bottom right cells, so caller 2, which has two areas to
    // blank on Esc, lists four cells there.
    std::vector<std::pair<int, int>> functionCorners;  // blanked by L and M
    std::vector<std::pair<int, int>> exitCorners;      // blanked by Esc
    std::vector<std::pair<int, int>> keptCells;        // just outside the Esc areas
};

const RunPlaces kRunPlaces[] = {
    {1, 28, 6, 5, 52, {{4, 50}, {21, 79}}, {{18, 3}, {22, 46}}, {{17, 3}, {18, 47}}},
    {2,
     33,
     52,
     10,
     9,
     {{9, 5}, {22, 30}},
     {{9, 5}, {22, 30}, {18, 33}, {23, 72}},
     {{8, 5}, {23, 31}, {17, 40}, {23, 73}}},
};

class PrintRunPlacesTest : public PrintRunTest {
  protected:
    // On a blank screen a blank cell would prove nothing. Over the X's, blanks show what the run
    // cleared and remaining X's show what it left alone.
    void fillBody() {
        for (int row = 3; row <= 24; ++row)
            console.writeAt(row, 1, std::string(80, 'X'), colors::kBody);
    }
    void expectCells(const std::vector<std::pair<int, int>>& cells, std::string_view shown) {
        for (const auto& [row, col] : cells)
            expectText(row, col, shown);
    }
};

TEST_F(PrintRunPlacesTest, PageModeListAndDestinationWindowFollowTheCaller) {
    for (const RunPlaces& places : kRunPlaces) {
        type("2");
        // The first run is stopped in the page mode list; the second starts anew and goes one step
        // further, to the destination menu.
        runUntilScriptEnds(
            [&] { printWorksheets(program, additionSettings(), places.callerCode); });
        expectText(18, places.pageModeColumn, "\xDA\xC4Print 2 pages");
        type("2");
        press(keys::kEnter);
        runUntilScriptEnds(
            [&] { printWorksheets(program, additionSettings(), places.callerCode); });
        const int w = places.windowColumn;
        expectText(18, w, "\xDA");
        expectText(19, w + 4, "DESTINATION");
        EXPECT_EQ(colorsAt(19, w + 4), (ColorPair{1, 3}));
        expectText(20, w + 2, "<P> - to printer");
        expectText(21, w + 2, "<F> - to file");
        EXPECT_EQ(colorsAt(21, w + 2), (ColorPair{0, 3}));
    }
}

TEST_F(PrintRunPlacesTest, StyleListStandsByTheCallerAndIsBlankedAfterwards) {
    for (const RunPlaces& places : kRunPlaces) {
        fillBody();
        type("1L");
        runUntilScriptEnds(
            [&] { printWorksheets(program, additionSettings(), places.callerCode); });
        expectCells(places.functionCorners, " ");
        const int inside = places.windowColumn + 1;
        // While the style list is open, the destination window stays in place but its choices give
        // way to a prompt.
        expectText(19, inside, std::string(18, ' '));
        expectText(20, inside, " Select line type ");
        EXPECT_EQ(colorsAt(19, inside), (ColorPair{0, 3}));
        expectText(places.listRow, places.listColumn, "\xDA");
        expectText(places.listRow + 1, places.listColumn + 2, "Underline");

        // The screen is filled afresh so that the blanks checked below come from this run, which
        // goes on past the list and back to the destination menu.
        fillBody();
        type("1L");
        press(keys::kEnter);
        runUntilScriptEnds(
            [&] { printWorksheets(program, additionSettings(), places.callerCode); });
        // Six rows and 25 columns, starting one column left of the frame: for caller 1 rows 5 to
        // 10 and columns 51 to 75.
        for (int row = places.listRow; row <= places.listRow + 5; ++row)
            expectText(row, places.listColumn - 1, std::string(25, ' '));
        expectText(19, places.windowColumn + 4, "DESTINATION");
    }
}

TEST_F(PrintRunPlacesTest, PrinterKeyNamesTheFunctionChoice) {
    for (const RunPlaces& places : kRunPlaces) {
        fillBody();
        type("1M");
        runUntilScriptEnds(
            [&] { printWorksheets(program, additionSettings(), places.callerCode); });
        expectCells(places.functionCorners, " ");
        expectText(20, places.windowColumn + 1, " Select function  ");
    }
}

TEST_F(PrintRunPlacesTest, EscInTheDestinationMenuBlanksTheCallersAreas) {
    for (const RunPlaces& places : kRunPlaces) {
        fillBody();
        type("1");
        press(keys::kEsc);
        run(additionSettings(), places.callerCode);
        expectCells(places.exitCorners, " ");
        // For caller 1, row 17 and column 47 lie one step beyond the blanked rows 18 to 22 and
        // columns 3 to 46, so an area that is one cell too large is caught.
        expectCells(places.keptCells, "X");
    }
}

TEST_F(PrintRunTest, OtherKeysInTheDestinationMenuAreIgnored) {
    type("1");
    // Had one of these keys closed the menu, the later ones would be left over and the check in
    // run would fail.
    type("qx5 ");
    press(keys::kEnter);
    press(keys::Scan::Left);
    press(keys::kEsc);
    run(additionSettings());
    EXPECT_EQ(printer.printed, "");
    EXPECT_FALSE(std::filesystem::exists("FILENAME.EXT"));
}

TEST_F(PrintRunTest, SettingsThatFailTheCheckShowNothing) {
    WorksheetFormat bad = additionSettings();
    // A count of zero fails the format check. No keys are queued, so the run has to return before
    // it asks for anything.
    bad.acrossCount = 0;
    EXPECT_NO_THROW(printWorksheets(program, bad, 1));
    expectText(23, 22, std::string(35, ' '));
}

}  // namespace

}  // namespace sumcraft
