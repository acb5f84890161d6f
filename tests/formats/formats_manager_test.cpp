/*
 * Tests the list of saved formats by writing a data file of records, queuing keys and running the
 * list against a screen held in memory. The checks read text and colours from fixed cells, and in
 * places the shared format state or the file itself. Keys are queued before the run, so each test
 * reads as a script followed by what it should leave on the screen.
 */
#include "formats/formats_manager.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "formats/formats_file.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"
#include "worksheet/worksheet_format.h"

namespace {

// The horizontal line character of code page 437. The cast is needed because 196 does not fit a
// signed char.
constexpr char kLine = static_cast<char>(196);

// Makes a filled-in format in which only the name, type and option vary, so records built from it
// differ just where a test wants them to.
WorksheetFormat formatOf(std::string_view name, std::string_view type = "Subtraction",
                         int option = 0) {
    WorksheetFormat format;
    format.formatName = std::string(name);
    format.problemType = std::string(type);
    format.acrossCount = 6;
    format.downCount = 8;
    format.topDigits = 2;
    format.typeOption = static_cast<std::int16_t>(option);
    format.bottomDigits = 2;
    format.rangeMin = {0, 10, 5, 5};
    format.rangeMax = {0, 50, 20, 20};
    format.uniqueCount = 120;
    return format;
}

std::string recordBytes(const WorksheetFormat& format) {
    const FormatRecord record = encodeFormat(format);
    // The size is passed along because a record holds zero bytes, at which a plain C string would
    // end.
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// A record of the name with reserved bytes our program never writes, to show they survive.
std::string namedRecord(std::string_view name, std::string_view type = "Subtraction") {
    std::string bytes = recordBytes(formatOf(name, type));
    bytes[46] = '\x5A';
    bytes[69] = '\x33';
    return bytes;
}

// Records follow one another with no header or separator, so the order of the names is the slot
// order.
std::string fileOfNames(std::initializer_list<std::string_view> names) {
    std::string file;
    for (std::string_view name : names)
        file += namedRecord(name);
    return file;
}

// Formats F01, F02, ... in slot order.
std::string numberedName(int n) {
    // Two digits at least: 1 gives F01, 10 gives F10 and 100 gives F100.
    return (n < 10 ? "F0" : "F") + std::to_string(n);
}
std::string fileOfCount(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n)
        file += namedRecord(numberedName(n));
    return file;
}

// The list item of a format named as given: the 20-character field, two blanks, the type letter.
std::string listItem(std::string_view name, char type = 'S') {
    std::string item(name);
    // Pads a short name with blanks and would cut one over 20 characters. An item is 20 + 2 + 1 =
    // 23 characters and fills columns 39 to 61.
    item.resize(20, ' ');
    return item + "  " + type;
}

std::string lines(int n) {
    return std::string(static_cast<std::size_t>(n), kLine);
}

class FormatsManagerTest : public ScreenTest {
  protected:
    // Used directly when the last key leaves the list, so that the call returns by itself.
    void show() { showFormatsList(program); }
    // For scripts that end with the list or its menu still open: the run stops when the keys are
    // used up, and the screen stays as it was then.
    void runList() {
        runUntilScriptEnds([&] { show(); });
    }
    void down(int times) {
        for (int i = 0; i < times; ++i)
            press(keys::Scan::Down);
    }
    // The name typed over the short field's text.
    void typeName(std::string_view name) {
        press(keys::kCtrlBackspace);
        type(name);
        press(keys::kEnter);
    }
    // A folder named TEMP.DAT makes every rewrite fail and wait at the error trap, where the
    // key script would run out: a screen that returns has not tried to rewrite.
    void blockRewrites() const { std::filesystem::create_directory(folder.path() / "TEMP.DAT"); }
    std::string file() const { return folder.readFile("SUMCRFT1.DAT"); }
    // The row of the list highlighted (the list's item rows are 5 to 14).
    int highlightedRow() const {
        // Column 39 is the first cell of an item, and its colours stand for the whole row. The
        // result is 0 when no row is highlighted, so a check for a real row then fails.
        for (int row = 5; row <= 14; ++row) {
            if (colorsAt(row, 39) == (ColorPair{7, 4}))
                return row;
        }
        return 0;
    }
    // Looks for the top edge of the menu: two corners, two line characters and the title, 10 cells
    // in all.
    bool menuShown() const {
        return textAt(5, 67, 10) == "\xDA" + lines(1) + "Format" + lines(1) + "\xBF";
    }

    TempFolder folder;
};

// Enter and PgDn have nothing to act on and must leave the empty list as it is. The second part
// sends Esc, upon which the list returns.
TEST_F(FormatsManagerTest, NoFileShowsNoSavedFormatsAndOnlyEscLeaves) {
    press(keys::kEnter);
    press(keys::Scan::PgDn);
    runList();
    expectText(5, 39, "No saved formats");
    // The hint has 15 characters, and 65 blanks fill the row to its 80 columns.
    expectText(25, 1, "   <Esc> - exit" + std::string(65, ' '));
    expectText(15, 39, lines(24));
    EXPECT_FALSE(menuShown());

    press(keys::kEsc);
    show();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    // The test wrote no data file, yet one exists afterwards with no bytes in it.
    EXPECT_EQ(file(), "");
}

TEST_F(FormatsManagerTest, ListWindowTitleAndItems) {
    folder.writeFile("SUMCRFT1.DAT", namedRecord("Alpha") + namedRecord("Beta", "Multiplication") +
                                         namedRecord("Gamma", "Division"));
    runList();
    const Screen& screen = console.screen();
    EXPECT_EQ(screen.at(4, 37).ch, 218);
    EXPECT_EQ(screen.at(15, 37).ch, 192);
    EXPECT_EQ(screen.at(15, 63).ch, 217);
    EXPECT_EQ(colorsAt(4, 37), (ColorPair{1, 3}));
    // 4 + 15 + 4 = 23 characters, the width of an item, so the type letters stand under the last
    // letter of "Type".
    expectText(4, 39, "Name" + lines(15) + "Type");
    EXPECT_EQ(colorsAt(4, 39), (ColorPair{1, 3}));
    expectText(5, 39, listItem("Alpha"));
    expectText(6, 39, listItem("Beta", 'M'));
    expectText(7, 39, listItem("Gamma", 'D'));
    // The first row after the three items is blank over all 25 columns between the side borders.
    expectText(8, 38, std::string(25, ' '));
    EXPECT_EQ(highlightedRow(), 5);
    EXPECT_EQ(colorsAt(6, 39), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(15, 39), (ColorPair{1, 3}));
    EXPECT_EQ(textAt(25, 1, 15), "   <Esc> - exit");
}

// The bottom border and the first item after some paging keys.
struct PagingCase {
    std::string_view what;
    int count;
    std::vector<keys::Scan> keys;
    std::string border;
    int firstSlot;
};

// The line count makes up for longer page numbers, so the text stays 23 characters: 7 + 8 + 8 for
// "1 of 2" and 7 + 6 + 10 for "10 of 10".
std::string pagedBorder(int lineCount, std::string_view pages) {
    return std::string(" Pg \x19\x18 ") + lines(lineCount) + " " + std::string(pages) + " ";
}

// A page holds ten formats, so 25 make three pages and page p starts at slot 10 * (p - 1) + 1,
// which is 21 for the third. Both paging keys wrap around at the ends.
const PagingCase kPagingCases[] = {
    {"ten formats make one page", 10, {}, lines(24), 1},
    {"eleven make two", 11, {}, pagedBorder(8, "1 of 2"), 1},
    {"PgDn shows the next page", 25, {keys::Scan::PgDn}, pagedBorder(8, "2 of 3"), 11},
    {"PgDn on the last shows page 1",
     11,
     {keys::Scan::PgDn, keys::Scan::PgDn},
     pagedBorder(8, "1 of 2"),
     1},
    {"PgUp on page 1 shows the last", 25, {keys::Scan::PgUp}, pagedBorder(8, "3 of 3"), 21},
    {"PgUp goes back",
     25,
     {keys::Scan::PgDn, keys::Scan::PgDn, keys::Scan::PgUp},
     pagedBorder(8, "2 of 3"),
     11},
    {"ten pages", 100, {keys::Scan::PgUp}, pagedBorder(6, "10 of 10"), 91},
};

class FormatsPagingTest : public FormatsManagerTest,
                          public ::testing::WithParamInterface<PagingCase> {};

TEST_P(FormatsPagingTest, BorderAndPage) {
    const PagingCase& one = GetParam();
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(one.count));
    down(1);  // a new page starts with its first item highlighted
    for (keys::Scan scan : one.keys)
        press(scan);
    runList();
    expectText(15, 39, one.border);
    expectText(5, 39, listItem(numberedName(one.firstSlot)));
    // The Down key sent first moves the highlight to row 6. It stays there when no paging key
    // follows; otherwise the new page puts it back on row 5.
    EXPECT_EQ(highlightedRow(), one.keys.empty() ? 6 : 5);
}

INSTANTIATE_TEST_SUITE_P(Pages, FormatsPagingTest, ::testing::ValuesIn(kPagingCases));

TEST_F(FormatsManagerTest, LastPageShowsOnlyItsFormats) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(12));
    press(keys::Scan::PgDn);
    runList();
    expectText(5, 39, listItem("F11"));
    expectText(6, 39, listItem("F12"));
    // The rest of a short page must be blank, with no items of the page before left showing.
    expectText(7, 38, std::string(25, ' '));
    EXPECT_EQ(colorsAt(7, 38), (ColorPair{1, 3}));
}

TEST_F(FormatsManagerTest, EnterOpensTheMenuAndCoversThePagingHint) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(13));
    press(keys::Scan::PgDn);
    down(2);
    press(keys::kEnter);
    runList();
    // Page 2 starts at slot 11 and two steps down reach slot 13, so the current format counts
    // through the whole file and not within the page.
    EXPECT_EQ(formats.currentFormat, 13);
    EXPECT_TRUE(menuShown());
    expectText(6, 69, "View  ");
    expectText(7, 69, "Locate");
    expectText(8, 69, "Rename");
    expectText(9, 69, "Delete");
    expectText(10, 67, "\xC3" + lines(2) + "List" + lines(2) + "\xB4");
    expectText(11, 69, "Count ");
    expectText(12, 69, "Sort  ");
    EXPECT_EQ(colorsAt(6, 69), (ColorPair{0, 4}));
    EXPECT_EQ(colorsAt(7, 69), (ColorPair{4, 3}));
    // The line covers the first 15 characters of the border, the key hint and the 8 lines after
    // it, while the page numbers stay where they were.
    expectText(15, 39, lines(15) + " 2 of 2 ");
}

TEST_F(FormatsManagerTest, EscInTheMenuShowsTheListAsItWas) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(13));
    press(keys::Scan::PgDn);
    down(1);
    press(keys::kEnter);
    press(keys::kEsc);
    runList();
    EXPECT_FALSE(menuShown());
    // The cleared area is 12 columns wide, two more than the frame of the menu, and reaches from
    // its top edge on row 5 to row 16.
    for (int row = 5; row <= 16; ++row)
        expectText(row, 67, std::string(12, ' '));
    EXPECT_EQ(highlightedRow(), 6);
    expectText(5, 39, listItem("F11"));
    // The start of the border stays covered until the page is drawn again.
    expectText(15, 39, lines(15) + " 2 of 2 ");
}

TEST_F(FormatsManagerTest, EscWithoutChangesWritesNothing) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"One", "Two"}));
    blockRewrites();
    press(keys::kEsc);
    show();
    // That show() returned already means no rewrite was tried; this adds that none is left
    // waiting.
    EXPECT_EQ(formats.pendingRewrite, 0);
}

}  // namespace
