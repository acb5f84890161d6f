#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace sumcraft {

namespace {

// A missing file whose folder is missing too is a path that is not found, not a missing file.
ErrorNumber openError(const std::filesystem::path& path) {
    // Kept first, because the stat below may overwrite errno.
    const int saved = errno;
    // With "data/a.txt", a missing "data" gives kPathNotFound (76), a missing "a.txt" inside it
    // kFileNotFound (53). A bare "a.txt" has no parent to test.
    if (saved == ENOENT && path.has_parent_path()) {
        struct stat info {};
        if (::stat(path.parent_path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return errors::kPathNotFound;
    }
    return errorNumberFromErrno(saved);
}

// Has to follow the failed call directly, before another call can change errno.
ErrorNumber lastError() {
    return errorNumberFromErrno(errno);
}

bool readsOnly(OpenMode mode) {
    return mode == OpenMode::Read || mode == OpenMode::ReadOrCreate;
}

// The modes that take only a regular file: the open must not wait, and what opened is checked.
bool takesRegularFileOnly(OpenMode mode) {
    return readsOnly(mode) || mode == OpenMode::Append;
}

// A read never waits in the open: a pipe opened the usual way waits there for a writer for ever.
// What opened is then checked to be a file before anything is read from it.
constexpr int kReading = O_RDONLY | O_NONBLOCK | O_NOCTTY;
// An append never waits in the open either, for a FIFO at the name would hold it there.
constexpr int kAppending = O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY;

int flagsFor(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
        case OpenMode::ReadOrCreate:
            return kReading;
        case OpenMode::ReadWrite:
            return O_RDWR | O_CREAT;
        case OpenMode::CreateTruncate:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case OpenMode::CreateNew:
            return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        case OpenMode::Append:
            return kAppending;
        case OpenMode::AppendExisting:
            return O_WRONLY | O_APPEND | O_NOCTTY;
        case OpenMode::WriteInPlace:
            return O_WRONLY | O_NOCTTY | O_NONBLOCK;
    }
    return O_RDONLY;
}

int openRetried(const std::filesystem::path& path, int flags) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started later; 0666 matters only when a
        // file is created, and the umask narrows it.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isLink(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Opens with the flags; a missing file is made empty first, but only at a name that is free: a
// link that leads nowhere is reported, so that nothing is ever created through it.
int openOrCreating(const std::filesystem::path& path, int flags) {
    for (;;) {
        const int fd = openRetried(path, flags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        if (isLink(path)) {
            errno = ENOENT;
            return -1;
        }
        const int created = openRetried(path, flags | O_CREAT | O_EXCL | O_NOFOLLOW);
        // Taken meanwhile by someone else: opened as it is.
        if (created >= 0 || errno != EEXIST)
            return created;
    }
}

}  // namespace

// The source is left at -1, so its destructor closes nothing.
DataFile::DataFile(DataFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    // Without this test, moving a file onto itself would close it.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFile::~DataFile() {
    // A destructor cannot report a failed close; a caller that must know of a delayed write error
    // calls close() itself beforehand.
    close();
}

ErrorNumber DataFile::open(const std::filesystem::path& path, OpenMode mode) {
    close();
    if (path.empty())
        return errors::kBadFileName;
    const bool creates = mode == OpenMode::ReadOrCreate || mode == OpenMode::Append;
    const int fd =
        creates ? openOrCreating(path, flagsFor(mode)) : openRetried(path, flagsFor(mode));
    if (fd < 0)
        return openError(path);
    // A folder opens for reading as well, but holds no data; opened for writing it fails. A data
    // file is read only from a regular file: a pipe or a device (a link to /dev/zero) has no end
    // and no length.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const ErrorNumber number = lastError();
        ::close(fd);
        return number;
    }
    if (S_ISDIR(info.st_mode) || (takesRegularFileOnly(mode) && !S_ISREG(info.st_mode))) {
        ::close(fd);
        return errors::kBadFileName;
    }
    // Reads and writes of a regular file never wait anyway; the flag goes, so that none is ever
    // cut short.
    if (takesRegularFileOnly(mode) &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const ErrorNumber number = lastError();
        ::close(fd);
        return number;
    }
    // Only the open must not wait; the writes wait for the reader as any writer's do.
    if (mode == OpenMode::WriteInPlace)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return errors::kNone;
}

ErrorNumber DataFile::readAtMost(std::size_t most, std::string& bytes, bool& whole) {
    // One byte more than allowed tells whether the file goes on.
    const ErrorNumber number = readAt(0, most + 1, bytes);
    whole = bytes.size() <= most;
    if (!whole)
        bytes.resize(most);
    return number;
}

// Success may bring fewer bytes than asked: 20 bytes at offset 90 of a 100-byte file give 10, so
// callers check the size of the result. After an error it keeps the full length, with zeros where
// nothing arrived.
ErrorNumber DataFile::readAt(std::uint64_t offset, std::size_t length, std::string& bytes) {
    bytes.assign(length, '\0');
    if (fd_ < 0)
        return errors::kBadFileName;
    std::size_t done = 0;
    while (done < length) {
        ssize_t got =
            ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastError();
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return errors::kNone;
}

ErrorNumber DataFile::write(std::string_view bytes) {
    std::size_t written = 0;
    return write(bytes, written);
}

// On an error, written tells how much went out before it: a disk that fills after 4096 of 10000
// bytes gives kDiskFull and 4096.
ErrorNumber DataFile::write(std::string_view bytes, std::size_t& written) {
    written = 0;
    if (fd_ < 0)
        return errors::kBadFileName;
    while (written < bytes.size()) {
        ssize_t put = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return lastError();
        written += static_cast<std::size_t>(put);
    }
    return errors::kNone;
}

// Offset and rest advance together: if 4 of 10 bytes at offset 100 go out, 6 follow at 104. The
// file must not be open for appending, where Linux ignores the offset.
ErrorNumber DataFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (fd_ < 0)
        return errors::kBadFileName;
    while (!bytes.empty()) {
        ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += static_cast<std::uint64_t>(put);
    }
    return errors::kNone;
}

ErrorNumber DataFile::size(std::uint64_t& length) {
    length = 0;
    if (fd_ < 0)
        return errors::kBadFileName;
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return lastError();
    length = static_cast<std::uint64_t>(info.st_size);
    return errors::kNone;
}

ErrorNumber DataFile::sync() {
    if (fd_ < 0)
        return errors::kBadFileName;
    // EINVAL and EROFS mean the file does not support syncing, as with a pipe, and count as
    // success.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        return lastError();
    return errors::kNone;
}

ErrorNumber DataFile::lockExclusive(std::chrono::milliseconds most) {
    if (fd_ < 0)
        return errors::kBadFileName;
    // Asked again every few milliseconds: a lock is held for one append, a rewrite at most.
    constexpr auto kPoll = std::chrono::milliseconds(5);
    const auto until = std::chrono::steady_clock::now() + most;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return errors::kNone;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return lastError();
        if (std::chrono::steady_clock::now() >= until)
            return errors::kFileAlreadyOpen;
        std::this_thread::sleep_for(kPoll);
    }
}

bool DataFile::isFileAt(const std::filesystem::path& path) const {
    struct stat open {};
    struct stat named {};
    return fd_ >= 0 && ::fstat(fd_, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

ErrorNumber DataFile::close() {
    if (fd_ < 0)
        return errors::kNone;
    // Cleared before the call, so that a failed close is not repeated: Linux has freed the number
    // by then, and another open may already hold it.
    int fd = std::exchange(fd_, -1);
    // A failed close may still report a delayed write error (full disk on NFS, for example).
    if (::close(fd) != 0 && errno != EINTR)
        return lastError();
    return errors::kNone;
}

ErrorNumber copyTailInto(const std::filesystem::path& source, std::uint64_t offset,
                         DataFile& target, std::uint64_t targetOffset) {
    constexpr std::size_t kChunk = 64 * 1024;
    DataFile old;
    if (const ErrorNumber number = old.open(source, OpenMode::Read))
        return number == errors::kFileNotFound ? errors::kNone : number;
    std::uint64_t length = 0;
    if (const ErrorNumber number = old.size(length))
        return number;
    while (offset < length) {
        std::string bytes;
        if (const ErrorNumber number = old.readAt(offset, kChunk, bytes))
            return number;
        if (bytes.empty())
            break;  // the file shrank meanwhile; what is there is copied
        if (const ErrorNumber number = target.writeAt(targetOffset, bytes))
            return number;
        offset += bytes.size();
        targetOffset += bytes.size();
    }
    return old.close();
}

ErrorNumber removeFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0)
        return lastError();
    return errors::kNone;
}

ErrorNumber removeLeftover(const std::filesystem::path& path) {
    struct stat info {};
    // lstat sees a link itself, so a link that leads nowhere is removed too, and its target is
    // left alone.
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? errors::kNone : lastError();
    if (S_ISDIR(info.st_mode))
        return errors::kBadFileName;
    return removeFile(path);
}

ErrorNumber resolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    // As many links as the system itself follows in one name before it reports a loop.
    constexpr int kMostLinks = 40;
    resolved = path;
    // The 41st turn only checks where 40 links have led; a further link ends in kPathNotFound, the
    // number ELOOP has as well. A name that does not exist is no link and ends the search with
    // success.
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        if (!isLink(resolved))
            return errors::kNone;
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(resolved, error);
        if (error)
            return errorNumberFromErrno(error.value());
        // A relative link counts from the folder that holds it: "data/cur" pointing to "v2/a"
        // becomes "data/v2/a".
        resolved = next.is_absolute() ? next : resolved.parent_path() / next;
    }
    return errors::kPathNotFound;
}

// Replaces an existing target in one step. Both names must be on one file system; otherwise EXDEV,
// which has no row in the errno table, gives kInternalError.
ErrorNumber renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return errors::kNone;
}

// Makes created, renamed or removed names in the folder durable, which syncing a file's contents
// does not by itself ensure.
ErrorNumber syncFolder(const std::filesystem::path& folder) {
    // The parent path of a bare file name is empty and stands for the current folder.
    const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    int result = ::fsync(fd);
    // Kept before close, which may change errno.
    int saved = errno;
    ::close(fd);
    if (result != 0 && saved != EINVAL && saved != EROFS)
        return errorNumberFromErrno(saved);
    return errors::kNone;
}

// Anything but a folder counts, devices included; a link that leads nowhere does not.
bool fileExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Device and inode together identify a file, so hard links, symbolic links and different spellings
// of a path match. If either name cannot be examined, the answer is false.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

ErrorNumber checkRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return lastError();
    return S_ISREG(info.st_mode) ? errors::kNone : errors::kBadFileName;
}

std::string notAFileReason(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    std::string_view what = "is not a file";
    if (S_ISDIR(info.st_mode))
        what = "is a folder, not a file";
    else if (S_ISFIFO(info.st_mode))
        what = "is a pipe, not a file";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        what = "is a device, not a file";
    else if (S_ISSOCK(info.st_mode))
        what = "is a socket, not a file";
    return path.string() + " " + std::string(what);
}

ErrorNumber checkFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        // The errno table would call this a missing file; for a folder it is a path not found.
        return errno == ENOENT ? errors::kPathNotFound : lastError();
    }
    return S_ISDIR(info.st_mode) ? errors::kNone : errors::kPathNotFound;
}

}  // namespace sumcraft
