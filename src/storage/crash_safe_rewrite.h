#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "base/fault_handler.h"
#include "platform/file_io.h"
#include "storage/file_change.h"

namespace sumcraft {

// The one way a data file is replaced (the formats, the headers, the custom printer, the
// installed printer, a copy of the Files menu, a worksheet file of the command line): a scratch
// file beside it is created, filled, forced to the disk and closed, renamed over the file in one
// step, and the folder is forced to the disk. At no moment is the saved data gone: a reader finds
// the old file until the rename and the new one from then on.
//
// The rules, the same for every file:
// - A file that is a link (a copy kept in a shared folder) is replaced where the link leads,
//   through a scratch file in that file's folder; the link stays a link.
// - The scratch file is created new, never through a link and never over a file of the same name
//   (which a planted link could lead anywhere). What a kill or an abandoned rewrite left at the
//   scratch name is removed first, so that it is never taken for data; a folder there is not
//   removed and the rewrite fails with 64.
// - Any step before the rename abandoned (resolving the name, creating, filling, forcing or
//   closing the scratch file, the rename itself): the scratch file is removed and the file is
//   untouched. The result is NotMade, naming the step.
// - The folder sync abandoned after the rename: the new file is in place and every reader sees
//   it, but a power loss may still bring the old one back. The result is MadeUnsynced: a screen
//   backs out as after any step the user abandoned with Esc, and a writer that keeps a mark of
//   unwritten changes keeps it, so that its next rewrite syncs again.
// - A kill at any moment leaves the old file or the new one, whole; a scratch file it leaves is
//   removed by the next rewrite of the same file.

// The folder a file is in: "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file);

// The scratch file of one replacement while it is made, by the rules above: created new at its
// name (what is left there removed first), and removed again on every way out unless it took
// the file's place. Only a file it created itself is ever removed.
class ScratchFile {
  public:
    // The scratch file at `path` that is to replace `file` (a name that is no link).
    ScratchFile(std::filesystem::path path, std::filesystem::path file)
        : path_(std::move(path)), file_(std::move(file)) {}
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    // Clears what an earlier replacement left at the name and creates the scratch file new.
    ErrorNumber create();
    // Renames the scratch file over the file.
    ErrorNumber putInPlace();

    DataFile data;  // the scratch file, open for writing once created

  private:
    std::filesystem::path path_;
    std::filesystem::path file_;
    bool created_ = false;
    bool placed_ = false;
};

// Puts the new content into the scratch file, every piece one guarded step; after each piece
// written or put the fault point kScratchWritten is reached (the tail carried over is no piece
// of the new content).
class ScratchWriter {
  public:
    ScratchWriter(FaultHandler& faults, DataFile& scratch, std::filesystem::path oldFile)
        : faults_(faults), scratch_(scratch), oldFile_(std::move(oldFile)) {}

    // Writes the bytes at `offset`; a retry writes them again at the same place.
    StepOutcome write(std::uint64_t offset, std::string_view bytes);
    // Copies the old file's bytes from `from` on to the new one, starting at `to` there
    // (nothing when the old file is missing or no longer).
    StepOutcome carryOverTail(std::uint64_t from, std::uint64_t to);
    // Runs a step of the caller's that puts bytes into the scratch file (a piece of a copy).
    StepOutcome put(const std::function<ErrorNumber(DataFile& scratch)>& piece);

  private:
    FaultHandler& faults_;
    DataFile& scratch_;
    std::filesystem::path oldFile_;
};

// Fills the scratch file; Abandoned when the user abandoned one of its steps.
using ScratchFiller = std::function<StepOutcome(ScratchWriter& writer)>;

// The steps of a rewrite in their order; None when no step was abandoned.
enum class RewriteStep {
    None,
    CreateScratch,
    FillScratch,
    SyncScratch,
    CloseScratch,
    Rename,
    SyncFolder,
};

// How a rewrite ended and which step the user abandoned.
struct RewriteResult {
    FileChange change = FileChange::Made;
    RewriteStep abandonedStep = RewriteStep::None;
};

// Replaces the file at `target` with what `fill` writes, through the scratch file of the given
// name in the folder of the file the target leads to, by the rules above.
RewriteResult rewriteCrashSafe(FaultHandler& faults, const std::filesystem::path& target,
                               std::string_view scratchName, const ScratchFiller& fill);

}  // namespace sumcraft
