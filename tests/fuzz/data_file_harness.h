#pragma once

// For the targets that read a data file: the input is put at the file's name and read back
// through the program's own reader, which opens it as the program does. A corpus holds only
// bytes, so two inputs stand for what cannot be stored in one: an input that is exactly one of
// the marker lines below puts a pipe, or a link to a device that never ends (what /dev/zero
// is), at the name instead (every corpus of such a target holds them as "as_pipe" and
// "as_device_link"), and the reader must refuse it at once. Everything is made in a scratch
// folder of the fuzzing process, never elsewhere: the device is a node 1,5 made there (a link
// to a pipe where the process may not make nodes), never the machine's own /dev/zero.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/fault_handler.h"
#include "fuzz/fuzz_checks.h"

namespace sumcraft {

namespace fuzz {

inline constexpr std::string_view kPipeInput = "sumcraft-fuzz: a pipe at the name\n";
inline constexpr std::string_view kDeviceLinkInput = "sumcraft-fuzz: a link to /dev/zero\n";

// What an input puts at the data file's name.
enum class Placement { File, Pipe, DeviceLink };

inline Placement placementOf(std::string_view input) {
    if (input == kPipeInput)
        return Placement::Pipe;
    if (input == kDeviceLinkInput)
        return Placement::DeviceLink;
    return Placement::File;
}

// The scratch folder of this process, made at the first use and removed at its end.
class ScratchFolder {
  public:
    static const std::filesystem::path& path() {
        static ScratchFolder folder;
        return folder.path_;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sumcraft-fuzz-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder");
        path_ = pattern;
    }
    std::filesystem::path path_;
};

// Puts the bytes (or what the placement names) at `name` in the scratch folder, which is the
// current directory while the object lives: the readers read the data files of the current
// directory. The folder the process was in comes back when it ends.
class PlacedDataFile {
  public:
    PlacedDataFile(std::string_view name, Placement placement, std::string_view bytes)
        : placement_(placement), previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        require(previous_ >= 0 && ::chdir(ScratchFolder::path().c_str()) == 0,
                "into the scratch folder");
        const std::string file(name);
        ::unlink(file.c_str());
        switch (placement) {
            case Placement::File: {
                std::ofstream out(file, std::ios::binary);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                require(static_cast<bool>(out), "the input in its file");
                break;
            }
            case Placement::Pipe:
                require(::mkfifo(file.c_str(), 0644) == 0, "a pipe at the name");
                break;
            case Placement::DeviceLink: {
                const std::string device = file + ".device";
                ::unlink(device.c_str());
                if (::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0)
                    require(::mkfifo(device.c_str(), 0644) == 0, "a pipe for the link");
                require(::symlink(device.c_str(), file.c_str()) == 0, "a link at the name");
                break;
            }
        }
    }
    ~PlacedDataFile() {
        if (::fchdir(previous_) != 0)
            require(false, "back to the folder the run started in");
        ::close(previous_);
    }
    PlacedDataFile(const PlacedDataFile&) = delete;
    PlacedDataFile& operator=(const PlacedDataFile&) = delete;

    bool isFile() const { return placement_ == Placement::File; }

  private:
    Placement placement_;
    int previous_;
};

// Gives up every failed step, as the command line does, and keeps what it was told.
class KeptFaults final : public FaultHandler {
  public:
    FaultAnswer answer(ErrorNumber number) override {
        asked.push_back(number);
        return FaultAnswer::Abandon;
    }
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override {
        reasons.emplace_back(reason);
        return answer(number);
    }

    std::vector<ErrorNumber> asked;
    std::vector<std::string> reasons;
};

// A pipe or a device at the name: the reader gave up at once, for the one reason that it is no
// file, and said so.
inline void requireRefusedAsNoFile(StepOutcome outcome, const KeptFaults& faults) {
    require(outcome == StepOutcome::Abandoned, "what is no file is not read");
    require(faults.asked == std::vector<ErrorNumber>{errors::kBadFileName} &&
                faults.reasons.size() == 1 && faults.reasons[0].ends_with(", not a file"),
            "what is no file is refused in words");
}

}  // namespace fuzz

}  // namespace sumcraft
