/*
 * Checks how the text of an installed printer's file becomes a title, a list of function names and
 * the number of the Set Page function. The first line gives the title and the lines after it the
 * functions, each named by the text before its comma. Names are cut for display, but functionOf
 * returns the full line.
 */
#include "model/installed_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumcraft {

namespace {

struct ListCase {
    std::string file;
    std::string title;
    std::vector<std::string> items;
    // Items count from 1, so 0 means that there is no Set Page function.
    int setPageItem;
};

// A file without functions gets a placeholder item, which depends on the title: an empty one or
// "None" means no printer, another one a printer without codes. Set Page must match exactly, case
// and blanks included, and the last match wins, which gives 3 in the sixth case.
const ListCase kCases[] = {
    {"", "", {"No installed printer"}, 0},
    {"None\r\n", "None", {"No installed printer"}, 0},
    {"\r\n", "", {"No installed printer"}, 0},
    {"None\r\nBold,27,69\r\n", "None", {"Bold"}, 0},
    {"An exceedingly long name\r\n", "An exceedingly ", {"No printer codes"}, 0},
    {"P\r\nSet Page,1\r\nBold,2\r\nSet Page,3\r\n", "P", {"Set Page", "Bold", "Set Page"}, 3},
    {"P\r\nSet Page ,1\r\nSET PAGE,2\r\nSet Pages,3\r\n",
     "P",
     {"Set Page ", "SET PAGE", "Set Pages"},
     0},
    // Cut to 15 characters the name is "Set Page" followed by blanks: still not it.
    {"P\r\nSet Page       x,1\r\n", "P", {"Set Page       "}, 0},
    {"^Epson\r\nA function name too long,1\r\n", "^Epson", {"A function name"}, 0},
};

class InstalledPrinterTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(InstalledPrinterTest, BuildsTitleItemsAndSetPage) {
    const ListCase& c = GetParam();
    const InstalledPrinter printer = readInstalledPrinter(c.file);
    EXPECT_EQ(printer.title, c.title);
    EXPECT_EQ(printer.items, c.items);
    EXPECT_EQ(printer.setPageItem, c.setPageItem);
}

INSTANTIATE_TEST_SUITE_P(Files, InstalledPrinterTest, ::testing::ValuesIn(kCases));

TEST(InstalledPrinterLines, TwentyLinesOfferTwelveFunctions) {
    std::string file = "Printer\r\n";
    // With the title these make twenty lines, of which the first twelve functions are offered.
    // Numbers outside 1 to 12 give an empty text.
    for (int i = 1; i <= 19; ++i)
        file += "Function " + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    const InstalledPrinter printer = readInstalledPrinter(file);
    ASSERT_EQ(printer.items.size(), 12u);
    EXPECT_EQ(printer.items.back(), "Function 12");
    EXPECT_EQ(printer.functionOf(12), "Function 12,12");
    EXPECT_EQ(printer.functionOf(13), "");
    EXPECT_EQ(printer.functionOf(0), "");
}

}  // namespace

}  // namespace sumcraft
