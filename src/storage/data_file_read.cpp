/*
 * Opens and reads data files in guarded steps and puts a failure into words. readDataFile opens
 * through openDataFile and hands the open file to the caller's reader, while readTextFileStart
 * works on a file that is already open.
 */
#include "storage/data_file_read.h"

#include <string>

namespace sumcraft {

StepOutcome openDataFile(FaultHandler& faults, DataFile& file, const std::filesystem::path& path,
                         OpenMode mode, const FailureReason& whyNot) {
    return runGuarded(
        faults, [&] { return file.open(path, mode); },
        [&] {
            // An empty std::function throws when called, so whyNot is tested first; an empty
            // reason falls back to notAFileReason.
            std::string reason = whyNot ? whyNot() : std::string();
            return reason.empty() ? notAFileReason(path) : reason;
        });
}

StepOutcome readDataFile(FaultHandler& faults, const std::filesystem::path& path, OpenMode mode,
                         const std::function<StepOutcome(DataFile& file)>& read,
                         const FailureReason& whyNot) {
    DataFile file;  // closed on every way out
    if (openDataFile(faults, file, path, mode, whyNot) == StepOutcome::Abandoned ||
        read(file) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    // The result is dropped on purpose, since the reader already has its data.
    runGuarded(faults, [&] { return file.close(); });
    return StepOutcome::Done;
}

StepOutcome readTextFileStart(FaultHandler& faults, DataFile& file,
                              const std::filesystem::path& path, std::size_t most,
                              const std::function<bool(std::string_view start, bool whole)>& holds,
                              std::string_view damage, std::string& bytes) {
    bool damaged = false;
    return runGuarded(
        faults,
        [&] {
            bool whole = false;
            // Cleared on each try, or a read error on a retry would be reported as the damage
            // found by the try before.
            damaged = false;
            if (const ErrorNumber number = file.readAtMost(most, bytes, whole))
                return number;
            damaged = !holds(bytes, whole);
            return damaged ? errors::kDiskMediaError : errors::kNone;
        },
        [&] { return damaged ? path.string() + " is damaged: " + std::string(damage) : ""; });
}

}  // namespace sumcraft
