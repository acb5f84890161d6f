#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/key_decoder.h"

// curses.h last: its macros (erase, clear, move, timeout ...) must not reach the headers above.
#include <curses.h>

namespace {

// Keys are awaited in slices so that a quit request is seen this soon.
constexpr int kQuitCheckMs = 250;
// Keys count as typed ahead only when the program was busy at least this long after the last
// key: a burst of keys (a fast typist, a paste, a terminal multiplexer's send-keys) that the
// program keeps up with is not thrown away, but keys pressed during a long step are.
constexpr auto kBusyBeforeDiscard = std::chrono::milliseconds(250);
// Esc alone is an Esc key after this long without a following byte of a sequence.
constexpr int kEscDelayMs = 25;

constexpr std::string_view kEnlargeRequest = "Please make this window at least 80 x 25.";

// PC colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey) as
// curses colours.
constexpr std::array<short, 8> kCursesColor{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr std::array kQuitSignals{SIGINT, SIGTERM, SIGHUP};
constexpr std::array kFatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// Signal state; a handler can reach nothing else.
volatile std::sig_atomic_t quitSignal = 0;

// What a fatal-signal handler needs to give the terminal back without ncurses.
struct FatalRestore {
    volatile std::sig_atomic_t active = 0;
    bool haveModes = false;
    termios modes{};
    std::array<char, 256> bytes{};
    std::size_t length = 0;
};
FatalRestore fatalRestore;

std::array<struct sigaction, kQuitSignals.size()> previousQuitActions{};
std::array<struct sigaction, kFatalSignals.size()> previousFatalActions{};
bool terminalInUse = false;

extern "C" void onQuitSignal(int signal) {
    quitSignal = signal;
}

// Async-signal-safe only: tcsetattr, write, raise. SA_RESETHAND has put the default action
// back, so the raise ends the program as the signal would have.
extern "C" void onFatalSignal(int signal) {
    if (fatalRestore.active) {
        if (fatalRestore.haveModes)
            tcsetattr(STDIN_FILENO, TCSANOW, &fatalRestore.modes);
        if (write(STDOUT_FILENO, fatalRestore.bytes.data(), fatalRestore.length) < 0) {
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

// The terminfo strings that undo full-screen mode, kept for the fatal-signal handler.
void recordRestoreBytes() {
    fatalRestore.length = 0;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* text = tigetstr(name);
        if (text == nullptr || text == reinterpret_cast<const char*>(-1))
            continue;
        const std::size_t size = std::strlen(text);
        if (fatalRestore.length + size > fatalRestore.bytes.size())
            break;
        std::memcpy(fatalRestore.bytes.data() + fatalRestore.length, text, size);
        fatalRestore.length += size;
    }
}

// Sequences the terminfo entry does not name get private key codes; one it already names (or
// that clashes with a named one) is left to the entry.
void registerExtraSequences() {
    for (std::size_t i = 0; i < kExtraSequences.size(); ++i) {
        const std::string bytes{kExtraSequences[i].bytes};
        if (key_defined(bytes.c_str()) == 0)
            define_key(bytes.c_str(), extraKeyCode(i));
    }
}

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::string_view{codeset} == "UTF-8";
}

void throwIfQuitRequested() {
    if (quitSignal != 0)
        throw QuitRequested{};
}

}  // namespace

bool CursesTerminal::quitRequested() {
    return quitSignal != 0;
}

CursesTerminal::CursesTerminal() {
    if (terminalInUse)
        throw std::logic_error("only one curses terminal at a time");
    std::setlocale(LC_ALL, "");
    utf8_ = localeIsUtf8();
    fatalRestore.haveModes = tcgetattr(STDIN_FILENO, &fatalRestore.modes) == 0;

    // Ours go in first: ncurses only installs its own quit handlers where none is set.
    installHandlers(kQuitSignals, onQuitSignal, 0, previousQuitActions);
    installHandlers(kFatalSignals, onFatalSignal, SA_RESETHAND | SA_NODEFER, previousFatalActions);

    terminal_ = newterm(nullptr, stdout, stdin);
    if (terminal_ == nullptr) {
        restoreHandlers(kFatalSignals, previousFatalActions);
        restoreHandlers(kQuitSignals, previousQuitActions);
        throw std::runtime_error("this terminal cannot show a full screen");
    }
    terminalInUse = true;
    recordRestoreBytes();
    fatalRestore.active = 1;

    cbreak();  // not raw: Ctrl-C must still arrive as SIGINT
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscDelayMs);
    registerExtraSequences();
    setUpColors();
    typeahead(-1);  // the screen is small: no polling for keys line by line while drawing
    leaveok(stdscr, TRUE);
    curs_set(0);
    cursorMode_ = 0;
}

CursesTerminal::~CursesTerminal() {
    endwin();
    delscreen(terminal_);
    fatalRestore.active = 0;
    restoreHandlers(kFatalSignals, previousFatalActions);
    restoreHandlers(kQuitSignals, previousQuitActions);
    terminalInUse = false;
}

void CursesTerminal::setUpColors() {
    if (!has_colors() || start_color() == ERR)
        return;
    // 16 foregrounds need a terminal with bright colours of its own; else bold brightens.
    const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    const int foregrounds = sixteen ? 16 : 8;
    if (COLOR_PAIRS < foregrounds * 8)
        return;
    depth_ = sixteen ? ColorDepth::Sixteen : ColorDepth::Eight;
    // Pair 0 is the terminal's own default colours; it stands for grey on black only where no
    // spare pair is left (the Linux console has exactly 64).
    pairZeroIsGreyOnBlack_ = COLOR_PAIRS == foregrounds * 8;
    if (pairZeroIsGreyOnBlack_)
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    else
        use_default_colors();  // then the reset after each update needs no colour bytes
    for (int fg = 0; fg < foregrounds; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            const Cell cell{' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
            const short pair = pairOf(cell);
            if (pair == 0)
                continue;
            const short base = kCursesColor[static_cast<std::size_t>(fg % 8)];
            init_pair(pair, static_cast<short>(fg >= 8 ? base + 8 : base),
                      kCursesColor[static_cast<std::size_t>(bg)]);
        }
}

short CursesTerminal::pairOf(const Cell& cell) const {
    if (depth_ == ColorDepth::None)
        return 0;
    const int fg = depth_ == ColorDepth::Sixteen ? cell.fg & 15 : cell.fg & 7;
    const int index = fg * 8 + (cell.bg & 7);
    if (!pairZeroIsGreyOnBlack_)
        return static_cast<short>(index + 1);
    constexpr int kGreyOnBlack = 7 * 8;
    if (index == kGreyOnBlack)
        return 0;
    return static_cast<short>(index < kGreyOnBlack ? index + 1 : index);
}

unsigned CursesTerminal::attributesOf(const Cell& cell) const {
    const bool bright = cell.fg >= 8;
    switch (depth_) {
        case ColorDepth::Sixteen:
            return A_NORMAL;
        case ColorDepth::Eight:
            return bright ? A_BOLD : A_NORMAL;
        case ColorDepth::None:
            break;
    }
    // Without colours a light background shows as reverse video.
    return (cell.bg != 0 ? A_REVERSE : A_NORMAL) | (bright ? A_BOLD : A_NORMAL);
}

bool CursesTerminal::fitsScreen() const {
    return LINES >= Screen::kRows && COLS >= Screen::kCols;
}

void CursesTerminal::show(const Screen& screen) {
    wanted_ = screen;
    present();
}

void CursesTerminal::present() {
    if (!fitsScreen()) {
        showEnlargeRequest();
        return;
    }
    const bool cellsChanged = drawChangedCells();
    const bool cursorChanged = placeCursor();
    if (!cellsChanged && !cursorChanged)
        return;  // an idle clock tick costs no terminal update at all
    wnoutrefresh(stdscr);
    doupdate();
}

bool CursesTerminal::drawChangedCells() {
    bool changed = false;
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = wanted_.at(row, col);
            if (!onTerminal_ || cell != drawn_.at(row, col)) {
                drawCell(row, col, cell);
                changed = true;
            }
        }
    drawn_ = wanted_;
    onTerminal_ = true;
    return changed;
}

void CursesTerminal::drawCell(int row, int col, const Cell& cell) {
    const unsigned attributes = attributesOf(cell);
    const short pair = pairOf(cell);
    const auto glyph = static_cast<wchar_t>(cp437::glyphOf(cell.ch));
    if (!utf8_ && (glyph >= 128 || cell.ch < 32)) {
        drawFallbackCell(row, col, cell, attributes, pair);
        return;
    }
    const std::array<wchar_t, 2> text{glyph, L'\0'};
    cchar_t wide{};
    setcchar(&wide, text.data(), attributes, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &wide);  // the bottom-right cell reports ERR; harmless
}

// Outside UTF-8: line glyphs where curses has them, then the locale's own character, then ASCII.
void CursesTerminal::drawFallbackCell(int row, int col, const Cell& cell, unsigned attributes,
                                      short pair) {
    const cp437::Fallback fallback = cp437::fallbackOf(cell.ch);
    const chtype look = attributes | static_cast<chtype>(COLOR_PAIR(pair));
    const auto glyph = static_cast<wchar_t>(cp437::glyphOf(cell.ch));
    if (fallback.acs != 0) {
        mvwaddch(stdscr, row - 1, col - 1, NCURSES_ACS(fallback.acs) | look);
    } else if (glyph >= 128 && std::wctob(static_cast<wint_t>(glyph)) != EOF) {
        const std::array<wchar_t, 2> text{glyph, L'\0'};
        cchar_t wide{};
        setcchar(&wide, text.data(), attributes, pair, nullptr);
        mvwadd_wch(stdscr, row - 1, col - 1, &wide);
    } else {
        mvwaddch(stdscr, row - 1, col - 1, static_cast<chtype>(fallback.ascii) | look);
    }
}

// A hidden cursor is left where drawing ends, which saves the bytes of moving it back.
// True when the visible cursor changed.
bool CursesTerminal::placeCursor() {
    const CursorState& cursor = wanted_.cursor;
    const int mode = !cursor.visible ? 0 : cursor.start == 0 ? 2 : 1;
    const int row = std::clamp(cursor.row, 1, Screen::kRows) - 1;
    const int col = std::clamp(cursor.col, 1, Screen::kCols) - 1;
    const bool moved = mode != 0 && (getcury(stdscr) != row || getcurx(stdscr) != col);
    const bool changed = mode != cursorMode_ || moved;
    if (mode != cursorMode_) {
        // Some terminals (tmux, screen) have a "very visible" code that does not show a hidden
        // cursor again: make it visible first, then ask for the block.
        if (cursorMode_ == 0 && mode == 2)
            curs_set(1);
        curs_set(mode);
        cursorMode_ = mode;
    }
    leaveok(stdscr, mode == 0 ? TRUE : FALSE);
    if (mode != 0)
        wmove(stdscr, row, col);
    return changed;
}

void CursesTerminal::showEnlargeRequest() {
    onTerminal_ = false;
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, kEnlargeRequest.data(),
               std::min(COLS, static_cast<int>(kEnlargeRequest.size())));
    if (cursorMode_ != 0) {
        curs_set(0);
        cursorMode_ = 0;
    }
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
}

// The emulator may have reflowed or cut the old picture: repaint all of it.
void CursesTerminal::redrawAfterResize() {
    onTerminal_ = false;
    werase(stdscr);
    clearok(stdscr, TRUE);
    present();
}

Key CursesTerminal::readKey(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        throwIfQuitRequested();
        int slice = kQuitCheckMs;
        if (timeoutMs >= 0) {
            // Rounded up: a wait cut short by the rounding would come back for a few
            // zero-length waits, a spin in all but name.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            slice = std::clamp(static_cast<int>(left.count()), 0, kQuitCheckMs);
        }
        wtimeout(stdscr, slice);
        wint_t value = 0;
        const int status = wget_wch(stdscr, &value);
        throwIfQuitRequested();  // a signal ends the wait early, with ERR
        if (status == KEY_CODE_YES && value == KEY_RESIZE) {
            redrawAfterResize();
        } else if (status != ERR) {
            const auto kind =
                status == KEY_CODE_YES ? CursesInput::Kind::KeyCode : CursesInput::Kind::Char;
            Key key = decodeKey({kind, static_cast<std::uint32_t>(value)}, erasechar());
            if (!key.empty() && fitsScreen()) {
                lastKeyAt_ = Clock::now();
                return key;
            }
        }
        if (timeoutMs >= 0 && Clock::now() >= deadline)
            return Key{};
    }
}

void CursesTerminal::discardTypeAhead() {
    if (std::chrono::steady_clock::now() - lastKeyAt_ >= kBusyBeforeDiscard)
        flushinp();
}

LocalTime CursesTerminal::now() {
    timespec instant{};
    clock_gettime(CLOCK_REALTIME, &instant);
    tm local{};
    localtime_r(&instant.tv_sec, &local);
    return LocalTime{local.tm_year + 1900,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec,
                     static_cast<double>(instant.tv_nsec) / 1e9};
}
