#include "platform/system_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace sumcraft {

namespace {

constexpr std::string_view kDefaultDevice = "/dev/lp0";
// A wait for a command wakes this often to see whether it ended (a signal wakes it sooner).
constexpr auto kWaitSlice = std::chrono::milliseconds(20);
// A command that is to be stopped gets this long after its input ends, and again after SIGTERM.
constexpr auto kStopGrace = std::chrono::milliseconds(1000);
constexpr std::array kEndSignals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The print command that runs now (its process id, which is also its group's), for the handler
// of an ending signal; 0 when none runs.
volatile std::sig_atomic_t runningCommand = 0;

// Async-signal-safe only: kill, waitpid, nanosleep, raise. The command's group gets SIGTERM and,
// after a short grace, SIGKILL; then SA_RESETHAND's default action ends the program as the
// signal would have.
extern "C" void stopCommandAndEnd(int signal) {
    const pid_t command = runningCommand;
    if (command > 0) {
        ::kill(-command, SIGTERM);
        const timespec slice{0, 20 * 1000 * 1000};
        int status = 0;
        bool ended = false;
        for (int waited = 0; !ended && waited < 50; ++waited) {
            ended = ::waitpid(command, &status, WNOHANG) == command;
            if (!ended)
                ::nanosleep(&slice, nullptr);
        }
        ::kill(-command, SIGKILL);  // what is left of its group
        if (!ended)
            ::waitpid(command, &status, 0);
    }
    ::raise(signal);
}

// A printer reports every failure as not ready; only a full disk behind a file is told apart.
// A printer device says "no space" when it is out of paper (the parallel and USB printer
// drivers do).
ErrorNumber printerError(ErrorNumber number, const std::string& devicePath) {
    if (number == errors::kNone)
        return number;
    if (number == errors::kDiskFull) {
        std::error_code ignored;
        return std::filesystem::is_regular_file(devicePath, ignored) ? number : errors::kOutOfPaper;
    }
    return errors::kPrinterFault;
}

void closeQuietly(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The child's exit status, waiting through interruptions; -1 when it cannot be had. Only for a
// child that ends at once (one whose exec failed, or one killed).
int waitForChild(pid_t child) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(child, &status, 0);
    } while (done < 0 && errno == EINTR);
    return done == child ? status : -1;
}

// Sleeps one slice, or less until the deadline; a signal ends the sleep early.
void sleepSlice(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    const auto slice = std::min<std::chrono::steady_clock::duration>(left, kWaitSlice);
    if (slice <= std::chrono::steady_clock::duration::zero())
        return;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count();
    const timespec pause{static_cast<time_t>(nanoseconds / 1000000000),
                         static_cast<long>(nanoseconds % 1000000000)};
    ::nanosleep(&pause, nullptr);
}

// Runs in the forked child: only async-signal-safe calls until exec. Reports a failed exec's
// errno on the status pipe, whose write end closes by itself when exec succeeds.
[[noreturn]] void runChild(char* const argv[], int input, int devNull, int status) {
    // A group of its own, so that stopping it reaches whatever it starts, and a Ctrl-C at the
    // terminal reaches the program, which stops it.
    ::setpgid(0, 0);
    ::signal(SIGPIPE, SIG_DFL);
    // A thread of the browser's server blocks the ending signals for the one thread that waits
    // for them; the command gets them back, or it could not be ended.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::dup2(input, STDIN_FILENO) >= 0 && ::dup2(devNull, STDOUT_FILENO) >= 0 &&
        ::dup2(devNull, STDERR_FILENO) >= 0) {
        ::execvp(argv[0], argv);
    }
    const int error = errno;
    [[maybe_unused]] ssize_t ignored = ::write(status, &error, sizeof error);
    ::_exit(127);
}

// The errno of a failed exec that the status pipe tells; 0 when the command started.
int execError(int status) {
    int error = 0;
    ssize_t got;
    do {
        got = ::read(status, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? (error != 0 ? error : ENOEXEC) : got < 0 ? errno : 0;
}

// How the command ended, in words; empty for success.
std::string endingReason(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (WIFEXITED(status))
        return "the print command ended with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "the print command was ended by signal " + std::to_string(WTERMSIG(status));
    return "the print command is no child of the program";
}

// A wait's bound as the reasons name it: "20 s", "0.2 s".
std::string secondsText(std::chrono::milliseconds bound) {
    const long long tenths = bound.count() / 100;
    return std::to_string(tenths / 10) +
           (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") + " s";
}

constexpr std::string_view kEndedEarly =
    "the print command ended before it took the whole printout";

// Blocks SIGPIPE while a pipe is written, so that a command which ended early gives EPIPE
// instead of ending the program; a SIGPIPE raised meanwhile is taken off again.
class SigpipeBlock {
  public:
    SigpipeBlock() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
    }
    ~SigpipeBlock() {
        if (!wasPending_) {
            const timespec now{0, 0};
            while (sigtimedwait(&pipeOnly_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

  private:
    sigset_t pipeOnly_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

}  // namespace

std::vector<std::string> splitCommand(std::string_view setting) {
    if (!setting.empty() && setting.front() == '|')
        setting.remove_prefix(1);
    std::vector<std::string> words;
    while (!setting.empty()) {
        const std::size_t start = setting.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        setting.remove_prefix(start);
        const std::size_t end = std::min(setting.find(' '), setting.size());
        words.emplace_back(setting.substr(0, end));
        setting.remove_prefix(end);
    }
    return words;
}

SystemPrinter::SystemPrinter(std::string_view setting, Patience patience)
    : patience_(std::move(patience)) {
    if (setting.empty()) {
        devicePath_ = kDefaultDevice;
    } else if (setting.front() == '|') {
        command_ = splitCommand(setting);
    } else {
        devicePath_ = setting;
    }
}

void SystemPrinter::stopCommandOnEndSignals() {
    struct sigaction action {};
    action.sa_handler = stopCommandAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kEndSignals)
        ::sigaction(signal, &action, nullptr);
}

SystemPrinter::~SystemPrinter() {
    if (child_ >= 0)
        stopCommand();
    else
        device_.close();
}

ErrorNumber SystemPrinter::write(std::string_view bytes, std::size_t& sent) {
    sent = 0;
    reason_.clear();
    if (const ErrorNumber opened = openJob(); opened != errors::kNone)
        return opened;
    if (child_ >= 0)
        return writeToCommand(bytes, sent);
    const ErrorNumber written = printerError(device_.write(bytes, sent), devicePath_);
    // Closed, so that a retry opens the device afresh (a printer switched on meanwhile).
    if (written != errors::kNone)
        device_.close();
    return written;
}

ErrorNumber SystemPrinter::endJob() {
    reason_.clear();
    if (child_ >= 0)
        return finishCommand();
    return printerError(device_.close(), devicePath_);
}

ErrorNumber SystemPrinter::openJob() {
    // A command whose input was ended but that never ended itself belongs to a job given up.
    if (child_ >= 0 && pipe_ < 0)
        stopCommand();
    if (child_ >= 0 || device_.isOpen())
        return errors::kNone;
    if (!devicePath_.empty() || command_.empty())
        return printerError(device_.open(devicePath_, OpenMode::AppendExisting), devicePath_);
    return startCommand();
}

ErrorNumber SystemPrinter::startCommand() {
    std::vector<char*> argv;
    for (std::string& word : command_)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int input[2] = {-1, -1};
    int status[2] = {-1, -1};
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0 || ::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(status, O_CLOEXEC) != 0) {
        const int error = errno;
        for (int* fd : {&devNull, &input[0], &input[1], &status[0], &status[1]})
            closeQuietly(*fd);
        return failCommand(std::string("cannot start the print command: ") + std::strerror(error));
    }
    const pid_t child = ::fork();
    if (child == 0)
        runChild(argv.data(), input[0], devNull, status[1]);
    const int forkError = errno;
    if (child > 0)
        ::setpgid(child, child);  // also here, so that no signal can come before it
    for (int* fd : {&devNull, &status[1]})
        closeQuietly(*fd);
    const int error = child > 0 ? execError(status[0]) : forkError;
    closeQuietly(status[0]);
    if (error != 0) {
        closeQuietly(input[0]);
        closeQuietly(input[1]);
        if (child > 0)
            waitForChild(child);
        return failCommand("cannot start " + command_.front() + ": " + std::strerror(error));
    }
    // Never blocking, so that a command which stops reading cannot hold the program.
    ::fcntl(input[1], F_SETFL, ::fcntl(input[1], F_GETFL) | O_NONBLOCK);
    pipe_ = input[1];
    readEnd_ = input[0];
    child_ = child;
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    runningCommand = child;
    stalled_ = false;
    return errors::kNone;
}

ErrorNumber SystemPrinter::writeToCommand(std::string_view bytes, std::size_t& sent) {
    SigpipeBlock block;
    auto deadline = Clock::now() + patience_.bound;
    while (sent < bytes.size()) {
        const ssize_t put = ::write(pipe_, bytes.data() + sent, bytes.size() - sent);
        if (put > 0) {
            sent += static_cast<std::size_t>(put);
            stalled_ = false;
            deadline = Clock::now() + patience_.bound;  // the bound is on a command that stalls
            continue;
        }
        if (put < 0 && errno == EINTR && !patience_.quitPending())
            continue;
        if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
            const WaitEnd end = waitUntilWritable(deadline);
            if (end == WaitEnd::Ready)
                continue;
            if (end == WaitEnd::CommandEnded)
                break;
            stalled_ = true;
            if (end == WaitEnd::TimedOut)
                reason_ =
                    "the print command took no more bytes for " + secondsText(patience_.bound);
            return errors::kPrinterFault;
        }
        break;
    }
    if (sent == bytes.size())
        return errors::kNone;
    // The command is gone or broken: end it, so that a retry starts it again.
    const ErrorNumber ended = finishCommand();
    return ended != errors::kNone ? ended : failCommand(std::string(kEndedEarly));
}

ErrorNumber SystemPrinter::finishCommand() {
    const bool givenUp = stalled_ && pipe_ >= 0;
    closeQuietly(pipe_);  // the end of the command's input
    if (givenUp) {
        // It stopped taking bytes and the job was ended instead of retried.
        stopCommand();
        return errors::kPrinterFault;
    }
    int status = 0;
    if (const WaitEnd end = waitForExit(Clock::now() + patience_.bound, status);
        end != WaitEnd::Ready) {
        stalled_ = true;  // still running: a retry waits for it again
        if (end == WaitEnd::TimedOut)
            reason_ = "the print command did not end within " + secondsText(patience_.bound) +
                      " of its input";
        return errors::kPrinterFault;
    }
    // What it never read is still in the pipe, whose reading end the program holds too.
    int unread = 0;
    if (::ioctl(readEnd_, FIONREAD, &unread) != 0)
        unread = 0;
    forgetCommand();
    if (std::string ending = endingReason(status); !ending.empty())
        return failCommand(std::move(ending));
    if (unread > 0)
        return failCommand(std::string(kEndedEarly));
    return errors::kNone;
}

SystemPrinter::WaitEnd SystemPrinter::waitUntilWritable(Clock::time_point deadline) {
    for (;;) {
        if (patience_.quitPending())
            return WaitEnd::Quit;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return WaitEnd::TimedOut;
        // The command's end wakes the wait where the system tells it; elsewhere the next slice
        // sees it. A signal ends the poll early, so that a quit request is seen at once.
        std::array<pollfd, 2> ready{{{pipe_, POLLOUT, 0}, {pidfd_, POLLIN, 0}}};
        const int woken = ::poll(ready.data(), pidfd_ >= 0 ? 2 : 1,
                                 static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (woken > 0 && (ready[0].revents & POLLOUT) != 0)
            return WaitEnd::Ready;
        if (commandEnded())
            return WaitEnd::CommandEnded;
    }
}

// True once the command ended, without taking its exit status, which finishCommand waits for.
bool SystemPrinter::commandEnded() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child_;
}

SystemPrinter::WaitEnd SystemPrinter::waitForExit(Clock::time_point deadline, int& status,
                                                  bool endOnQuit) {
    for (;;) {
        const pid_t done = ::waitpid(child_, &status, WNOHANG);
        if (done == child_)
            return WaitEnd::Ready;
        if (done < 0 && errno != EINTR) {
            status = -1;  // not our child any more: nothing to wait for
            return WaitEnd::Ready;
        }
        if (endOnQuit && patience_.quitPending())
            return WaitEnd::Quit;
        if (Clock::now() >= deadline)
            return WaitEnd::TimedOut;
        sleepSlice(deadline);
    }
}

// Ends the command of a job given up: its input is closed, it gets a moment to end by itself
// (none when the program is asked to end), then its group gets SIGTERM and, if need be,
// SIGKILL. Never waits without end.
void SystemPrinter::stopCommand() {
    closeQuietly(pipe_);
    // Stopping is short and is finished even when the program is asked to end.
    const auto grace = std::min<Clock::duration>(kStopGrace, patience_.bound);
    // The command is reaped only after its group was cleared: until then its number stays its
    // own and cannot name another process's group.
    const auto endsWithin = [this](Clock::duration wait) {
        const auto deadline = Clock::now() + wait;
        while (!commandEnded() && Clock::now() < deadline)
            sleepSlice(deadline);
        return commandEnded();
    };
    if (patience_.quitPending() || !endsWithin(grace)) {
        ::kill(-child_, SIGTERM);
        endsWithin(grace);
    }
    ::kill(-child_, SIGKILL);  // whatever of the group is left, what it started too
    waitForChild(child_);
    forgetCommand();
}

void SystemPrinter::forgetCommand() {
    runningCommand = 0;
    closeQuietly(readEnd_);
    closeQuietly(pidfd_);
    child_ = -1;
    stalled_ = false;
}

ErrorNumber SystemPrinter::failCommand(std::string reason) {
    reason_ = std::move(reason);
    return errors::kPrinterFault;
}

}  // namespace sumcraft
