#pragma once

namespace sumcraft {

// How a command ends, as its exit status tells a script.
enum class ExitStatus {
    Done = 0,       // the command did its work
    JobFailed = 1,  // a file, the disk or the printer failed
    Refused = 2,    // a bad command line, an unknown format or a damaged one
};

// The exit status as the process returns it.
constexpr int exitCodeOf(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace sumcraft
