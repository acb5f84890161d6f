#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_lines.h"

namespace sumcraft {

inline constexpr std::string_view kInstalledPrinterFile = "SUMCRFT1.PRN";

// The installed printer as the function list offers it.
struct InstalledPrinter {
    static constexpr std::size_t kMostLines = 13;  // the name and 12 functions
    static constexpr std::size_t kMostFunctions = 12;
    static constexpr std::size_t kShownLength = 15;

    std::vector<std::string> lines;  // line 1 the printer name, then one function per line
    std::string title;               // the name cut to 15 characters
    std::vector<std::string> items;  // item k names line k + 1, cut to 15 characters
    int setPageItem = 0;             // the last item named "Set Page" exactly; 0 when none

    // The function line behind item k (from 1); empty for the placeholder items.
    std::string_view functionOf(int item) const;
};

inline constexpr std::string_view kNoPrinterCodes = "No printer codes";
inline constexpr std::string_view kNoInstalledPrinter = "No installed printer";
inline constexpr std::string_view kSetPageName = "Set Page";

// The start of "SUMCRFT1.PRN" that its reader takes: its 13 lines at their longest. Lines past
// them are never read.
inline constexpr std::size_t kInstalledPrinterReach = textLinesBytes(InstalledPrinter::kMostLines);

// True when the start of the file read (at most kInstalledPrinterReach bytes; `whole` when it is
// all of the file) holds everything the reader takes: the whole file, or 13 lines ended within
// it. Only a damaged file fails this.
bool holdsInstalledPrinter(std::string_view start, bool whole);
// Reads the text of "SUMCRFT1.PRN" (at most 13 lines) into the title and items of the function
// list: an empty file, the single line "None" or a single empty line stand for no printer, a
// single name for a printer without functions.
InstalledPrinter readInstalledPrinter(std::string_view bytes);

}  // namespace sumcraft
