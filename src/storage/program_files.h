#pragma once

#include <array>
#include <string_view>

#include "model/help_file.h"
#include "model/installed_printer.h"
#include "model/printer_database.h"
#include "storage/custom_printer_file.h"
#include "storage/formats_file.h"
#include "storage/header_file.h"
#include "storage/installed_printer_file.h"
#include "storage/print_journal_file.h"

namespace sumcraft {

// Every file the program keeps or reads in the current directory, in its disk spelling.
inline constexpr std::array<std::string_view, 8> kProgramFiles{
    kFormatsFileName,   kFormatsScratchFileName, kHeaderFileName,      kInstalledPrinterFile,
    kCustomPrinterFile, kPrinterDatabaseFile,    help_file::kFileName, kJournalFileName,
};

// The scratch files that the rewrites of the headers, the printer files and the journal make
// beside them and remove when they find them (TEMP.DAT, the formats', is among the files above).
inline constexpr std::array<std::string_view, 4> kOtherScratchFiles{
    kHeaderScratchFileName,
    kInstalledPrinterScratchFile,
    kCustomPrinterScratchFile,
    kJournalScratchFileName,
};

}  // namespace sumcraft
