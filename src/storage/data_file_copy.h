#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/fault_handler.h"
#include "storage/file_change.h"

namespace sumcraft {

// The Files menu's copies of whole files, whatever they hold, between the current directory and
// a drive's folder. Only a regular file is ever a source: a pipe or a device would block or feed
// a copy without end.

// A source measured before it is copied.
struct CopySource {
    StepOutcome outcome = StepOutcome::Done;
    std::uint64_t length = 0;
    bool abandonedAtClose = false;  // it was measured, only closing it was abandoned
};

// Opens the source for reading, takes its length and closes it, each step guarded.
CopySource measureCopySource(FaultHandler& faults, const std::filesystem::path& source);
// The length of the file a copy would replace, 0 when there is none (nothing is created now).
StepOutcome measureCopyTarget(FaultHandler& faults, const std::filesystem::path& target,
                              std::uint64_t& length);
// Fails with 55 when source and target are one file reached through two names (links followed).
StepOutcome refuseCopyOntoItself(FaultHandler& faults, const std::filesystem::path& source,
                                 const std::filesystem::path& target);

// How a copy ended.
struct CopyResult {
    FileChange change = FileChange::Made;
    bool abandonedAtClose = false;  // the abandoned step was the close of the source or the copy
};

// The scratch file a copy to `target` is written into beside it: the target's name followed by
// ".SUMCOPY", so that the next copy to the same file finds and removes what a kill left.
std::string copyScratchName(const std::filesystem::path& target);
// Copies every byte of the source crash-safe over the target through its scratch file, in
// pieces that a retry repeats exactly; `copying` is called once the scratch file exists, just
// before the first byte is copied.
CopyResult copyDataFile(FaultHandler& faults, const std::filesystem::path& source,
                        const std::filesystem::path& target, const std::function<void()>& copying);

}  // namespace sumcraft
