/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm emulator, so that
 * tests can type keys and look at the resulting screen. The constructor forks the program and sets
 * up the emulator; after that, output moves only when a call reaches readOnce, which stores the
 * raw bytes and passes them on to libvterm. The waiting methods alternate a look at the screen
 * with such a read, while the getters show the state as of the last read. closed_ marks the end of
 * the terminal connection, and exit_ keeps the program's end once it has been collected.
 */
#include "e2e/pty_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// ANSI colour numbers (1 red, 4 blue ...) to PC ones (1 blue, 4 red ...); the map is its own
// inverse.
constexpr std::array<int, 8> kAnsiToPc{0, 4, 2, 6, 1, 5, 3, 7};

// The lead byte tells the length and each further byte carries six bits: U+2500 is below 0x10000
// and becomes E2 94 80.
void appendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Counts code points by skipping continuation bytes (10xxxxxx): the two bytes C3 A9 count as one.
// waitForText takes the result as a number of cells, so it suits characters that are one cell
// wide.
int utf8Length(std::string_view text) {
    int cells = 0;
    for (unsigned char byte : text)
        cells += (byte & 0xC0) != 0x80;
    return cells;
}

// The PC colour of a terminal colour; `fallback` for the terminal's default colour.
int pcColor(const VTermColor& color, int fallback, bool bold) {
    // Direct RGB colours and palette entries from 16 up have no PC number and get the fallback
    // too.
    if (!VTERM_COLOR_IS_INDEXED(&color) || color.indexed.idx >= 16)
        return fallback;
    const int index = color.indexed.idx;
    const int base = kAnsiToPc[static_cast<std::size_t>(index % 8)];
    // Bold brightens the low eight colours as a PC screen does: terminal colour 1 gives 4, and 12
    // when bold; colour 9 gives 12 either way.
    return base + ((index >= 8 || bold) ? 8 : 0);
}

// In the child, after forkpty: the environment of a user's UTF-8 terminal, then the program.
[[noreturn]] void startChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingDir, const PtyOptions& options) {
    if (chdir(workingDir.c_str()) != 0)
        _exit(126);
    setenv("TERM", options.terminalType.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    // Applied after the defaults above, so a test can replace TERM or the locale and can set
    // NO_COLOR again. LINES and COLUMNS are removed further down and cannot be set this way.
    for (const auto& [name, value] : options.environment)
        setenv(name.c_str(), value.c_str(), 1);
    if (options.inputFromNull) {
        const int null = open("/dev/null", O_RDONLY);
        if (null < 0 || dup2(null, STDIN_FILENO) < 0)
            _exit(126);
        close(null);
    }
    unsetenv("LINES");  // ncurses would take these over the terminal's real size
    unsetenv("COLUMNS");
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // crash tests need no core files
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here until execv.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; waitForExit then reports code 127, as 126 stands for a failed
    // preparation above.
    _exit(127);
}

}  // namespace

PtyScreen::PtyScreen(const std::string& program, const std::string& workingDir, int rows, int cols)
    : PtyScreen(program, workingDir, PtyOptions{rows, cols, "xterm-256color", {}, false}) {}

PtyScreen::PtyScreen(const std::string& program, const std::string& workingDir,
                     const PtyOptions& options)
    : PtyScreen(program, {}, workingDir, options) {}

PtyScreen::PtyScreen(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingDir, const PtyOptions& options) {
    const int rows = options.rows;
    const int cols = options.cols;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // The size goes in with the fork, so the program finds the right one at its first query.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0)
        throw std::runtime_error("forkpty failed");
    if (pid_ == 0)
        startChild(program, arguments, workingDir, options);
    // A program that does not read its input must not block the test in write; sendKeys handles
    // the EAGAIN that comes instead.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vterm_ = vterm_new(rows, cols);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtyScreen::onTerminalReply, this);
    screen_ = vterm_obtain_screen(vterm_);
    // libvterm keeps the pointer to this table rather than a copy, so the table is static. The
    // callbacks left null are skipped.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks all{};
        all.settermprop = [](VTermProp property, VTermValue* value, void* self) {
            return onTerminalProperty(property, value, self);
        };
        return all;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PtyScreen::~PtyScreen() {
    // Once exit_ is set the process has been reaped and its id may belong to another one, so it
    // must not be signalled. Otherwise the waitpid after the kill keeps a zombie from staying
    // behind.
    if (!exit_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
    vterm_free(vterm_);
}

// The emulator's answers to queries go back to the program, as a terminal's would.
void PtyScreen::onTerminalReply(const char* bytes, std::size_t length, void* self) {
    auto* pty = static_cast<PtyScreen*>(self);
    if (!pty->closed_ && write(pty->master_, bytes, length) < 0)
        pty->closed_ = true;
}

// Cursor visibility is noted here as it changes, because picture() takes it from cursorVisible_
// and not from libvterm.
int PtyScreen::onTerminalProperty(int property, void* value, void* self) {
    if (property == VTERM_PROP_CURSORVISIBLE)
        static_cast<PtyScreen*>(self)->cursorVisible_ = static_cast<VTermValue*>(value)->boolean;
    return 1;
}

// Returns without an error, dropping the remaining bytes, once the terminal is closed. A write may
// take only part of the bytes; the loop goes on with the rest.
void PtyScreen::sendKeys(std::string_view bytes) {
    while (!bytes.empty() && !closed_) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                // The program may itself be stuck writing to a full terminal; reading its output
                // lets it get back to reading its keys.
                pump(Millis{5});
                continue;
            }
            throw std::runtime_error("cannot type into the terminal");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// One poll and read; false when nothing came within the time.
bool PtyScreen::readOnce(int timeoutMs) {
    if (closed_)
        return false;
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0)
        return false;
    std::array<char, 65536> buffer;
    const ssize_t got = read(master_, buffer.data(), buffer.size());
    if (got <= 0) {
        // EIO: the program has closed its side of the terminal
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            closed_ = true;
        return false;
    }
    output_.append(buffer.data(), static_cast<std::size_t>(got));
    vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(got));
    return true;
}

void PtyScreen::pump(Millis duration) {
    const auto deadline = Clock::now() + duration;
    // The cast rounds down, so one is added: with 0.4 ms left, poll waits 1 ms instead of
    // returning at once over and over.
    for (auto now = Clock::now(); now < deadline && !closed_; now = Clock::now())
        readOnce(static_cast<int>(std::chrono::duration_cast<Millis>(deadline - now).count() + 1));
}

bool PtyScreen::settle(Millis quiet, Millis limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        // Each read may wait the full quiet time, so the call can outlast the limit by about that
        // much. A closed terminal counts as quiet.
        if (!readOnce(static_cast<int>(quiet.count())))
            return true;
    }
    return false;
}

bool PtyScreen::waitForText(int row, int col, std::string_view wanted, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The screen is compared before the clock is looked at, so text already there succeeds
        // even with a zero timeout, and the last read is still checked.
        if (text(row, col, utf8Length(wanted)) == wanted)
            return true;
        if (Clock::now() >= deadline || closed_)
            return false;
        readOnce(20);
    }
}

bool PtyScreen::waitUntil(const std::function<bool(const PtyScreen&)>& check, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (check(*this))
            return true;
        if (Clock::now() >= deadline || closed_)
            return false;
        readOnce(20);
    }
}

bool PtyScreen::waitForTextAnywhere(std::string_view wanted, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int rows = 0;
        int cols = 0;
        vterm_get_size(vterm_, &rows, &cols);
        // Rows are searched one at a time, so text that wraps onto the next row is not found.
        for (int row = 1; row <= rows; ++row)
            if (rowText(row).find(wanted) != std::string::npos)
                return true;
        if (Clock::now() >= deadline || closed_)
            return false;
        readOnce(20);
    }
}

bool PtyScreen::waitForColors(int row, int col, CellColors colors, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (cellColors(row, col) == colors)
            return true;
        if (Clock::now() >= deadline || closed_)
            return false;
        readOnce(20);
    }
}

bool PtyScreen::waitForAttributes(int row, int col, CellAttributes attributes, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (cellAttributes(row, col) == attributes)
            return true;
        if (Clock::now() >= deadline || closed_)
            return false;
        readOnce(20);
    }
}

std::string PtyScreen::rowText(int row) const {
    int rows = 0;
    int cols = 0;
    vterm_get_size(vterm_, &rows, &cols);
    return text(row, 1, cols);
}

std::string PtyScreen::text(int row, int col, int length) const {
    std::string result;
    for (int c = col; c < col + length; ++c) {
        VTermScreenCell cell{};
        // Positions outside the screen end the text early, so the result can be shorter than asked
        // for.
        if (vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell) == 0)
            break;
        // A cell never written to holds 0 and reads as a blank. Only the first code point of a
        // cell is taken, without combining marks.
        appendUtf8(result, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
    }
    return result;
}

CellColors PtyScreen::cellColors(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    // Backgrounds are cut to the eight dark colours. In reverse the two swap and the old
    // foreground loses its brightness as well: 12 on 1 becomes 1 on 4.
    CellColors colors{pcColor(cell.fg, 7, cell.attrs.bold), pcColor(cell.bg, 0, false) & 7};
    if (cell.attrs.reverse)
        colors = CellColors{colors.bg, colors.fg & 7};
    return colors;
}

CellAttributes PtyScreen::cellAttributes(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    return CellAttributes{cell.attrs.bold != 0, cell.attrs.underline != 0, cell.attrs.reverse != 0};
}

namespace {

// Keeps the terminal's own numbering, unlike pcColor: -1 is the default colour and -2 a direct RGB
// one. The default is tested first because such a colour also carries an ordinary value.
int colorNumber(const VTermColor& color, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
        return -1;
    return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -2;
}

}  // namespace

TerminalPicture PtyScreen::picture() const {
    TerminalPicture picture;
    vterm_get_size(vterm_, &picture.rows, &picture.cols);
    // The cells are stored row after row, as TerminalPicture::at expects: on 80 columns, row 2
    // column 3 is index 82.
    for (int row = 0; row < picture.rows; ++row)
        for (int col = 0; col < picture.cols; ++col) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
            picture.cells.push_back(
                TerminalCell{cell.chars[0] == 0 ? U' ' : cell.chars[0], colorNumber(cell.fg, true),
                             colorNumber(cell.bg, false),
                             CellAttributes{cell.attrs.bold != 0, cell.attrs.underline != 0,
                                            cell.attrs.reverse != 0}});
        }
    VTermState* state = vterm_obtain_state(vterm_);
    VTermPos cursor{};
    vterm_state_get_cursorpos(state, &cursor);
    picture.cursorRow = cursor.row + 1;
    picture.cursorCol = cursor.col + 1;
    picture.cursorVisible = cursorVisible_;
    const auto pen = [state](VTermAttr attribute) {
        VTermValue value{};
        vterm_state_get_penattr(state, attribute, &value);
        return value;
    };
    picture.pen.fg = colorNumber(pen(VTERM_ATTR_FOREGROUND).color, true);
    picture.pen.bg = colorNumber(pen(VTERM_ATTR_BACKGROUND).color, false);
    picture.pen.attributes =
        CellAttributes{pen(VTERM_ATTR_BOLD).boolean != 0, pen(VTERM_ATTR_UNDERLINE).number != 0,
                       pen(VTERM_ATTR_REVERSE).boolean != 0};
    return picture;
}

termios PtyScreen::terminalModes() const {
    termios modes{};
    // The parent holds only the master side, and on Linux asking it gives the modes the program
    // set on its own side.
    tcgetattr(master_, &modes);
    return modes;
}

void PtyScreen::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // The emulator changes first, so that what the program redraws after SIGWINCH meets a grid of
    // the new size.
    vterm_set_size(vterm_, rows, cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtyScreen::closeTerminal() {
    if (master_ >= 0)
        close(master_);
    // Keeps the destructor from closing the descriptor twice; closed_ stops further reads and
    // typing, while the last screen can still be examined.
    master_ = -1;
    closed_ = true;
}

std::optional<ExitStatus> PtyScreen::waitForExit(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    // A known end is kept in exit_, so a later call does not wait again for a process already
    // reaped.
    while (!exit_) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exit_ = WIFEXITED(status) ? ExitStatus{true, WEXITSTATUS(status), 0}
                                      : ExitStatus{false, -1, WTERMSIG(status)};
            break;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        // Reading between the checks lets a program blocked on a full terminal finish. When
        // closed, readOnce returns at once, and the sleep keeps the loop from spinning.
        if (!readOnce(20) && closed_)
            usleep(10000);
    }
    // Output written just before the end may still lie in the terminal's buffer; it is drained so
    // that the screen and output() are complete.
    while (readOnce(0)) {
    }
    return exit_;
}
