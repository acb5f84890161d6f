#pragma once

#include <string_view>

namespace sumcraft {

// The names of the fault points of the data files, one scheme for all of them: a crash test
// stops the program at a point, a screen test looks at the terminal there. The points of a
// rewrite are the same for every file, since every file is rewritten by the same steps.
namespace fault_step {

inline constexpr std::string_view kScratchCreated = "scratch-created";
// After each piece of the new content put into the scratch file: a record, a line, a part of a
// copy.
inline constexpr std::string_view kScratchWritten = "scratch-written";
inline constexpr std::string_view kScratchSynced = "scratch-synced";
inline constexpr std::string_view kScratchClosed = "scratch-closed";
inline constexpr std::string_view kRenamed = "renamed";
inline constexpr std::string_view kFolderSynced = "folder-synced";
// After each record of the formats file is read into the table.
inline constexpr std::string_view kRecordRead = "record-read";
// Just before a data file is deleted.
inline constexpr std::string_view kDeleting = "deleting";
// The journal of print runs: its lock taken, and its line written (not yet forced to the disk).
inline constexpr std::string_view kJournalLocked = "journal-locked";
inline constexpr std::string_view kJournalAppended = "journal-appended";

}  // namespace fault_step

}  // namespace sumcraft
