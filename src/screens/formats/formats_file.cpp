#include "screens/formats/formats_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/worksheet_format.h"
#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "screens/program.h"
#include "ui/error_trap.h"
#include "ui/windows.h"

namespace {

using Record = FormatsTable::Record;

std::uint64_t offsetOf(int slot) {
    return static_cast<std::uint64_t>(slot - 1) * FormatsTable::kRecordSize;
}

std::string_view bytesOf(const Record& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// Runs one file step under the formats trap, with abandonFlag cleared first.
bool guarded(Program& program, const GuardedStep& step) {
    program.abandonFlag = 0;
    return trapOf(program, TrapArea::Formats).guard(step);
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

// Writes the table into a fresh TEMP.DAT and forces it to the disk; false when abandoned.
bool writeScratchFile(Program& program, const FormatsTable& table) {
    DataFile scratch;  // closed on every way out
    if (!guarded(program, [&] { return scratch.open(kScratchFileName, OpenMode::CreateTruncate); }))
        return false;
    reachFaultPoint("temp-created");
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        // writeAt, so that a retried write lands at the same place.
        if (!guarded(program,
                     [&] { return scratch.writeAt(offsetOf(slot), bytesOf(table.slots[slot])); }))
            return false;
        reachFaultPoint("record-written");
    }
    if (!guarded(program, [&] { return scratch.sync(); }))
        return false;
    reachFaultPoint("temp-synced");
    if (!guarded(program, [&] { return scratch.close(); }))
        return false;
    reachFaultPoint("temp-closed");
    return true;
}

// Puts TEMP.DAT in the place of SUMCRFT1.DAT in one step: the old file stays whole until the
// rename, the new one is whole from then on.
bool replaceFormatsFile(Program& program) {
    if (!guarded(program, [] { return renameFile(kScratchFileName, kFormatsFileName); }))
        return false;
    reachFaultPoint("renamed");
    if (!guarded(program, [] { return syncFolder("."); }))
        return false;
    reachFaultPoint("folder-synced");
    return true;
}

}  // namespace

void loadFormats(Program& program) {
    FormatsTable& table = program.formats;
    writePleaseWait(program.console);
    DataFile file;
    if (!guarded(program, [&] { return file.open(kFormatsFileName, OpenMode::ReadWrite); }))
        return;
    std::uint64_t length = 0;
    if (!guarded(program, [&] { return file.size(length); }))
        return;
    table.formatCount = recordCountOf(length);
    for (int slot = 1; slot <= table.formatCount; ++slot) {
        if (!guarded(program, [&] { return readRecord(file, slot, table.slots[slot]); }))
            return;
        reachFaultPoint("record-read");
    }
    // Every record is in memory; a close the user abandons loses nothing.
    guarded(program, [&] { return file.close(); });
    table.formatsLoaded = 1;
}

void rewriteFormats(Program& program) {
    FormatsTable& table = program.formats;
    writeHintBar(program.console, blankRun(80));
    writePleaseWait(program.console);
    table.formatCount = std::clamp(table.formatCount, 0, FormatsTable::kMostFormats);
    if (!writeScratchFile(program, table) || !replaceFormatsFile(program))
        return;
    table.pendingRewrite = PendingRewrite::None;
}

FormatCheck checkSavedFormat(const FormatsTable& table, int slot) {
    if (slot < 1 || slot > table.formatCount)
        return FormatCheck{false, "slot", "There is no saved format in this place."};
    return validateFormat(decodeFormat(table.slots[static_cast<std::size_t>(slot)]));
}

bool isUsableFormat(const FormatsTable& table, int slot) {
    return checkSavedFormat(table, slot).valid;
}
