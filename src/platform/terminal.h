#pragma once

#include <exception>

#include "base/key.h"
#include "base/screen.h"
#include "platform/local_time.h"

namespace sumcraft {

// Thrown out of a key wait when the program must end: a signal came (SIGINT, SIGQUIT, SIGTERM,
// SIGHUP) or the terminal's input ended, which counts as SIGHUP. main saves what is pending,
// restores the terminal and exits with 128 + the signal's number.
struct QuitRequested : std::exception {
    explicit QuitRequested(int signalNumber) : signal(signalNumber) {}
    const char* what() const noexcept override { return "quit requested"; }
    int signal;
};

// A back end that shows the text screen and delivers keys: the real terminal or a test double.
class Terminal {
  public:
    virtual ~Terminal() = default;
    // Brings the visible display up to date with the screen (only what changed is sent).
    virtual void show(const Screen& screen) = 0;
    // Waits at most timeoutMs (forever when negative) for one key; the empty key on timeout.
    // The wait blocks: it costs nothing until a key, a signal or a resize comes.
    virtual Key readKey(int timeoutMs) = 0;
    // Discards keys typed ahead while the program was busy.
    virtual void discardTypeAhead() = 0;
    // The local date and time now.
    virtual LocalTime now() = 0;
};

}  // namespace sumcraft
