/*
 * Reads and replaces a small text file of lines at one fixed path. Reading fetches a bounded start
 * of the file into a local buffer and hands it over on success. Writing takes the data files lock
 * first, then lays the lines end to end through the scratch writer that rewriteCrashSafe supplies.
 */
#include "storage/installed_printer_file.h"

#include <cstdint>
#include <filesystem>

#include "model/installed_printer.h"
#include "platform/file_io.h"
#include "storage/crash_safe_rewrite.h"
#include "storage/data_file_read.h"
#include "storage/data_files_lock.h"

namespace sumcraft {

namespace {

const std::filesystem::path& installedPrinterPath() {
    // Built on the first call and then kept, so the returned reference stays valid after the call.
    static const std::filesystem::path path{std::string(kInstalledPrinterFile)};
    return path;
}

// Only a damaged file has lines that long: the install writes 13 short ones.
const std::string& damage() {
    static const std::string text =
        "more than " + std::to_string(kInstalledPrinterReach) + " bytes before its 13th line ends";
    return text;
}

}  // namespace

StepOutcome readInstalledPrinterFile(FaultHandler& faults, std::string& bytes) {
    // The read fills this local string, not the caller's, so that an abandoned step cannot leave
    // bytes half changed.
    std::string read;
    const StepOutcome outcome =
        readDataFile(faults, installedPrinterPath(), OpenMode::ReadOrCreate, [&](DataFile& file) {
            return readTextFileStart(faults, file, installedPrinterPath(), kInstalledPrinterReach,
                                     holdsInstalledPrinter, damage(), read);
        });
    if (outcome == StepOutcome::Done)
        bytes = std::move(read);
    return outcome;
}

FileChange writeInstalledPrinterFile(FaultHandler& faults, const std::vector<std::string>& lines) {
    // Declared at function level so that it outlives the whole rewrite below, not just the check
    // that it was taken.
    DataFilesLock lock;
    if (lock.take(faults, installedPrinterPath()) == StepOutcome::Abandoned)
        return FileChange::NotMade;
    return rewriteCrashSafe(faults, installedPrinterPath(), kInstalledPrinterScratchFile,
                            [&](ScratchWriter& writer) {
                                std::uint64_t offset = 0;
                                for (const std::string& line : lines) {
                                    const std::string text = line + "\r\n";
                                    if (writer.write(offset, text) == StepOutcome::Abandoned)
                                        return StepOutcome::Abandoned;
                                    // Advances by the length with CR LF: "AB" takes 4 bytes at 0,
                                    // so the next line goes to 4. Counting without the ending
                                    // would let lines overwrite each other.
                                    offset += text.size();
                                }
                                return StepOutcome::Done;
                            })
        .change;
}

}  // namespace sumcraft
