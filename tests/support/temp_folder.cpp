/*
 * Makes a uniquely named folder under the system's temp directory and works inside it; the
 * destructor steps back out and deletes it.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/file_bytes.h"

TempFolder::TempFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sumcraft-test-XXXXXX").string();
    // mkdtemp fills in the six X's inside the string itself, so the pattern holds the real name
    // only after this call succeeds.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temp folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Leaving comes before deleting, so the process is not left in a removed directory; the error
    // code keeps the destructor from throwing.
    std::filesystem::current_path(previous_, error);
    // A test may have taken the write permission away to provoke a failure.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void TempFolder::writeFile(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::readFile(std::string_view name) const {
    return fileBytes(path_ / std::string(name));
}
