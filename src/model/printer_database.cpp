/*
 * Reads the text of a printer database into entries and prepares an entry for the install list and
 * for installing. parsePrinterDatabase makes one pass over the lines, adding each function line to
 * the entry opened last. holdsPrinterDatabase runs the same parser on the start of a file to tell
 * whether reading further could add anything.
 */
#include "model/printer_database.h"

#include "model/installed_printer.h"
#include "model/text_lines.h"

namespace sumcraft {

namespace {

bool isEntryLine(std::string_view line) {
    return !line.empty() && line.front() == '*';
}

// "*" and one separator character come before the name; a shorter line names nothing.
std::string entryName(std::string_view line) {
    return line.size() > 2 ? std::string(line.substr(2)) : std::string();
}

}  // namespace

bool isCustomEntryName(std::string_view displayName) {
    std::string name(displayName);
    // Only the first "^" goes, so "^Custom" and "C^ustom" match but "^^Custom" does not.
    if (const auto caret = name.find('^'); caret != std::string::npos)
        name.erase(caret, 1);
    return name == "Custom";
}

PrinterDatabase parsePrinterDatabase(std::string_view bytes) {
    PrinterDatabase database;
    for (const auto& line : splitTextLines(bytes)) {
        if (isEntryLine(line)) {
            database.entries.push_back({entryName(line), {}});
            // The entry is already in the list, so its size is the entry's number from 1. The
            // first custom entry wins.
            if (database.customEntry == 0 && isCustomEntryName(database.entries.back().displayName))
                database.customEntry = static_cast<int>(database.entries.size());
            // The tenth entry therefore keeps its name but has no function lines.
            if (database.entries.size() == PrinterDatabase::kMostEntries)
                break;  // reading ends with the tenth entry line itself
            continue;
        }
        if (database.entries.empty())
            continue;  // lines before the first entry belong to no printer
        auto& codeLines = database.entries.back().codeLines;
        if (codeLines.size() < PrinterDatabase::kMostCodeLines)
            codeLines.push_back(line);
    }
    return database;
}

bool holdsPrinterDatabase(std::string_view start, bool whole) {
    return whole || parsePrinterDatabase(wholeLinesOf(start)).entries.size() ==
                        PrinterDatabase::kMostEntries;
}

std::vector<std::string> installableCodeLines(const PrinterEntry& entry) {
    std::vector<std::string> lines;
    for (const auto& line : entry.codeLines) {
        if (line.empty() || lines.size() == InstalledPrinter::kMostFunctions)
            break;
        lines.push_back(line);
    }
    return lines;
}

std::string installListItem(std::string_view displayName) {
    constexpr std::size_t kWidest = 22;
    // As the pick list reads it: the first "^" marks the letter after it.
    const std::size_t caret = displayName.find('^');
    // A "^" at the very end marks no letter, so it counts as a shown character.
    const bool marked = caret != std::string_view::npos && caret + 1 < displayName.size();
    const std::size_t shown = displayName.size() - (marked ? 1 : 0);
    if (shown <= kWidest)
        return std::string(displayName);
    // With the "^" among the first 22 characters, 23 are copied to show 22. From index 22 on, the
    // cut drops it.
    return std::string(displayName.substr(0, marked && caret < kWidest ? kWidest + 1 : kWidest));
}

}  // namespace sumcraft
