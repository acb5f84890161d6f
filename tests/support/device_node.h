#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// Character devices as the machine's /dev holds them, made by a test in its own folder, so that
// a program that wrongly replaced its output could destroy nothing but the test's copy.
struct DeviceNumbers {
    unsigned major;
    unsigned minor;
};
inline constexpr DeviceNumbers kFullDevice{1, 7};  // every write fails with "no space"
inline constexpr DeviceNumbers kNullDevice{1, 3};  // takes every write

// Makes the device node at `path` and opens it for writing once; empty when it can be written
// to, else why not (mknod needs privilege, a folder on a "nodev" mount opens no device), for
// the test to skip with.
inline std::string makeDeviceNode(const std::filesystem::path& path, DeviceNumbers numbers) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(numbers.major, numbers.minor)) != 0)
        return "cannot make a device node here: " + std::string(std::strerror(errno));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return "a device node here cannot be opened: " + std::string(std::strerror(errno));
    ::close(fd);
    return {};
}

// True when the path names a character device itself (not a link to one).
inline bool isCharacterDevice(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// Makes the device node at `path` or skips the test with the reason.
#define MAKE_DEVICE_OR_SKIP(path, numbers)                                           \
    do {                                                                             \
        if (const std::string why = makeDeviceNode((path), (numbers)); !why.empty()) \
            GTEST_SKIP() << why;                                                     \
    } while (false)
