#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/key_decoder.h"
#include "platform/terminal_strings.h"

// curses.h last: its macros (erase, clear, move, timeout ...) must not reach the headers above.
#include <curses.h>
#include <term.h>

namespace sumcraft {

namespace {

// Keys count as typed ahead only when the program was busy at least this long after the last
// key: a burst of keys (a fast typist, a paste, a terminal multiplexer's send-keys) that the
// program keeps up with is not thrown away, but keys pressed during a long step are.
constexpr auto kBusyBeforeDiscard = std::chrono::milliseconds(250);
// Esc alone is an Esc key after this long without a following byte of a sequence.
constexpr int kEscDelayMs = 25;

constexpr std::string_view kEnlargeRequest = "Please make this window at least 80 x 25.";

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::string_view{codeset} == "UTF-8";
}

bool wantsNoColor() {
    const char* noColor = std::getenv("NO_COLOR");
    return noColor != nullptr && noColor[0] != '\0';
}

ColorDepth colorDepthOf(const TerminalStrings& strings) {
    if (wantsNoColor() || strings.setForeground.empty() || strings.setBackground.empty())
        return ColorDepth::None;
    if (strings.colors >= 16)
        return ColorDepth::Sixteen;
    return strings.colors >= 8 ? ColorDepth::Eight : ColorDepth::None;
}

// The keypad sequences replace whatever the terminfo entry calls their bytes; the extra
// sequences get private codes only where the entry does not name them (or clashes with them).
void registerKeySequences(KeypadDialect dialect) {
    for (std::size_t i = 0; i < kKeypadSequences.size(); ++i) {
        if (kKeypadSequences[i].dialect != dialect)
            continue;
        const std::string bytes{kKeypadSequences[i].bytes};
        define_key(bytes.c_str(), 0);
        define_key(bytes.c_str(), keypadKeyCode(i));
    }
    for (std::size_t i = 0; i < kExtraSequences.size(); ++i) {
        const std::string bytes{kExtraSequences[i].bytes};
        if (key_defined(bytes.c_str()) == 0)
            define_key(bytes.c_str(), extraKeyCode(i));
    }
}

// The terminfo strings that undo full-screen mode, for the fatal-signal handler.
std::string restoreBytes() {
    std::string bytes;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* text = tigetstr(name);
        if (isCapabilityString(text))
            bytes += withoutPadding(text);
    }
    return bytes;
}

// Bytes of an ECMA-48 control sequence after ESC [: parameters and intermediates, then one
// final byte.
bool isSequenceMiddle(const Key& key) {
    return key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x3F;
}
bool isSequenceFinal(const Key& key) {
    return key.size() == 1 && key[0] >= 0x40 && key[0] <= 0x7E;
}

}  // namespace

std::optional<std::string> CursesTerminal::whyUnusable() {
    if (!isatty(STDIN_FILENO))
        return "standard input is not a terminal";
    if (!isatty(STDOUT_FILENO))
        return "standard output is not a terminal";
    const char* type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0')
        return "TERM is not set, so the terminal's type is unknown";
    int status = 0;
    if (setupterm(type, STDOUT_FILENO, &status) != OK)
        return "unknown terminal type \"" + std::string(type) +
               "\" (set TERM to the terminal's type)";
    const char* address = tigetstr("cup");
    const bool addressable = isCapabilityString(address);
    const bool plain = tigetflag("hc") > 0 || tigetflag("gn") > 0;
    del_curterm(cur_term);
    if (!addressable || plain)
        return "the terminal \"" + std::string(type) +
               "\" cannot place the cursor, so it cannot show a full screen";
    return std::nullopt;
}

bool CursesTerminal::quitRequested() {
    return TerminalSignals::pendingEndSignal() != 0;
}

CursesTerminal::CursesTerminal() {
    // The terminal's character set is all the program takes from the locale: its texts are its
    // own, in English, as the commands' are, and reading the other categories' files would cost
    // more than the rest of the start before the first frame.
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = localeIsUtf8();
    termios modes{};
    const bool haveModes = tcgetattr(STDIN_FILENO, &modes) == 0;

    terminal_ = newterm(nullptr, stdout, stdin);
    if (terminal_ == nullptr)
        throw std::runtime_error("this terminal cannot show a full screen");
    signals_.restoreOnCrash(haveModes ? &modes : nullptr, restoreBytes());

    cbreak();  // not raw: Ctrl-C must still arrive as SIGINT
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscDelayMs);
    const char* type = std::getenv("TERM");
    registerKeySequences(keypadDialectOf(type == nullptr ? "" : type));
    wtimeout(stdscr, 0);  // reads never block in ncurses: the waiting is done in poll
    // ncurses clears the screen once and is never asked to draw again: stdscr stays untouched,
    // so that no key read repaints it.
    wnoutrefresh(stdscr);
    doupdate();

    const TerminalStrings strings = loadedTerminalStrings();
    writer_ = std::make_unique<ScreenWriter>(strings, colorDepthOf(strings), utf8);
    measureTerminal();
}

CursesTerminal::~CursesTerminal() {
    writeOut(writer_->finish());
    endwin();
    delscreen(terminal_);
    signals_.forgetCrashRestore();
}

void CursesTerminal::measureTerminal() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
    } else {
        rows_ = LINES;
        cols_ = COLS;
    }
    writer_->setTerminalSize(rows_, cols_);
}

bool CursesTerminal::fitsScreen() const {
    return rows_ >= Screen::kRows && cols_ >= Screen::kCols;
}

void CursesTerminal::show(const Screen& screen) {
    wanted_ = screen;
    haveWanted_ = true;
    present();
}

void CursesTerminal::present() {
    if (!fitsScreen()) {
        if (!showingRequest_)
            writeOut(writer_->message(kEnlargeRequest));
        showingRequest_ = true;
        return;
    }
    showingRequest_ = false;
    if (haveWanted_)
        writeOut(writer_->update(wanted_));
}

// A stop (Ctrl-Z) waits until the bytes are out: ncurses' handler writes sequences of its own,
// which must not land inside one of ours.
void CursesTerminal::writeOut(const std::string& bytes) {
    if (bytes.empty())
        return;
    sigset_t stop{};
    sigset_t previous{};
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    pthread_sigmask(SIG_BLOCK, &stop, &previous);
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        if (written > 0) {
            rest.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{STDOUT_FILENO, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (!(written < 0 && errno == EINTR)) {
            break;  // the terminal is gone; its hangup ends the program
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// A signal that ends the program is thrown out; a resize or a continue after a stop repaints
// everything, as the emulator may have reflowed, cut or cleared the picture.
void CursesTerminal::takeSignals() {
    if (const int signal = signals_.endSignal(); signal != 0)
        throw QuitRequested(signal);
    const bool resized = signals_.takeResize();
    const bool continued = signals_.takeContinue();
    if (!resized && !continued)
        return;
    if (resized)
        measureTerminal();
    writer_->forgetTerminal();
    showingRequest_ = false;
    present();
}

Key CursesTerminal::readKey(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    bool inputCame = false;
    for (;;) {
        takeSignals();
        if (std::optional<Key> key = nextInput()) {
            inputCame = false;
            if (!key->empty() && fitsScreen()) {
                lastKeyAt_ = Clock::now();
                return *key;
            }
            continue;  // no keystroke, or one the user typed blind: look for more at once
        }
        if (inputCame && inputHasEnded())
            throw QuitRequested(SIGHUP);  // the window was closed
        int waitMs = -1;
        if (timeoutMs >= 0) {
            // Rounded up: a wait cut short by the rounding would come back for a few
            // zero-length waits, a spin in all but name.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return Key{};
            waitMs = static_cast<int>(left.count());
        }
        const Woken woken = waitForInput(waitMs);
        if (woken == Woken::TimedOut)
            return Key{};
        inputCame = woken == Woken::Input;
    }
}

CursesTerminal::Woken CursesTerminal::waitForInput(int timeoutMs) {
    std::array<pollfd, 2> ready{pollfd{STDIN_FILENO, POLLIN, 0},
                                pollfd{signals_.wakeDescriptor(), POLLIN, 0}};
    const int count = poll(ready.data(), ready.size(), timeoutMs);
    if (count == 0)
        return Woken::TimedOut;
    if (count < 0 && errno == EINTR)
        return Woken::Other;  // a signal: its note is read at the top of the loop
    if (count < 0)
        throw QuitRequested(SIGHUP);  // the terminal cannot be waited on: as if it had gone
    if (ready[1].revents != 0)
        signals_.drainWakeups();
    return ready[0].revents != 0 ? Woken::Input : Woken::Other;
}

// The terminal said it has input, yet there is none: its other side has gone.
bool CursesTerminal::inputHasEnded() const {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0)
        return false;
    if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return true;
    int queued = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &queued) == 0 && queued == 0;
}

std::optional<Key> CursesTerminal::nextInput() {
    if (!pending_.empty())
        return std::exchange(pending_, Key{});
    std::optional<Key> key = readOne();
    if (!key || !keys::is(*key, keys::kEsc))
        return key;
    return afterEsc();
}

// One thing ncurses has ready without waiting (beyond the Esc delay inside a sequence).
std::optional<Key> CursesTerminal::readOne() {
    wint_t value = 0;
    const int status = wget_wch(stdscr, &value);
    if (status == ERR)
        return std::nullopt;
    const auto kind = status == KEY_CODE_YES ? CursesInput::Kind::KeyCode : CursesInput::Kind::Char;
    return decodeKey({kind, static_cast<std::uint32_t>(value)}, erasechar());
}

// Esc followed at once by a printable key is Alt with that key; by the rest of a sequence
// that no terminfo entry named, a key the screens do not know; by anything else, Esc.
Key CursesTerminal::afterEsc() {
    const Key esc = keys::ordinary(keys::kEsc);
    const std::optional<Key> next = readOne();
    if (!next)
        return esc;
    if (keys::is(*next, '[') || keys::is(*next, 'O')) {
        skipSequence(keys::is(*next, '['));
        return keys::extended(keys::Scan::Unnamed);
    }
    if (std::optional<Key> alt = altKeyAfterEsc(*next))
        return *alt;
    pending_ = *next;
    return esc;
}

void CursesTerminal::skipSequence(bool controlSequence) {
    for (;;) {
        const std::optional<Key> next = readOne();
        if (!next || isSequenceFinal(*next))
            return;
        if (!controlSequence || !isSequenceMiddle(*next)) {
            pending_ = *next;
            return;
        }
    }
}

void CursesTerminal::discardTypeAhead() {
    if (std::chrono::steady_clock::now() - lastKeyAt_ >= kBusyBeforeDiscard) {
        flushinp();
        pending_.clear();
    }
}

LocalTime CursesTerminal::now() {
    return localTimeNow();
}

}  // namespace sumcraft
