#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/fault_handler.h"
#include "storage/file_change.h"

namespace sumcraft {

inline constexpr std::string_view kCustomPrinterFile = "SUMCRFT1.PRC";
// The editor writes the new file here first and renames it over the old one.
inline constexpr std::string_view kCustomPrinterScratchFile = "TEMP.PRC";

// The custom printer's records: record 1 its name, records 2.. one function line each.
struct CustomPrinterFile {
    static constexpr std::size_t kRecordSize = 70;
    static constexpr std::size_t kMostRecords = 11;  // the name and ten functions
};

// The whole 70-byte records of the file's bytes, blanks kept; a shorter tail is ignored.
std::vector<std::string> splitCustomRecords(std::string_view bytes);
// The lines an install writes for the custom printer: at most 11 records without trailing
// blanks, or the single name "Custom" when the file holds no record.
std::vector<std::string> customInstallLines(const std::vector<std::string>& records);

// Reads the first 11 records of the custom printer file (a missing file is created empty) into
// `records`, which is left as it was when a step was abandoned.
StepOutcome readCustomPrinterFile(FaultHandler& faults, std::vector<std::string>& records);
// Writes the 70-byte records as records 1, 2, ... crash-safe over the custom printer file
// through TEMP.PRC; bytes of the old file past the written records stay.
FileChange writeCustomPrinterFile(FaultHandler& faults, const std::vector<std::string>& records);
// Deletes the custom printer file; a file already gone counts as deleted.
FileChange deleteCustomPrinterFile(FaultHandler& faults);

}  // namespace sumcraft
