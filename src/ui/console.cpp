/*
 * Keeps an image of the text screen in memory, which drawing changes at the cursor in the current
 * colours. Nothing drawn shows until refresh sends the image to the terminal, which the key waits
 * do before they read. waitKey splits an extended key over two calls and keeps the second half in
 * pendingScan_; flushKeys drops that half with the typed-ahead keys, while the other key methods
 * do not look at it.
 */
#include "ui/console.h"

#include <algorithm>
#include <cstdio>

namespace sumcraft {

namespace {

// A wait without a timeout: only a key ends it (a signal ends the program from inside it).
constexpr int kForever = -1;

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

}  // namespace

Console::Console(Terminal& terminal, RandomSource& random) : terminal_(terminal), random_(random) {}

void Console::ensureTextMode() {
    // The terminal is always in its 80x25 text form; nothing to switch.
}

void Console::clearScreen() {
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            screen_.at(row, col) = Cell{' ', current_.fg, current_.bg};
        }
    }
    screen_.cursor.row = 1;
    screen_.cursor.col = 1;
}

void Console::setColors(int fg, int bg) {
    // The masks wrap out-of-range colours instead of clamping them: background 9 becomes 1.
    current_ = ColorPair{static_cast<std::uint8_t>(fg & 15), static_cast<std::uint8_t>(bg & 7)};
}

void Console::moveCursor(std::optional<int> row, std::optional<int> col,
                         std::optional<bool> visible, std::optional<int> start,
                         std::optional<int> stop) {
    auto& cursor = screen_.cursor;
    // Positions are clamped to the screen, so putChar can use the cursor as a cell address without
    // checking it.
    if (row)
        cursor.row = std::clamp(*row, 1, Screen::kRows);
    if (col)
        cursor.col = std::clamp(*col, 1, Screen::kCols);
    if (visible)
        cursor.visible = *visible;
    if (start)
        cursor.start = std::clamp(*start, 0, 7);
    if (stop)
        cursor.stop = std::clamp(*stop, 0, 7);
}

void Console::putChar(std::uint8_t ch) {
    auto& cursor = screen_.cursor;
    screen_.at(cursor.row, cursor.col) = Cell{ch, current_.fg, current_.bg};
    // Noted before the column advances, because afterwards a wrapped cursor looks like one that
    // was simply placed in column 1.
    justWrapped_ = cursor.col == Screen::kCols;
    if (++cursor.col > Screen::kCols) {
        cursor.col = 1;
        // Past the last cell of row 25 nothing scrolls: the cursor stays on the last row.
        if (cursor.row < Screen::kRows)
            ++cursor.row;
    }
}

void Console::write(std::string_view text) {
    for (char ch : text)
        putChar(static_cast<std::uint8_t>(ch));
}

void Console::writeLine(std::string_view text) {
    // Cleared first for the sake of an empty text, which calls putChar not once: a flag left by an
    // earlier write would otherwise suppress the row change.
    justWrapped_ = false;
    write(text);
    // A text that just filled its row has already moved to the next one.
    if (justWrapped_)
        return;
    screen_.cursor.col = 1;
    if (screen_.cursor.row < Screen::kRows)
        ++screen_.cursor.row;
}

void Console::blanks(int n) {
    for (int i = 0; i < n; ++i)
        putChar(' ');
}

void Console::writeAt(int row, int col, std::string_view text, ColorPair pair) {
    setColors(pair);
    writeAt(row, col, text);
}

void Console::writeAt(int row, int col, std::string_view text) {
    moveCursor(row, col, false);
    write(text);
}

void Console::refresh() {
    terminal_.show(screen_);
}

Key Console::pollKey() {
    refresh();
    return terminal_.readKey(0);
}

Key Console::nextKey() {
    refresh();
    for (;;) {
        Key key = terminal_.readKey(kForever);
        // An empty key is no keystroke, so the wait starts again.
        if (!key.empty())
            return key;
    }
}

Key Console::nextKeyWithin(int timeoutMs) {
    refresh();
    // A negative timeout is raised to 0, since -1 would ask the terminal for a wait without end.
    return terminal_.readKey(std::max(timeoutMs, 0));
}

int Console::waitKey() {
    if (pendingScan_) {
        // The kept half is returned before any new wait and forgotten, so the call after it reads
        // a fresh key.
        const int scan = *pendingScan_;
        pendingScan_.reset();
        return scan;
    }
    const Key key = nextKey();
    if (keys::isExtended(key)) {
        // Goes through an unsigned byte so that scan codes above 127 do not turn negative.
        pendingScan_ = static_cast<std::uint8_t>(key[1]);
        return 0;
    }
    return keys::codeOf(key);
}

void Console::flushKeys() {
    pendingScan_.reset();
    terminal_.discardTypeAhead();
}

std::string Console::readLine(std::string_view lead, bool stayOnRow, std::size_t longest) {
    write(lead);
    const bool wasVisible = screen_.cursor.visible;
    screen_.cursor.visible = true;
    std::string line;
    for (;;) {
        const Key key = nextKey();
        if (keys::is(key, keys::kEnter))
            break;
        if (keys::is(key, keys::kBackspace) && !line.empty()) {
            line.pop_back();
            // Three moves erase one character: from column 12 back to 11, a blank that advances to
            // 12 again, and back to 11.
            moveCursor(std::nullopt, screen_.cursor.col - 1);
            putChar(' ');
            moveCursor(std::nullopt, screen_.cursor.col - 1);
        } else if (keys::typesText(key) && line.size() < longest &&
                   screen_.cursor.col < Screen::kCols) {
            line += key[0];
            putChar(static_cast<std::uint8_t>(key[0]));
        }
    }
    screen_.cursor.visible = wasVisible;
    if (!stayOnRow) {
        screen_.cursor.col = 1;
        if (screen_.cursor.row < Screen::kRows)
            ++screen_.cursor.row;
    }
    return line;
}

void Console::pause(int seconds) {
    const double start = secondsSinceMidnight();
    double waited = 0.0;
    while (waited < seconds) {
        // The added millisecond keeps a remainder below 1 ms from being cut to a timeout of 0:
        // 0.0005 s left gives 1.
        const int left = static_cast<int>((seconds - waited) * 1000.0) + 1;
        if (!nextKeyWithin(left).empty())
            return;
        const double now = secondsSinceMidnight();
        // A timed wait in a test double, or midnight passing, counts as the whole wait.
        if (now <= start + waited)
            return;
        // Measured from the start rather than summed up, so rounding in the single waits does not
        // accumulate.
        waited = now - start;
    }
}

std::string Console::currentDate() {
    return dateText(now());
}

std::string Console::currentTime() {
    // The clock is read once, so hour, minute and second belong to the same moment; separate reads
    // around 10:59:59 could mix to 10:00:00.
    const LocalTime t = now();
    return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

double Console::secondsSinceMidnight() {
    // The qualified name reaches the free function; unqualified, the member itself would be found,
    // which takes no argument.
    return sumcraft::secondsSinceMidnight(now());
}

}  // namespace sumcraft
