#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/screen.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"
#include "platform/terminal_signals.h"

struct screen;  // ncurses' SCREEN, declared where ncurses declares it

namespace sumcraft {

// The real terminal: ncursesw reads the keys and sets the terminal's modes; the screen is sent
// by a ScreenWriter from the terminfo entry's strings. The 80x25 PC screen is drawn at the top
// left in PC colours (attributes where the terminal has none, or NO_COLOR is set) and
// code-page-437 glyphs; keys are decoded to PC key codes. Only one may exist at a time.
class CursesTerminal final : public Terminal {
  public:
    // Why the program cannot run full-screen here, as one line (standard input or output is no
    // terminal, the terminal's type is unknown or it cannot place the cursor); none when it
    // can. Sends nothing to the terminal.
    static std::optional<std::string> whyUnusable();

    // Takes over the terminal on standard input and output; throws std::runtime_error when it
    // cannot be used as a screen.
    CursesTerminal();
    // Gives the terminal back in its normal modes with its own screen restored.
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Sends what differs from the screen shown last; while the terminal is smaller than 80x25
    // a request to enlarge it shows instead.
    void show(const Screen& screen) override;
    // Blocks until a key, a signal or a resize (or the timeout); throws QuitRequested once
    // SIGINT, SIGQUIT, SIGTERM or SIGHUP came or the terminal's input ended. Keys typed while
    // the terminal is too small are dropped.
    Key readKey(int timeoutMs) override;
    // Drops the keys typed ahead while the program was busy since the last key.
    void discardTypeAhead() override;
    // The local date and time from the system clock.
    LocalTime now() override;
    // True once SIGINT, SIGTERM or SIGHUP came, for the waits that are not key waits.
    static bool quitRequested();

  private:
    enum class Woken { Input, Other, TimedOut };

    bool fitsScreen() const;
    void present();
    void writeOut(const std::string& bytes);
    void takeSignals();
    void measureTerminal();
    std::optional<Key> nextInput();
    std::optional<Key> readOne();
    Key afterEsc();
    void skipSequence(bool controlSequence);
    Woken waitForInput(int timeoutMs);
    bool inputHasEnded() const;

    TerminalSignals signals_;  // first in, last out: ncurses must not install its own
    ::screen* terminal_ = nullptr;
    std::unique_ptr<ScreenWriter> writer_;
    Screen wanted_;  // the screen the program showed last
    bool haveWanted_ = false;
    bool showingRequest_ = false;  // the enlarge request is on the terminal
    int rows_ = 0;
    int cols_ = 0;
    Key pending_;  // a key read after Esc that was not part of it
    std::chrono::steady_clock::time_point lastKeyAt_{};  // when the last key was handed out
};

}  // namespace sumcraft
