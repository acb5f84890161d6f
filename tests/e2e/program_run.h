#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What one run of the program did: its exit status (-1 when it did not exit by itself) or the
// signal that ended it, and what it wrote to standard output and to standard error.
struct ProgramRun {
    int status = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// How the program is run besides its arguments.
struct RunOptions {
    // Settings on top of this process's environment, from which every SUMCRAFT_ setting is
    // removed first.
    std::vector<std::pair<std::string, std::string>> environment;
    // Writes past this many bytes of any file fail as on a full disk (SIGXFSZ is left at its
    // default, which ends a program that does not ignore it); 0 for no limit.
    std::uint64_t fileSizeLimit = 0;
    // Standard output goes into this file (a device node made in the test's folder) instead of
    // a pipe.
    std::string outputFile;
    // Runs beside the program, from its start, with its process id (to signal it, say).
    std::function<void(pid_t)> whileRunning;
    // Another copy of the program to run; empty for the one built.
    std::string program;
};

// Runs the program in the folder with no terminal at all: a session of its own, standard input
// from /dev/null, standard output and standard error through pipes. A run that has not ended
// after 30 seconds is killed (its status is then -1).
ProgramRun runProgramIn(const std::filesystem::path& folder,
                        const std::vector<std::string>& arguments, const RunOptions& options = {});
