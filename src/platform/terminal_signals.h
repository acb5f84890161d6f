#pragma once

#include <termios.h>

#include <string_view>

namespace sumcraft {

// The signals that reach the program while it owns the terminal. The ones that end it (SIGINT,
// SIGQUIT, SIGTERM, SIGHUP), a resize (SIGWINCH) and a continue after a stop (SIGCONT) only
// note that they came and wake a blocked key wait through a pipe; fatal ones (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE) give the terminal back with async-signal-safe calls and end the
// program as the signal would. Only one may exist at a time.
class TerminalSignals {
  public:
    // Installs the handlers; throws std::runtime_error when the wake-up pipe cannot be made.
    TerminalSignals();
    // Puts the previous handlers back.
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // A descriptor that becomes readable when a watched signal arrives.
    int wakeDescriptor() const;
    // Empties the wake-up pipe, so that the next wait blocks again.
    void drainWakeups();
    // The first signal that asked the program to end, 0 while none came.
    int endSignal() const;
    // The same, for waits that hold no TerminalSignals (a print command's end).
    static int pendingEndSignal();
    // True once after the window's size changed.
    bool takeResize();
    // True once after the program went on after being stopped (Ctrl-Z, then fg).
    bool takeContinue();

    // From now on a fatal signal first sets the terminal modes (when given) and writes the bytes
    // (at most 256 are kept).
    void restoreOnCrash(const termios* modes, std::string_view bytes);
    // A fatal signal no longer touches the terminal.
    void forgetCrashRestore();
};

}  // namespace sumcraft
