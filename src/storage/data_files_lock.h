#pragma once

#include <chrono>
#include <filesystem>

#include "base/fault_handler.h"
#include "platform/file_lock.h"

namespace sumcraft {

// The lock that every front end (the menus, the command line, the browser's server) holds while
// it changes a data file, so that the menus, a command and the server may work on one folder at
// once: a change is a read-modify-write under it, and no two of them run at the same moment. It
// is an advisory lock (flock) on the folder that holds the data file, so that it leaves no file
// of its own behind; readers take none, since a data file is only ever replaced whole.

// How long a change waits for another program's change to end before it says so: a change
// takes milliseconds, so a longer wait means a program stopped while it held the lock.
inline constexpr std::chrono::milliseconds kDataFilesLockWait{3000};

// The data files' lock, held from a taken `take` until the object ends.
class DataFilesLock {
  public:
    // Takes the lock of the folder that holds `dataFile` (the folder of the file a link there
    // leads to, so that every folder sharing one file shares its lock), as one guarded step: a
    // lock held elsewhere past the wait fails with " DISK NOT READY " and the reason that
    // another program is changing the data files.
    StepOutcome take(FaultHandler& faults, const std::filesystem::path& dataFile);

  private:
    FileLock lock_;
};

// The folder whose lock guards `dataFile`, links at its name followed.
std::filesystem::path dataFilesLockOf(const std::filesystem::path& dataFile);

}  // namespace sumcraft
