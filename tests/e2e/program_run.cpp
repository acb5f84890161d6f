#include "e2e/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

#include "support/run_command.h"

extern "C" char** environ;

namespace {

std::vector<std::string> environmentFor(const RunOptions& options) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.starts_with("SUMCRAFT_"))
            continue;
        // Under the leak sanitizer the list of suppressions it used is no message of the
        // program's; a leak is still reported and fails the run.
        variables.push_back(
            variable.starts_with("LSAN_OPTIONS=") ? variable + ":print_suppressions=0" : variable);
    }
    // Added after the filter above, so a SUMCRAFT_ setting from the options reaches the program
    // while one inherited from the calling shell does not.
    for (const auto& [name, value] : options.environment)
        variables.push_back(name + "=" + value);
    return variables;
}

// In the forked child: only async-signal-safe calls, then the program.
[[noreturn]] void startProgram(const char* folder, char** argv, char** envp, int devNull, int out,
                               int err, std::uint64_t fileSizeLimit) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::setsid();  // no controlling terminal
    // As a shell leaves them: the program itself must keep a closed pipe or a file past the
    // size limit from ending it.
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    if (fileSizeLimit > 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (::chdir(folder) != 0)
        ::_exit(126);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// No command of the program takes this long: one that still runs is waiting for ever (on a
// pipe, say), and is killed, so that the test fails instead of hanging the suite.
constexpr auto kLongestRun = std::chrono::seconds(30);

// Reads both pipes to their ends; kills the program once it has run for kLongestRun.
void readOutputs(pid_t pid, int out, int err, ProgramRun& run) {
    std::array<pollfd, 2> pipes{{{out, POLLIN, 0}, {err, POLLIN, 0}}};
    std::array<std::string*, 2> into{&run.out, &run.err};
    int open = 2;
    char buffer[65536];
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    bool killed = false;
    while (open > 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(pipes.data(), pipes.size(),
                                 killed ? -1 : static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (ready == 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            continue;
        }
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0)
                continue;
            const ssize_t got = ::read(pipes[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProgramRun runProgramIn(const std::filesystem::path& folder,
                        const std::vector<std::string>& arguments, const RunOptions& options) {
    ProgramRun run;
    std::vector<std::string> words{options.program.empty() ? SUMCRAFT_PROGRAM : options.program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = environmentFor(options);
    std::vector<char*> argv = pointersTo(words);
    std::vector<char*> envp = pointersTo(variables);
    const std::string folderText = folder.string();
    int out[2];
    int err[2];
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return run;
    if (!options.outputFile.empty()) {
        ::close(out[1]);
        out[1] = ::open(options.outputFile.c_str(), O_WRONLY | O_CLOEXEC);
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return run;
    if (pid == 0)
        startProgram(folderText.c_str(), argv.data(), envp.data(), devNull, out[1], err[1],
                     options.fileSizeLimit);
    ::close(devNull);
    ::close(out[1]);
    ::close(err[1]);
    std::thread beside;
    if (options.whileRunning)
        beside = std::thread(options.whileRunning, pid);
    readOutputs(pid, out[0], err[0], run);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (beside.joinable())
        beside.join();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}
