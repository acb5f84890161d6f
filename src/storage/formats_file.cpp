/*
 * Loads the formats file into a FormatsTable and writes it back without losing records beyond the
 * table's hundred. updateFormatsFile ties the steps together: lock, fresh read, version check, the
 * caller's edit, rewrite. The table carries the state between them: formatCount, the count and
 * offset of the records past the table, and the version that shows whether the file has changed.
 */
#include "storage/formats_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "storage/crash_safe_rewrite.h"
#include "storage/data_file_read.h"
#include "storage/data_files_lock.h"
#include "storage/fault_steps.h"

namespace sumcraft {

namespace {

using Record = FormatsTable::Record;

// Slots count from 1, so slot 1 is at offset 0 and slot 3 at 142 with 71-byte records. Slot 0 must
// not be passed, as the subtraction would wrap to a huge offset.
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

// The table takes the first hundred records; the whole ones past them are counted, so that no
// rewrite drops them.
void countRecords(std::uint64_t length, FormatsTable& table) {
    // The division drops an incomplete record at the end. A file of 10650 bytes has 150 records:
    // formatCount becomes 100, recordsPastTable 50 and pastTableOffset 7100.
    const std::uint64_t records = length / FormatsTable::kRecordSize;
    constexpr auto kMost = static_cast<std::uint64_t>(FormatsTable::kMostFormats);
    table.formatCount = static_cast<int>(std::min(records, kMost));
    const std::uint64_t past = records > kMost ? records - kMost : 0;
    table.recordsPastTable = static_cast<int>(std::min<std::uint64_t>(past, INT32_MAX));
    table.pastTableOffset = past > 0 ? kMost * FormatsTable::kRecordSize : 0;
}

StepOutcome readRecords(FaultHandler& faults, DataFile& file, FormatsTable& table) {
    std::uint64_t length = 0;
    if (runGuarded(faults, [&] { return file.size(length); }) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    // Sets formatCount before any record is read, so an abandoned read leaves the full count with
    // only some slots filled.
    countRecords(length, table);
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        if (runGuarded(faults, [&] { return readRecord(file, slot, table.slots[slot]); }) ==
            StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        reachFaultPoint(fault_step::kRecordRead);
    }
    return StepOutcome::Done;
}

// The table's records, then the records the file held past the hundredth, from `end` on; the
// file ends after them.
StepOutcome fillFormats(ScratchWriter& writer, const FormatsTable& table, std::uint64_t end) {
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        const Record& record = table.slots[static_cast<std::size_t>(slot)];
        const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
        if (writer.write(offsetOf(slot), bytes) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
    }
    if (table.recordsPastTable == 0)
        return StepOutcome::Done;
    // The tail is taken from where the old file holds it and put at `end`, which is lower than
    // pastTableOffset when formats were removed from a full table.
    return writer.carryOverTail(table.pastTableOffset, end);
}

}  // namespace

StepOutcome loadFormats(FaultHandler& faults, FormatsTable& table) {
    const StepOutcome outcome =
        readDataFile(faults, std::string(kFormatsFileName), OpenMode::ReadOrCreate,
                     [&](DataFile& file) { return readRecords(faults, file, table); });
    // The version is taken only from a completely read table, since a partial one would not match
    // what the file holds.
    if (outcome == StepOutcome::Done) {
        table.formatsLoaded = true;
        table.fileVersion = formatsVersion(table);
    }
    return outcome;
}

FileChange rewriteFormats(FaultHandler& faults, FormatsTable& table) {
    // Keeps the slot loop of fillFormats within the table, whatever count the caller left.
    table.formatCount = std::clamp(table.formatCount, 0, FormatsTable::kMostFormats);
    // The offset of the slot after the last one is also the length of the table's part: 98 formats
    // end at 6958.
    const std::uint64_t end = offsetOf(table.formatCount + 1);
    const FileChange change =
        rewriteCrashSafe(faults, std::string(kFormatsFileName), kFormatsScratchFileName,
                         [&](ScratchWriter& writer) { return fillFormats(writer, table, end); })
            .change;
    // After the rewrite the tail begins at `end`, so the offset must follow it; otherwise a second
    // rewrite from the same table would copy from the wrong place. With 98 formats left of 100 it
    // moves from 7100 to 6958.
    if (isMade(change)) {
        if (table.recordsPastTable > 0)
            table.pastTableOffset = end;
        table.fileVersion = formatsVersion(table);
    }
    return change;
}

StepOutcome readFormatsFile(FaultHandler& faults, FormatsTable& table) {
    // Starts from an empty table, so nothing from an earlier read survives an abandoned one.
    table = FormatsTable{};
    std::error_code unknown;
    // Links followed: a link that leads nowhere is no file yet, as the rewrite sees it.
    if (!std::filesystem::exists(std::string(kFormatsFileName), unknown) && !unknown) {
        table.formatsLoaded = true;
        table.fileVersion = formatsVersion(table);
        return StepOutcome::Done;
    }
    return loadFormats(faults, table);
}

FormatsUpdate updateFormatsFile(FaultHandler& faults, std::optional<std::uint64_t> seen,
                                FormatsTable& table,
                                const std::function<bool(FormatsTable& table)>& change) {
    // Held until the function returns, so no other holder of this lock can change the file between
    // the read and the rewrite.
    DataFilesLock lock;
    if (lock.take(faults, std::string(kFormatsFileName)) == StepOutcome::Abandoned ||
        readFormatsFile(faults, table) == StepOutcome::Abandoned)
        return FormatsUpdate::NotWritten;
    // Compared after the fresh read and before the edit, so on a mismatch the table already holds
    // the file's present formats. An empty `seen` skips the check.
    if (seen && table.fileVersion != *seen)
        return FormatsUpdate::ChangedElsewhere;
    // Whatever the callback changed before it refused stays in the table, though not in the file.
    if (!change(table))
        return FormatsUpdate::Refused;
    switch (rewriteFormats(faults, table)) {
        case FileChange::Made:
            return FormatsUpdate::Written;
        case FileChange::MadeUnsynced:
            return FormatsUpdate::WrittenUnsynced;
        case FileChange::NotMade:
            break;
    }
    return FormatsUpdate::NotWritten;
}

std::string formatsPastTableNote(const FormatsTable& table) {
    // Adds both counts back together: 100 in the table and 50 past it are told as 150.
    const std::uint64_t held = static_cast<std::uint64_t>(table.formatCount) +
                               static_cast<std::uint64_t>(table.recordsPastTable);
    return std::string(kFormatsFileName) + " holds " + std::to_string(held) +
           " formats: " + std::to_string(FormatsTable::kMostFormats) +
           " are used, the rest left as they are";
}

}  // namespace sumcraft
