#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error_numbers.h"

namespace sumcraft {

// How a data file is opened.
enum class OpenMode {
    Read,            // existing file, read only
    ReadOrCreate,    // read only; an absent file is created empty, never through a link (a link
                     // that leads nowhere is a file not found)
    ReadWrite,       // read and write; an absent file is created empty; never truncated
    CreateTruncate,  // write; created or emptied
    CreateNew,       // write; a new file only: a name taken by anything, a link too, fails
    Append,          // read, and write at the end, of a regular file; an absent file is
                     // created empty, never through a link; anything else at the name is
                     // refused at once
    AppendExisting,  // write at the end; never created (a device or a file that must exist)
    WriteInPlace,    // write; never created or emptied (a device or a FIFO that must exist); a
                     // FIFO that nobody reads fails at once (68) instead of waiting for a reader
};

// One open file of the io layer: every operation reports the program's error number.
class DataFile {
  public:
    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    ~DataFile();

    // Opens the path in the mode; 0 on success. Opened for reading, the path must lead to a
    // regular file: anything else (a folder, a pipe, a device) is refused at once with 64,
    // without waiting for a writer.
    ErrorNumber open(const std::filesystem::path& path, OpenMode mode);
    // Reads at most `most` bytes from the file's start into `bytes`; `whole` tells whether they
    // were all of it.
    ErrorNumber readAtMost(std::size_t most, std::string& bytes, bool& whole);
    // Reads up to `length` bytes at `offset`; a short read at the end is not a failure.
    ErrorNumber readAt(std::uint64_t offset, std::size_t length, std::string& bytes);
    // Writes all the bytes at the current position (the end in the append modes).
    ErrorNumber write(std::string_view bytes);
    // As `write`; `written` counts the bytes that reached the file, also when it fails part
    // way (a full disk), so that a retry can go on after them.
    ErrorNumber write(std::string_view bytes, std::size_t& written);
    // Writes the bytes at `offset`.
    ErrorNumber writeAt(std::uint64_t offset, std::string_view bytes);
    // The file's length in bytes.
    ErrorNumber size(std::uint64_t& length);
    // Forces the written bytes to the disk.
    ErrorNumber sync();
    // Takes the advisory lock (flock) of the file, held by this open file alone until it is
    // closed; other programs that ask for it wait meanwhile. Waits at most `most` for another
    // holder to let it go, then fails with 55 (a program that stopped while holding it must not
    // hold this one up for ever).
    ErrorNumber lockExclusive(std::chrono::milliseconds most);
    // True when the open file is still the file at the path (links followed): a rename over
    // the path since it was opened gives false.
    bool isFileAt(const std::filesystem::path& path) const;
    // Closes the file; closing a closed file succeeds.
    ErrorNumber close();
    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Copies the bytes of the file at `source` from `offset` on into `target`, starting at
// `targetOffset` there; nothing when the source is missing or no longer than `offset`. Safe to
// run again after a failure.
ErrorNumber copyTailInto(const std::filesystem::path& source, std::uint64_t offset,
                         DataFile& target, std::uint64_t targetOffset);
// Deletes a file.
ErrorNumber removeFile(const std::filesystem::path& path);
// Removes a file or a link left at the name (a link itself, never what it leads to); nothing to
// do when the name is free; 64 for a folder, which is never removed.
ErrorNumber removeLeftover(const std::filesystem::path& path);
// The name of the file a path leads to: links at the name are followed (a relative one from its
// own folder) to a name that is not a link, which need not exist yet; 76 for links in a loop.
ErrorNumber resolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved);
// Renames a file (replacing `to` in one step when it exists).
ErrorNumber renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Forces the folder's entries (a rename, a new file) to the disk.
ErrorNumber syncFolder(const std::filesystem::path& folder);
// True when the path names an existing file.
bool fileExists(const std::filesystem::path& path);
// True when both paths lead to one and the same file (same device and inode, links followed);
// false when either is missing.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// 0 when the path leads to an existing regular file (links followed); otherwise the failure's
// number: 53 missing, 76 a file in the place of a folder on the way, 64 a folder, device or pipe.
ErrorNumber checkRegularFile(const std::filesystem::path& path);
// Why the path cannot be read as a data file when something other than a regular file stands
// there (links followed), in words: "SUMCRFT1.HDR is a folder, not a file"; empty for a regular
// file or for nothing at all.
std::string notAFileReason(const std::filesystem::path& path);
// 0 when the path names an existing folder (links followed); 76 when it is missing or not a
// folder; else the failure's number.
ErrorNumber checkFolder(const std::filesystem::path& folder);

}  // namespace sumcraft
