/*
 * Feeds text to PrintoutLines piece by piece and compares the lines it gives back with the
 * expected ones. A table of cases runs through one parameterized test, and a test of its own
 * covers clear(). In every case only CR and LF together end a line, wherever the pieces are cut.
 */
#include "output/printout_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_name.h"

namespace sumcraft {

namespace {

struct LinesCase {
    std::string_view name;
    std::vector<std::string_view> pieces;
    std::vector<std::string> lines;
};

const LinesCase kCases[] = {
    {"WholeLines", {"one\r\n", "two\r\n"}, {"one", "two"}},
    {"LinePiecesJoin", {"   12", "   34", "\r\n"}, {"   12   34"}},
    {"LineEndSplitBetweenPieces", {"one\r", "\ntwo\r\n"}, {"one", "two"}},
    {"EmptyLinesCount", {"\r\n\r\n", "x\r\n"}, {"", "", "x"}},
    {"LastLineWithoutLineEnd", {"one\r\n", "tail"}, {"one", "tail"}},
    {"CarriageReturnAloneIsAByte", {"a\rb\r\n"}, {"a\rb"}},
    {"NothingIsNoLine", {}, {}},
};

class PrintoutLinesCase : public ::testing::TestWithParam<LinesCase> {};

TEST_P(PrintoutLinesCase, TextIsCutAtEachLineEnd) {
    PrintoutLines lines;
    for (const std::string_view piece : GetParam().pieces)
        lines.add(piece);
    EXPECT_EQ(lines.lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PrintoutLinesCase, ::testing::ValuesIn(kCases), CaseName());

TEST(PrintoutLinesTest, ClearStartsAnewPrintout) {
    PrintoutLines lines;
    // "half" has no line end yet. Were it to survive clear(), the next piece would complete
    // "halfnew".
    lines.add("old\r\nhalf");
    lines.clear();
    lines.add("new\r\n");
    EXPECT_EQ(lines.lines(), std::vector<std::string>{"new"});
}

}  // namespace

}  // namespace sumcraft
