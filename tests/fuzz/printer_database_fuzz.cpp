// SUMCRFT1.PDB as any file may hold it: its entries, the install list's items, what an install
// carries over and the control codes of every function line.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "model/code_line.h"
#include "model/printer_database.h"

namespace {

// The install list shows an item without its first "^" (the hot letter's mark).
std::size_t shownLength(const std::string& item) {
    const std::size_t caret = item.find('^');
    return item.size() - (caret != std::string::npos && caret + 1 < item.size() ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PrinterDatabase database = parsePrinterDatabase(bytes);
    fuzz::require(database.entries.size() <= PrinterDatabase::kMostEntries, "at most 10 entries");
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
        fuzz::require(installed.size() <= 12, "an install carries at most 12 functions");
        for (const std::string& line : entry.codeLines) {
            const CodeLine parsed = parseCodeLine(line);
            fuzz::require(parsed.name == codeLineName(line), "the name before the first comma");
        }
    }
    return 0;
}
