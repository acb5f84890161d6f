/*
 * Translates between the custom printer file, a run of fixed-size records without separators, and
 * a list of strings, one per record. Reading fetches the bytes and then splits them; writing and
 * deleting report what became of the file. The install lines are made from a list already in
 * memory.
 */
#include "storage/custom_printer_file.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "storage/data_file_removal.h"
#include "storage/record_file.h"

namespace sumcraft {

namespace {

// Built on the first call and shared by reading, writing and deleting, so all three name the same
// file.
const std::filesystem::path& customPrinterPath() {
    static const std::filesystem::path path{std::string(kCustomPrinterFile)};
    return path;
}

}  // namespace

std::vector<std::string> splitCustomRecords(std::string_view bytes) {
    std::vector<std::string> records;
    constexpr auto kSize = CustomPrinterFile::kRecordSize;
    // An incomplete record at the end is dropped: two and a half records of bytes give two
    // strings, and empty input gives none.
    for (std::size_t offset = 0; offset + kSize <= bytes.size(); offset += kSize)
        records.emplace_back(bytes.substr(offset, kSize));
    return records;
}

// Never returns an empty list. Line i belongs to record i, as blank records are not skipped;
// records beyond kMostRecords get no line.
std::vector<std::string> customInstallLines(const std::vector<std::string>& records) {
    if (records.empty())
        return {"Custom"};
    std::vector<std::string> lines;
    const auto count = std::min(records.size(), CustomPrinterFile::kMostRecords);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(withoutTrailingBlanks(records[i]));
    return lines;
}

StepOutcome readCustomPrinterFile(FaultHandler& faults, std::vector<std::string>& records) {
    std::string bytes;
    const StepOutcome outcome =
        readRecordFile(faults, customPrinterPath(), CustomPrinterFile::kRecordSize,
                       CustomPrinterFile::kMostRecords, bytes);
    // After an abandoned read the caller's records stay as they were; a completed one replaces the
    // whole list.
    if (outcome == StepOutcome::Done)
        records = splitCustomRecords(bytes);
    return outcome;
}

FileChange writeCustomPrinterFile(FaultHandler& faults, const std::vector<std::string>& records) {
    return rewriteRecordFile(faults, customPrinterPath(), kCustomPrinterScratchFile, records,
                             CustomPrinterFile::kRecordSize)
        .change;
}

// Asks for a missing file to count as deleted, so deleting twice is no error.
FileChange deleteCustomPrinterFile(FaultHandler& faults) {
    return removeDataFile(faults, customPrinterPath(), WhenMissing::CountsAsDeleted);
}

}  // namespace sumcraft
