#pragma once

#include <filesystem>

#include "base/fault_handler.h"
#include "storage/file_change.h"

namespace sumcraft {

// Whether deleting a file that is already gone counts as done.
enum class WhenMissing {
    CountsAsDeleted,  // the editors' "erase all": what is wanted is no file
    IsAFailure,       // the Files menu's Delete: " FILE NOT FOUND " for the user to see
};

// Deletes a data file (a link at its name is removed itself, never what it leads to) and forces
// its folder to the disk, each step guarded; the fault point kDeleting comes first. NotMade when
// the deletion was abandoned, MadeUnsynced when only the folder sync was.
FileChange removeDataFile(FaultHandler& faults, const std::filesystem::path& path,
                          WhenMissing missing);

}  // namespace sumcraft
