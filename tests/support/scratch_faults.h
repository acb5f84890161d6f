#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <string_view>

// Failures of a crash-safe rewrite that a privileged user cannot bypass either: a folder in the
// scratch file's place, and a scratch file that leads to a full disk.
struct ScratchFault {
    std::string_view name;
    bool fullDisk;
    std::string_view message;  // the error trap's message for it
};

inline constexpr std::array<ScratchFault, 2> kScratchFaults{{
    {"ScratchIsAFolder", false, " BAD FILE NAME "},
    {"DiskFull", true, " DISK IS FULL "},
}};

// Sets the fault up for the scratch file at `scratch`.
inline void provoke(const ScratchFault& fault, const std::filesystem::path& scratch) {
    if (fault.fullDisk)
        std::filesystem::create_symlink("/dev/full", scratch);
    else
        std::filesystem::create_directory(scratch);
}

inline void PrintTo(const ScratchFault& fault, std::ostream* out) {
    *out << fault.name;
}
