// The printer text files are read only as far as their formats reach: the installed printer's 13
// lines and the database's ten printers, at 255 characters a line. What lies past them is never
// read; a file whose lines do not end within that reach is refused as damaged, in words.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "model/installed_printer.h"
#include "model/printer_database.h"
#include "storage/installed_printer_file.h"
#include "storage/printer_database_file.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// 13 lines of 255 characters with their CR LF ends; ten entries of 16 lines, and as many lines
// again of notes.
constexpr std::size_t kInstalledPrinterReach = 13 * 257;
constexpr std::size_t kDatabaseReach = 2 * 10 * 16 * 257;

std::string lines(int count, std::string_view stem) {
    std::string bytes;
    for (int n = 1; n <= count; ++n)
        bytes += std::string(stem) + std::to_string(n) + "\r\n";
    return bytes;
}

// What a reader made of the file: the lines it took, or "damaged" and what it said.
struct Read {
    std::vector<std::string> taken;
    std::vector<ErrorNumber> asked;
    std::vector<std::string> reasons;
};

Read readInstalledPrinterThroughItsFile() {
    ScriptedFaults faults;
    std::string bytes;
    Read read;
    if (readInstalledPrinterFile(faults, bytes) == StepOutcome::Done)
        read.taken = readInstalledPrinter(bytes).lines;
    read.asked = faults.asked;
    read.reasons = faults.reasons;
    return read;
}

Read readDatabaseThroughItsFile() {
    ScriptedFaults faults;
    PrinterDatabase database;
    Read read;
    if (readPrinterDatabaseFile(faults, std::string(kPrinterDatabaseFile), database) ==
        StepOutcome::Done)
        for (const PrinterEntry& entry : database.entries)
            read.taken.push_back(entry.displayName);
    read.asked = faults.asked;
    read.reasons = faults.reasons;
    return read;
}

// The reader took `taken` lines or printers without a word, or, for 0, refused the file as
// damaged with the reason.
void expectRead(const Read& read, const std::string& name, std::size_t taken,
                const std::string& damaged) {
    EXPECT_EQ(read.taken.size(), taken) << name;
    if (taken > 0) {
        EXPECT_TRUE(read.asked.empty()) << name;
        return;
    }
    EXPECT_EQ(read.asked, std::vector<ErrorNumber>{errors::kDiskMediaError}) << name;
    EXPECT_EQ(read.reasons, std::vector<std::string>{damaged}) << name;
}

TEST(PrinterTextFile, TheInstalledPrinterIsReadNoFurtherThanItsThirteenLines) {
    TempFolder folder;
    const std::string file(kInstalledPrinterFile);
    const std::string thirteen = lines(13, "Function ");
    const std::string longest = lines(12, "F") + std::string(255, 'x') + "\r\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::size_t taken;  // lines; 0 for a refusal
    };
    const Case cases[] = {
        {"thirteen lines, then a megabyte without a line end", thirteen + std::string(1 << 20, 'x'),
         13},
        {"the thirteenth line at its longest, then more", longest + lines(50, "More "), 13},
        {"no line end within the reach", std::string(kInstalledPrinterReach + 1, 'x'), 0},
        {"twelve lines, then one too long",
         lines(12, "F") + std::string(kInstalledPrinterReach, 'x'), 0},
        {"a short file with a long line", "Name\r\n" + std::string(3000, 'x'), 2},
    };
    for (const Case& c : cases) {
        folder.writeFile(file, c.bytes);
        expectRead(readInstalledPrinterThroughItsFile(), c.name, c.taken,
                   file + " is damaged: more than 3341 bytes before its 13th line ends");
    }
}

TEST(PrinterTextFile, TheDatabaseIsReadNoFurtherThanItsTenthPrinter) {
    TempFolder folder;
    const std::string file(kPrinterDatabaseFile);
    std::string eleven;
    for (int n = 1; n <= 11; ++n)
        eleven += "* Printer " + std::to_string(n) + "\r\n" + lines(15, "Code ");
    struct Case {
        std::string name;
        std::string bytes;
        std::size_t taken;  // printers; 0 for a refusal
    };
    const Case cases[] = {
        {"eleven printers, then a megabyte without a line end", eleven + std::string(1 << 20, 'x'),
         10},
        {"notes before the first printer", lines(300, "Note ") + "* Only\r\nReset,27,64\r\n", 1},
        {"one printer, then nothing but an endless line",
         "* One\r\n" + std::string(kDatabaseReach, 'x'), 0},
    };
    for (const Case& c : cases) {
        folder.writeFile(file, c.bytes);
        expectRead(readDatabaseThroughItsFile(), c.name, c.taken,
                   file + " is damaged: more than 82240 bytes before its tenth printer");
    }
}

}  // namespace

}  // namespace sumcraft
