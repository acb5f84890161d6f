#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

// What may stand at a data file's name instead of a file: each one is made in the test's own
// scratch folder, never anywhere else.
enum class NotAFile {
    Pipe,        // a FIFO: opened for reading the usual way, it waits for a writer for ever
    Device,      // a character device node 1,5 (what /dev/zero is), made here
    DeviceLink,  // a link to such a node beside it
    Folder,
};

inline constexpr std::array kNotAFiles{NotAFile::Pipe, NotAFile::Device, NotAFile::DeviceLink,
                                       NotAFile::Folder};

inline std::string_view nameOf(NotAFile kind) {
    switch (kind) {
        case NotAFile::Pipe:
            return "a pipe";
        case NotAFile::Device:
            return "a device node";
        case NotAFile::DeviceLink:
            return "a link to a device node";
        case NotAFile::Folder:
            return "a folder";
    }
    return "?";
}

// The words a refusal of the kind uses for what it found.
inline std::string_view foundAs(NotAFile kind) {
    switch (kind) {
        case NotAFile::Pipe:
            return "is a pipe";
        case NotAFile::Device:
        case NotAFile::DeviceLink:
            return "is a device";
        case NotAFile::Folder:
            return "is a folder";
    }
    return "?";
}

// Makes the kind at `path` (relative to the scratch folder that is the current directory).
// Empty when it was made, else why not: a device node needs the right to make one, which a
// container may withhold even from root, and the caller then skips that case.
inline std::string makeNotAFile(NotAFile kind, const std::filesystem::path& path) {
    int made = 0;
    switch (kind) {
        case NotAFile::Pipe:
            made = ::mkfifo(path.c_str(), 0644);
            break;
        case NotAFile::Device:
            made = ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5));
            break;
        case NotAFile::DeviceLink: {
            const std::filesystem::path device = path.string() + ".device";
            ::unlink(device.c_str());
            made = ::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 5));
            if (made == 0)
                made = ::symlink(device.filename().c_str(), path.c_str());
            break;
        }
        case NotAFile::Folder:
            made = ::mkdir(path.c_str(), 0755);
            break;
    }
    if (made == 0)
        return {};
    return "cannot make " + std::string(nameOf(kind)) + " here: " + std::strerror(errno);
}
