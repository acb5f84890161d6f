/*
 * Checks how the printer database text becomes entries and how an entry becomes the lines
 * installed for a printer. parsePrinterDatabase opens an entry at a line starting with an asterisk
 * and collects the code lines below it; installableCodeLines then cuts that list, and
 * parseCodeLine splits a line into a name and its codes. The first tests use small texts made for
 * one rule each. The later ones read the delivered file and hold it to the limits that the parser,
 * the installer and the install list set.
 */
#include "model/printer_database.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "model/code_line.h"

namespace sumcraft {

namespace {

TEST(PrinterDatabase, EntriesTakeTheirNamesFromTheThirdCharacter) {
    // The name starts at the third character whatever the second one is, so "*-^Custom" gives
    // ^Custom, while "* " and "*" give empty names. A line before the first entry belongs to none
    // and is dropped.
    const auto database = parsePrinterDatabase(
        "ignored before any entry\r\n* Epson ^ESC/P\r\nReset,27,64\r\n\r\nBold,27,69\r\n"
        "* \r\n*\r\n*-^Custom\r\nNot used,1\r\n");
    ASSERT_EQ(database.entries.size(), 4u);
    EXPECT_EQ(database.entries[0].displayName, "Epson ^ESC/P");
    // The empty line keeps its place in the entry, because installing stops at it.
    EXPECT_EQ(database.entries[0].codeLines,
              (std::vector<std::string>{"Reset,27,64", "", "Bold,27,69"}));
    EXPECT_EQ(database.entries[1].displayName, "");
    EXPECT_EQ(database.entries[2].displayName, "");
    EXPECT_EQ(database.entries[3].displayName, "^Custom");
    // The index counts from 1, which leaves 0 to say that no entry is the custom one.
    EXPECT_EQ(database.customEntry, 4);
}

TEST(PrinterDatabase, CustomNameMustMatchExactlyOnceTheFirstCaretIsGone) {
    EXPECT_TRUE(isCustomEntryName("Custom"));
    EXPECT_TRUE(isCustomEntryName("Cus^tom"));
    EXPECT_FALSE(isCustomEntryName("custom"));
    EXPECT_FALSE(isCustomEntryName("^Cus^tom"));
    EXPECT_FALSE(isCustomEntryName("Custom "));
    EXPECT_EQ(parsePrinterDatabase("* Epson\r\n").customEntry, 0);
}

TEST(PrinterDatabase, TenthEntryEndsTheReading) {
    std::string text;
    // Eleven entries are offered. The tenth still gets its name, but reading ends there, so its
    // code line is not taken, while the ninth keeps its own.
    for (int i = 1; i <= 11; ++i)
        text += "* Printer " + std::to_string(i) + "\r\nCode,1\r\n";
    const auto database = parsePrinterDatabase(text);
    ASSERT_EQ(database.entries.size(), 10u);
    EXPECT_EQ(database.entries[8].codeLines.size(), 1u);
    EXPECT_EQ(database.entries[9].displayName, "Printer 10");
    EXPECT_TRUE(database.entries[9].codeLines.empty());
}

TEST(PrinterDatabase, EntryKeepsFifteenLinesAndInstallsUpToTwelve) {
    std::string text = "* Many\r";  // bare CR line ends
    // Of 17 lines the entry keeps 15 and 12 of those can be installed, so the two limits apply one
    // after the other.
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
    const PrinterEntry entry{"Any", {"A,1", "B,2", "", "C,3"}};
    EXPECT_EQ(installableCodeLines(entry), (std::vector<std::string>{"A,1", "B,2"}));
    EXPECT_TRUE(installableCodeLines(PrinterEntry{"Any", {"", "A,1"}}).empty());
}

// --- the database delivered with the program ---

std::string deliveredBytes() {
    // Binary mode keeps CR and LF as they are in the file, which the line end test depends on. A
    // file that cannot be opened gives an empty string, and the tests that read it fail on that.
    std::ifstream in(std::string(SUMCRAFT_SOURCE_DATA_DIR) + "/SUMCRFT1.PDB", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The letter after the first caret, or else the first character, in upper case: "Epson ^ESC/P"
// gives E. The name must not be empty. The cast is needed because toupper is undefined for
// negative values.
char hotLetterOf(const std::string& name) {
    const auto caret = name.find('^');
    const char letter = caret == std::string::npos ? name.front() : name[caret + 1];
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

TEST(PrinterDatabase, InstallListItemsShowAtMost22Characters) {
    struct Case {
        std::string_view name, item;
    };
    // The caret marks the hot letter and does not count: "^Twenty-two characters!" has 23 bytes
    // but shows 22 characters and stays whole. In the case ending in ^X the cut falls before the
    // caret.
    for (const Case c : {Case{"Epson ^ESC/P", "Epson ^ESC/P"},
                         {"Twenty-two characters!", "Twenty-two characters!"},
                         {"^Twenty-two characters!", "^Twenty-two characters!"},
                         {"Twenty-three characters", "Twenty-three character"},
                         {"Epson ^LQ-2550 with the wide tractor feed", "Epson ^LQ-2550 with the"},
                         {"A name so long that its ^hot letter is cut", "A name so long that it"},
                         {"Twenty-two characters!^X", "Twenty-two characters!"},
                         {"^", "^"},
                         {"", ""}}) {
        EXPECT_EQ(installListItem(c.name), c.item) << c.name;
    }
}

TEST(DeliveredDatabase, EveryLineEndsWithCrLf) {
    const std::string bytes = deliveredBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool crBeforeLf = i + 1 < bytes.size() && bytes[i + 1] == '\n';
        const bool lfAfterCr = i > 0 && bytes[i - 1] == '\r';
        if (bytes[i] == '\r') {
            EXPECT_TRUE(crBeforeLf) << "bare CR at byte " << i;
        } else if (bytes[i] == '\n') {
            EXPECT_TRUE(lfAfterCr) << "bare LF at byte " << i;
        }
    }
}

TEST(DeliveredDatabase, PrintersInstallWholeWithValidCodesAndASetPage) {
    const PrinterDatabase database = parsePrinterDatabase(deliveredBytes());
    ASSERT_GE(database.entries.size(), 4u);
    ASSERT_GT(database.customEntry, 0);
    std::set<char> hotLetters;
    int plainEntries = 0;
    for (const auto& entry : database.entries) {
        SCOPED_TRACE(entry.displayName);
        ASSERT_FALSE(entry.displayName.empty());
        // The list stands at column 54: a name of 21 shown characters puts its shadow in column
        // 79, the last one the main menu clears afterwards.
        const std::size_t carets = entry.displayName.find('^') == std::string::npos ? 0 : 1;
        EXPECT_LE(entry.displayName.size() - carets, 21u);
        // The insertion fails for a letter already taken, so no two printers may share a hot
        // letter.
        EXPECT_TRUE(hotLetters.insert(hotLetterOf(entry.displayName)).second);
        // Every function listed reaches the installed printer.
        EXPECT_EQ(installableCodeLines(entry), entry.codeLines);
        if (entry.codeLines.empty()) {
            // An entry without codes is allowed. The custom entry is not counted here, so the
            // check after the loop asks for another entry without codes beside it.
            plainEntries += isCustomEntryName(entry.displayName) ? 0 : 1;
            continue;
        }
        int setPages = 0;
        for (const auto& line : entry.codeLines) {
            const CodeLine parsed = parseCodeLine(line);
            EXPECT_LE(parsed.name.size(), 15u) << line;
            EXPECT_FALSE(parsed.codes.empty()) << line;
            for (const long code : parsed.codes)
                EXPECT_TRUE(isByteCode(code)) << line;
            setPages += parsed.name == "Set Page" ? 1 : 0;
        }
        EXPECT_EQ(setPages, 1);
    }
    EXPECT_GE(plainEntries, 1);
}

// The page length commands of the two main printer languages, byte for byte.
TEST(DeliveredDatabase, SetPageGivesSixtySixLines) {
    const PrinterDatabase database = parsePrinterDatabase(deliveredBytes());
    // Joins the Set Page codes of the named entry into bytes. A name or function that is not found
    // gives an empty string, which fails the comparison.
    auto setPageOf = [&](std::string_view name) {
        std::string bytes;
        for (const auto& entry : database.entries) {
            if (entry.displayName != name)
                continue;
            for (const auto& line : entry.codeLines) {
                const CodeLine parsed = parseCodeLine(line);
                if (parsed.name == "Set Page") {
                    for (const long code : parsed.codes)
                        bytes += static_cast<char>(code);
                }
            }
        }
        return bytes;
    };
    // The literal is split because a hex escape takes in each hex digit that follows: unsplit, the
    // 2 and the C would become part of the escape. The final B is the byte 66.
    EXPECT_EQ(setPageOf("Epson ^ESC/P FX/LX"),
              "\x1B"
              "2\x1B"
              "CB");  // ESC 2, ESC C 66
    EXPECT_EQ(setPageOf("HP ^PCL laser"), "\x1B&l6D\x1B&l66P");
}

}  // namespace

}  // namespace sumcraft
