#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/fault_handler.h"
#include "storage/file_change.h"

namespace sumcraft {

// The install writes the new installed printer here first and renames it over the old one, so
// that an abandoned install leaves the previous printer installed.
inline constexpr std::string_view kInstalledPrinterScratchFile = "TEMP.PRN";

// Reads the whole installed printer file (SUMCRFT1.PRN; a missing file is created empty) into
// `bytes`, which is left as it was when a step was abandoned.
StepOutcome readInstalledPrinterFile(FaultHandler& faults, std::string& bytes);
// Writes the lines (the printer's name, then its functions), each ended by CR LF, crash-safe as
// the new installed printer file through TEMP.PRN.
FileChange writeInstalledPrinterFile(FaultHandler& faults, const std::vector<std::string>& lines);

}  // namespace sumcraft
