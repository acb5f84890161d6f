#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/error_numbers.h"

namespace sumcraft {

// Secrets of the program (the browser server's key): random bytes from the system's source, and
// a file only its owner may read.

// Fills the bytes from the system's random source (getrandom); false when it cannot.
bool fillSecureRandom(std::span<std::uint8_t> bytes);

// What reading or making a private file came to.
struct SecretFile {
    ErrorNumber failure = errors::kNone;
    std::string reason;  // the failure in words: "key.txt can be read by others (mode 0644)"
    std::string text;    // what the file holds, read, or written when it was made
    bool made = false;   // the file did not exist and was made holding `fresh`
};

// The text of the private file at `path`, at most `most` bytes; when there is no file, a new one
// made with mode 0600 holding `fresh`. Never through a link, never from a pipe or a device, and
// never a file that another user owns or that others may read or write.
SecretFile readOrMakePrivateFile(const std::filesystem::path& path, std::string_view fresh,
                                 std::size_t most);

}  // namespace sumcraft
