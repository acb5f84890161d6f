#pragma once

#include <chrono>
#include <filesystem>

#include "base/error_numbers.h"

namespace sumcraft {

// An advisory lock (flock) on a folder: held from a successful acquire until release or
// destruction. Every holder opens the folder on its own, so two holders exclude each other
// whether they are two programs or two threads of one. A folder always exists where its files
// do, and locking it leaves no file behind. Move-only.
class FileLock {
  public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

    // Takes the exclusive lock of the folder, waiting up to `wait` for another holder to let it
    // go; 0 when it is held, 71 when the wait ran out, else the failure's number. A folder that
    // cannot be opened is 0 with no lock held: no file can be changed in it either, and the
    // change then fails at its own step, with its own words.
    ErrorNumber acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    // Lets the lock go; nothing when none is held.
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace sumcraft
