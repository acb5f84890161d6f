/*
 * Reads and rewrites files made of equal-sized records, whose place follows from index times
 * record size. Reading sizes the file first and asks for whole records up to the caller's limit.
 * Rewriting holds the data files lock while the new records go out in order, and then carries over
 * what lay behind them in the old file.
 */
#include "storage/record_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/file_io.h"
#include "storage/data_file_read.h"
#include "storage/data_files_lock.h"

namespace sumcraft {

namespace {

ErrorNumber readWholeRecords(DataFile& file, std::size_t recordSize, std::size_t mostRecords,
                             std::string& bytes) {
    std::uint64_t length = 0;
    if (const ErrorNumber number = file.size(length))
        return number;
    // Cuts off a partial last record: 1000 bytes in records of 300 give 900, and a limit of 2
    // records then lowers wanted to 600. recordSize must not be zero, as it divides here.
    const std::uint64_t whole = length - length % recordSize;
    const auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(whole, static_cast<std::uint64_t>(mostRecords) * recordSize));
    if (const ErrorNumber number = file.readAt(0, wanted, bytes))
        return number;
    if (bytes.size() != wanted)
        return errors::kDiskMediaError;  // the file shrank while it was read
    return errors::kNone;
}

}  // namespace

StepOutcome readRecordFile(FaultHandler& faults, const std::filesystem::path& path,
                           std::size_t recordSize, std::size_t mostRecords, std::string& bytes) {
    return readDataFile(faults, path, OpenMode::ReadOrCreate, [&](DataFile& file) {
        // The guard encloses the sizing as well as the read, so a retry measures the file afresh.
        return runGuarded(faults,
                          [&] { return readWholeRecords(file, recordSize, mostRecords, bytes); });
    });
}

RewriteResult rewriteRecordFile(FaultHandler& faults, const std::filesystem::path& target,
                                std::string_view scratchName,
                                const std::vector<std::string>& records, std::size_t recordSize) {
    const auto offsetOf = [recordSize](std::size_t index) {
        // Widened before multiplying, so the product is formed in 64 bits even where size_t is
        // narrower.
        return static_cast<std::uint64_t>(index) * recordSize;
    };
    DataFilesLock lock;
    if (lock.take(faults, target) == StepOutcome::Abandoned)
        return {FileChange::NotMade, RewriteStep::None};
    return rewriteCrashSafe(faults, target, scratchName, [&](ScratchWriter& writer) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (writer.write(offsetOf(i), records[i]) == StepOutcome::Abandoned)
                return StepOutcome::Abandoned;
        }
        // Both offsets are the end of the new records, so the tail keeps its place: after 3
        // records of 100 bytes it goes on from byte 300.
        return writer.carryOverTail(offsetOf(records.size()), offsetOf(records.size()));
    });
}

}  // namespace sumcraft
