// SUMCRFT1.PDB as any file may hold it, read through the program's own reader: no further than
// its ten printers reach, refused only when damaged, and its entries, the install list's items,
// what an install carries over and the control codes of every function line.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/code_line.h"
#include "model/printer_database.h"
#include "storage/printer_database_file.h"

namespace sumcraft {

namespace {

// The install list shows an item without its first "^" (the hot letter's mark).
std::size_t shownLength(const std::string& item) {
    const std::size_t caret = item.find('^');
    // The npos test has to come first: npos + 1 wraps to 0 and would pass for a position inside
    // the item. "A^BC" counts 3 of its 4 characters, while "ABC^" keeps all 4 because nothing
    // follows the caret.
    return item.size() - (caret != std::string::npos && caret + 1 < item.size() ? 1 : 0);
}

}  // namespace

}  // namespace sumcraft

// Puts the input in place as the database and reads it with the program's reader, then parses the
// same bytes directly as the yardstick for what the read gave. A run without a file or with an
// abandoned read stops at its refusal; otherwise the list item, the install lines and the code
// lines of each printer are checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::Placement placement = fuzz::placementOf(bytes);
    const fuzz::PlacedDataFile placed(kPrinterDatabaseFile, placement, bytes);
    fuzz::KeptFaults faults;
    PrinterDatabase database;
    const StepOutcome outcome =
        readPrinterDatabaseFile(faults, std::string(kPrinterDatabaseFile), database);
    if (!placed.isFile()) {
        fuzz::requireRefusedAsNoFile(outcome, faults);
        return 0;
    }
    if (outcome == StepOutcome::Abandoned) {
        fuzz::require(faults.asked == std::vector<ErrorNumber>{errors::kDiskMediaError} &&
                          !holdsPrinterDatabase(bytes.substr(0, kPrinterDatabaseReach),
                                                size <= kPrinterDatabaseReach),
                      "only a damaged database is refused");
        return 0;
    }
    const PrinterDatabase whole = parsePrinterDatabase(bytes);
    // Equal counts are settled here, because the loop below indexes whole.entries by the positions
    // of database.entries.
    fuzz::require(database.entries.size() == whole.entries.size() &&
                      database.customEntry == whole.customEntry,
                  "what is read holds every printer the reader takes");
    for (std::size_t i = 0; i < database.entries.size(); ++i)
        fuzz::require(database.entries[i].displayName == whole.entries[i].displayName &&
                          database.entries[i].codeLines == whole.entries[i].codeLines,
                      "each printer as the file holds it");
    fuzz::require(database.entries.size() <= PrinterDatabase::kMostEntries, "at most 10 entries");
    // 0 is accepted beside the entry numbers, so a database with no entries can pass.
    fuzz::require(database.customEntry >= 0 &&
                      database.customEntry <= static_cast<int>(database.entries.size()),
                  "the custom entry among the entries");
    for (const PrinterEntry& entry : database.entries) {
        fuzz::require(entry.codeLines.size() <= PrinterDatabase::kMostCodeLines,
                      "at most 15 function lines");
        fuzz::require(shownLength(installListItem(entry.displayName)) <= 22,
                      "install list items within 22");
        isCustomEntryName(entry.displayName);
        const auto installed = installableCodeLines(entry);
        // An entry may hold 15 function lines but an install takes over 12 at most, so
        // installableCodeLines has to leave some out of a full entry.
        fuzz::require(installed.size() <= 12, "an install carries at most 12 functions");
        for (const std::string& line : entry.codeLines) {
            const CodeLine parsed = parseCodeLine(line);
            // Two routes to one name: the full parse and codeLineName must agree on every line,
            // however odd its contents.
            fuzz::require(parsed.name == codeLineName(line), "the name before the first comma");
        }
    }
    return 0;
}
