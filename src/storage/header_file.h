#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/fault_handler.h"
#include "model/header_record.h"
#include "storage/file_change.h"

namespace sumcraft {

// SUMCRFT1.HDR, the page headers, and TEMP.HDR, the scratch file of its rewrite.
inline constexpr std::string_view kHeaderFileName = "SUMCRFT1.HDR";
inline constexpr std::string_view kHeaderScratchFileName = "TEMP.HDR";

// Reads the first 20 records of the header file (a missing file is created empty) into
// `records`, which is left as it was when a step was abandoned.
StepOutcome readHeaderFile(FaultHandler& faults, std::vector<HeaderRecord>& records);
// Writes the records (at most 20, each made 70 bytes) as records 1, 2, ... crash-safe over the
// header file through TEMP.HDR; bytes of the old file past the written records stay.
FileChange writeHeaderFile(FaultHandler& faults, const std::vector<HeaderRecord>& records);
// Deletes the header file; a file already gone counts as deleted.
FileChange deleteHeaderFile(FaultHandler& faults);
// Record 1 of the header file with the date placeholder replaced by `date`, or empty when the
// file is missing (it is then created empty), unreadable or has no whole first record. A print
// run goes on without a header rather than stopping, so `faults` is told each failure only to
// say so, or to keep silent (the menus), and any step it retries is tried again.
std::string readActiveHeader(FaultHandler& faults, std::string_view date);

}  // namespace sumcraft
