/*
 * Brackets a caller's read between a guarded open and a guarded close.
 */
#include "storage/data_file_read.h"

StepOutcome readDataFile(FaultHandler& faults, const std::filesystem::path& path, OpenMode mode,
                         const std::function<StepOutcome(DataFile& file)>& read,
                         const FailureReason& whyNot) {
    DataFile file;  // closed on every way out
    // The || stops at an abandoned open, so `read` never gets a file that failed to open.
    if (runGuarded(
            faults, [&] { return file.open(path, mode); }, whyNot) == StepOutcome::Abandoned ||
        read(file) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    runGuarded(faults, [&] { return file.close(); });
    return StepOutcome::Done;
}
