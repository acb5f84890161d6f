/*
 * Checks how the bytes of a help file turn into what the reader sees. The bytes are first taken
 * apart into lines; line one gives the page count and the lines after it the index, while pages
 * are found by offset and not by searching. Within a page, one function counts the lines to show
 * and another splits a line into text and two colour numbers. Most tests run a table of inputs
 * with their expected results.
 */
#include "model/help_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/help_fixture.h"

namespace sumcraft {

namespace {

using Lines = std::vector<std::string>;

TEST(HelpFile, LinesEndAtCrAndSkipOneLf) {
    struct Case {
        std::string bytes;
        std::size_t most;
        Lines lines;
        std::size_t consumed;
    };
    const std::string longLine(help_file::kLongestLine + 5, 'x');
    // Consumed counts bytes of the input, line ends included, so it can exceed the text returned.
    // A lone LF stays in its line, a zero byte is dropped but still counted, and in "ab\r\r\n" the
    // second CR ends an empty line. An overlong line is split at the limit, and its last five
    // characters become a line of their own.
    const Case cases[] = {
        {"ab\r\ncd\r\n", 5, {"ab", "cd"}, 8},
        {"ab\rcd\r", 5, {"ab", "cd"}, 6},
        {"ab\r\n\r\ncd", 5, {"ab", "", "cd"}, 8},
        {"a\nb\r\n", 5, {"a\nb"}, 5},
        {std::string("a\0b\r\n", 5), 5, {"ab"}, 5},
        {"ab\r\ncd\r\nef\r\n", 2, {"ab", "cd"}, 8},
        {"ab\r\r\n", 5, {"ab", ""}, 5},
        {"", 5, {}, 0},
        {longLine + "\r\n",
         5,
         {longLine.substr(0, help_file::kLongestLine), "xxxxx"},
         longLine.size() + 2},
    };
    for (const auto& c : cases) {
        const HelpLines taken = takeHelpLines(c.bytes, c.most);
        EXPECT_EQ(taken.lines, c.lines) << c.bytes;
        EXPECT_EQ(taken.consumed, c.consumed) << c.bytes;
    }
}

TEST(HelpFile, PageCountIsLineOneReadAsANumber) {
    struct Case {
        std::string_view line;
        int count;
    };
    // Leading blanks and trailing text are ignored. A fraction is rounded with halves going to the
    // even number, so 3.6 gives 4 but 2.5 gives 2, and a huge value is held at 32767.
    const Case cases[] = {
        {"12", 12}, {"7 pages", 7}, {"  3", 3}, {"3.6", 4},     {"2.5", 2},
        {"abc", 0}, {"", 0},        {"-2", -2}, {"1e9", 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpPageCount(c.line), c.count) << c.line;
}

TEST(HelpFile, IndexLineTakesOneOrTwoDigitsAsThePage) {
    struct Case {
        std::string_view line;
        HelpIndexEntry entry;
    };
    // The first character is used up even when it is no digit, which is why "Files" loses its F. A
    // leading 0 does not pair with the digit after it, so "09Nine" is page 0 with the title
    // "9Nine".
    const Case cases[] = {
        {"12Calendar", {12, "Calendar"}},
        {"1Getting started", {1, "Getting started"}},
        {"3 Keys", {3, " Keys"}},
        {"1A", {1, "A"}},
        {"99Last", {99, "Last"}},
        {"09Nine", {0, "9Nine"}},
        {"Files", {0, "iles"}},
        {"5", {5, ""}},
        {"", {0, ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHelpIndexLine(c.line), c.entry) << c.line;
}

TEST(HelpFile, IndexEndsAtStarBlankOrTheEndOfTheFile) {
    struct Case {
        std::string bytes;
        int pageCount;
        std::vector<HelpIndexEntry> index;
    };
    // A leading star or blank ends the index even with text after it, as in " 5Never". The last
    // entry needs no line end, and an empty first line still makes a valid header with a count of
    // 0.
    const Case cases[] = {
        {"4\r\n1One\r\n3Two\r\n*\r\n5Never\r\n", 4, {{1, "One"}, {3, "Two"}}},
        {"4\r\n1One\r\n  \r\n5Never\r\n", 4, {{1, "One"}}},
        {"4\r\n1One\r\n 5Never\r\n", 4, {{1, "One"}}},
        {"4\r\n1One\r\n12Two", 4, {{1, "One"}, {12, "Two"}}},
        {"4\r\n*1One\r\n", 4, {}},
        {"\r\n", 0, {}},
    };
    for (const auto& c : cases) {
        const auto header = parseHelpHeader(c.bytes);
        ASSERT_TRUE(header.has_value()) << c.bytes;
        EXPECT_EQ(header->pageCount, c.pageCount) << c.bytes;
        EXPECT_EQ(header->index, c.index) << c.bytes;
    }
    EXPECT_FALSE(parseHelpHeader("").has_value());
}

TEST(HelpFile, IndexKeepsAtMostTwentyOneEntries) {
    std::string bytes = "30\r\n";
    for (int i = 1; i <= 25; ++i)
        bytes += std::to_string(i) + "Topic\r\n";
    const auto header = parseHelpHeader(bytes);
    ASSERT_TRUE(header.has_value());
    ASSERT_EQ(header->index.size(), help_file::kMostIndexEntries);
    EXPECT_EQ(header->index.back(), (HelpIndexEntry{21, "Topic"}));
}

TEST(HelpFile, PagesStartAtTheirOffsets) {
    EXPECT_EQ(helpPageOffset(1), 353u);
    EXPECT_EQ(helpPageOffset(2), 1667u);
    EXPECT_EQ(helpPageOffset(12), 353u + 1314u * 11);
    // Numbers below 1 are held at page one, so the offset cannot fall inside the header part.
    EXPECT_EQ(helpPageOffset(0), 353u);
    EXPECT_EQ(helpPageOffset(-3), 353u);

    const std::vector<Lines> pages{{"one", "@47two"}, {"three"}, {"four", "five", "six"}};
    const std::string file = helpFileBytes({"3", "1Start", "*"}, pages, true);
    // The two earlier pages are filled up to 1314 bytes, but the last holds just its text: 6 bytes
    // for "four", 6 for "five" and 5 for "six", line ends included, make 17.
    ASSERT_EQ(file.size(), 353u + 2 * 1314 + 17);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string_view rest =
            std::string_view(file).substr(helpPageOffset(static_cast<int>(k) + 1));
        const HelpLines taken = takeHelpLines(rest, help_file::kPageLines);
        const bool last = k + 1 == pages.size();
        EXPECT_EQ(taken.consumed, last ? rest.size() : help_file::kPageBytes);
        ASSERT_EQ(shownHelpLineCount(taken.lines), pages[k].size());
        // Just the shown lines are compared, since a filled page has further lines after them.
        EXPECT_TRUE(std::equal(pages[k].begin(), pages[k].end(), taken.lines.begin()));
        EXPECT_EQ(taken.lines.size(), last ? pages[k].size() : help_file::kPageLines);
    }
}

TEST(HelpFile, ShownLinesEndAtTheFirstLineOfOneBlank) {
    // An empty line and one of two blanks are both shown; the single blank in fifth place ends the
    // page, so the count is 4.
    EXPECT_EQ(shownHelpLineCount({"a", "", "  ", "b", " ", "c"}), 4u);
    EXPECT_EQ(shownHelpLineCount({"a", "b"}), 2u);
    EXPECT_EQ(shownHelpLineCount({" "}), 0u);
}

TEST(HelpFile, AtLinesCarryTheirColours) {
    struct Case {
        std::string line;
        ShownHelpLine shown;
    };
    const std::string wide(80, 'w');
    // The mark must stand at the very start of the line, and its three characters are removed
    // before the text is cut to 70. A missing or non-digit colour reads as 0, as in "@4" and
    // "@x9A", while a line without a mark gets 0 and 3.
    const Case cases[] = {
        {"Plain text", {"Plain text", 0, 3}},
        {"@47Warning", {"Warning", 4, 7}},
        {"@13 Heading", {" Heading", 1, 3}},
        {"@4", {"", 4, 0}},
        {"@x9A", {"A", 0, 9}},
        {" @47", {" @47", 0, 3}},
        {wide, {wide.substr(0, 70), 0, 3}},
        {"@13" + wide, {wide.substr(0, 70), 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownHelpLine(c.line), c.shown) << c.line;
}

}  // namespace

}  // namespace sumcraft
