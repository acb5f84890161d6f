/*
 * Drives whole composer runs with scripted keys and checks the text that comes out, the windows on
 * the screen and how the run ends. Keys are queued before composePages is called and are read in
 * the order of its questions: the file name in a file run, a possible overwrite question, then the
 * answers question after the worksheet pages. runUntilScriptEnds leaves a run at the point where
 * the keys ran out, so that screen can be read. Line counts rest on 66 lines per worksheet page,
 * with shorter answer pages after them.
 */
#include "screens/print/page_composer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/page_layout.h"
#include "support/device_node.h"
#include "support/golden_pages.h"
#include "support/sample_grids.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// The 32 at each end of Set Page is a blank: a printer run sends both, a file run trims them. The
// Reset entry appears at the start of neither output.
constexpr std::string_view kLaserPrinter =
    "HP ^LaserJet\r\nReset,27,69\r\nSet Page, 32,27,38,108,54,54,80,32\r\n";

// The run code of the golden pages: page 1 carries it as its code.
constexpr int kRunCode = 532;

class PageComposerTest : public ScreenTest {
  protected:
    ComposeRequest request(const ProblemGrid& grid, int pages, Destination destination,
                           ProblemType type = ProblemType::Addition) {
        return ComposeRequest{{.problemType = type,
                               .grid = grid,
                               .pageCount = pages,
                               .destination = destination,
                               .runCode = kRunCode}};
    }
    // Enter accepts the offered name; Enter asks for the answers.
    void acceptNameAndAnswers() {
        press(keys::kEnter);
        press(keys::kEnter);
    }

    TempFolder folder;
};

TEST_F(PageComposerTest, FileWithoutPrinterCodesStartsWithAnEmptyLine) {
    const ProblemGrid grid = additionGrid(2);
    acceptNameAndAnswers();
    EXPECT_EQ(composePages(program, request(grid, 2, Destination::File)), ComposeEnding::Finished);
    const std::string text = folder.readFile("FILENAME.EXT");
    const auto lines = splitLines(text);
    ASSERT_EQ(lines.size(), 2u * 66 + 2u * (4 + 3));
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "");  // no header
    EXPECT_EQ(lines[3].substr(0, 6), "      ");
    // The mark line holds six blanks, a three-character code and the page number, so "-1" starts
    // at index 9. Page 2 has its mark on the same line, 66 further on.
    EXPECT_EQ(lines[3].substr(9), "-1");
    EXPECT_EQ(lines[66 + 3].substr(9), "-2");
    const std::string code1 = lines[3].substr(6, 3);
    EXPECT_EQ(lines[132 + 2], "      ANSWER SHEET  " + code1 + "-1  Addition");
    EXPECT_EQ(lines[132 + 4].substr(0, 24), std::string(20, ' ') + "1112");
    expectGolden("composed_addition.txt", text);
    EXPECT_EQ(printer.printed, "");  // a file run prints no title lines on the printer
}

TEST_F(PageComposerTest, FileStartsWithTheTrimmedSetPageCodes) {
    folder.writeFile("SUMCRFT1.PRN", kLaserPrinter);
    const ProblemGrid grid = divisionGrid();
    acceptNameAndAnswers();
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::File, ProblemType::Division)),
              ComposeEnding::Finished);
    const std::string text = folder.readFile("FILENAME.EXT");
    const auto lines = splitLines(text);
    ASSERT_EQ(lines.size(), 66u + 4 + 4 * 3 + 6);
    // The codes take the place of the empty first line, so the page keeps its 66 lines.
    EXPECT_EQ(lines[0], "\x1b&l66P");
    EXPECT_EQ(lines[5].substr(40, 8), "    ___ ");
    EXPECT_EQ(lines[6].substr(40, 8), "  7 )56 ");
    // Three lines give the same quotient as remainder, fraction and decimal: 4/7 is .571, hence 8
    // R4, 8 4/7 and 8.571. With remainder 0 the first two forms still show it (8 R0, 8 0/7), while
    // the decimal form is a plain 8.
    EXPECT_EQ(lines[66 + 4].substr(0, 30), "    8 R4" + std::string(18, ' ') + "8 R0");
    EXPECT_EQ(lines[66 + 5].substr(0, 31), "    8 4/7" + std::string(17, ' ') + "8 0/7");
    EXPECT_EQ(lines[66 + 6].substr(0, 28), "    8.571" + std::string(16, ' ') + " 8 ");
    expectGolden("composed_division.txt", text);
}

TEST_F(PageComposerTest, PrinterGetsTheSetPageCodesBeforeTheFirstPage) {
    folder.writeFile("SUMCRFT1.PRN", kLaserPrinter);
    const ProblemGrid grid = additionGrid(1);
    press(keys::kEnter);
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::Printer)),
              ComposeEnding::Finished);
    // After the codes come the empty line, the header line of six blanks and the margin of the
    // mark line, each line ended by CR LF.
    const std::string expectedStart = " \x1b&l66P \r\n\r\n      \r\n      ";
    EXPECT_EQ(printer.printed.substr(0, expectedStart.size()), expectedStart);
    const auto lines = splitLines(printer.printed);
    ASSERT_EQ(lines.size(), 66u + 4 + 3);
    EXPECT_EQ(lines[66 + 2].substr(0, 20), "      ANSWER SHEET  ");
    EXPECT_EQ(printer.jobsEnded, 1);
}

TEST_F(PageComposerTest, ExistingFileIsOverwrittenOnlyAfterYes) {
    folder.writeFile("FILENAME.EXT", "old text");
    const ProblemGrid grid = additionGrid(1);
    // The keys in turn: Enter takes the offered name; x and Esc are no answer, so the question
    // stays; n leads back to the name.
    press(keys::kEnter);
    type("x");
    press(keys::kEsc);
    type("n");
    // The name entry starts again from the default name.
    press(keys::kEnter);
    type("Y");
    press(keys::kEsc);  // no answer pages
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::File)), ComposeEnding::Stopped);
    // Declining the answers ends the run as Stopped, yet the finished page stays in the file: 66
    // lines and no answer lines.
    const auto lines = splitLines(folder.readFile("FILENAME.EXT"));
    EXPECT_EQ(lines.size(), 66u);
}

TEST_F(PageComposerTest, OverwriteQuestionIsCentredOnRow25) {
    folder.writeFile("FILENAME.EXT", "old text");
    const ProblemGrid grid = additionGrid(1);
    press(keys::kEnter);
    runUntilScriptEnds([&] { composePages(program, request(grid, 1, Destination::File)); });
    // n = 80 - 12 - 33 = 35: 17 blanks, then the question in white on red.
    expectText(25, 1, std::string(17, ' ') + " FILENAME.EXT already exists - Overwrite Y/N ");
    // The question's 45 cells fill columns 18 to 62; 17 and 63, just outside, must keep the row's
    // colours.
    EXPECT_EQ(colorsAt(25, 17), (ColorPair{7, 1}));
    EXPECT_EQ(colorsAt(25, 18), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 62), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 63), (ColorPair{7, 1}));
    EXPECT_EQ(folder.readFile("FILENAME.EXT"), "old text");
}

TEST_F(PageComposerTest, EscInTheNameEntryCancelsWithoutAFile) {
    const ProblemGrid grid = additionGrid(1);
    press(keys::kEsc);
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::File)),
              ComposeEnding::NameCancelled);
    EXPECT_FALSE(std::filesystem::exists("FILENAME.EXT"));
    for (int row = 18; row <= 23; ++row)
        expectText(row, 3, std::string(44, ' '));
}

TEST_F(PageComposerTest, AnswersQuestionShowsTheDestination) {
    const ProblemGrid grid = additionGrid(1);
    press(keys::kEnter);
    runUntilScriptEnds([&] { composePages(program, request(grid, 1, Destination::File)); });
    expectText(19, 11, " ANSWERS ");
    expectText(20, 8, "<Enter> - output");
    expectText(21, 12, "to file");
    expectText(25, 1, "   <Esc> - exit" + std::string(65, ' '));
    EXPECT_EQ(colorsAt(19, 11), (ColorPair{1, 3}));
}

TEST_F(PageComposerTest, AbandonedPrinterWriteEndsTheRun) {
    const ProblemGrid grid = additionGrid(1);
    printer.failNextWrites(1000, errors::kPrinterFault);
    press(keys::kEsc);
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::Printer)),
              ComposeEnding::Stopped);
    EXPECT_EQ(printer.printed, "");
    for (int row = 18; row <= 23; ++row)
        expectText(row, 3, std::string(44, ' '));
}

TEST_F(PageComposerTest, AnExistingEmptyFileIsWrittenWithoutAQuestion) {
    folder.writeFile("FILENAME.EXT", "");
    const ProblemGrid grid = additionGrid(1);
    // These two Enters go to the name and the answers, which leaves no key for an overwrite
    // question.
    acceptNameAndAnswers();
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::File)), ComposeEnding::Finished);
    EXPECT_EQ(splitLines(folder.readFile("FILENAME.EXT")).size(), 66u + 4 + 3);
}

TEST_F(PageComposerTest, PrinterFaultIsRetriedWithTheSameLine) {
    const ProblemGrid grid = additionGrid(1);
    printer.failNextWrites(1, errors::kPrinterFault);
    press('x');  // any key retries
    press(keys::kEnter);
    EXPECT_EQ(composePages(program, request(grid, 1, Destination::Printer)),
              ComposeEnding::Finished);
    const auto lines = splitLines(printer.printed);
    // The failed write is the first one. 73 lines, with the empty line still in front, show that
    // the retry neither lost nor doubled it.
    ASSERT_EQ(lines.size(), 66u + 4 + 3);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "      ");
    EXPECT_EQ(lines[3].substr(9), "-1");
}

// Where the composer's windows stand for each caller.
struct ComposerPlaces {
    int callerCode;
    int statusColumn;                                 // "Downloading to" and "   Page "
    int windowColumn;                                 // the answers window
    // Pairs of opposite corners, top left then bottom right: {18, 3}, {23, 46} bounds rows 18 to
    // 23, columns 3 to 46.
    std::vector<std::pair<int, int>> blankedCorners;  // of the ending areas
};

// The last area of caller 2, columns 33 to 51, is blanked only after an early end; the full-disk
// test may expect it because Esc stops that run.
const ComposerPlaces kComposerPlaces[] = {
    {1, 9, 6, {{18, 3}, {23, 46}}},
    {2, 55, 52, {{9, 5}, {22, 30}, {18, 52}, {23, 72}, {18, 33}, {23, 51}}},
};

// The program's own files, by any name that leads to them, and folders are refused in the name
// entry: a message on row 25 for a moment, then the name is asked again; nothing is touched.
TEST_F(PageComposerTest, ADataFileOrAFolderIsRefusedAndTheNameAskedAgain) {
    folder.writeFile("SUMCRFT1.DAT", "the formats");
    std::filesystem::create_symlink("SUMCRFT1.DAT", folder.path() / "LINK.TXT");
    std::filesystem::create_directory(folder.path() / "WEEK1");
    const ProblemGrid grid = additionGrid(1);
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"SUMCRFT1.DAT", " SUMCRFT1.DAT would overwrite SUMCRFT1.DAT - choose another name "},
        {"LINK.TXT", " LINK.TXT would overwrite SUMCRFT1.DAT - choose another name "},
        {"SUMCRFT1.HDR", " SUMCRFT1.HDR would overwrite SUMCRFT1.HDR - choose another name "},
        {"WEEK1", " WEEK1 is a folder - choose another name "},
    };
    // Each name is entered twice. The first run stops at the message so it can be read; the second
    // shows that a key ends the message and that the name entry is open again, where Esc cancels.
    for (const auto& c : cases) {
        press(keys::kCtrlBackspace);
        type(c.name);
        press(keys::kEnter);
        runUntilScriptEnds([&] { composePages(program, request(grid, 1, Destination::File)); });
        // Centred by integer division: the folder message has 41 characters, so it starts at 1 +
        // 39 / 2 = 20.
        const int column = 1 + (80 - static_cast<int>(c.message.size())) / 2;
        expectText(25, column, c.message);
        EXPECT_EQ(colorsAt(25, column), (ColorPair{7, 4})) << c.name;

        press(keys::kCtrlBackspace);
        type(c.name);
        press(keys::kEnter);
        press(' ');  // ends the message early
        press(keys::kEsc);
        EXPECT_EQ(composePages(program, request(grid, 1, Destination::File)),
                  ComposeEnding::NameCancelled)
            << c.name;
    }
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), "the formats");
    // SUMCRFT1.HDR did not exist beforehand: the name alone is refused, and the refusal must not
    // create the file.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.HDR"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "WEEK1"));
}

// A device (here through a link) is written in place, never replaced.
TEST_F(PageComposerTest, FullDiskShowsTheMessageAndEscEndsTheRun) {
    MAKE_DEVICE_OR_SKIP(folder.path() / "full", kFullDevice);
    std::filesystem::create_symlink("full", folder.path() / "FULL.TXT");
    const ProblemGrid grid = additionGrid(1);
    for (const ComposerPlaces& places : kComposerPlaces) {
        ComposeRequest full = request(grid, 1, Destination::File);
        full.callerCode = places.callerCode;
        press(keys::kCtrlBackspace);
        type("FULL.TXT");
        press(keys::kEnter);
        // The keys end with the name: the device behind the link raises no overwrite question, and
        // the run stops at the disk message.
        runUntilScriptEnds([&] { composePages(program, full); });
        expectText(25, 19, " DISK IS FULL ");
        expectText(19, places.statusColumn, "Downloading to");
        expectText(20, places.statusColumn, "     file    ");
        expectText(21, places.statusColumn, "   Page  1 ");

        // The screen is filled first, so a blank found afterwards was put there by this run.
        for (int row = 3; row <= 24; ++row)
            console.writeAt(row, 1, std::string(80, 'X'), colors::kBody);
        press(keys::kCtrlBackspace);
        type("FULL.TXT");
        press(keys::kEnter);
        press(keys::kEsc);
        EXPECT_EQ(composePages(program, full), ComposeEnding::Stopped);
        for (const auto& [row, col] : places.blankedCorners)
            expectText(row, col, " ");
    }
    // Writing a new file and renaming it over the name would have left a plain file here.
    EXPECT_TRUE(isCharacterDevice(folder.path() / "full"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "FULL.TXT"));
}

TEST_F(PageComposerTest, AnswersWindowAndEndingAreasFollowTheCaller) {
    const ProblemGrid grid = additionGrid(1);
    for (const ComposerPlaces& places : kComposerPlaces) {
        ComposeRequest toPrinter = request(grid, 1, Destination::Printer);
        toPrinter.callerCode = places.callerCode;
        // A printer run asks for no file name, so with no keys queued it stops at the answers
        // question.
        runUntilScriptEnds([&] { composePages(program, toPrinter); });
        const int w = places.windowColumn;
        expectText(19, w + 5, " ANSWERS ");
        expectText(20, w + 2, "<Enter> - output");
        expectText(21, w + 4, "to printer");
        EXPECT_EQ(colorsAt(21, w + 4), (ColorPair{0, 3}));
        EXPECT_EQ(colorsAt(20, w + 2), (ColorPair{0, 3}));
    }
}

// The area left of the caller-2 windows is blanked only when the run did not end normally.
TEST_F(PageComposerTest, ExtraAreaIsBlankedOnlyAfterAnEarlyEnd) {
    const ProblemGrid grid = additionGrid(1);
    // Enter finishes the run, Esc stops it. The screen is refilled for each, so the second pass
    // sees none of the blanks left by the first.
    for (const char answersKey : {keys::kEnter, keys::kEsc}) {
        for (int row = 3; row <= 24; ++row)
            console.writeAt(row, 1, std::string(80, 'X'), colors::kBody);
        ComposeRequest toPrinter = request(grid, 1, Destination::Printer);
        toPrinter.callerCode = 2;
        press(answersKey);
        EXPECT_EQ(composePages(program, toPrinter),
                  answersKey == keys::kEsc ? ComposeEnding::Stopped : ComposeEnding::Finished);
        const std::string extra =
            answersKey == keys::kEsc ? std::string(19, ' ') : std::string(19, 'X');
        for (int row = 18; row <= 23; ++row) {
            expectText(row, 33, extra);
            expectText(row, 52, std::string(21, ' '));
            // Columns 32 and 73 stand just outside the blanked stretch, which runs from 33 or 52
            // to 72, and catch an area one cell too wide.
            expectText(row, 32, "X");
            expectText(row, 73, "X");
        }
        // The area where a caller-2 file run asks for its name is blanked as well, although this
        // run went to the printer. Row 8 just above it is kept.
        for (int row = 9; row <= 22; ++row)
            expectText(row, 5, std::string(26, ' '));
        expectText(8, 5, "X");
    }
}

TEST_F(PageComposerTest, RightHandCallerUsesTheRightHandPlaces) {
    const ProblemGrid grid = additionGrid(1);
    ComposeRequest right = request(grid, 1, Destination::File);
    right.callerCode = 2;
    // With no keys the run stops at the name entry. The offered name on row 14, column 7 lies
    // inside the area of rows 9 to 22, columns 5 to 30 that a caller-2 ending blanks.
    runUntilScriptEnds([&] { composePages(program, right); });
    expectText(20, 54, "Input file name");
    expectText(14, 7, "FILENAME.EXT");
}

}  // namespace

}  // namespace sumcraft
