#include "screens/headers/header_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/error_numbers.h"
#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "screens/program.h"
#include "ui/error_trap.h"

namespace {

constexpr std::uint64_t kRecordSize = HeaderFile::kRecordSize;
constexpr std::uint64_t kMostBytes = HeaderFile::kMostHeaders * kRecordSize;
// The bytes past the written records are carried over in pieces of this size.

std::uint64_t offsetOf(std::size_t index) {
    return static_cast<std::uint64_t>(index) * kRecordSize;
}

// Runs one file step under the utilities trap, with abandonFlag cleared first.
bool guarded(Program& program, const GuardedStep& step) {
    program.abandonFlag = 0;
    return trapOf(program, TrapArea::Utilities).guard(step);
}

// Reads the whole records the editor uses from an open header file.
ErrorNumber readRecords(DataFile& file, std::vector<HeaderRecord>& records) {
    std::uint64_t length = 0;
    if (const ErrorNumber number = file.size(length))
        return number;
    const auto wanted =
        static_cast<std::size_t>(std::min(length - length % kRecordSize, kMostBytes));
    std::string bytes;
    if (const ErrorNumber number = file.readAt(0, wanted, bytes))
        return number;
    if (bytes.size() != wanted)
        return errors::kDiskMediaError;  // the file shrank while it was read
    records = splitHeaderRecords(bytes);
    return errors::kNone;
}

bool writeScratchFile(Program& program, DataFile& scratch,
                      const std::vector<HeaderRecord>& records) {
    if (!guarded(program, [&] {
            return scratch.open(std::string(kHeaderScratchFileName), OpenMode::CreateTruncate);
        }))
        return false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HeaderRecord record = headerRecordOf(records[i]);
        // writeAt, so that a retried write lands at the same place.
        if (!guarded(program, [&] { return scratch.writeAt(offsetOf(i), record); }))
            return false;
        reachFaultPoint("header-written");
    }
    if (!guarded(program, [&] {
            return copyTailInto(std::string(kHeaderFileName), offsetOf(records.size()), scratch);
        }))
        return false;
    if (!guarded(program, [&] { return scratch.sync(); }))
        return false;
    reachFaultPoint("header-scratch-synced");
    return guarded(program, [&] { return scratch.close(); });
}

}  // namespace

bool readHeaderFile(Program& program, std::vector<HeaderRecord>& records) {
    DataFile file;  // closed on every way out
    if (!guarded(program,
                 [&] { return file.open(std::string(kHeaderFileName), OpenMode::ReadWrite); }))
        return false;
    std::vector<HeaderRecord> read;
    if (!guarded(program, [&] { return readRecords(file, read); }))
        return false;
    records = std::move(read);
    // Every record is in memory; a close the user abandons loses nothing.
    guarded(program, [&] { return file.close(); });
    program.abandonFlag = 0;
    return true;
}

bool writeHeaderFile(Program& program, const std::vector<HeaderRecord>& records) {
    const std::size_t count =
        std::min(records.size(), static_cast<std::size_t>(HeaderFile::kMostHeaders));
    const std::vector<HeaderRecord> written(records.begin(),
                                            records.begin() + static_cast<std::ptrdiff_t>(count));
    DataFile scratch;
    const bool replaced = writeScratchFile(program, scratch, written) && guarded(program, [] {
                              return renameFile(kHeaderScratchFileName, kHeaderFileName);
                          });
    if (!replaced) {
        // The old file is untouched; the half-written scratch file is of no use.
        scratch.close();
        removeFile(kHeaderScratchFileName);
        return false;
    }
    reachFaultPoint("header-renamed");
    return guarded(program, [] { return syncFolder("."); });
}

bool deleteHeaderFile(Program& program) {
    const auto remove = [] {
        const ErrorNumber number = removeFile(kHeaderFileName);
        return number == errors::kFileNotFound ? errors::kNone : number;
    };
    return guarded(program, remove) && guarded(program, [] { return syncFolder("."); });
}
