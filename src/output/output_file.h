#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/fault_handler.h"
#include "platform/file_io.h"
#include "platform/settings.h"
#include "storage/crash_safe_rewrite.h"
#include "storage/file_change.h"

namespace sumcraft {

// A file that a printout is written into, by the name the user gave.
//  - A regular file, or a name that is free, is written through a scratch file beside the file
//    the name leads to (links followed), hidden and named after it and this process
//    (".week1.txt.sumcraft1-scratch.4711"). The scratch file takes the file's place when the
//    printout ends, so that a kill at any moment leaves the old file whole, and two programs
//    writing one file never share a scratch file: the last to end wins.
//  - A character device or a FIFO (a pipe of the user's, /dev/stdout, a printer port), or a link
//    to one, is opened and written in place, never created, emptied or replaced; opening a
//    FIFO that nobody reads fails at once (68) instead of waiting.
//  - A folder, a block device or a socket is never written (64).

// What a name leads to, as a printout target.
enum class OutputTarget {
    File,      // a regular file or a free name: through a scratch file
    InPlace,   // a character device or a FIFO
    Folder,    // refused
    Unusable,  // a block device or a socket: refused
};

// What the name leads to now (links followed).
OutputTarget outputTargetOf(const std::filesystem::path& path);

// Why a printout may not go into a file of that name.
enum class OutputRefusalKind {
    None,
    Folder,    // a folder
    DataFile,  // one of the program's own files
    NotAFile,  // a block device or a socket
};

struct OutputRefusal {
    OutputRefusalKind kind = OutputRefusalKind::None;
    std::string_view dataFile;  // the program's file it is, for DataFile ("SUMCRFT1.DAT")

    explicit operator bool() const { return kind != OutputRefusalKind::None; }
};

// Why a printout may not go into the file at `path`; None when it may. The program's own files
// (the formats, headers, printer files, help text and their scratch files) are found by name,
// in any folder (a drive's copies too), where the name leads after its links, and by identity,
// so also through another name or spelling of the path, in the current folder and among the
// installed delivered files.
OutputRefusal outputRefusalOf(const std::filesystem::path& path, const Settings& settings);

// One printout into the file at a path, by the rules above.
class OutputFile {
  public:
    // The file at `path`; nothing is opened yet.
    explicit OutputFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Gets ready for a new printout: opens a device or a FIFO, or creates the scratch file
    // (an earlier one of this printout that never took the file's place is removed).
    ErrorNumber open();
    // Writes the bytes after those written before; `written` counts the bytes taken, also when
    // it fails part way, so that a retry goes on after them.
    ErrorNumber write(std::string_view bytes, std::size_t& written);
    // Ends the printout: a device or a FIFO is closed; the scratch file is forced to the disk,
    // closed, renamed over the file and the folder forced to the disk. A retry after a failure
    // goes on with the step that failed; closing what is not open succeeds.
    ErrorNumber close();
    // True once the scratch file has taken the file's place (only the folder's sync may be
    // left).
    bool placed() const { return scratch_ && next_ >= Step::SyncFolder; }

  private:
    enum class Step { Sync, Close, Rename, SyncFolder, Done };

    std::filesystem::path path_;
    DataFile device_;
    std::optional<ScratchFile> scratch_;
    std::filesystem::path folder_;
    Step next_ = Step::Done;
};

// Writes the bytes as the whole file at `path` (a command's worksheet file), each step guarded
// by `faults`: a file is replaced only when the bytes are all in its scratch file, so that a
// failure leaves the old file (or none) as it was; a device or a FIFO gets them in place.
// MadeUnsynced when only the folder could not be forced to the disk after the rename.
FileChange writeOutputFile(FaultHandler& faults, const std::filesystem::path& path,
                           std::string_view bytes);

}  // namespace sumcraft
