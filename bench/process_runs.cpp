/*
 * Starts a program with posix_spawn, collects what it prints through a pipe and reaps it with
 * wait4, which also yields its processor time. The timing helper runs on top of that with output
 * discarded, and the median condenses a series of such runs into one figure.
 */
#include "process_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

extern "C" char** environ;

namespace {

double millisecondsOf(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// The child's exit status, and the processor time it used into `cpuMs` when given.
int waitFor(pid_t pid, double* cpuMs) {
    int status = 0;
    rusage usage{};
    // A signal caught here only interrupts the wait, so it is taken up again; other errors end it.
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return -1;
    if (cpuMs != nullptr)
        *cpuMs = millisecondsOf(usage.ru_utime) + millisecondsOf(usage.ru_stime);
    // A child killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runProgram(const std::filesystem::path& folder, std::vector<std::string> arguments,
               std::string* output, double* cpuMs) {
    std::array<int, 2> pipeEnds{-1, -1};
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on its
    // standard output stays open.
    if (output != nullptr && pipe2(pipeEnds.data(), O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output != nullptr)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers lead into the by-value `arguments`, which must stay unchanged until the spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        // While this copy of the write end is open, read would never report the end of the output.
        close(pipeEnds[1]);
        std::array<char, 4096> buffer{};
        for (ssize_t got = 0;
             spawned == 0 && (got = read(pipeEnds[0], buffer.data(), buffer.size())) != 0;) {
            if (got > 0)
                output->append(buffer.data(), static_cast<std::size_t>(got));
            else if (errno != EINTR)
                break;
        }
        close(pipeEnds[0]);
    }
    // Waiting comes after the reading, since a child facing a full pipe would block and never
    // exit.
    return spawned == 0 ? waitFor(pid, cpuMs) : -1;
}

double runSeconds(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    // Any exit status but 0 counts as a failure too.
    if (runProgram(folder, arguments) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // For 1, 2, 3, 4 `middle` is 2, giving (2 + 3) / 2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
