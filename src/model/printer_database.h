#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_lines.h"

namespace sumcraft {

// One printer of the database: its display name as read ("^" marks its hot letter) and its
// function lines in file order.
struct PrinterEntry {
    std::string displayName;
    std::vector<std::string> codeLines;
};

// The printers of "SUMCRFT1.PDB" and which of them installs the custom printer.
struct PrinterDatabase {
    static constexpr std::size_t kMostEntries = 10;
    static constexpr std::size_t kMostCodeLines = 15;

    std::vector<PrinterEntry> entries;
    int customEntry = 0;  // entry number from 1; 0 when there is none
};

inline constexpr std::string_view kPrinterDatabaseFile = "SUMCRFT1.PDB";

// The start of the database that its reader takes: ten printers of an entry line and 15
// function lines, and as many lines again for notes (before the first printer, or past the 15th
// function of one, read and passed over), all at their longest. Lines after the tenth entry line
// are never read.
inline constexpr std::size_t kPrinterDatabaseReach =
    textLinesBytes(2 * PrinterDatabase::kMostEntries * (1 + PrinterDatabase::kMostCodeLines));

// True when the start of the file read (at most kPrinterDatabaseReach bytes; `whole` when it is
// all of the file) holds everything the reader takes: the whole file, or the tenth entry line
// ended within it. Only a damaged database fails this.
bool holdsPrinterDatabase(std::string_view start, bool whole);
// Reads the database text: an entry starts at every line beginning with "*" (its name from the
// third character on), other lines are its functions. Reading stops after the tenth entry line;
// function lines past the fifteenth of an entry are dropped.
PrinterDatabase parsePrinterDatabase(std::string_view bytes);
// True for the name of the custom entry: "Custom" once its first "^" is removed.
bool isCustomEntryName(std::string_view displayName);
// The entry's functions that an install carries over: up to the first empty one, at most 12.
std::vector<std::string> installableCodeLines(const PrinterEntry& entry);
// The item of the install list for an entry: its display name cut to the 22 characters that fit
// beside the list's frame at its place ("^" not counted; a "^" whose letter is cut goes too).
std::string installListItem(std::string_view displayName);

}  // namespace sumcraft
