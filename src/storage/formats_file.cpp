#include "storage/formats_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "storage/data_file_read.h"
#include "storage/fault_steps.h"
#include "storage/record_file.h"

namespace {

using Record = FormatsTable::Record;

std::uint64_t offsetOf(int slot) {
    return static_cast<std::uint64_t>(slot - 1) * FormatsTable::kRecordSize;
}

// Reads one whole record; a file cut short while it is read counts as a media error.
ErrorNumber readRecord(DataFile& file, int slot, Record& record) {
    std::string bytes;
    if (const ErrorNumber number = file.readAt(offsetOf(slot), record.size(), bytes))
        return number;
    if (bytes.size() != record.size())
        return errors::kDiskMediaError;
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return errors::kNone;
}

int recordCountOf(std::uint64_t length) {
    const std::uint64_t records = length / FormatsTable::kRecordSize;
    return static_cast<int>(std::min<std::uint64_t>(records, FormatsTable::kMostFormats));
}

StepOutcome readRecords(FaultHandler& faults, DataFile& file, FormatsTable& table) {
    std::uint64_t length = 0;
    if (runGuarded(faults, [&] { return file.size(length); }) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    table.formatCount = recordCountOf(length);
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        if (runGuarded(faults, [&] { return readRecord(file, slot, table.slots[slot]); }) ==
            StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        reachFaultPoint(fault_step::kRecordRead);
    }
    return StepOutcome::Done;
}

}  // namespace

StepOutcome loadFormats(FaultHandler& faults, FormatsTable& table) {
    const StepOutcome outcome =
        readDataFile(faults, std::string(kFormatsFileName), OpenMode::ReadOrCreate,
                     [&](DataFile& file) { return readRecords(faults, file, table); });
    if (outcome == StepOutcome::Done)
        table.formatsLoaded = true;
    return outcome;
}

FileChange rewriteFormats(FaultHandler& faults, FormatsTable& table) {
    table.formatCount = std::clamp(table.formatCount, 0, FormatsTable::kMostFormats);
    std::vector<std::string> records;
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        const Record& record = table.slots[static_cast<std::size_t>(slot)];
        records.emplace_back(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return rewriteRecordFile(faults, std::string(kFormatsFileName), kFormatsScratchFileName,
                             records, FormatsTable::kRecordSize, PastTheRecords::Dropped)
        .change;
}
