/*
 * Holds an exclusive flock on a folder through one descriptor, which is also the record of the
 * lock: fd_ is -1 while nothing is held, and closing the descriptor unlocks.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace sumcraft {

namespace {

// How often a lock that is taken is tried again while the wait lasts.
constexpr std::chrono::milliseconds kRetryEvery{2};

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far goes first, or its descriptor would leak once fd_ is overwritten.
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

ErrorNumber FileLock::acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    // A second acquire drops the earlier lock, so a failed attempt leaves nothing held.
    release();
    const std::filesystem::path opened = folder.empty() ? std::filesystem::path(".") : folder;
    int fd;
    do {
        fd = ::open(opened.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errors::kNone;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return errors::kNone;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // errno is converted before close, which may overwrite it.
            const ErrorNumber number = errorNumberFromErrno(errno);
            ::close(fd);
            return number;
        }
        // Checked after an attempt, so a wait of 0 still tries once.
        if (std::chrono::steady_clock::now() >= until) {
            ::close(fd);
            return errors::kDiskNotReady;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

void FileLock::release() {
    if (fd_ < 0)
        return;
    // Closing the only descriptor of the open file lets its lock go.
    ::close(std::exchange(fd_, -1));
}

}  // namespace sumcraft
