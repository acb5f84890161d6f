#include "platform/system_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view kDefaultDevice = "/dev/lp0";
// Where execvp looks when PATH is unset.
constexpr std::string_view kFallbackPath = "/bin:/usr/bin";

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

// The child's exit status, waiting through interruptions; -1 when it cannot be had.
int waitForChild(pid_t child) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(child, &status, 0);
    } while (done < 0 && errno == EINTR);
    return done == child ? status : -1;
}

// Runs in the forked child: only async-signal-safe calls until exec. Reports a failed exec's
// errno on the status pipe, whose write end closes by itself when exec succeeds.
[[noreturn]] void runChild(char* const argv[], int input, int devNull, int status) {
    ::signal(SIGPIPE, SIG_DFL);
    if (::dup2(input, STDIN_FILENO) >= 0 && ::dup2(devNull, STDOUT_FILENO) >= 0 &&
        ::dup2(devNull, STDERR_FILENO) >= 0) {
        ::execvp(argv[0], argv);
    }
    const int error = errno;
    [[maybe_unused]] ssize_t ignored = ::write(status, &error, sizeof error);
    ::_exit(127);
}

// True when the status pipe says the command could not be started.
bool execFailed(int status) {
    int error = 0;
    ssize_t got;
    do {
        got = ::read(status, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got != 0;
}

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

bool executableOnPath(std::string_view name) {
    const char* pathVariable = std::getenv("PATH");
    std::string_view folders = pathVariable ? std::string_view(pathVariable) : kFallbackPath;
    for (;;) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const std::string folder(folders.substr(0, end));
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + std::string(name);
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (end == folders.size())
            return false;
        folders.remove_prefix(end + 1);
    }
}

SystemPrinter::SystemPrinter(std::string_view setting) {
    if (setting.empty()) {
        devicePath_ = kDefaultDevice;
    } else if (setting.front() == '|') {
        command_ = splitCommand(setting);
    } else {
        devicePath_ = setting;
    }
}

SystemPrinter::~SystemPrinter() {
    endJob();
}

ErrorNumber SystemPrinter::write(std::string_view bytes, std::size_t& sent) {
    sent = 0;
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
    if (child_ >= 0)
        return finishCommand();
    return printerError(device_.close(), devicePath_);
}

ErrorNumber SystemPrinter::openJob() {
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
        for (int* fd : {&devNull, &input[0], &input[1], &status[0], &status[1]})
            closeQuietly(*fd);
        return errors::kPrinterFault;
    }
    const pid_t child = ::fork();
    if (child == 0)
        runChild(argv.data(), input[0], devNull, status[1]);
    for (int* fd : {&devNull, &input[0], &status[1]})
        closeQuietly(*fd);
    const bool started = child > 0 && !execFailed(status[0]);
    closeQuietly(status[0]);
    if (!started) {
        closeQuietly(input[1]);
        if (child > 0)
            waitForChild(child);
        return errors::kPrinterFault;
    }
    pipe_ = input[1];
    child_ = child;
    return errors::kNone;
}

ErrorNumber SystemPrinter::writeToCommand(std::string_view bytes, std::size_t& sent) {
    SigpipeBlock block;
    while (sent < bytes.size()) {
        const ssize_t put = ::write(pipe_, bytes.data() + sent, bytes.size() - sent);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            // The command is gone or broken: end it, so that a retry starts it again.
            finishCommand();
            return errors::kPrinterFault;
        }
        sent += static_cast<std::size_t>(put);
    }
    return errors::kNone;
}

ErrorNumber SystemPrinter::finishCommand() {
    closeQuietly(pipe_);
    const int status = waitForChild(std::exchange(child_, -1));
    const bool succeeded = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return succeeded ? errors::kNone : errors::kPrinterFault;
}
