/*
 * Deletes a data file under its folder's lock, then syncs the folder so that the removal itself
 * reaches the disk.
 */
#include "storage/data_file_removal.h"

#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "storage/data_files_lock.h"
#include "storage/fault_steps.h"

namespace sumcraft {

FileChange removeDataFile(FaultHandler& faults, const std::filesystem::path& path,
                          WhenMissing missing) {
    reachFaultPoint(fault_step::kDeleting);
    DataFilesLock lock;
    if (lock.take(faults, path) == StepOutcome::Abandoned)
        return FileChange::NotMade;
    // A missing file becomes success only for CountsAsDeleted; other errors pass through
    // unchanged.
    const auto remove = [&] {
        const ErrorNumber number = removeFile(path);
        return number == errors::kFileNotFound && missing == WhenMissing::CountsAsDeleted
                   ? errors::kNone
                   : number;
    };
    if (runGuarded(faults, remove) == StepOutcome::Abandoned)
        return FileChange::NotMade;
    // A bare name such as "SUMCRFT1.PRC" has an empty parent path, so the current folder is synced
    // as ".".
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (runGuarded(faults, [&] { return syncFolder(folder); }) == StepOutcome::Abandoned)
        return FileChange::MadeUnsynced;
    return FileChange::Made;
}

}  // namespace sumcraft
