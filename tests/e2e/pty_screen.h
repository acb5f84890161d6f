#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

// How a program ended: with an exit code, or killed by a signal.
struct ExitStatus {
    bool exited = false;
    int code = -1;
    int signal = 0;
};

// PC colour numbers (0 black, 1 blue, 3 cyan, 4 red, 7 grey, 8..15 bright) of one cell.
struct CellColors {
    int fg = 7;
    int bg = 0;
    bool operator==(const CellColors&) const = default;
};

// The video attributes of one cell, which stand in for colours on a terminal without them.
struct CellAttributes {
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool operator==(const CellAttributes&) const = default;
};

// One cell as the emulator holds it: its character and terminal colour numbers (-1 for the
// terminal's default colour), and its attributes; also the pen the next character gets.
struct TerminalCell {
    std::uint32_t glyph = ' ';
    int fg = -1;
    int bg = -1;
    CellAttributes attributes;
    bool operator==(const TerminalCell&) const = default;
};

// Everything the terminal shows at one moment, rows and columns from 1.
struct TerminalPicture {
    int rows = 0;
    int cols = 0;
    std::vector<TerminalCell> cells;
    int cursorRow = 1;
    int cursorCol = 1;
    bool cursorVisible = true;
    TerminalCell pen;  // the colours and attributes set now
    const TerminalCell& at(int row, int col) const {
        return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))];
    }
};

// How the program is started: the terminal's size and type, more environment, and whether its
// standard input is the terminal.
struct PtyOptions {
    int rows = 25;
    int cols = 80;
    std::string terminalType = "xterm-256color";
    std::vector<std::pair<std::string, std::string>> environment;
    bool inputFromNull = false;  // standard input is /dev/null, output still the terminal
};

// A program running in a pseudo-terminal whose output is read by libvterm, a real terminal
// emulator, so that tests see the screen a user would. Rows and columns count from 1.
class PtyScreen {
  public:
    using Millis = std::chrono::milliseconds;

    // Starts the program in the folder on a rows x cols terminal (TERM=xterm-256color,
    // C.UTF-8); throws std::runtime_error when it cannot.
    PtyScreen(const std::string& program, const std::string& workingDir, int rows = 25,
              int cols = 80);
    // Starts the program in the folder as the options say (C.UTF-8).
    PtyScreen(const std::string& program, const std::string& workingDir, const PtyOptions& options);
    // Starts the program with its arguments in the folder as the options say (C.UTF-8).
    PtyScreen(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& workingDir, const PtyOptions& options);
    // Kills the program if it still runs.
    ~PtyScreen();
    PtyScreen(const PtyScreen&) = delete;
    PtyScreen& operator=(const PtyScreen&) = delete;

    // Types the bytes as the terminal's keyboard would send them.
    void sendKeys(std::string_view bytes);
    // Reads the program's output for the given time (or until it closes the terminal).
    void pump(Millis duration);
    // Reads output until none came for `quiet`, at most for `limit`; true when it went quiet.
    bool settle(Millis quiet, Millis limit = Millis{5000});
    // Reads output until the text (UTF-8) stands at (row, col); false after the timeout.
    bool waitForText(int row, int col, std::string_view text, Millis timeout = Millis{5000});
    // Reads output until the text (UTF-8) stands anywhere on the screen; false after the timeout.
    bool waitForTextAnywhere(std::string_view text, Millis timeout = Millis{5000});
    // Reads output until the cell has the colours; false after the timeout.
    bool waitForColors(int row, int col, CellColors colors, Millis timeout = Millis{5000});
    // Reads output until the cell has the video attributes; false after the timeout.
    bool waitForAttributes(int row, int col, CellAttributes attributes,
                           Millis timeout = Millis{5000});
    // Reads output until the check holds, asked again after every read; false after the timeout.
    bool waitUntil(const std::function<bool(const PtyScreen&)>& check,
                   Millis timeout = Millis{5000});

    // One row as UTF-8 text, blanks included.
    std::string rowText(int row) const;
    // `length` cells from (row, col) as UTF-8 text.
    std::string text(int row, int col, int length) const;
    // The PC colours of a cell (the terminal's default colours count as 7 on 0).
    CellColors cellColors(int row, int col) const;
    // The video attributes of a cell.
    CellAttributes cellAttributes(int row, int col) const;
    // The whole picture: cells, cursor and pen.
    TerminalPicture picture() const;

    // Bytes the program has written to the terminal so far.
    std::size_t bytesWritten() const { return output_.size(); }
    // Everything the program has written to the terminal.
    const std::string& output() const { return output_; }
    // The modes of the terminal as the program left them.
    termios terminalModes() const;
    // Changes the terminal's size; the program gets SIGWINCH.
    void resize(int rows, int cols);
    // Closes the terminal's side of the pseudo-terminal, as closing its window does.
    void closeTerminal();

    // Waits for the program to end, reading its last output; nothing after the timeout.
    std::optional<ExitStatus> waitForExit(Millis timeout = Millis{5000});
    pid_t pid() const { return pid_; }

  private:
    static void onTerminalReply(const char* bytes, std::size_t length, void* self);
    static int onTerminalProperty(int property, void* value, void* self);
    bool readOnce(int timeoutMs);

    pid_t pid_ = -1;
    int master_ = -1;
    bool closed_ = false;
    std::optional<ExitStatus> exit_;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::string output_;
    bool cursorVisible_ = true;
};
