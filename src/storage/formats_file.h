#pragma once

#include <string>
#include <string_view>

#include "base/fault_handler.h"
#include "model/formats_table.h"
#include "storage/file_change.h"

namespace sumcraft {

// SUMCRFT1.DAT, the saved formats on disk, and TEMP.DAT, the scratch file of its rewrite.
inline constexpr std::string_view kFormatsFileName = "SUMCRFT1.DAT";
inline constexpr std::string_view kFormatsScratchFileName = "TEMP.DAT";

// Fills the table from the formats file (a missing file is created empty), at most 100 records
// in order, and counts the whole records past them; formatsLoaded becomes true only when every
// record was read. Abandoned when the user
// abandoned a step: nothing is read after an abandoned open; after an abandoned read formatCount
// already holds the file's count and formatsLoaded stays false, so the next reader starts again.
StepOutcome loadFormats(FaultHandler& faults, FormatsTable& table);

// Writes slots 1..formatCount (formatCount cut to 100 first) crash-safe over the formats file
// through TEMP.DAT, leaving exactly 71 bytes per format; records that the file held past the
// hundredth follow them as they were. The pending-rewrite mark is the caller's to clear.
FileChange rewriteFormats(FaultHandler& faults, FormatsTable& table);

// What is said when the file holds more records than the table takes ("SUMCRFT1.DAT holds 150
// formats: 100 are used, the rest left as they are").
std::string formatsPastTableNote(const FormatsTable& table);

}  // namespace sumcraft
