#pragma once

#include <chrono>

#include "platform/screen.h"
#include "platform/terminal.h"

struct screen;  // ncurses' SCREEN

// The real terminal through ncursesw: the 80x25 PC screen drawn at the top left of the
// terminal in PC colours and code-page-437 glyphs, keys decoded to PC key codes. Only one may
// exist at a time.
class CursesTerminal final : public Terminal {
  public:
    // Takes over the terminal on standard input and output; throws std::runtime_error when it
    // cannot be used as a screen.
    CursesTerminal();
    // Gives the terminal back in its normal modes with its own screen restored.
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Sends the cells that differ from the screen shown last, then places the cursor; while the
    // terminal is smaller than 80x25 a request to enlarge it shows instead.
    void show(const Screen& screen) override;
    // Waits for a key, never spinning; throws QuitRequested once SIGINT, SIGTERM or SIGHUP came.
    // Keys typed while the terminal is too small are dropped.
    Key readKey(int timeoutMs) override;
    // Drops the keys typed ahead while the program was busy since the last key.
    void discardTypeAhead() override;
    // The local date and time from the system clock.
    LocalTime now() override;
    // True once SIGINT, SIGTERM or SIGHUP came, for the waits that are not key waits.
    static bool quitRequested();

  private:
    bool fitsScreen() const;
    void present();
    bool drawChangedCells();
    void drawCell(int row, int col, const Cell& cell);
    void drawFallbackCell(int row, int col, const Cell& cell, unsigned attributes, short pair);
    bool placeCursor();
    void showEnlargeRequest();
    void redrawAfterResize();
    short pairOf(const Cell& cell) const;
    unsigned attributesOf(const Cell& cell) const;
    void setUpColors();

    enum class ColorDepth { None, Eight, Sixteen };

    screen* terminal_ = nullptr;
    Screen wanted_;  // the screen the program showed last
    Screen drawn_;   // what the terminal holds, valid when onTerminal_
    bool onTerminal_ = false;
    bool utf8_ = false;
    ColorDepth depth_ = ColorDepth::None;
    bool pairZeroIsGreyOnBlack_ = false;
    int cursorMode_ = -1;                                // the last curs_set value
    std::chrono::steady_clock::time_point lastKeyAt_{};  // when the last key was handed out
};
