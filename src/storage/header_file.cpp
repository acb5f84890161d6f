/*
 * Reads, rewrites and deletes the page headers, stored as fixed-size records, and supplies the
 * first one for printing. Whole-list reads and writes go through the shared record file functions,
 * while readActiveHeader fetches its single record directly.
 */
#include "storage/header_file.h"

#include <algorithm>
#include <string>

#include "platform/file_io.h"
#include "storage/data_file_read.h"
#include "storage/data_file_removal.h"
#include "storage/record_file.h"

namespace sumcraft {

namespace {

const std::filesystem::path& headerFilePath() {
    static const std::filesystem::path path{std::string(kHeaderFileName)};
    return path;
}

}  // namespace

StepOutcome readHeaderFile(FaultHandler& faults, std::vector<HeaderRecord>& records) {
    std::string bytes;
    const StepOutcome outcome = readRecordFile(faults, headerFilePath(), HeaderFile::kRecordSize,
                                               HeaderFile::kMostHeaders, bytes);
    // The caller's list is replaced only after a complete read.
    if (outcome == StepOutcome::Done)
        records = splitHeaderRecords(bytes);
    return outcome;
}

FileChange writeHeaderFile(FaultHandler& faults, const std::vector<HeaderRecord>& records) {
    // Records past kMostHeaders are not written: of 25 given, the first 20 are.
    const std::size_t count =
        std::min(records.size(), static_cast<std::size_t>(HeaderFile::kMostHeaders));
    std::vector<std::string> written;
    for (std::size_t i = 0; i < count; ++i)
        written.push_back(headerRecordOf(records[i]));
    // Writing fewer records does not shorten the file: 3 written over 5 leave records 4 and 5 in
    // place.
    return rewriteRecordFile(faults, headerFilePath(), kHeaderScratchFileName, written,
                             HeaderFile::kRecordSize)
        .change;
}

FileChange deleteHeaderFile(FaultHandler& faults) {
    return removeDataFile(faults, headerFilePath(), WhenMissing::CountsAsDeleted);
}

std::string readActiveHeader(FaultHandler& faults, std::string_view date) {
    std::string record;
    const StepOutcome outcome =
        readDataFile(faults, headerFilePath(), OpenMode::ReadOrCreate, [&](DataFile& file) {
            return runGuarded(faults,
                              [&] { return file.readAt(0, HeaderFile::kRecordSize, record); });
        });
    // A read at the end of a short file can succeed with fewer bytes, so the size is checked too;
    // a partial header is never returned.
    if (outcome == StepOutcome::Abandoned || record.size() < HeaderFile::kRecordSize)
        return {};
    return replaceDatePlaceholder(record, date);
}

}  // namespace sumcraft
