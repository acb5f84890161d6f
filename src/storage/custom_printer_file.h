#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_numbers.h"

class DataFile;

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
// Reads the whole records of an open custom printer file, at most 11; 0 on success.
ErrorNumber readCustomRecords(DataFile& file, std::vector<std::string>& records);
// The lines an install writes for the custom printer: at most 11 records without trailing
// blanks, or the single name "Custom" when the file holds no record.
std::vector<std::string> customInstallLines(const std::vector<std::string>& records);
