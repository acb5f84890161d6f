/*
 * Handlers turn signals into flags and a byte in a pipe, so that the real reaction happens outside
 * the handler. An ending or notice signal sets its flag and calls wake(); the waiting code sees
 * wakeDescriptor() become readable, calls drainWakeups() and then asks which flag is set. A fatal
 * signal uses no flag: its handler writes the terminal state stored by restoreOnCrash and raises
 * the signal again. All this state is at namespace scope, shared by the handlers and the single
 * watcher.
 */
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace sumcraft {

namespace {

constexpr std::array kEndSignals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::array kNoticeSignals{SIGWINCH, SIGCONT};
constexpr std::array kFatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// A handler can reach nothing but state of its own file; there is one watcher at a time.
volatile std::sig_atomic_t requestedEnd = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;
int wakeReadEnd = -1;
int wakeWriteEnd = -1;
bool watching = false;

// What a fatal-signal handler needs to give the terminal back without ncurses.
struct CrashRestore {
    // Guards the other fields: the handler reads them only while this is nonzero.
    volatile std::sig_atomic_t active = 0;
    bool haveModes = false;
    termios modes{};
    std::array<char, 256> bytes{};
    std::size_t length = 0;
};
CrashRestore crashRestore;

// Entry i belongs to entry i of the matching signal list, which also sets the size.
std::array<struct sigaction, kEndSignals.size()> previousEndActions{};
std::array<struct sigaction, kNoticeSignals.size()> previousNoticeActions{};
std::array<struct sigaction, kFatalSignals.size()> previousFatalActions{};

// Saves errno because a handler can run between a failed call and the interrupted code's look at
// errno. The write end does not block, so a full pipe cannot hang the handler.
void wake() {
    const int saved = errno;
    const char byte = 1;
    if (write(wakeWriteEnd, &byte, 1) < 0) {
        // a full pipe already wakes the wait
    }
    errno = saved;
}

extern "C" void onEndSignal(int signal) {
    // The first signal wins: SIGINT followed by SIGTERM still reports SIGINT.
    if (requestedEnd == 0)
        requestedEnd = signal;
    wake();
}

extern "C" void onNoticeSignal(int signal) {
    if (signal == SIGWINCH)
        resized = 1;
    else
        continued = 1;
    wake();
}

// Async-signal-safe only: tcsetattr, write, raise. SA_RESETHAND has put the default action
// back, so the raise ends the program as the signal would have.
extern "C" void onFatalSignal(int signal) {
    if (crashRestore.active) {
        if (crashRestore.haveModes)
            tcsetattr(STDIN_FILENO, TCSANOW, &crashRestore.modes);
        if (write(STDOUT_FILENO, crashRestore.bytes.data(), crashRestore.length) < 0) {
            // nothing more can be done for the terminal
        }
    }
    raise(signal);
}

template <std::size_t N>
void installHandlers(const std::array<int, N>& signals, void (*handler)(int), int flags,
                     std::array<struct sigaction, N>& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (std::size_t i = 0; i < N; ++i)
        sigaction(signals[i], &action, &previous[i]);
}

template <std::size_t N>
void restoreHandlers(const std::array<int, N>& signals,
                     const std::array<struct sigaction, N>& previous) {
    for (std::size_t i = 0; i < N; ++i)
        sigaction(signals[i], &previous[i], nullptr);
}

}  // namespace

TerminalSignals::TerminalSignals() {
    // Checked before anything changes: a second watcher would save the first one's handlers as the
    // previous ones.
    if (watching)
        throw std::logic_error("only one signal watcher at a time");
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot make the wake-up pipe");
    // The pipe and the cleared flags must be in place before the handlers, which may run as soon
    // as they are installed.
    wakeReadEnd = ends[0];
    wakeWriteEnd = ends[1];
    requestedEnd = 0;
    resized = 0;
    continued = 0;
    watching = true;
    // No SA_RESTART: a signal must end a blocked wait at once.
    installHandlers(kEndSignals, onEndSignal, 0, previousEndActions);
    installHandlers(kNoticeSignals, onNoticeSignal, SA_RESTART, previousNoticeActions);
    // SA_NODEFER leaves the signal unblocked in its own handler, so the raise there takes effect
    // at once.
    installHandlers(kFatalSignals, onFatalSignal, SA_RESETHAND | SA_NODEFER, previousFatalActions);
}

TerminalSignals::~TerminalSignals() {
    crashRestore.active = 0;
    // Handlers go back before the pipe closes, or a late signal would write to a closed
    // descriptor.
    restoreHandlers(kFatalSignals, previousFatalActions);
    restoreHandlers(kNoticeSignals, previousNoticeActions);
    restoreHandlers(kEndSignals, previousEndActions);
    close(wakeReadEnd);
    close(wakeWriteEnd);
    wakeReadEnd = wakeWriteEnd = -1;
    watching = false;
}

int TerminalSignals::wakeDescriptor() const {
    return wakeReadEnd;
}

void TerminalSignals::drainWakeups() {
    std::array<char, 64> bytes{};
    // Ends when the non-blocking read finds the pipe empty. The flags stay set; draining after
    // looking at them could swallow the wake-up of a signal that came between.
    while (read(wakeReadEnd, bytes.data(), bytes.size()) > 0) {
    }
}

int TerminalSignals::endSignal() const {
    return requestedEnd;
}

int TerminalSignals::pendingEndSignal() {
    // The destructor leaves this value, so it can be read until the next watcher clears it.
    return requestedEnd;
}

bool TerminalSignals::takeResize() {
    const bool was = resized != 0;
    resized = 0;
    return was;
}

bool TerminalSignals::takeContinue() {
    const bool was = continued != 0;
    continued = 0;
    return was;
}

void TerminalSignals::restoreOnCrash(const termios* modes, std::string_view bytes) {
    crashRestore.active = 0;
    crashRestore.haveModes = modes != nullptr;
    if (modes != nullptr)
        crashRestore.modes = *modes;
    // Copied into a fixed buffer, as the handler cannot allocate; of 300 bytes the first 256 stay.
    crashRestore.length = std::min(bytes.size(), crashRestore.bytes.size());
    std::memcpy(crashRestore.bytes.data(), bytes.data(), crashRestore.length);
    crashRestore.active = 1;
}

void TerminalSignals::forgetCrashRestore() {
    crashRestore.active = 0;
}

}  // namespace sumcraft
