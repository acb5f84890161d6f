/*
 * Checks the text lines of worksheet pages and their answer pages, character by character. Small
 * helpers build problems and fill page 1 of a grid, either with one repeated problem or with
 * numbers from a seeded source. The layout functions turn that grid and a page shape into lines,
 * which the tests compare with exact columns, with the fixed page length of 66 lines, or with
 * stored golden texts. Columns are counted from 1 and string positions from 0, so many expressions
 * shift by one.
 */
#include "model/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "model/text_lines.h"
#include "model/worksheet_format.h"
#include "support/golden_pages.h"

namespace sumcraft {

namespace {

// One problem with its answer fields set as the generator sets them.
Problem makeProblem(int top, int middle, int bottom, std::string op) {
    Problem p{static_cast<std::int16_t>(top), static_cast<std::int16_t>(middle),
              static_cast<std::int16_t>(bottom), std::move(op), 0};
    if (p.opText == "+")
        p.answer = top + middle + bottom;
    else if (p.opText == "-")
        p.answer = top - bottom;
    else if (p.opText == "x")
        p.answer = top * bottom;
    else {
        // For a division, top is the divisor and bottom the dividend; middle then holds the
        // quotient and answer the remainder. 7 into 60 gives middle 8 and answer 4. A top of 0
        // must not get here, as it would divide by zero.
        p.middle = static_cast<std::int16_t>(bottom / top);
        p.answer = bottom % top;
    }
    return p;
}

// A grid whose cells all hold the same problem.
ProblemGrid gridOf(const Problem& problem, int across, int down) {
    ProblemGrid grid;
    for (int row = 1; row <= down; ++row)
        for (int col = 1; col <= across; ++col)
            grid.at(1, row, col) = problem;
    return grid;
}

// The product is cut to a whole number, so the result can be 0; callers add 1 where zero is not
// allowed.
int below(RandomSource& random, int count) {
    return static_cast<int>(random.unit() * static_cast<float>(count));
}

// Page 1 of a grid drawn from a seeded source: numbers up to the given maxima, the operators
// taken in turn from `ops` ("div" makes a division whose divisor is at most the dividend).
ProblemGrid seededGrid(unsigned seed, int across, int down, int topMax, int middleMax,
                       int bottomMax, const std::vector<std::string>& ops) {
    UniformRandom random(seed);
    ProblemGrid grid;
    for (int row = 1; row <= down; ++row) {
        for (int col = 1; col <= across; ++col) {
            // The operator follows from the place in the grid, not from the random source. The
            // first cell has the sum 2, so with three operators it takes the third one.
            const std::string& op = ops[static_cast<std::size_t>(row + col) % ops.size()];
            // The golden pages depend on the order and number of draws from here on; one more draw
            // or a swapped pair changes the numbers that follow. Starting at 1 also keeps a
            // divisor from being 0.
            int top = 1 + below(random, topMax);
            const int middle = middleMax > 0 ? below(random, middleMax + 1) : 0;
            int bottom = below(random, bottomMax + 1);
            // Swapping keeps the difference from going below zero.
            if (op == "-" && bottom > top)
                std::swap(top, bottom);
            if (op == "div")
                bottom = top + below(random, bottomMax - top + 1);
            grid.at(1, row, col) = makeProblem(top, middle, bottom, op);
        }
    }
    return grid;
}

// The character at a 1-based column, or '\0' past the end of the line.
char charAt(const std::string& line, int column) {
    return column <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column - 1)]
                                                   : '\0';
}

TEST(PageLayoutTables, ColumnWidthsAndGeometryGiveFullPages) {
    const int widths[] = {22, 17, 14, 12, 10, 9, 8, 7};
    for (int across = 3; across <= 10; ++across)
        EXPECT_EQ(columnWidth(across), widths[across - 3]) << across;
    for (int down = 3; down <= 12; ++down) {
        const PageGeometry& g = pageGeometry(down);
        // Each row of problems takes three lines and its gap, and the end lines fill what is left.
        // For three rows that is 5 title lines, 3 times 20, and 1, which makes 66.
        EXPECT_EQ(kTitleLines + down * (3 + g.rowGap) + g.worksheetEnd, kWorksheetPageLines);
        // Each row of division answers takes four lines: three forms of the answer and a rule. The
        // totals allowed are a third, a half or the whole of 66 lines.
        const int division = 4 + 4 * down + g.divisionAnswerEnd;
        EXPECT_TRUE(division == 22 || division == 33 || division == 66) << down;
    }
    // One step outside each table must throw and not read past its end.
    EXPECT_THROW(columnWidth(11), std::out_of_range);
    EXPECT_THROW(pageGeometry(2), std::out_of_range);
    EXPECT_THROW(divisionFormat(7), std::out_of_range);
}

TEST(PageLayoutTables, EveryShapeAndLayoutGivesA66LinePageAndItsAnswerPage) {
    const Problem addition = makeProblem(12, 0, 5, "+");
    const Problem middle = makeProblem(12, 3, 5, "+");
    const Problem division = makeProblem(7, 0, 60, "div");
    for (int down = 3; down <= 12; ++down) {
        const PageGeometry& g = pageGeometry(down);
        // The narrowest and the widest page stand for those between, since the number of lines
        // must not depend on the columns.
        for (int across : {3, 10}) {
            const PageShape column{PageLayout::Column, across, down, false, '-'};
            const PageShape threeNumbers{PageLayout::Column, across, down, true, '-'};
            const PageShape divide{PageLayout::Division, across, down, false, '-', 5};
            const auto body = [&](const Problem& p, const PageShape& shape) {
                return static_cast<int>(
                    worksheetBodyLines(gridOf(p, across, down), 1, shape).size());
            };
            EXPECT_EQ(kTitleLines + body(addition, column), 66) << down;
            EXPECT_EQ(kTitleLines + body(middle, threeNumbers), 66) << down;
            EXPECT_EQ(kTitleLines + body(division, divide), 66) << down;
            EXPECT_EQ(answerBodyLines(gridOf(addition, across, down), 1, column).size(),
                      static_cast<std::size_t>(down + g.columnAnswerEnd));
            EXPECT_EQ(answerBodyLines(gridOf(division, across, down), 1, divide).size(),
                      static_cast<std::size_t>(4 * down + g.divisionAnswerEnd));
        }
    }
}

TEST(ColumnLayout, FourDigitAdditionsEndOnTheRightEdges) {
    const auto lines = worksheetBodyLines(gridOf(makeProblem(4321, 0, 1234, "+"), 3, 3), 1,
                                          {PageLayout::Column, 3, 3, false, '-'});
    // These are the right edges of the three columns, each 22 wide.
    for (int edge : {26, 48, 70}) {
        for (int line = 0; line < 3; ++line) {
            EXPECT_NE(charAt(lines[line], edge), ' ') << "line " << line << " edge " << edge;
            // Past the edge there is either a blank or the end of the line, for which charAt gives
            // a zero character.
            EXPECT_TRUE(charAt(lines[line], edge + 1) == ' ' || charAt(lines[line], edge + 1) == 0);
        }
        // An edge counted from 1 equals the position just after it counted from 0, so edge minus 4
        // starts the last four characters: for edge 26 those are columns 23 to 26.
        EXPECT_EQ(lines[0].substr(edge - 4, 4), "4321");
        EXPECT_EQ(lines[1].substr(edge - 6, 6), "+ 1234");
        // The rule is one character longer than the widest number, and the operator stands one
        // column further left.
        EXPECT_EQ(lines[2].substr(edge - 5, 5), "-----");
        EXPECT_EQ(charAt(lines[2], edge - 5), ' ');
    }
    EXPECT_EQ(lines[0], "                      4321                  4321                  4321 ");
    for (std::size_t i = 3; i < 3 + 17; ++i)
        EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[20], lines[0]);
    EXPECT_EQ(lines.size(), 3u * 20 + 1);
}

TEST(ColumnLayout, SubtractionPutsTheOperatorLeftOfTheWidestNumber) {
    const auto lines = worksheetBodyLines(gridOf(makeProblem(452, 0, 7, "-"), 3, 3), 1,
                                          {PageLayout::Column, 3, 3, false, '_'});
    // Column 1, right edge 26.
    EXPECT_EQ(lines[0].substr(0, 27), std::string(23, ' ') + "452 ");
    // The widest number, 452, fills columns 24 to 26, so the operator goes to column 22 with a
    // blank between, although the 7 beside it needs one column.
    EXPECT_EQ(lines[1].substr(0, 27), std::string(21, ' ') + "-   7 ");
    EXPECT_EQ(lines[2].substr(0, 27), std::string(22, ' ') + "____ ");
}

TEST(ColumnLayout, ThreeNumberAdditionHasAMiddleLineAndOneGapLineLess) {
    const auto lines = worksheetBodyLines(gridOf(makeProblem(45, 123, 6, "+"), 3, 3), 1,
                                          {PageLayout::Column, 3, 3, true, '\xC4'});
    EXPECT_EQ(lines[0].substr(0, 27), std::string(24, ' ') + "45 ");
    EXPECT_EQ(lines[1].substr(0, 27), std::string(23, ' ') + "123 ");
    // The middle number 123 is the widest here and sets the place of the operator and the length
    // of the rule.
    EXPECT_EQ(lines[2].substr(0, 27), std::string(21, ' ') + "+   6 ");
    EXPECT_EQ(lines[3].substr(0, 26), std::string(22, ' ') + std::string(4, '\xC4'));
    EXPECT_EQ(lines[4], "");
    // The gap loses the line that the middle number takes, so a row still has 20 lines and the
    // page keeps its length.
    EXPECT_FALSE(lines[4 + 16].empty());  // g - 1 = 16 blank lines, then the next row's top line
    for (int i = 4; i < 4 + 16; ++i)
        EXPECT_EQ(lines[i], "") << i;
}

struct DivisionCase {
    int format;
    std::string bracket;  // from column 41 to the right edge of column 2 (48)
    std::string problem;
};

TEST(DivisionLayout, SevenIntoFiftySixInEveryFormat) {
    // With a slash the line above starts just after the sign; with a bracket it covers the sign as
    // well. Format 2 has two characters over 56, format 5 three over )56.
    const DivisionCase cases[] = {
        {1, "    ___ ", " 7 / 56 "}, {2, "     __ ", "  7 /56 "}, {3, "     __ ", "   7/56 "},
        {4, "   ____ ", " 7 ) 56 "}, {5, "    ___ ", "  7 )56 "}, {6, "    ___ ", "   7)56 "},
    };
    for (const DivisionCase& c : cases) {
        const auto lines = worksheetBodyLines(gridOf(makeProblem(7, 0, 56, "div"), 3, 3), 1,
                                              {PageLayout::Division, 3, 3, false, '-', c.format});
        // The padding makes sure that eight characters can be cut out even if the line ends before
        // column 48.
        const std::string bracket = lines[0] + std::string(80, ' ');
        EXPECT_EQ(bracket.substr(40, 8), c.bracket) << "format " << c.format;
        EXPECT_EQ(lines[1].substr(40, 8), c.problem) << "format " << c.format;
        EXPECT_EQ(charAt(lines[1], 48), ' ') << "the dividend ends left of the edge";
        // Two problem lines and 18 blank ones again make a row of 20 lines.
        EXPECT_EQ(pageGeometry(3).rowGap + 1, 18);
        for (int i = 2; i < 2 + 18; ++i)
            EXPECT_EQ(lines[i], "") << i;
    }
}

TEST(DivisionLayout, AnswerLinesWithAndWithoutRemainder) {
    ProblemGrid grid;
    grid.at(1, 1, 1) = makeProblem(7, 0, 60, "div");
    grid.at(1, 1, 2) = makeProblem(7, 0, 56, "div");
    grid.at(1, 1, 3) = makeProblem(7, 0, 60, "div");
    for (int row = 2; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col)
            grid.at(1, row, col) = makeProblem(3, 0, 10, "div");
    const auto lines = answerBodyLines(grid, 1, {PageLayout::Division, 3, 3, false, '-', 5});
    const std::string pad(18, ' ');
    // Each item starts where its problem column starts, column 5 + 22 (c - 1); the rule
    // leaves four columns free on either side of the page.
    EXPECT_EQ(lines[0], "    8 R4" + pad + "8 R0" + pad + "8 R4");
    EXPECT_EQ(lines[1],
              "    8 4/7" + std::string(17, ' ') + "8 0/7" + std::string(17, ' ') + "8 4/7");
    // A quotient without remainder is shown as a whole number with a blank on both sides. The
    // blanks before it are one fewer, so the 8 still stands in column 27, where the second item
    // starts.
    EXPECT_EQ(lines[2],
              "    8.571" + std::string(16, ' ') + " 8 " + std::string(20, ' ') + "8.571");
    EXPECT_EQ(lines[3], "    " + std::string(72, '-'));
    EXPECT_EQ(lines[6],
              "    3.333" + std::string(17, ' ') + "3.333" + std::string(17, ' ') + "3.333");
}

TEST(DivisionLayout, DecimalQuotientRoundsHalfAwayFromZero) {
    EXPECT_EQ(decimalQuotient(60, 7, 8), "8.571");
    EXPECT_EQ(decimalQuotient(17, 16, 1), "1.063");  // exactly 1.0625
    EXPECT_EQ(decimalQuotient(2, 3, 0), "0.667");
    // Three decimals are always written, so 999.9 gets its zeros.
    EXPECT_EQ(decimalQuotient(9999, 10, 999), "999.900");
    // The carry must reach the whole part: the quotient passed in is 1, yet the text starts with
    // 2.
    EXPECT_EQ(decimalQuotient(9999, 5000, 1), "2.000");  // 1.9998 rounds into the next unit
}

TEST(DivisionLayout, DecimalQuotientHalvesRoundTheSameWhateverAFloatWouldHold) {
    // Each lies exactly halfway between two thousandths; a float holds some a little below.
    struct Case {
        int dividend, divisor, quotient;
        std::string_view shown;
    };
    // Dividing by 80 gives such halves: 91 / 80 is 1.1375 and must show 1.138, where a value held
    // slightly low would give 1.137.
    for (const Case c : {Case{85, 80, 1, "1.063"},
                         {91, 80, 1, "1.138"},
                         {87, 80, 1, "1.088"},
                         {99, 80, 1, "1.238"},
                         {9999, 80, 124, "124.988"}}) {
        EXPECT_EQ(decimalQuotient(c.dividend, c.divisor, c.quotient), c.shown)
            << c.dividend << " / " << c.divisor;
    }
}

TEST(ColumnLayout, AnswersEndTwoColumnsLeftOfTheEdge) {
    const auto lines = answerBodyLines(gridOf(makeProblem(4321, 0, 1234, "+"), 3, 3), 1,
                                       {PageLayout::Column, 3, 3, false, '-'});
    // Twenty blanks and four digits end in column 24, two left of edge 26; 18 blanks and four
    // digits then repeat the column width of 22.
    EXPECT_EQ(lines[0], std::string(20, ' ') + "5555" + std::string(18, ' ') + "5555" +
                            std::string(18, ' ') + "5555");
    // Column answers take one line for each row, and three rows add no end lines.
    EXPECT_EQ(lines.size(), 3u);
}

TEST(PageLayoutGolden, ColumnLayoutPages) {
    struct Shape {
        int across, down, topMax, middleMax, bottomMax;
        char answerLine;
        std::vector<std::string> ops;
    };
    const Shape shapes[] = {
        {3, 3, 9999, 0, 9999, '-', {"+"}},
        {4, 7, 999, 999, 999, '_', {"+"}},
        {9, 9, 999, 0, 999, '\xC4', {"-", "+"}},
        {10, 12, 99, 0, 9, '\xB0', {"x", "-", "+"}},
    };
    std::string text;
    unsigned seed = 11;
    for (const Shape& s : shapes) {
        // Each shape has a seed of its own, counted up from 11, so a shape put in between changes
        // the numbers of those after it, while one added at the end leaves the earlier pages
        // alone.
        const ProblemGrid grid =
            seededGrid(seed++, s.across, s.down, s.topMax, s.middleMax, s.bottomMax, s.ops);
        const PageShape shape{PageLayout::Column, s.across, s.down, s.middleMax > 0, s.answerLine};
        const auto page = worksheetBodyLines(grid, 1, shape);
        ASSERT_EQ(kTitleLines + static_cast<int>(page.size()), 66);
        // Each worksheet is followed by its answers, and all shapes go into one text that is
        // compared once after the loop.
        text += joinTextLines(page) + joinTextLines(answerBodyLines(grid, 1, shape));
    }
    expectGolden("column_layout.txt", text);
}

TEST(PageLayoutGolden, DivisionLayoutPages) {
    struct Shape {
        int across, down, divisorMax, dividendMax, format;
    };
    const Shape shapes[] = {
        {3, 3, 99, 9999, 1}, {4, 7, 99, 999, 4}, {9, 9, 9, 99, 6}, {10, 12, 9, 99, 3}};
    std::string text;
    unsigned seed = 21;
    for (const Shape& s : shapes) {
        // A middle maximum of 0 draws no middle number, and makeProblem stores the quotient in
        // that field.
        const ProblemGrid grid =
            seededGrid(seed++, s.across, s.down, s.divisorMax, 0, s.dividendMax, {"div"});
        const PageShape shape{PageLayout::Division, s.across, s.down, false, '-', s.format};
        const auto page = worksheetBodyLines(grid, 1, shape);
        ASSERT_EQ(kTitleLines + static_cast<int>(page.size()), 66);
        text += joinTextLines(page) + joinTextLines(answerBodyLines(grid, 1, shape));
    }
    expectGolden("division_layout.txt", text);
}

TEST(PageLayoutTables, TheFirstProblemDecidesTheLayout) {
    ProblemGrid grid;
    grid.at(1, 1, 1) = makeProblem(7, 0, 56, "div");
    EXPECT_EQ(layoutOf(grid), PageLayout::Division);
    grid.at(1, 1, 1) = makeProblem(7, 0, 56, "x");
    // A division in the second cell does not count, since the first one holds a multiplication.
    grid.at(1, 1, 2) = makeProblem(7, 0, 56, "div");
    EXPECT_EQ(layoutOf(grid), PageLayout::Column);
    // A middle line needs both an addition and a second argument that is not 0; Variety gets none
    // even with 2.
    EXPECT_TRUE(hasMiddleLine(ProblemType::Addition, 2));
    EXPECT_FALSE(hasMiddleLine(ProblemType::Addition, 0));
    EXPECT_FALSE(hasMiddleLine(ProblemType::Variety, 2));
}

}  // namespace

}  // namespace sumcraft
