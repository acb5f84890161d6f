/*
 * Drives the saved-formats list with a scripted keyboard over a SUMCRFT1.DAT written into a
 * temporary folder, then checks screen text, colours, the formats table in memory and the bytes of
 * the file. A test queues its keys first and runs the screen afterwards, since the screen takes
 * its input from that queue. When the screen is still waiting as the keys run out, runList() stops
 * it there so that its last state can be checked; when the keys make it return, show() is called
 * directly. A second run in the same test opens the list again from its first row, but with the
 * same table, file and any change not yet written.
 */
#include "screens/formats/formats_manager.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/worksheet_format.h"
#include "screens/formats/formats_table_io.h"
#include "support/sample_formats.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Code 196 is the horizontal box line of the PC character set. It lies beyond the range of a
// signed char, so the cast makes the conversion explicit.
constexpr char kLine = static_cast<char>(196);

// A record of the name with reserved bytes our program never writes, to show they survive.
std::string namedRecord(std::string_view name, ProblemType type = ProblemType::Subtraction) {
    std::string bytes = recordBytes(sampleFormat(name, type));
    // A record is 71 bytes long, so both marks lie inside it. Comparing whole files built from
    // these records therefore also checks that a rename, delete or sort carries along the bytes it
    // does not understand.
    bytes[48] = '\x5A';
    bytes[69] = '\x33';
    return bytes;
}

std::string fileOfNames(std::initializer_list<std::string_view> names) {
    std::string file;
    for (std::string_view name : names)
        file += namedRecord(name);
    return file;
}

// Formats F01, F02, ... in slot order.
std::string numberedName(int n) {
    // Padding gives F09 and F10 the same width. From 100 on the name simply grows, to F100.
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
    // With the two blanks and the letter an item is 23 columns wide. Starting at column 39, it has
    // its type letter at column 61. A name longer than 20 characters would be cut here.
    item.resize(20, ' ');
    return item + "  " + type;
}

std::string lines(int n) {
    // A negative n would become a huge size in the cast, so callers pass zero or more.
    return std::string(static_cast<std::size_t>(n), kLine);
}

// The test framework builds a new fixture for each test, so folder and table start fresh there,
// while several runs inside one test share them.
class FormatsManagerTest : public ScreenTest {
  protected:
    // For scripts whose keys make the screen return by itself. That it returns is often part of
    // the check.
    void show() { showFormatsList(program); }
    // For scripts that end with the screen still open. What it last drew stays on the console for
    // the checks that follow.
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
    // Opens the format `below` rows down the list, chooses Rename and types the new name.
    void renameTo(int below, std::string_view name) {
        down(below);
        press(keys::kEnter);
        press('R');
        typeName(name);
    }
    // A folder named TEMP.DAT makes every rewrite fail and wait at the error trap, where the
    // key script would run out: a screen that returns has not tried to rewrite.
    void blockRewrites() const { std::filesystem::create_directory(folder.path() / "TEMP.DAT"); }
    std::string file() const { return folder.readFile("SUMCRFT1.DAT"); }
    // The row of the list highlighted (the list's item rows are 5 to 14).
    int highlightedRow() const {
        for (int row = 5; row <= 14; ++row) {
            // Column 39 is the first column of an item's text, so one cell is enough to tell the
            // row.
            if (colorsAt(row, 39) == (ColorPair{7, 4}))
                return row;
        }
        // Zero is no item row, so a list without a highlight fails a comparison with any expected
        // row.
        return 0;
    }
    bool menuShown() const {
        // The menu counts as shown when its top border is in place: corner, line, the six letters
        // of the title, line and corner make the ten columns 67 to 76.
        return textAt(5, 67, 10) == "\xDA" + lines(1) + "Format" + lines(1) + "\xBF";
    }

    TempFolder folder;
};

TEST_F(FormatsManagerTest, NoFileShowsNoSavedFormatsAndOnlyEscLeaves) {
    // With nothing to choose, Enter and PgDn must leave the list waiting. If either made it return
    // or open something, the checks below would not find the empty list.
    press(keys::kEnter);
    press(keys::Scan::PgDn);
    runList();
    expectText(5, 39, "No saved formats");
    expectText(25, 1, "   <Esc> - exit" + std::string(65, ' '));
    expectText(15, 39, lines(24));
    EXPECT_FALSE(menuShown());

    press(keys::kEsc);
    show();
    // The missing file has become an existing, empty one by the time the list has been left.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    EXPECT_EQ(file(), "");
}

TEST_F(FormatsManagerTest, ListWindowTitleAndItems) {
    folder.writeFile("SUMCRFT1.DAT", namedRecord("Alpha") +
                                         namedRecord("Beta", ProblemType::Multiplication) +
                                         namedRecord("Gamma", ProblemType::Division));
    runList();
    const Screen& screen = console.screen();
    EXPECT_EQ(screen.at(4, 37).ch, 218);
    EXPECT_EQ(screen.at(15, 37).ch, 192);
    EXPECT_EQ(screen.at(15, 63).ch, 217);
    EXPECT_EQ(colorsAt(4, 37), (ColorPair{1, 3}));
    // The title is 4 + 15 + 4 = 23 columns wide, as wide as an item, so the last letter of "Type"
    // stands at column 61, right above the type letters.
    expectText(4, 39, "Name" + lines(15) + "Type");
    EXPECT_EQ(colorsAt(4, 39), (ColorPair{1, 3}));
    expectText(5, 39, listItem("Alpha"));
    expectText(6, 39, listItem("Beta", 'M'));
    expectText(7, 39, listItem("Gamma", 'D'));
    // The borders stand at columns 37 and 63, which leaves 25 inner columns from 38 to 62. A row
    // without a format is blank across them.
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

// The paging hint takes 7 columns and the page text one blank on either side. Eight lines with "1
// of 2" give 7 + 8 + 1 + 6 + 1 = 23 columns, and six lines with "10 of 10" give 23 as well, so the
// line part shrinks as the numbers grow.
std::string pagedBorder(int lineCount, std::string_view pages) {
    return std::string(" Pg \x19\x18 ") + lines(lineCount) + " " + std::string(pages) + " ";
}

// A page holds ten formats, so page p starts at slot (p - 1) * 10 + 1: 25 formats make three
// pages, the last from slot 21, and 100 make ten, the last from slot 91. Paging wraps at both
// ends.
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
    // Without paging keys the highlight stays where Down put it, on row 6. A page change puts it
    // back on row 5.
    EXPECT_EQ(highlightedRow(), one.keys.empty() ? 6 : 5);
}

INSTANTIATE_TEST_SUITE_P(Pages, FormatsPagingTest, ::testing::ValuesIn(kPagingCases));

TEST_F(FormatsManagerTest, LastPageShowsOnlyItsFormats) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(12));
    press(keys::Scan::PgDn);
    runList();
    expectText(5, 39, listItem("F11"));
    expectText(6, 39, listItem("F12"));
    // F11 and F12 fill rows 5 and 6. Row 7 must be blank, so nothing of the full first page is
    // left behind.
    expectText(7, 38, std::string(25, ' '));
    EXPECT_EQ(colorsAt(7, 38), (ColorPair{1, 3}));
}

TEST_F(FormatsManagerTest, EnterOpensTheMenuAndCoversThePagingHint) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(13));
    press(keys::Scan::PgDn);
    down(2);
    press(keys::kEnter);
    runList();
    // The second page starts at slot 11, and two steps down from there give slot 13.
    EXPECT_EQ(formats.currentFormat, 13);
    EXPECT_TRUE(menuShown());
    expectText(6, 69, "View  ");
    expectText(7, 69, "Locate");
    expectText(8, 69, "Rename");
    expectText(9, 69, "Delete");
    expectText(10, 67, "\xC3" + lines(2) + "List" + lines(2) + "\xB4");
    expectText(11, 69, "Count ");
    expectText(12, 69, "Sort  ");
    // The first entry opens highlighted, while the next one shows the colours of an entry that is
    // not chosen.
    EXPECT_EQ(colorsAt(6, 69), (ColorPair{0, 4}));
    EXPECT_EQ(colorsAt(7, 69), (ColorPair{4, 3}));
    // The seven columns of the paging hint and the eight lines after it read as 15 plain lines
    // while the menu is open; the page number stays.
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
    // Twelve columns are checked although the menu is ten wide, so cells just outside its border
    // must be clean again too.
    for (int row = 5; row <= 16; ++row)
        expectText(row, 67, std::string(12, ' '));
    // The page and the highlighted row both survive the trip through the menu: still page 2,
    // second item.
    EXPECT_EQ(highlightedRow(), 6);
    expectText(5, 39, listItem("F11"));
    // The start of the border stays covered until the page is drawn again.
    expectText(15, 39, lines(15) + " 2 of 2 ");
}

TEST_F(FormatsManagerTest, EscWithoutChangesWritesNothing) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"One", "Two"}));
    blockRewrites();
    press(keys::kEsc);
    // That show() returns is the main check here. An attempted rewrite would stop at the error
    // trap with no key left to answer it.
    show();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

// ---- locate ----

struct LocateCase {
    std::string_view what;
    std::vector<std::string_view> names;
    std::string_view search;
    int found;  // slot, 0 for not found
};

// In the first case "able" wins at slot 3 over the earlier "Cab", which has "ab" only inside, and
// over "Abc", which differs in case. Without "able" no name begins with exactly "ab", so the
// second case falls back to "Cab" at slot 1. In the fourth, " Ab " is cut to "Ab" and finds "Abc".
const LocateCase kLocateCases[] = {
    {"a case-sensitive beginning first", {"Cab", "Abc", "able"}, "ab", 3},
    {"anywhere when no name begins with it", {"Cab", "Abc"}, "ab", 1},
    {"the first of several beginnings", {"xab", "abc", "abd"}, "ab", 2},
    {"blanks around the search are dropped", {"Cab", "Abc", "able"}, " Ab ", 2},
    {"nothing", {"Cab", "Abc"}, "xyz", 0},
};

class FormatsLocateTest : public FormatsManagerTest,
                          public ::testing::WithParamInterface<LocateCase> {};

TEST_P(FormatsLocateTest, FindsTheFormatOrSaysSo) {
    const LocateCase& one = GetParam();
    std::string bytes;
    for (std::string_view name : one.names)
        bytes += namedRecord(name);
    folder.writeFile("SUMCRFT1.DAT", bytes);
    // Starting from slot 2 shows two things: a match in slot 1 is still found, so names above the
    // highlight are searched too, and a failed search leaves the current format at 2.
    down(1);
    press(keys::kEnter);
    // Lower case here and upper case in other tests: the menu letters are taken either way.
    press('l');
    type(one.search);
    press(keys::kEnter);
    runList();
    if (one.found == 0) {
        EXPECT_EQ(formats.currentFormat, 2);
        // The message is 18 columns wide with 30 blanks before and 32 after, which makes 80. It
        // covers columns 31 to 48, so column 49 must already have the bar's own colours.
        expectText(25, 1, std::string(30, ' ') + " String not found " + std::string(32, ' '));
        EXPECT_EQ(colorsAt(25, 31), (ColorPair{7, 4}));
        EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
        EXPECT_EQ(colorsAt(25, 49), (ColorPair{7, 1}));
    } else {
        EXPECT_EQ(formats.currentFormat, one.found);
        // Slot 1 stands in row 5, hence the 4. That holds here because the cases have at most
        // three names and stay on the first page.
        EXPECT_EQ(highlightedRow(), 4 + one.found);
        EXPECT_FALSE(menuShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, FormatsLocateTest, ::testing::ValuesIn(kLocateCases));

TEST_F(FormatsManagerTest, NotFoundWaitsASecondThenShowsTheListAsItWas) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Cab", "Abc"}));
    down(1);
    press(keys::kEnter);
    press('L');
    type("xyz");
    press(keys::kEnter);
    terminal.idle();  // the second passes
    runList();
    EXPECT_EQ(textAt(25, 1, 15), "   <Esc> - exit");
    EXPECT_EQ(highlightedRow(), 6);
    EXPECT_FALSE(menuShown());
}

// How long " String not found " holds the list: a key during the wait only ends the wait, a
// key after it reaches the list.
struct NotFoundWaitCase {
    std::string_view what;
    std::vector<double> idleUntilSeconds;  // moments without a key, as seconds past 9:05:00
    bool escLeavesTheList;
};

const NotFoundWaitCase kNotFoundWaitCases[] = {
    {"a key ends the wait at once", {}, false},
    {"half a second is still the wait", {0.5}, false},
    {"after a second the list has the key", {0.5, 1.0}, true},
};

class FormatsNotFoundWaitTest : public FormatsManagerTest,
                                public ::testing::WithParamInterface<NotFoundWaitCase> {};

TEST_P(FormatsNotFoundWaitTest, LastsOneSecond) {
    const NotFoundWaitCase& one = GetParam();
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Cab", "Abc"}));
    press(keys::kEnter);
    press('L');
    type("xyz");
    press(keys::kEnter);
    for (double seconds : one.idleUntilSeconds) {
        // The clock takes whole seconds and the fraction apart: 0.5 becomes 0 and 0.5, and 1.0
        // becomes 1 and 0.0.
        const int whole = static_cast<int>(seconds);
        terminal.idleUntil({2026, 12, 21, 9, 5, whole, seconds - whole});
    }
    press(keys::kEsc);
    // The same Esc is told apart by how the run ends. If it reaches the list, the screen returns
    // by itself; if it is spent on the wait, the list is still open when the keys run out.
    if (one.escLeavesTheList) {
        show();
    } else {
        runList();
        EXPECT_EQ(highlightedRow(), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, FormatsNotFoundWaitTest, ::testing::ValuesIn(kNotFoundWaitCases));

TEST_F(FormatsManagerTest, LocateShowsTheSearchFieldAndEscGoesBackToTheMenu) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Cab"}));
    press(keys::kEnter);
    press('L');
    press(keys::kEnter);  // an empty search is not taken
    runList();
    // The prompt and the empty field are still there after Enter, so an empty search neither ran
    // nor closed the field.
    expectText(22, 29, "Input search string");
    expectText(20, 28, "<" + std::string(20, ' ') + ">");

    press(keys::kEnter);
    press('L');
    press(keys::kEsc);
    runList();
    EXPECT_TRUE(menuShown());
    expectText(22, 24, std::string(30, ' '));
}

TEST_F(FormatsManagerTest, ALocatedFormatIsShownOnItsPageAndPlace) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(30));
    press(keys::kEnter);
    press('L');
    type("F24");
    press(keys::kEnter);
    runList();
    EXPECT_EQ(formats.currentFormat, 24);
    // Slot 24 is on the page that starts with slot 21, three places below its first item, which
    // gives row 5 + 3 = 8.
    expectText(15, 39, pagedBorder(8, "3 of 3"));
    expectText(5, 39, listItem("F21"));
    EXPECT_EQ(highlightedRow(), 8);
}

// ---- rename ----

TEST_F(FormatsManagerTest, RenameEditsTheOldNameAndAsksCentred) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    down(1);
    press(keys::kEnter);
    press('r');
    runList();
    // The field opens with the old name in it, padded to 20 characters between the brackets.
    expectText(20, 28, "<Beta" + std::string(16, ' ') + ">");
    expectText(22, 28, "Use edit keys to modify");

    renameTo(1, "Gamma");
    runList();
    // The question is 6 + 20 + 7 + 5 = 38 columns wide, so 20 blanks stand before it and 22 after.
    expectText(
        22, 1,
        std::string(20, ' ') + "<Beta> will be changed to <Gamma> Y/N " + std::string(22, ' '));
    // The names stand out but their brackets do not: "<" is at column 21, "Beta" starts at 22 and
    // ">" is at 26; "Gamma" starts at 48 and its ">" is at 53.
    EXPECT_EQ(colorsAt(22, 21), (ColorPair{0, 7}));
    EXPECT_EQ(colorsAt(22, 22), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(22, 26), (ColorPair{0, 7}));
    EXPECT_EQ(colorsAt(22, 48), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(22, 53), (ColorPair{0, 7}));
    EXPECT_TRUE(console.screen().cursor.visible);
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{0, 1}));
}

TEST_F(FormatsManagerTest, YesRenamesInMemoryAndTheFileFollowsOnLeaving) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta", "Delta"}));
    // The blanks around the typed name must be gone from the list and from the file.
    renameTo(1, "  Gamma ");
    // A key that is neither Y nor N leaves the question standing, so the y after it still counts.
    press('x');
    press('y');
    runList();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::OnLeavingList);
    // The rename so far lives in the table alone. The file keeps its old bytes until the list is
    // left.
    EXPECT_EQ(file(), fileOfNames({"Alpha", "Beta", "Delta"}));
    EXPECT_FALSE(menuShown());
    // The list starts again from its first row after a change, although the renamed format is in
    // row 6.
    EXPECT_EQ(highlightedRow(), 5);
    expectText(6, 39, listItem("Gamma"));
    expectText(22, 1, std::string(80, ' '));

    press(keys::kEsc);
    // The table carries the pending change into this second run, where a single Esc is enough to
    // have it written.
    show();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(file(), fileOfNames({"Alpha", "Gamma", "Delta"}));
}

TEST_F(FormatsManagerTest, RenameToTheSameTextCancelsWithoutAQuestion) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    press(keys::kEnter);
    press('R');
    press(keys::kEnter);
    runList();
    EXPECT_TRUE(menuShown());
    expectText(22, 1, std::string(80, ' '));
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

TEST_F(FormatsManagerTest, NoKeepsTheName) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    blockRewrites();
    renameTo(0, "Other");
    press('n');
    // The first Esc closes the menu that No goes back to, the second leaves the list. With
    // rewrites blocked, returning also shows that nothing was written.
    press(keys::kEsc);
    press(keys::kEsc);
    show();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(decodeFormat(formats.slots[1]).settings.formatName, "Alpha");
}

TEST_F(FormatsManagerTest, AnotherFormatsNameIsRefusedWithAChoiceToReselect) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    renameTo(1, "Alpha");
    // The question comes before the check for a taken name, so the refusal appears only after Yes.
    press('y');
    runList();
    expectText(22, 26, "Name <Alpha> already exists");
    // The message starts at column 26, which puts the "A" of the name at 32 and its closing
    // bracket at 37.
    EXPECT_EQ(colorsAt(22, 32), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(22, 37), (ColorPair{0, 7}));
    expectText(25, 1, "   <Esc> - exit" + std::string(39, ' ') + "<Enter> - reselect name   ");

    // Enter: the field again, from the old name.
    renameTo(1, "Alpha");
    press('y');
    press('x');  // neither Enter nor Esc
    press(keys::kEnter);
    runList();
    // Back in the field, the old name stands there again and not the refused one.
    expectText(22, 1, std::string(27, ' ') + "Use edit keys to modify" + std::string(30, ' '));
    expectText(20, 28, "<Beta" + std::string(16, ' ') + ">");

    // Esc: the menu again, nothing changed.
    renameTo(1, "Alpha");
    press('y');
    press(keys::kEsc);
    runList();
    EXPECT_TRUE(menuShown());
    expectText(22, 1, std::string(80, ' '));
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(decodeFormat(formats.slots[2]).settings.formatName, "Beta");
}

TEST_F(FormatsManagerTest, AKeyTypedAheadOfTheTakenNameMessageIsLost) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    renameTo(1, "Alpha");
    press('y');
    // Had this Esc been kept, it would have answered the message and the menu would be back. The
    // message still standing shows that it was thrown away.
    terminal.pressAhead(keys::ordinary(keys::kEsc));
    runList();
    expectText(22, 26, "Name <Alpha> already exists");
    EXPECT_EQ(textAt(25, 55, 23), "<Enter> - reselect name");
}

TEST_F(FormatsManagerTest, EscInTheFieldCancels) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha"}));
    press(keys::kEnter);
    press('R');
    type("zz");
    // Characters already typed into the field must not reach the record.
    press(keys::kEsc);
    runList();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(decodeFormat(formats.slots[1]).settings.formatName, "Alpha");
}

// ---- delete ----

TEST_F(FormatsManagerTest, DeleteAsksTwiceCentredOnTheName) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Test"}));
    down(1);
    press(keys::kEnter);
    press('d');
    runList();
    // The question is 6 + 16 + 5 = 27 columns wide, so with 26 blanks before it the text starts at
    // column 27. A longer name would move the start to the left.
    expectText(22, 27, "<Test> will be deleted Y/N ");
    EXPECT_EQ(colorsAt(22, 27), (ColorPair{0, 7}));
    EXPECT_EQ(colorsAt(22, 28), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(22, 32), (ColorPair{0, 7}));
    EXPECT_TRUE(console.screen().cursor.visible);
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));

    down(1);
    press(keys::kEnter);
    press('D');
    press('y');
    runList();
    // Only after a first Yes does the second question take over the row, and no part of the longer
    // first one may show beside it.
    expectText(22, 1, std::string(31, ' ') + "Are you sure Y/N " + std::string(30, ' '));
    expectText(23, 1, std::string(78, ' '));
}

TEST_F(FormatsManagerTest, DeletingSlot5Of12MovesTheRestDown) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(12));
    // Four steps down from slot 1 reach slot 5.
    down(4);
    press(keys::kEnter);
    press('D');
    press('y');
    press('Y');
    runList();
    EXPECT_EQ(formats.formatCount, 11);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::OnLeavingList);
    expectText(15, 39, pagedBorder(8, "1 of 2"));
    // Slot 5 stands in row 9, and F06 has moved up into it. Eleven formats still need two pages.
    expectText(9, 39, listItem("F06"));
    EXPECT_EQ(highlightedRow(), 5);
    expectText(22, 1, std::string(78, ' '));

    press(keys::kEsc);
    show();
    std::string expected;
    // The expected file lacks number 5 alone, so the order of the others and their reserved bytes
    // are checked as well.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12})
        expected += namedRecord(numberedName(n));
    EXPECT_EQ(file(), expected);
}

// The keys given at the two delete questions. In the first case 'q' is no answer and is passed
// over, so 'n' still goes to the first question.
struct DeleteNoCase {
    std::string_view what;
    std::vector<char> answers;
};

class FormatsDeleteNoTest : public FormatsManagerTest,
                            public ::testing::WithParamInterface<DeleteNoCase> {};

TEST_P(FormatsDeleteNoTest, KeepsTheFormat) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Alpha", "Beta"}));
    press(keys::kEnter);
    press('D');
    for (char answer : GetParam().answers)
        press(answer);
    runList();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(formats.formatCount, 2);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    expectText(22, 1, std::string(78, ' '));
}

INSTANTIATE_TEST_SUITE_P(Answers, FormatsDeleteNoTest,
                         ::testing::Values(DeleteNoCase{"first question", {'q', 'n'}},
                                           DeleteNoCase{"second question", {'y', 'N'}}));

TEST_F(FormatsManagerTest, DeletingTheLastFormatLeavesNoSavedFormatsAndAnEmptyFile) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Only"}));
    press(keys::kEnter);
    press('D');
    press('y');
    press('y');
    press(keys::kEnter);  // nothing to choose any more
    runList();
    expectText(5, 39, "No saved formats       ");
    expectText(25, 1, "   <Esc> - exit" + std::string(65, ' '));
    EXPECT_FALSE(menuShown());

    press(keys::kEnter);
    press('D');
    press('y');
    press('y');
    press(keys::kEsc);
    // The first run ended without leaving the list, so its deletion was not written and the file
    // still holds "Only". A fresh table drops that pending change, and the keys queued above
    // delete the format again, this time with an Esc to write it.
    formats = FormatsTable{};
    show();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));
    EXPECT_EQ(file(), "");
}

// An abandoned rewrite must lose neither side: the file keeps its old bytes and the table keeps
// the mark, so that the next time the list is left the change is tried again.
TEST_F(FormatsManagerTest, AnAbandonedRewriteOnLeavingKeepsTheChangeMarked) {
    const std::string before = fileOfNames({"Alpha", "Beta"});
    folder.writeFile("SUMCRFT1.DAT", before);
    blockRewrites();
    press(keys::kEnter);
    press('D');
    press('y');
    press('y');
    press(keys::kEsc);  // leaves the list
    press(keys::kEsc);  // abandons the rewrite
    show();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::OnLeavingList);
    EXPECT_EQ(file(), before);

    // With the blocking folder gone, the same pending deletion goes through on a plain Esc.
    std::filesystem::remove(folder.path() / "TEMP.DAT");
    press(keys::kEsc);
    show();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(file(), namedRecord("Beta"));
}

// ---- count ----

TEST_F(FormatsManagerTest, CountShowsTheNumberOf100InAWindowItsWidth) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(7));
    press(keys::kEnter);
    press('c');
    runList();
    const Screen& screen = console.screen();
    // " 7 of 100 " has ten characters in columns 56 to 65, so the borders stand at 55 and 66.
    EXPECT_EQ(screen.at(18, 55).ch, 218);
    EXPECT_EQ(screen.at(18, 66).ch, 191);
    EXPECT_EQ(screen.at(20, 66).ch, 217);
    EXPECT_EQ(colorsAt(18, 55), (ColorPair{1, 3}));
    expectText(19, 56, " 7 of 100 ");
    EXPECT_EQ(colorsAt(19, 56), (ColorPair{0, 3}));
    expectText(25, 1, "   <Esc> - exit" + std::string(65, ' '));

    press(keys::kEnter);
    press('C');
    press(keys::kEnter);  // only Esc closes it
    press(keys::kEsc);
    runList();
    // The check goes one row and two columns beyond the box, so the cells around it must be
    // restored too.
    for (int row = 18; row <= 21; ++row)
        expectText(row, 55, std::string(14, ' '));
    EXPECT_EQ(colorsAt(19, 60), (ColorPair{0, 7}));
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(colorsAt(6, 69), (ColorPair{0, 4}));
}

TEST_F(FormatsManagerTest, CountWindowGrowsWithTheDigits) {
    folder.writeFile("SUMCRFT1.DAT", fileOfCount(100));
    press(keys::kEnter);
    press('C');
    runList();
    // " 100 of 100 " is two characters longer than with one digit, which moves the right border
    // from 66 to 68.
    EXPECT_EQ(console.screen().at(18, 68).ch, 191);
    expectText(19, 56, " 100 of 100");
}

// ---- sort ----

TEST_F(FormatsManagerTest, SortAsksWithTheChosenKey) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"b", "A", "a"}));
    press(keys::kEnter);
    press('S');
    runList();
    expectText(16, 67, "\xDA" + lines(1) + "Sort by" + lines(1) + "\xBF");
    expectText(17, 69, "Name   ");
    expectText(18, 69, "Type   ");

    press(keys::kEnter);
    press('S');
    // The letter picks the key at once, without Enter.
    press('t');
    runList();
    expectText(22, 22, "List will be sorted by <Type> Y/N ");
    // The question starts at column 22 and its first 23 characters come before "<", so "Type"
    // starts at column 46 and its ">" is at 50.
    EXPECT_EQ(colorsAt(22, 46), (ColorPair{1, 7}));
    EXPECT_EQ(colorsAt(22, 50), (ColorPair{0, 7}));
    EXPECT_TRUE(console.screen().cursor.visible);
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{0, 1}));
}

TEST_F(FormatsManagerTest, SortByNameIgnoresCase) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"b", "A", "a"}));
    press(keys::kEnter);
    press('S');
    // Enter takes the entry the box opens on, which is Name.
    press(keys::kEnter);
    press('y');
    runList();
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::OnLeavingList);
    EXPECT_FALSE(menuShown());
    for (int row = 16; row <= 21; ++row)
        expectText(row, 67, std::string(13, ' '));
    expectText(22, 1, std::string(80, ' '));
    // "A" and "a" are equal keys when case is ignored, so either order of the two is accepted.
    // Only "b" has a fixed place.
    const std::string first = textAt(5, 39, 1) + textAt(6, 39, 1);
    EXPECT_TRUE(first == "Aa" || first == "aA") << first;
    expectText(7, 39, listItem("b"));

    press(keys::kEsc);
    show();
    const std::string sorted = file();
    // Two records of 71 bytes come first, so the third starts at byte 142.
    EXPECT_EQ(sorted.substr(142), namedRecord("b"));
}

TEST_F(FormatsManagerTest, SortByTypeOrdersTheTypeNames) {
    folder.writeFile("SUMCRFT1.DAT", namedRecord("One", ProblemType::Variety) +
                                         namedRecord("Two", ProblemType::Division) +
                                         namedRecord("Three", ProblemType::Addition) +
                                         namedRecord("Four", ProblemType::Subtraction) +
                                         namedRecord("Five", ProblemType::Multiplication));
    press(keys::kEnter);
    press('S');
    press('T');
    press('Y');
    press(keys::kEsc);
    show();
    // The order is alphabetical by type name: Addition, Division, Multiplication, Subtraction,
    // Variety.
    EXPECT_EQ(file(), namedRecord("Three", ProblemType::Addition) +
                          namedRecord("Two", ProblemType::Division) +
                          namedRecord("Five", ProblemType::Multiplication) +
                          namedRecord("Four", ProblemType::Subtraction) +
                          namedRecord("One", ProblemType::Variety));
}

TEST_F(FormatsManagerTest, SortingBeyondTheLongerKeyAndByCharacterCode) {
    folder.writeFile("SUMCRFT1.DAT",
                     fileOfNames({"abc", "ab", "a~", "a1", "B", "\x80x", "a", "Zed", "ab c"}));
    press(keys::kEnter);
    press('S');
    press('N');
    press('y');
    press(keys::kEsc);
    show();
    // A name that is the beginning of another comes first, so "ab" precedes "ab c". The blank (32)
    // sorts before "c" (99), and "~" (126) after the letters, which puts "a~" behind "abc". The
    // byte 0x80 comes last, so characters compare as unsigned; as a signed char it would be
    // negative and come first.
    EXPECT_EQ(file(), fileOfNames({"a", "a1", "ab", "ab c", "abc", "a~", "B", "Zed", "\x80x"}));
}

// Ways through the sort box that must end without a change. Whole keys are stored instead of
// letters, so that Esc can be one of them.
struct SortCancelCase {
    std::string_view what;
    std::vector<std::string_view> names;
    std::vector<Key> keys;
};

class FormatsSortCancelTest : public FormatsManagerTest,
                              public ::testing::WithParamInterface<SortCancelCase> {};

TEST_P(FormatsSortCancelTest, ChangesNothingAndShowsTheMenuAgain) {
    const SortCancelCase& one = GetParam();
    std::string bytes;
    for (std::string_view name : one.names)
        bytes += namedRecord(name);
    folder.writeFile("SUMCRFT1.DAT", bytes);
    blockRewrites();
    press(keys::kEnter);
    press('S');
    for (const Key& key : one.keys)
        terminal.press(key);
    runList();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    for (int row = 16; row <= 21; ++row)
        expectText(row, 67, std::string(13, ' '));

    // Leaving does not rewrite (a rewrite would wait at the trap).
    press(keys::kEsc);
    press(keys::kEsc);
    show();
}

// "a", "B", "c" is in order only when case is ignored, since by character code "B" would come
// first. Even a Yes changes nothing there, and a single format has nothing to sort.
INSTANTIATE_TEST_SUITE_P(
    Ways, FormatsSortCancelTest,
    ::testing::Values(
        SortCancelCase{
            "already sorted", {"a", "B", "c"}, {keys::ordinary('N'), keys::ordinary('y')}},
        SortCancelCase{"one format", {"Only"}, {keys::ordinary('N'), keys::ordinary('y')}},
        SortCancelCase{"no", {"b", "a"}, {keys::ordinary('T'), keys::ordinary('n')}},
        SortCancelCase{"Esc in the list", {"b", "a"}, {keys::ordinary(keys::kEsc)}}));

// ---- names the pick list would read as marks ----

TEST_F(FormatsManagerTest, NamesWithADashOrACaretAreShownAndChosenAsTheyStand) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"-minus", "2^3 drill", "Last"}));
    // Two steps must end on row 7, which shows that "-minus" and "2^3 drill" count as ordinary
    // items the highlight can rest on.
    down(2);
    runList();
    expectText(5, 39, listItem("-minus"));
    expectText(6, 39, listItem("2^3 drill"));
    EXPECT_EQ(highlightedRow(), 7);

    down(1);
    press(keys::kEnter);
    runList();
    EXPECT_EQ(formats.currentFormat, 2);
}

// ---- load ----

TEST_F(FormatsManagerTest, AnAbandonedLoadLeavesAtOnce) {
    // A folder with the name of the data file makes the load fail. Esc gives up at the error, and
    // the list must return before it draws its window.
    std::filesystem::create_directory(folder.path() / "SUMCRFT1.DAT");
    press(keys::kEsc);
    show();
    EXPECT_FALSE(formats.formatsLoaded);
    EXPECT_NE(console.screen().at(4, 37).ch, 218);
}

// ---- view ----

// What the view shows inside its window on rows 16 to 20, from column 6.
struct ViewCase {
    std::string_view what;
    WorksheetFormat format;
    std::array<std::string_view, 5> rows16to20;
};

// The fourth row names the choice that belongs to the type and is empty where there is nothing to
// say. The count is type-dependent too: 301 reads "> 300" for integer division but stays 301 for
// division tables, and two-number addition shows 1001 as "> 1000". Three-number addition moves the
// bottom range down a row to make room for the middle one.
const ViewCase kViewCases[] = {
    {"subtraction",
     sampleFormat("S", ProblemType::Subtraction),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", "", " Unique : 120"}},
    {"division with remainders",
     sampleFormat("D", ProblemType::Division, 1),
     {" Divisor : 10 - 50", " Dividend: 5 - 20", "", " Ans: Allow Remainders", " Unique : 120"}},
    {"integer division",
     withUniqueCount(sampleFormat("D", ProblemType::Division, 2), 301),
     {" Divisor : 10 - 50", " Dividend: 5 - 20", "", " Ans: Integer only", " Unique : > 300"}},
    {"division tables",
     withUniqueCount(sampleFormat("D", ProblemType::Division, 3), 301),
     {" Divisor : 10 - 50", " Dividend: 5 - 20", "", " Ans: Division tables", " Unique : 301"}},
    {"three-number addition",
     sampleThreeNumberAddition("Sum3"),
     {" Top    : 1 - 9", " Middle : 2 - 8", " Bottom : 30 - 700", "", " Unique : 120"}},
    {"two-number addition",
     withUniqueCount(sampleFormat("A", ProblemType::Addition, 0), 1001),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", "", " Unique : > 1000"}},
    {"addition without regrouping",
     withRegrouping(sampleFormat("A", ProblemType::Addition, 0), Regrouping::None),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", " Regroup: None", " Unique : 120"}},
    {"three-number addition, every problem regrouping",
     withRegrouping(sampleThreeNumberAddition("Sum3"), Regrouping::EveryProblem),
     {" Top    : 1 - 9", " Middle : 2 - 8", " Bottom : 30 - 700", " Regroup: Every problem",
      " Unique : 120"}},
    {"subtraction, every problem regrouping",
     withRegrouping(sampleFormat("S", ProblemType::Subtraction), Regrouping::EveryProblem),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", " Regroup: Every problem", " Unique : 120"}},
    {"multiplication without the rule",
     sampleFormat("M", ProblemType::Multiplication, 0),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", "", " Unique : 120"}},
    {"multiplication, top >= bottom",
     sampleFormat("M", ProblemType::Multiplication, 1),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", " Top digits: >= bottom", " Unique : 120"}},
    {"multiplication, top < bottom",
     sampleFormat("M", ProblemType::Multiplication, 2),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", " Top digits: < bottom", " Unique : 120"}},
    {"variety add + subtract",
     sampleFormat("V", ProblemType::Variety, 1),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", " Mix: Add + Subtract", " Unique : 120"}},
    {"variety add + sub + mult",
     sampleFormat("V", ProblemType::Variety, 4),
     {" Top    : 10 - 50", " Bottom : 5 - 20", "", " Mix: Add + Sub + Mult", " Unique : 120"}},
};

// Pads to the 23 inner columns of the view, 6 to 28, so text left over behind a shorter line is
// noticed. The longest expected line, " Regroup: Every problem", fills them exactly.
std::string inView(std::string_view text) {
    std::string row(text);
    row.resize(23, ' ');
    return row;
}

class FormatsViewTest : public FormatsManagerTest,
                        public ::testing::WithParamInterface<ViewCase> {};

TEST_P(FormatsViewTest, ShowsTheSettingsOfTheType) {
    const ViewCase& one = GetParam();
    folder.writeFile("SUMCRFT1.DAT", recordBytes(one.format));
    press(keys::kEnter);
    press('v');
    runList();
    expectText(10, 6, inView(" " + std::string(problemTypeName(one.format.problemType))));
    expectText(11, 6, inView(""));
    expectText(12, 6, inView(" Prob horiz.:  6"));
    expectText(13, 6, inView(" Prob vert. :  8"));
    expectText(15, 6, inView(" Ranges"));
    for (int row = 16; row <= 20; ++row)
        expectText(row, 6, inView(one.rows16to20[static_cast<std::size_t>(row - 16)]));
}

INSTANTIATE_TEST_SUITE_P(Types, FormatsViewTest, ::testing::ValuesIn(kViewCases));

TEST_F(FormatsManagerTest, ViewWindowColoursAndHintBar) {
    folder.writeFile("SUMCRFT1.DAT", recordBytes(sampleFormat("Div", ProblemType::Division, 1)));
    press(keys::kEnter);
    press('V');
    runList();
    const Screen& screen = console.screen();
    // The borders run from column 5 to 29 and from row 9 to 21. The full block (219) at column 30
    // therefore lies just outside the window.
    EXPECT_EQ(screen.at(9, 5).ch, 218);
    EXPECT_EQ(screen.at(21, 29).ch, 217);
    EXPECT_EQ(screen.at(10, 30).ch, 219);
    EXPECT_EQ(colorsAt(9, 5), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(10, 7), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(12, 7), (ColorPair{0, 3}));
    // Labels and values differ in colour, and the value's colour begins right behind the colon. In
    // row 19 the colon of "Ans:" is at column 10 and still belongs to the label, while the text at
    // 12 is the value.
    EXPECT_EQ(colorsAt(12, 21), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(16, 6), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(16, 16), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(19, 10), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(19, 12), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(20, 7), (ColorPair{0, 3}));
    EXPECT_EQ(colorsAt(20, 15), (ColorPair{1, 3}));
    expectText(25, 1, "   <Esc> - exit" + std::string(36, ' ') + "<Enter> - print worksheets   ");
}

TEST_F(FormatsManagerTest, EscLeavesTheViewBlankAndTheListFromItsStart) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"One", "Two"}));
    down(1);
    press(keys::kEnter);
    press('V');
    // A key next to Enter in code must be passed over. Had it closed the view, the Esc after it
    // would have left the list, and the run would have ended early.
    press(keys::kEnter - 1);  // neither Esc nor Enter
    press(keys::kEsc);
    runList();
    // One column and one row more than the window are checked, so that what was drawn outside its
    // border is gone too.
    for (int row = 9; row <= 22; ++row)
        expectText(row, 5, std::string(26, ' '));
    EXPECT_EQ(colorsAt(15, 10), (ColorPair{0, 7}));
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(highlightedRow(), 5);
}

TEST_F(FormatsManagerTest, EnterHandsTheFormatToThePrintRunAtTheRight) {
    // Only a record as the setup flow makes it reaches the print run: with its ranges' own count.
    WorksheetFormat two = sampleFormat("Two");
    // Top 10 to 50 and bottom 5 to 20 make 41 * 16 = 656 pairs. In 55 of them the bottom is
    // larger, from ten for top 10 to one for top 19, which leaves 601 subtractions. The sample's
    // own count of 120 would not match its ranges.
    two.uniqueCount = 601;
    folder.writeFile("SUMCRFT1.DAT", namedRecord("One") + recordBytes(two));
    down(1);
    press(keys::kEnter);
    press('V');
    press(keys::kEnter);
    runList();
    expectText(21, 37, "Number of pages to print (1 to 5) ");
}

TEST_F(FormatsManagerTest, ADamagedFormatIsShownButNeverPrinted) {
    WorksheetFormat damaged = sampleFormat("Bad");
    // 55 is outside the 3 to 10 allowed. The view still shows the value as stored, and the check
    // stops Enter before the question for the number of pages.
    damaged.acrossCount = 55;
    folder.writeFile("SUMCRFT1.DAT", recordBytes(damaged));
    press(keys::kEnter);
    press('V');
    press(keys::kEnter);
    runList();
    expectText(12, 6, inView(" Prob horiz.:  55"));
    EXPECT_NE(textAt(21, 37, 6), "Number");
    const std::string row25 = textAt(25, 1, 80);
    EXPECT_NE(row25.find(" Damaged format: acrossCount 55 is outside 3 to 10 "), std::string::npos)
        << row25;
    EXPECT_EQ(colorsAt(25, 40), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));

    // Still on view: Esc leaves it.
    press(keys::kEnter);
    press('V');
    press(keys::kEnter);
    // The refusal leaves the view open, so Esc is what closes it. Nothing may have reached the
    // printer by then.
    press(keys::kEsc);
    runList();
    EXPECT_FALSE(menuShown());
    expectText(12, 6, std::string(23, ' '));
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(FormatsManagerTest, ADamagedRecordNamesTheFieldThatItsMessageLeavesOut) {
    // No dividend is a multiple of the divisor: no integer-only division is possible.
    WorksheetFormat damaged = sampleFormat("Bad", ProblemType::Division, 2);
    damaged.topDigits = 1;
    // The divisor can only be 7 and the dividend runs from 8 to 13, between the multiples 7 and
    // 14, so not one problem is possible and a stored count of 1 cannot be right.
    damaged.rangeMin = {0, 7, 8, 8};
    damaged.rangeMax = {0, 7, 13, 13};
    damaged.uniqueCount = 1;
    folder.writeFile("SUMCRFT1.DAT", recordBytes(damaged));
    press(keys::kEnter);
    press('V');
    press(keys::kEnter);
    runList();
    const std::string row25 = textAt(25, 1, 80);
    // The reason given after the second colon does not say which field is meant, so the field's
    // name is put in front of it.
    EXPECT_NE(row25.find(" Damaged format: uniqueCount: the ranges allow no problem of this type "),
              std::string::npos)
        << row25;
    EXPECT_NE(textAt(21, 37, 6), "Number");
}

TEST_F(FormatsManagerTest, ADamagedFieldShowsItsControlCodesEscaped) {
    folder.writeFile("SUMCRFT1.DAT",
                     recordBytes(recordWithTypeText(sampleFormat("Bad"), "\x1b[2J\nX")));
    press(keys::kEnter);
    press('V');
    press(keys::kEnter);
    runList();
    const std::string row25 = textAt(25, 1, 80);
    // Escape and line feed appear as the four visible characters \x1b and \x0a. Written as they
    // are, they could act on the terminal instead of showing what the record holds.
    EXPECT_NE(row25.find(" Damaged format: problemType: \"\\x1b[2J\\x0aX\" is not a problem type "),
              std::string::npos)
        << row25;
}

// Another program (a second menus, a command, the browser's server) may change the file while the
// table is in memory: the list shows what the file holds when it opens.
TEST_F(FormatsManagerTest, TheFileIsReadAgainWhenAnotherProgramChangedIt) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"First"}));
    press(keys::kEsc);
    // The first visit loads the table. Without a new look at the file, the second would still list
    // "First".
    show();
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Other", "Another"}));
    runList();
    expectText(5, 39, listItem("Other"));
    expectText(6, 39, listItem("Another"));
}

// A change the table holds unwritten (a save whose rewrite was abandoned) is not written over
// what another program wrote since: it is refused, said so, and the list shows the file.
TEST_F(FormatsManagerTest, AnUnwrittenChangeMadeOnAnOldViewIsRefusedWithItsMessage) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"First"}));
    press(keys::kEsc);
    show();
    // The table is changed by hand to stand for a save that could not be written: a second format
    // in slot 2 and a rewrite due at once.
    formats.slots[2] = encodeFormat(sampleFormat("Mine"));
    formats.formatCount = 2;
    formats.pendingRewrite = PendingRewrite::Now;
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"Theirs"}));
    runList();  // stops while the message stands
    expectText(25, 18, " The formats were changed elsewhere - reload ");
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(file(), fileOfNames({"Theirs"}));
    // The refused change is no longer marked, so this run opens on the other program's format
    // without the message.
    runList();
    expectText(5, 39, listItem("Theirs"));
}

// A deletion waits until the list is left; when another program changed the file meanwhile, the
// rewrite on leaving refuses it with the message instead of writing the old view over the file.
TEST_F(FormatsManagerTest, TheRewriteOnLeavingKeepsWhatAnotherProgramWroteMeanwhile) {
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"First", "Second"}));
    press(keys::kEnter);
    press('D');
    press('y');
    press('y');
    runList();  // the deletion waits in the table
    // Without a waiting deletion the rest would prove nothing, so the test ends here if the mark
    // is missing.
    ASSERT_EQ(formats.pendingRewrite, PendingRewrite::OnLeavingList);
    folder.writeFile("SUMCRFT1.DAT", fileOfNames({"First", "Second", "Third"}));
    // Called directly, because opening the list again would already look at the file before any
    // leaving could be tested.
    runUntilScriptEnds([&] { rewriteFormatsTable(program); });
    expectText(25, 18, " The formats were changed elsewhere - reload ");
    EXPECT_EQ(file(), fileOfNames({"First", "Second", "Third"}));
    // Three, not one: after the refusal the table holds what the file has, and the deletion is
    // dropped together with its mark.
    EXPECT_EQ(formats.formatCount, 3);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
}

}  // namespace

}  // namespace sumcraft
