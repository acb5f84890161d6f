#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/key.h"
#include "base/random_source.h"
#include "base/screen.h"
#include "platform/terminal.h"
#include "ui/colors.h"

namespace sumcraft {

// The program's layer over the text screen, the keyboard, the clock and the random source.
// Screens draw with absolute positions and explicit colours through it and never touch the
// terminal otherwise. Waits for keys block, with a timeout only where the screen asks for
// one (the clock, a pause); nothing spins or wakes while the user does nothing.
class Console {
  public:
    Console(Terminal& terminal, RandomSource& random);

    // Makes sure the 80x25 colour text screen is active; changes nothing when it is.
    void ensureTextMode();
    // Every cell becomes a blank in the current colours; cursor to row 1, column 1.
    void clearScreen();
    // Sets the current colour pair.
    void setColors(int fg, int bg);
    void setColors(ColorPair pair) { setColors(pair.fg, pair.bg); }
    ColorPair colors() const { return current_; }
    // Moves the cursor; an omitted value stays as it was.
    void moveCursor(std::optional<int> row, std::optional<int> col,
                    std::optional<bool> visible = std::nullopt,
                    std::optional<int> start = std::nullopt,
                    std::optional<int> stop = std::nullopt);
    // Moves to (row, col) and hides the cursor.
    void moveHidden(int row, int col) { moveCursor(row, col, false); }
    // Writes CP437 text at the cursor in the current colours; wraps after column 80, never
    // scrolls.
    void write(std::string_view text);
    // `write`, then column 1 of the next row.
    void writeLine(std::string_view text);
    // Writes n blanks in the current colours.
    void blanks(int n);
    // Moves the cursor (hidden) and writes the text in the given colours.
    void writeAt(int row, int col, std::string_view text, ColorPair pair);
    // Moves the cursor (hidden) and writes the text in the current colours.
    void writeAt(int row, int col, std::string_view text);

    // The next pending key at once, or the empty key.
    Key pollKey();
    // Waits for the next key (the "poll until a key" loop of a screen, without spinning).
    Key nextKey();
    // Waits at most timeoutMs for a key; the empty key when none came.
    Key nextKeyWithin(int timeoutMs);
    // Waits for one character: an extended key gives 0 first and its scan code next time.
    int waitKey();
    // Discards every keystroke typed ahead.
    void flushKeys();
    // Writes lead, reads a typed line of at most longest characters with echo (Backspace
    // erases, Enter ends); the cursor then goes to column 1 of the next row unless stayOnRow.
    std::string readLine(std::string_view lead, bool stayOnRow, std::size_t longest = 40);
    // Waits the given seconds; a keystroke ends the wait early.
    void pause(int seconds);

    // Today as "mm-dd-yyyy".
    std::string currentDate();
    // The time of day as "hh:mm:ss".
    std::string currentTime();
    // The time of day in seconds.
    double secondsSinceMidnight();
    // The local date and time now.
    LocalTime now() { return terminal_.now(); }
    // The next random number in [0, 1).
    float randomUnit() { return random_.unit(); }
    // Restarts the random sequence from a seed.
    void reseedRandom(double seed) { random_.reseed(seed); }
    RandomSource& random() { return random_; }

    // The screen as drawn so far.
    const Screen& screen() const { return screen_; }
    // Sends the screen to the terminal (done before every key wait).
    void refresh();

  private:
    void putChar(std::uint8_t ch);

    Terminal& terminal_;
    RandomSource& random_;
    Screen screen_;
    ColorPair current_{7, 0};
    std::optional<int> pendingScan_;
    bool justWrapped_ = false;
};

}  // namespace sumcraft
