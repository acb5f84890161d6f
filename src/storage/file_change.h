#pragma once

namespace sumcraft {

// How a change of a data file on the disk (a rewrite, a copy, a deletion) ended. Every writer
// reports it the same way; what each outcome leaves behind is fixed in crash_safe_rewrite.h.
enum class FileChange {
    Made,          // the file holds the change and its folder entry is forced to the disk
    NotMade,       // a step before the change was abandoned: the file is exactly as it was
    MadeUnsynced,  // the file holds the change, but forcing its folder to the disk was abandoned
};

// True when the file holds the change, whether or not its folder was forced to the disk.
constexpr bool isMade(FileChange change) {
    return change != FileChange::NotMade;
}

}  // namespace sumcraft
