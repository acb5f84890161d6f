/*
 * Drives the program through a pseudo-terminal, from its menus to printed pages, and checks the
 * text that appears at fixed rows and columns. The fixture gives each test a temporary folder and
 * a started program, and its helpers walk the menus, print two pages to a file and leave. Three
 * tests then read the printed lines back as numbers and check the arithmetic; two of them also
 * check fields of the saved format record. The others follow division tables and a variety mix on
 * the screen. Order matters: a key answers the question the step before brought up, and files are
 * read after the program has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_screen.h"

namespace {

using namespace std::chrono_literals;

// These are the bytes a terminal sends for the keys. A lone Esc is also the first byte of the
// longer sequences, so the pause after each press keeps it from joining the key that follows.
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\033";
constexpr std::string_view kF10 = "\033[21~";
constexpr std::string_view kClearField = "\x15";  // Ctrl-U

// The quiet time given to settle() between steps, so that the next key goes to a screen that has
// finished changing.
constexpr auto kQuiet = 80ms;
// A page takes 66 lines in the file, so with two pages the second starts at index 66 and the
// answer pages start at index 132.
constexpr int kWorksheetLines = 66;
constexpr int kAcross = 4;
constexpr int kDown = 5;
// The top numbers of row r are at index 5 + 12r of a page: 5, 17, 29, 41 and 53 for the five rows.
constexpr int kLinesPerRow = 12;  // top, bottom, answer line and 9 blank lines for 5 down
// Four lines come before the answers, then one line for each row down, 9 in all. The title is at
// index 2 and the first answers at index 4, so two pages with their answers make 2 * 66 + 2 * 9 =
// 150 lines.
constexpr int kAnswerLines = 4 + kDown;

// One worksheet problem as printed: top minus bottom.
struct Problem {
    int top = 0;
    int bottom = 0;
    // Lets whole pages be compared as vectors, which is how a test sees that two pages differ.
    bool operator==(const Problem&) const = default;
};

// Splits at CR LF only. Blank lines are kept, since the tests find things by line index, but a CR
// LF at the very end adds no empty line: "a", CR LF, CR LF, "b" gives three lines, and "a", CR LF
// gives one. A file that cannot be opened gives an empty list, which the callers' check of the
// line count catches.
std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The whole numbers of a line, with every other word skipped.
std::vector<int> numbersIn(const std::string& line) {
    std::istringstream words(line);
    std::vector<int> numbers;
    // A word counts only when it is all digits, so in "- 12" the sign is skipped and 12 is kept,
    // while "-12" would be skipped whole. The callers therefore compare the count with the number
    // of problems before they use an index.
    for (std::string word; words >> word;)
        if (word.find_first_not_of("0123456789") == std::string::npos)
            numbers.push_back(std::stoi(word));
    return numbers;
}

// Reads two bytes, low byte first, as a signed number: E9 03 gives 0x03E9 = 1001, and FF FF gives
// -1. The record must reach at least to offset + 1, which the tests ensure by checking its size
// first.
int int16At(const std::string& record, std::size_t offset) {
    // Going through an unsigned byte keeps values from 0x80 up from being sign-extended and
    // spoiling the high half.
    const auto low = static_cast<std::uint8_t>(record[offset]);
    const auto high = static_cast<std::uint8_t>(record[offset + 1]);
    return static_cast<std::int16_t>(low | (high << 8));
}

const std::string kActionBar = "   <Esc> - exit        <F10> - save format";
const std::string kMainMenuBar = "   <Esc> - exit            Arrow keys";

class SetupPathE2E : public ::testing::Test {
  protected:
    // A fatal failure here, or in start(), makes GoogleTest skip the test body, but TearDown still
    // runs.
    void SetUp() override {
        unsetenv("SUMCRAFT_PRINTER");  // no printer: the pages go to the file we name
        std::string pattern = (std::filesystem::temp_directory_path() / "sumcraft-setup-XXXXXX");
        // mkdtemp writes the final name over the X's in the string itself, so the pattern is the
        // folder's path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        start();
    }
    // The terminal goes first, so that the folder is not removed while the program still has its
    // terminal. The error code keeps a failed removal from throwing.
    void TearDown() override {
        pty_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Returns once the title is on the screen. A second call replaces the terminal but keeps the
    // folder, so the new run finds the data file the last one left.
    void start() {
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder_.string());
        ASSERT_TRUE(pty_->waitForText(1, 30, " SUM-CRAFT 1 v2.51 ")) << pty_->rowText(1);
        pty_->settle(kQuiet);
    }

    // Sends keys and waits for the text they should bring up at (row, col).
    void press(std::string_view keys, int row, int col, std::string_view text) {
        pty_->sendKeys(keys);
        const bool shown = pty_->waitForText(row, col, text, 10s);
        // Settling comes before the result is looked at, so a failure message shows the screen at
        // rest and not half drawn.
        pty_->settle(kQuiet);
        if (!shown)
            FAIL() << "after " << testing::PrintToString(std::string(keys)) << " no \"" << text
                   << "\" at " << row << "," << col << "; the screen:\n"
                   << screenText();
    }

    // Types into a line editor one key at a time, as it drops keys typed ahead; the field's
    // text starts at (row, col).
    void typeIntoField(std::string_view text, int row, int col) {
        // After each key the whole text so far must stand in the field: for "Sub2digits" the third
        // round waits for "Sub". The field must be empty at the start, or old text could pass for
        // typed text.
        for (std::size_t typed = 1; typed <= text.size(); ++typed) {
            pty_->sendKeys(text.substr(typed - 1, 1));
            ASSERT_TRUE(pty_->waitForText(row, col, text.substr(0, typed))) << pty_->rowText(row);
            pty_->settle(kQuiet);  // the editor discards keys that come before it waits again
        }
    }

    // Worksheets > Create > the type of the letter (Addition or Subtraction), two numbers of 2
    // digits in the ranges they start with, the regrouping of the letter, then 4 across and 5
    // down: the action bar.
    void makeTwoDigitSheet(std::string_view typeLetter, std::string_view regrouping,
                           std::string_view count) {
        press(kEnter, 4, 10, "Create");
        press(kEnter, 9, 6, "Addition");
        press(typeLetter, 21, 18, "Number of digits in top number ( 1 to 4 ) ");
        // Addition can have a middle number, so it asks one question more than subtraction. The
        // answer 0 leaves it out, and both types go on with two numbers.
        if (typeLetter == "A") {
            press("2", 21, 18, "Number of digits in middle number ( 0 to 4 ) ");
            press("0", 21, 18, "Number of digits in bottom number ( 1 to 4 ) ");
        } else {
            press("2", 21, 18, "Number of digits in bottom number ( 1 to 4 ) ");
        }
        press("2", 6, 24, " Top:      00 - 99");
        // Enter keeps the ranges as they start, 00 to 99, which the checks of the printed numbers
        // and of the saved record rely on.
        press(kEnter, 12, 28, "Regrouping");
        press(regrouping, 9, 34, count);
        press(kEnter, 23, 15, "Input number of problems across page ( 3 to 10 )");
        press("4\r", 23, 15, "Input number of problems down page ( 3 to 11 )");
        // 4 across times 5 down gives the 20 shown here; kAcross and kDown must change along with
        // these keys.
        press("5\r", 19, 62, "( 20 )");
        press(kEnter, 25, 1, kActionBar);
    }

    // Two different pages into the default file, with answers; back at the action bar.
    void printTwoPagesWithAnswers() {
        // Must start at the action bar. The first Enter chooses printing, and each later key
        // answers the prompt that the press before it waited for.
        press(kEnter, 23, 22, "Number of pages to print (1 to 5) ");
        press("2", 19, 30, "Each different");
        press(kEnter, 19, 10, "DESTINATION");
        press("F", 20, 8, "Input file name");
        // Enter with nothing typed keeps the name offered, so the tests find the pages in
        // FILENAME.EXT.
        press(kEnter, 19, 11, " ANSWERS ");
        press(kEnter, 25, 1, kActionBar);
    }

    std::string screenText() const {
        std::string rows;
        for (int row = 1; row <= 25; ++row)
            rows += pty_->rowText(row) + "\n";
        return rows;
    }

    // Works from the main menu, where Esc asks the exit question; callers return there first. It
    // waits for the program to end with code 0, so what it wrote can be read afterwards.
    void quit() {
        press(kEsc, 13, 31, "Exit program: Y/N ? ");
        pty_->sendKeys("Y");
        const auto status = pty_->waitForExit(5s);
        // The status is empty when the time runs out, so this check must come before it is
        // dereferenced.
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 0);
    }

    std::filesystem::path folder_;
    std::unique_ptr<PtyScreen> pty_;
};

constexpr std::string_view kRight = "\033[C";
constexpr CellColors kHighlight{7, 4};

// Checks one format in three places: the printed problems, their answer pages and the saved
// record.
TEST_F(SetupPathE2E, TwoDigitSubtractionPrintedToAFileWithAnswersAndSaved) {
    // Worksheets > Create > Subtraction; 2 and 2 digits; the ranges as they start; any
    // regrouping.
    makeTwoDigitSheet("S", "A", " > 1000");
    printTwoPagesWithAnswers();

    // F10 saves the settings under a name.
    press(kF10, 20, 15, "Format name ?");
    // The question stands in the name field itself, from column 15, so Ctrl-U has to empty the 20
    // characters before the name is typed.
    press(kClearField, 20, 14, "<" + std::string(20, ' ') + ">");
    typeIntoField("Sub2digits", 20, 15);
    // The question is centred, so its column depends on the length of the name: 10 characters give
    // 40 - 38 / 2 = 21.
    press(kEnter, 23, 40 - (10 + 28) / 2, "Format name will be <Sub2digits> Y/N ");
    press("y", 25, 1, kActionBar);
    press(kEsc, 25, 1, "   <Esc> - exit            Arrow keys");  // the main menu again
    quit();

    const std::vector<std::string> lines = fileLines(folder_ / "FILENAME.EXT");
    // Everything below indexes the lines without further checks; 150 lines cover the highest index
    // used, 132 + 9 + 4 + 4 = 149.
    ASSERT_EQ(lines.size(), std::size_t(2 * kWorksheetLines + 2 * kAnswerLines));
    std::array<std::string, 2> pageCodes;
    std::array<std::vector<Problem>, 2> pages;
    for (int page = 0; page < 2; ++page) {
        const int base = page * kWorksheetLines;
        const std::string& codeLine = lines[base + 3];
        ASSERT_EQ(codeLine.size(), 11u) << codeLine;
        EXPECT_EQ(codeLine.substr(0, 6), "      ");
        EXPECT_EQ(codeLine.substr(9), "-" + std::to_string(page + 1));
        // The three characters of the code are not known beforehand. They are taken from the
        // worksheet and must come back in the title of its answer page, which ties the two pages
        // together.
        pageCodes[page] = codeLine.substr(6, 3);
        const std::string answerTitle = lines[2 * kWorksheetLines + page * kAnswerLines + 2];
        EXPECT_EQ(answerTitle, "      ANSWER SHEET  " + pageCodes[page] + "-" +
                                   std::to_string(page + 1) + "  Subtraction");
        for (int row = 0; row < kDown; ++row) {
            // For the last row of the second page this is 66 + 5 + 4 * 12 = 119, with the bottom
            // numbers on the next line.
            const int first = base + 5 + row * kLinesPerRow;
            const std::vector<int> tops = numbersIn(lines[first]);
            const std::vector<int> bottoms = numbersIn(lines[first + 1]);
            const std::vector<int> answers =
                numbersIn(lines[2 * kWorksheetLines + page * kAnswerLines + 4 + row]);
            ASSERT_EQ(tops.size(), std::size_t(kAcross)) << lines[first];
            ASSERT_EQ(bottoms.size(), std::size_t(kAcross)) << lines[first + 1];
            ASSERT_EQ(answers.size(), std::size_t(kAcross));
            EXPECT_EQ(std::count(lines[first + 1].begin(), lines[first + 1].end(), '-'), kAcross);
            for (int col = 0; col < kAcross; ++col) {
                const Problem problem{tops[col], bottoms[col]};
                EXPECT_GE(problem.top, 0);
                EXPECT_LE(problem.top, 99);
                EXPECT_GE(problem.bottom, 0);
                EXPECT_LE(problem.bottom, 99);
                EXPECT_GE(problem.top, problem.bottom) << "a negative answer";
                EXPECT_EQ(answers[col], problem.top - problem.bottom);
                pages[page].push_back(problem);
            }
        }
    }
    EXPECT_NE(pages[0], pages[1]) << "the pages should differ";

    // The saved format survives a restart of the program.
    start();
    // Ending this second run before the file is read shows that starting and leaving the program
    // keeps the record as it was saved.
    quit();
    std::ifstream in(folder_ / "SUMCRFT1.DAT", std::ios::binary);
    const std::string record{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(record.size(), 71u);
    EXPECT_EQ(record.substr(0, 20), "Sub2digits          ");
    EXPECT_EQ(record.substr(20, 15), "Subtraction    ");
    EXPECT_EQ(int16At(record, 35), kAcross);
    EXPECT_EQ(int16At(record, 37), kDown);
    EXPECT_EQ(int16At(record, 39), 2);  // top digits
    EXPECT_EQ(int16At(record, 41), 0);  // no option for subtraction
    EXPECT_EQ(int16At(record, 43), 2);  // bottom digits
    EXPECT_EQ(int16At(record, 45), 0);  // any regrouping
    // Three ranges lie four bytes apart, each a minimum followed two bytes later by its maximum.
    for (std::size_t offset : {51u, 55u, 59u}) {
        EXPECT_EQ(int16At(record, offset), 0) << offset;
        EXPECT_EQ(int16At(record, offset + 2), 99) << offset;
    }
    // With tops and bottoms from 0 to 99 and no negative answer there are 100 * 101 / 2 = 5050
    // problems, yet the record holds 1001, in line with the "> 1000" on the screen.
    EXPECT_EQ(int16At(record, 67), 1001);
}

// One problem of a printed page and the answer its answer page gives.
struct PrintedProblem {
    int top = 0;
    int bottom = 0;
    int answer = 0;
};

// The problems of page 1 or 2 of a file of two worksheet pages, 4 across and 5 down, and their
// two answer pages, read from the printed lines.
std::vector<PrintedProblem> printedProblems(const std::vector<std::string>& lines, int page,
                                            char sign) {
    // Pages count from 1 here. The caller must have checked the number of lines, as the indexes
    // are not checked again.
    std::vector<PrintedProblem> problems;
    const int base = (page - 1) * kWorksheetLines;
    for (int row = 0; row < kDown; ++row) {
        const int first = base + 5 + row * kLinesPerRow;
        const std::vector<int> tops = numbersIn(lines[first]);
        const std::vector<int> bottoms = numbersIn(lines[first + 1]);
        const std::vector<int> answers =
            numbersIn(lines[2 * kWorksheetLines + (page - 1) * kAnswerLines + 4 + row]);
        EXPECT_EQ(std::count(lines[first + 1].begin(), lines[first + 1].end(), sign), kAcross);
        if (tops.size() != std::size_t(kAcross) || bottoms.size() != std::size_t(kAcross) ||
            answers.size() != std::size_t(kAcross)) {
            // An ASSERT cannot be used in a function that returns a value. A bad row is reported
            // and left out, so the caller's check for 20 problems fails as well.
            ADD_FAILURE() << "row " << row + 1 << " of page " << page << ":\n"
                          << lines[first] << "\n"
                          << lines[first + 1];
            continue;
        }
        for (int col = 0; col < kAcross; ++col)
            problems.push_back({tops[col], bottoms[col], answers[col]});
    }
    return problems;
}

// Column by column from the units: digits that add up to 10 or more, a top digit below the
// bottom one (the first column that regroups has nothing carried or borrowed into it).
bool carries(int a, int b) {
    // Runs until both numbers are used up, so a carry out of the last column counts too: 95 + 10
    // carries in the tens, 52 + 47 nowhere.
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 >= 10)
            return true;
    return false;
}

bool borrows(int top, int bottom) {
    // Stops when the bottom number is used up, since a column with nothing to subtract cannot
    // start a borrow: 50 - 7 borrows because 0 < 7, 99 - 12 does not.
    for (; bottom > 0; top /= 10, bottom /= 10)
        if (top % 10 < bottom % 10)
            return true;
    return false;
}

// A column has 55 pairs of digits with a sum below 10 (10 + 9 + ... + 1), so two columns give 55 *
// 55 = 3025 problems, again shown as more than 1000.
TEST_F(SetupPathE2E, AdditionWithNoRegroupingPrintsSumsWithoutACarry) {
    makeTwoDigitSheet("A", "N", " > 1000");  // 55 x 55 sums without a carry
    printTwoPagesWithAnswers();
    press(kF10, 20, 15, "Format name ?");
    press(kClearField, 20, 14, "<" + std::string(20, ' ') + ">");
    typeIntoField("NoCarry", 20, 15);
    press(kEnter, 23, 40 - (7 + 28) / 2, "Format name will be <NoCarry> Y/N ");
    press("y", 25, 1, kActionBar);
    press(kEsc, 25, 1, kMainMenuBar);
    quit();

    const std::vector<std::string> lines = fileLines(folder_ / "FILENAME.EXT");
    ASSERT_EQ(lines.size(), std::size_t(2 * kWorksheetLines + 2 * kAnswerLines));
    for (int page = 1; page <= 2; ++page) {
        const std::vector<PrintedProblem> problems = printedProblems(lines, page, '+');
        EXPECT_EQ(problems.size(), std::size_t(kAcross * kDown));
        for (const PrintedProblem& p : problems) {
            EXPECT_FALSE(carries(p.top, p.bottom)) << p.top << " + " << p.bottom;
            EXPECT_EQ(p.answer, p.top + p.bottom);
            EXPECT_LE(p.top, 99);
            EXPECT_LE(p.bottom, 99);
        }
    }
    std::ifstream in(folder_ / "SUMCRFT1.DAT", std::ios::binary);
    const std::string record{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(record.size(), 71u);
    EXPECT_EQ(int16At(record, 45), 1);  // None
    EXPECT_EQ(int16At(record, 67), 1001);
}

// Of the 5050 subtractions 3025 have no borrow, which leaves 2025. No format is saved here; only
// the printed pages are checked.
TEST_F(SetupPathE2E, SubtractionWithEveryProblemRegroupingPrintsOnlyBorrows) {
    makeTwoDigitSheet("S", "E", " > 1000");  // 5050 - 55 x 55 differences that borrow
    printTwoPagesWithAnswers();
    press(kEsc, 25, 1, kMainMenuBar);
    quit();

    const std::vector<std::string> lines = fileLines(folder_ / "FILENAME.EXT");
    ASSERT_EQ(lines.size(), std::size_t(2 * kWorksheetLines + 2 * kAnswerLines));
    for (int page = 1; page <= 2; ++page) {
        const std::vector<PrintedProblem> problems = printedProblems(lines, page, '-');
        EXPECT_EQ(problems.size(), std::size_t(kAcross * kDown));
        for (const PrintedProblem& p : problems) {
            EXPECT_TRUE(borrows(p.top, p.bottom)) << p.top << " - " << p.bottom;
            EXPECT_EQ(p.answer, p.top - p.bottom);
            EXPECT_GE(p.answer, 0);
        }
    }
}

TEST_F(SetupPathE2E, DivisionWithTablesFromTheDiagramToThePreview) {
    press(kEnter, 4, 10, "Create");
    press(kEnter, 9, 6, "Addition");
    press("D", 21, 18, "Number of digits in divisor ( 1 to 4 ) ");
    // The arrow over the diagram marks the number being asked for. It stands at column 31 for the
    // divisor and moves six columns right for the dividend, and the answer 1 shrinks the divisor
    // to a single d at its right end.
    EXPECT_EQ(pty_->text(6, 31, 1), "\u2193");
    EXPECT_EQ(pty_->text(8, 27, 13), "  dddd / dddd");
    press("1", 21, 18, "Number of digits in dividend ( 1 to 4 ) ");
    EXPECT_EQ(pty_->text(6, 31, 7), "      \u2193");
    EXPECT_EQ(pty_->text(8, 27, 13), "     d / dddd");

    // A zero divisor minimum is named on row 25 and the cursor stays on it.
    press("2", 7, 24, " Dividend: 01 - 99");
    EXPECT_EQ(pty_->text(6, 24, 16), " Divisor:  1 - 9");
    // Column 35 holds the minimum and column 39 the maximum of the divisor, so the colours of
    // these cells tell where the cursor is.
    EXPECT_EQ(pty_->cellColors(6, 35), kHighlight);
    press("0", 25, 13, "Zero cannot be used for the min number (please reselect)");
    EXPECT_EQ(pty_->cellColors(25, 1), kHighlight);
    EXPECT_EQ(pty_->cellColors(6, 35), kHighlight);
    press("2", 25, 1, "   <Esc> - reselect number of digits");
    EXPECT_EQ(pty_->cellColors(6, 39), kHighlight);  // on to the maximum

    // Small numbers are offered the tables: 11 multiples for each divisor 2 to 9.
    press(kEnter, 12, 28, "Division Answers");
    EXPECT_EQ(pty_->text(15, 28, 15), "Division tables");
    // Eight divisors with 11 multiples each make the 88 problems.
    press("D", 9, 34, " 88 ");
    press(kEnter, 23, 15, "Input number of problems across page ( 3 to 9 )");
    press("9\r", 23, 15, "Input number of problems down page ( 3 to 12 )");
    EXPECT_EQ(pty_->text(7, 64, 1), "\u2191");
    press("3\r", 19, 62, "( 27 )");
    // Nine signs, each after the first with two blanks before it, span 1 + 8 * 3 = 25 columns,
    // from 52 to 76. The three rows of problems are four screen lines apart.
    std::string signs = "\u00F7";
    for (int i = 1; i < 9; ++i)
        signs += "  \u00F7";
    for (int row : {8, 12, 16})
        EXPECT_EQ(pty_->text(row, 52, 25), signs) << row;
    press(kEnter, 25, 1, kActionBar);
    press(kEsc, 25, 1, kMainMenuBar);
    quit();
}

TEST_F(SetupPathE2E, VarietyChoosesItsMixAgainFromTheActionBar) {
    press(kEnter, 4, 10, "Create");
    press(kEnter, 9, 6, "Addition");
    press("V", 7, 31, "? dddd");
    // The arrow points at the line being asked about, the top number on row 6 and then the bottom
    // one on row 7.
    EXPECT_EQ(pty_->text(6, 38, 2), "\u25C4-");
    press("1", 21, 18, "Number of digits in bottom number ( 1 to 4 ) ");
    EXPECT_EQ(pty_->text(6, 31, 6), "     d");
    EXPECT_EQ(pty_->text(7, 38, 2), "\u25C4-");
    press("1", 7, 24, " Bottom:   0 - 9");
    press(kRight, 6, 35, "0 - 9");
    EXPECT_EQ(pty_->cellColors(6, 39), kHighlight);
    // One digit each, 0 to 9, gives 10 * 10 = 100 problems.
    press(kEnter, 9, 34, " 100 ");
    press(kEnter, 23, 15, "Input number of problems across page ( 3 to 10 )");
    press("3\r", 23, 15, "Input number of problems down page ( 3 to 11 )");
    press("3\r", 19, 62, "( 9 )");
    press(kEnter, 11, 31, "Select Mix");
    press("3", 25, 1, "   <Esc> - reselect mix     <F10> - save format");
    // For a variety sheet Esc at the action bar goes back to the mixes, and a second Esc goes to
    // the main menu. The mix chosen was the third, on row 14, while the highlight returns to row
    // 12.
    press(kEsc, 14, 27, "3 Sub + Multiply");
    EXPECT_EQ(pty_->cellColors(12, 28), kHighlight);  // the list starts on its first item again
    press(kEsc, 25, 1, kMainMenuBar);
    quit();
}

}  // namespace
