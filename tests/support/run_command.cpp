/*
 * Runs programs for the tests by fork and exec, either to their end with the output collected or
 * in the background with the output in a log. Both ways build the argument and environment arrays
 * before forking, so the child only redirects its streams and calls exec. Every wait goes through
 * one helper, whose -2 for "still running" lets the background object poll, and a process id is
 * dropped once its child has been reaped.
 */
#include "support/run_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

extern "C" char** environ;

// This process's environment with the extra variables set over it.
std::vector<std::string> environmentWith(const Environment& extra) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        // The whole name is compared, so setting PATH replaces "PATH=/bin" but leaves "PATHEXT=x"
        // alone.
        for (const auto& setting : extra)
            replaced = replaced || setting.first == name;
        if (!replaced)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : extra)
        variables.push_back(name + "=" + value);
    return variables;
}

// Everything a child needs, made before the fork: the child then only calls async-signal-safe
// functions (the test process may have threads).
struct ChildSetup {
    ChildSetup(const std::vector<std::string>& argv, const Environment& extra)
        : words(argv), variables(environmentWith(extra)) {
        argvPointers = pointersTo(words);
        envPointers = pointersTo(variables);
    }
    // The pointer arrays lead into these strings, so neither vector may change after construction,
    // and a copied ChildSetup would still point into the original.
    std::vector<std::string> words;
    std::vector<std::string> variables;
    std::vector<char*> argvPointers;
    std::vector<char*> envPointers;
};

// In the forked child: output to `output`, ended with the parent, then the program.
[[noreturn]] void execChild(ChildSetup& setup, int devNull, int output) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    ::execvpe(setup.argvPointers[0], setup.argvPointers.data(), setup.envPointers.data());
    ::_exit(127);
}

// Returns the exit status, -2 when WNOHANG finds the child still running, or -1 when a signal
// ended it or waitpid failed: exit(3) gives 3, death by SIGKILL gives -1.
int waitFor(pid_t pid, int options) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid, &status, options);
    } while (done < 0 && errno == EINTR);
    if (done == 0)
        return -2;  // still running
    return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

CommandRun runCommand(const std::vector<std::string>& argv, const Environment& extra) {
    CommandRun run;
    ChildSetup setup(argv, extra);
    int pipe[2];
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0 || ::pipe2(pipe, O_CLOEXEC) != 0) {
        if (devNull >= 0)
            ::close(devNull);
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0)
        execChild(setup, devNull, pipe[1]);
    ::close(devNull);
    ::close(pipe[1]);
    // Output is drained before the wait, since a child that fills the pipe would block and never
    // exit. The end comes only when every copy of the write end is closed, which is why the parent
    // closed its own. After a failed fork it comes at once and the status stays -1.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    if (pid > 0)
        run.status = waitFor(pid, 0);
    return run;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv,
                                     const std::filesystem::path& log, const Environment& extra) {
    ChildSetup setup(argv, extra);
    // Appending keeps what an earlier program wrote to the same log.
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (output < 0 || devNull < 0) {
        for (const int fd : {output, devNull})
            if (fd >= 0)
                ::close(fd);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0)
        execChild(setup, devNull, output);
    ::close(devNull);
    ::close(output);
    pid_ = pid;
}

BackgroundProcess::~BackgroundProcess() {
    stop();
}

bool BackgroundProcess::running() {
    if (pid_ <= 0)
        return false;
    if (waitFor(pid_, WNOHANG) == -2)
        return true;
    // The child is reaped, so the system may reuse its number; forgetting it keeps stop() from
    // signalling an unrelated process.
    pid_ = -1;
    return false;
}

void BackgroundProcess::stop() {
    if (!running())
        return;
    ::kill(pid_, SIGTERM);
    // SIGTERM gets five seconds, polled every 20 ms, before SIGKILL.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitFor(pid_, WNOHANG) != -2) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    // This wait can block because SIGKILL cannot be caught or ignored; it also reaps the child.
    waitFor(pid_, 0);
    pid_ = -1;
}
