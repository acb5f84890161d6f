/*
 * Feeds short literal texts through line splitting, database parsing and the choice of lines to
 * install, and compares the results. A line starting with an asterisk opens an entry, and the
 * lines below it become that entry's code lines. The limits differ by stage: parsing caps the
 * entries and their lines, installing takes fewer.
 */
#include "printer/printer_database.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "printer/text_lines.h"

namespace {

TEST(TextLines, CrLfBareCrAndNulReadAlike) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the text beyond the embedded NUL, where a plain C string would end. The
    // NUL is dropped, so its two halves join to "three".
    EXPECT_EQ(splitTextLines("one\r\ntwo\rth\0ree\r\n\r\nlast"sv, 99),
              (std::vector<std::string>{"one", "two", "three", "", "last"}));
    EXPECT_EQ(splitTextLines(std::string_view("a\r\nb\r\n")), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(splitTextLines("").empty());
    EXPECT_EQ(splitTextLines("1\r2\r3\r4\r", 2), (std::vector<std::string>{"1", "2"}));
    // An LF not after a CR is part of the line.
    EXPECT_EQ(splitTextLines("a\nb\r\n\nc"), (std::vector<std::string>{"a\nb", "\nc"}));
    EXPECT_EQ(joinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(PrinterDatabase, EntriesTakeTheirNamesFromTheThirdCharacter) {
    // Text before the first asterisk line is dropped. An entry line too short to have a third
    // character still makes an entry, with an empty name.
    const auto database = parsePrinterDatabase(
        "ignored before any entry\r\n* Epson ^ESC/P\r\nReset,27,64\r\n\r\nBold,27,69\r\n"
        "* \r\n*\r\n*-^Custom\r\nNot used,1\r\n");
    ASSERT_EQ(database.entries.size(), 4u);
    EXPECT_EQ(database.entries[0].displayName, "Epson ^ESC/P");
    EXPECT_EQ(database.entries[0].codeLines,
              (std::vector<std::string>{"Reset,27,64", "", "Bold,27,69"}));
    EXPECT_EQ(database.entries[1].displayName, "");
    EXPECT_EQ(database.entries[2].displayName, "");
    EXPECT_EQ(database.entries[3].displayName, "^Custom");
    // customEntry counts from 1, so 4 means entries[3], and 0 means that no entry matched.
    EXPECT_EQ(database.customEntry, 4);
}

TEST(PrinterDatabase, CustomNameMustMatchExactlyOnceTheFirstCaretIsGone) {
    EXPECT_TRUE(isCustomEntryName("Custom"));
    // One caret is removed before the comparison: "Cus^tom" becomes "Custom", while "^Cus^tom"
    // still holds a caret and fails.
    EXPECT_TRUE(isCustomEntryName("Cus^tom"));
    EXPECT_FALSE(isCustomEntryName("custom"));
    EXPECT_FALSE(isCustomEntryName("^Cus^tom"));
    EXPECT_FALSE(isCustomEntryName("Custom "));
    EXPECT_EQ(parsePrinterDatabase("* Epson\r\n").customEntry, 0);
}

TEST(PrinterDatabase, TenthEntryEndsTheReading) {
    std::string text;
    for (int i = 1; i <= 11; ++i)
        text += "* Printer " + std::to_string(i) + "\r\nCode,1\r\n";
    const auto database = parsePrinterDatabase(text);
    ASSERT_EQ(database.entries.size(), 10u);
    // The ninth entry has its code line, but the tenth keeps only its name because reading stops
    // at its heading.
    EXPECT_EQ(database.entries[8].codeLines.size(), 1u);
    EXPECT_EQ(database.entries[9].displayName, "Printer 10");
    EXPECT_TRUE(database.entries[9].codeLines.empty());
}

TEST(PrinterDatabase, EntryKeepsFifteenLinesAndInstallsUpToTwelve) {
    std::string text = "* Many\r";  // bare CR line ends
    for (int i = 1; i <= 17; ++i)
        text += "F" + std::to_string(i) + ",1\r";
    const auto database = parsePrinterDatabase(text);
    ASSERT_EQ(database.entries.size(), 1u);
    const auto& entry = database.entries[0];
    ASSERT_EQ(entry.codeLines.size(), 15u);
    EXPECT_EQ(entry.codeLines[14], "F15,1");
    const auto installed = installableCodeLines(entry);
    ASSERT_EQ(installed.size(), 12u);
    EXPECT_EQ(installed[11], "F12,1");
}

TEST(PrinterDatabase, InstallStopsBeforeTheFirstEmptyLine) {
    // The empty line ends the list and is not skipped, so "C,3" is left out.
    const PrinterEntry entry{"Any", {"A,1", "B,2", "", "C,3"}};
    EXPECT_EQ(installableCodeLines(entry), (std::vector<std::string>{"A,1", "B,2"}));
    EXPECT_TRUE(installableCodeLines(PrinterEntry{"Any", {"", "A,1"}}).empty());
}

}  // namespace
