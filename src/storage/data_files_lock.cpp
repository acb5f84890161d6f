/*
 * Finds the folder that guards a data file and takes its lock, waiting at most kDataFilesLockWait
 * on each try.
 */
#include "storage/data_files_lock.h"

#include <string>

#include "platform/file_io.h"
#include "storage/crash_safe_rewrite.h"

namespace sumcraft {

std::filesystem::path dataFilesLockOf(const std::filesystem::path& dataFile) {
    std::filesystem::path resolved;
    // If the links can't be resolved, the folder of the name as given is used.
    if (resolveLinks(dataFile, resolved) != errors::kNone)
        resolved = dataFile;
    return folderOf(resolved);
}

StepOutcome DataFilesLock::take(FaultHandler& faults, const std::filesystem::path& dataFile) {
    const std::filesystem::path folder = dataFilesLockOf(dataFile);
    // Shared by both lambdas, so the reason is given only when the latest try ended in
    // kDiskNotReady.
    ErrorNumber last = errors::kNone;
    return runGuarded(
        faults,
        [&] {
            last = lock_.acquire(folder, kDataFilesLockWait);
            return last;
        },
        [&]() -> std::string {
            if (last != errors::kDiskNotReady)
                return {};
            return "another program is changing the data files in " + folder.string() +
                   " and has not finished";
        });
}

}  // namespace sumcraft
