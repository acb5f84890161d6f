// What every reader of a data file asks of the file system: reading needs no write access, a
// missing file is created only at a name that is free, never through a link, and what stands at
// the name without being a file (a pipe, a device, a folder) is refused at once, in words.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "model/formats_table.h"
#include "model/help_file.h"
#include "model/printer_database.h"
#include "storage/custom_printer_file.h"
#include "storage/data_file_copy.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"
#include "storage/help_file_reader.h"
#include "storage/installed_printer_file.h"
#include "storage/print_journal_file.h"
#include "storage/printer_database_file.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/not_a_file.h"
#include "support/screen_test.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDate = "12-21-2026";
constexpr std::string_view kAbandoned = "(abandoned)";

std::string joined(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}

// The database as its lines: each entry line, then its function lines.
std::string linesOf(const PrinterDatabase& database) {
    std::string bytes;
    for (const PrinterEntry& entry : database.entries) {
        bytes += "* " + entry.displayName + "\r\n";
        for (const std::string& line : entry.codeLines)
            bytes += line + "\r\n";
    }
    return bytes;
}

// The help file's header as its lines: the page count, the index, the line that ends it.
std::string linesOf(const HelpHeader& header) {
    std::string bytes = std::to_string(header.pageCount) + "\r\n";
    for (const HelpIndexEntry& entry : header.index)
        bytes += std::to_string(entry.page) + entry.title + "\r\n";
    return bytes + "\r\n";
}

std::string recordOf(std::string_view text, std::size_t size) {
    std::string record(text);
    record.resize(size, ' ');
    return record;
}

// One reader of a data file: what the file holds for the test and what the reader makes of it
// (the bytes it read, or "(abandoned)").
struct Reader {
    std::string_view name;
    std::string_view file;
    TrapArea area;
    std::string bytes;
    std::string (*read)(FaultHandler& faults);
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

const Reader kReaders[] = {
    {"Formats", kFormatsFileName, TrapArea::Formats, recordOf("Alpha", 71) + recordOf("Beta", 71),
     [](FaultHandler& faults) {
         FormatsTable table;
         if (loadFormats(faults, table) == StepOutcome::Abandoned)
             return std::string(kAbandoned);
         std::string bytes;
         for (int slot = 1; slot <= table.formatCount; ++slot)
             bytes.append(table.slots[slot].begin(), table.slots[slot].end());
         return bytes;
     }},
    {"Headers", kHeaderFileName, TrapArea::Utilities,
     recordOf("Class 4B", 70) + recordOf("Class 5A", 70),
     [](FaultHandler& faults) {
         std::vector<HeaderRecord> records;
         return readHeaderFile(faults, records) == StepOutcome::Abandoned ? std::string(kAbandoned)
                                                                          : joined(records);
     }},
    // Read silently for a print run: a failure gives no header rather than a message.
    {"ActiveHeader", kHeaderFileName, TrapArea::Silent, recordOf("Class 4B", 70),
     [](FaultHandler& faults) { return readActiveHeader(faults, kDate); }},
    {"CustomPrinter", kCustomPrinterFile, TrapArea::Utilities,
     recordOf("Mine", 70) + recordOf("Bold,27,69", 70),
     [](FaultHandler& faults) {
         std::vector<std::string> records;
         return readCustomPrinterFile(faults, records) == StepOutcome::Abandoned
                    ? std::string(kAbandoned)
                    : joined(records);
     }},
    {"InstalledPrinter", "SUMCRFT1.PRN", TrapArea::Printing, "Epson\r\nSet Page,27,67\r\n",
     [](FaultHandler& faults) {
         std::string bytes;
         return readInstalledPrinterFile(faults, bytes) == StepOutcome::Abandoned
                    ? std::string(kAbandoned)
                    : bytes;
     }},
    {"PrinterDatabase", kPrinterDatabaseFile, TrapArea::Printing,
     "* Epson\r\nReset,27,64\r\n* ^Custom\r\n",
     [](FaultHandler& faults) {
         PrinterDatabase database;
         return readPrinterDatabaseFile(faults, std::string(kPrinterDatabaseFile), database) ==
                        StepOutcome::Abandoned
                    ? std::string(kAbandoned)
                    : linesOf(database);
     }},
    {"HelpFile", help_file::kFileName, TrapArea::Utilities, "2\r\n1Start\r\n2Keys\r\n\r\n",
     [](FaultHandler& faults) {
         HelpFileReader reader;
         HelpHeader header;
         return reader.open(faults, std::string(help_file::kFileName)) == StepOutcome::Abandoned ||
                        reader.readHeader(faults, header) == StepOutcome::Abandoned
                    ? std::string(kAbandoned)
                    : linesOf(header);
     }},
    // Read by the commands (history, a mark's rebuild): a missing journal is no journal.
    {"Journal", kJournalFileName, TrapArea::Silent,
     "2025-03-14 09:30:05 run=437 pages=1 mode=each answers=no to=text design=printer "
     "line=dash division=5 type=Variety across=3 down=3 top-digits=1 option=1 bottom-digits=1 "
     "min=0,0,0 max=9,9,9 unique=100 regrouping=any name=Mix\r\n",
     [](FaultHandler& faults) {
         JournalRead read;
         if (readPrintJournal(faults, read) == StepOutcome::Abandoned)
             return std::string(kAbandoned);
         std::string bytes;
         for (const PrintedRun& run : read.text.runs)
             bytes += journalLine(run);
         return bytes;
     }},
    // The Files menu's Load and Backup read any data file whole, in pieces.
    {"CopySource", kHeaderFileName, TrapArea::Utilities, recordOf("Class 4B", 70),
     [](FaultHandler& faults) {
         if (copyDataFile(faults, std::string(kHeaderFileName), "copy", [] {}).change ==
             FileChange::NotMade)
             return std::string(kAbandoned);
         std::ifstream in("copy", std::ios::binary);
         return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
     }},
};

class DataFileReadTest : public ScreenTest, public ::testing::WithParamInterface<Reader> {
  protected:
    std::string read(const Reader& reader) {
        ErrorTrap trap = trapOf(program, reader.area);
        return reader.read(trap);
    }
    TempFolder folder;
};

// Root may write any file, so the reader runs as an unprivileged user, for whom the read-only
// file binds as it would for its owner.
TEST_P(DataFileReadTest, ReadOnlyFileIsReadWithoutAMessage) {
    const Reader& reader = GetParam();
    folder.writeFile(reader.file, reader.bytes);
    fs::permissions(folder.path(), fs::perms::all);
    fs::permissions(reader.file,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ChildEnd end = runInChild([&] {
        ASSERT_TRUE(dropPrivileges());
        EXPECT_EQ(read(reader), reader.bytes);
        EXPECT_EQ(textAt(25, 1, 80), std::string(80, ' ')) << "no message on row 25";
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(folder.readFile(reader.file), reader.bytes);
}

// A link at the file's name that leads nowhere is a file not found: opening the screen must not
// create a file where the link points.
TEST_P(DataFileReadTest, LinkThatLeadsNowhereCreatesNothing) {
    const Reader& reader = GetParam();
    fs::create_directory("elsewhere");
    fs::create_symlink("elsewhere/gone", reader.file);
    press(keys::kEsc);
    const std::string read = this->read(reader);
    if (reader.name == "ActiveHeader" || reader.name == "Journal") {
        EXPECT_EQ(read, "");
        EXPECT_EQ(terminal.keysLeft(), 1u) << "nothing is asked";
    } else {
        EXPECT_EQ(read, kAbandoned);
        expectText(25, 19, " FILE NOT FOUND ");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status("elsewhere/gone")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(reader.file)));
}

// Nothing waits (each read runs in a child that a deadline ends), nothing is made or changed at
// the name, and the refusal says what stands there, as " BAD FILE NAME " with its reason (which
// the print run's silent trap keeps to itself, as it keeps every failure of the header).
TEST_P(DataFileReadTest, WhatIsNoFileIsRefusedAtOnceWithItsReason) {
    const Reader& reader = GetParam();
    for (const NotAFile kind : kNotAFiles) {
        SCOPED_TRACE(nameOf(kind));
        if (const std::string why = makeNotAFile(kind, reader.file); !why.empty()) {
            std::cout << "[ SKIPPED  ] " << why << '\n';
            continue;
        }
        const ChildEnd end = runInChildWithin(5, [&] {
            ScriptedFaults faults;
            const std::string read = reader.read(faults);
            EXPECT_EQ(read, reader.name == "ActiveHeader" ? "" : kAbandoned);
            EXPECT_EQ(faults.asked, std::vector<ErrorNumber>{errors::kBadFileName});
            const std::string said =
                std::string(reader.file) + " " + std::string(foundAs(kind)) + ", not a file";
            EXPECT_EQ(faults.reasons, std::vector<std::string>{said});
        });
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.status, 0);
        const auto status = fs::symlink_status(reader.file);
        EXPECT_EQ(fs::is_directory(status), kind == NotAFile::Folder);
        EXPECT_EQ(fs::is_fifo(status), kind == NotAFile::Pipe);
        EXPECT_FALSE(fs::exists("copy"));
        fs::remove(reader.file);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, DataFileReadTest, ::testing::ValuesIn(kReaders), CaseName());

}  // namespace

}  // namespace sumcraft
