#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/screen.h"
#include "platform/terminal_strings.h"

namespace sumcraft {

// How a terminal shows the PC colours: 16 colours of its own, 8 with bold for the bright
// ones, or none (attributes stand in for them).
enum class ColorDepth { None, Eight, Sixteen };

// Turns the PC text screen into terminal bytes, as few as it can: only cells that look
// different from what the terminal shows are sent, each run after the shortest cursor move
// (or over the unchanged cells between, when that is shorter), each change of colours and
// attributes as one sequence, a row of equal cells as one character repeated or as blanks
// erased where the terminal can do that; a full draw first clears the terminal in the look of
// most blanks. The terminal keeps the last colours between updates: no closing reset. The
// screen is drawn at the terminal's top left.
class ScreenWriter {
  public:
    ScreenWriter(TerminalStrings strings, ColorDepth depth, bool utf8);

    // The terminal is rows x cols.
    void setTerminalSize(int rows, int cols);
    // The bytes that make the terminal show `wanted`: its cells, then its cursor.
    std::string update(const Screen& wanted);
    // The terminal's picture, colours and cursor are unknown (after a resize, a stop, a
    // message of its own): the next update draws every cell.
    void forgetTerminal();
    // The bytes that clear the terminal and show one line of plain text at its top left with
    // the cursor hidden; the next update draws every cell.
    std::string message(std::string_view text);
    // The bytes that leave the terminal in its normal attributes and character set with the
    // normal cursor at the top left, where ncurses believes it to be when it ends.
    std::string finish();

  private:
    static constexpr std::int16_t kUnknown = -1;
    static constexpr std::int16_t kDefault = -2;

    // How one cell is drawn: terminal colour numbers (kDefault where no colour is set) and
    // attributes.
    struct Look {
        std::int16_t fg = kDefault;
        std::int16_t bg = kDefault;
        std::uint8_t attributes = 0;
    };
    // What the terminal is set to: colours, attributes, character set and cursor.
    struct State {
        std::int16_t fg = kUnknown;
        std::int16_t bg = kUnknown;
        std::uint8_t attributes = 0;
        bool attributesKnown = false;
        bool lineDrawing = false;
        int row = 0;  // from 0
        int col = 0;
        bool placed = false;       // row and col are where the cursor is
        bool pendingWrap = false;  // the last column was written: only absolute moves or CR
    };

    // Before drawing every cell: clears the terminal in the look most blanks of `wanted` have,
    // where that leaves the same picture, so that those blanks need not be drawn.
    void clearForFullDraw(std::string& out, const Screen& wanted);
    Look lookOf(const Cell& cell) const;
    bool looksSame(const Cell& shown, const Cell& wanted) const;
    void drawRow(State& state, std::string& out, const Screen& wanted, int row) const;
    void applyLook(State& state, std::string& out, const Look& look) const;
    void moveTo(State& state, std::string& out, int row, int col) const;
    void putCell(State& state, std::string& out, const Cell& cell, int row, int col) const;
    int putStretch(State& state, std::string& out, const Screen& wanted, int row, int col,
                   int end) const;
    void appendGlyph(State& state, std::string& out, std::uint8_t code) const;
    void setCursorMode(std::string& out, int mode);
    std::string normalAttributes(State& state) const;

    TerminalStrings strings_;
    ColorDepth depth_;
    bool utf8_;
    std::uint8_t attributesAvailable_ = 0;
    std::string resetParameters_;  // sgr0 as SGR parameters, empty when it is no plain SGR
    std::array<std::string, 16> foregrounds_;  // setaf by terminal colour number
    std::array<std::string, 8> backgrounds_;   // setab
    bool canRepeat_ = false;                   // rep is the ANSI REP after one character
    int rows_ = Screen::kRows;
    int cols_ = Screen::kCols;
    Screen shown_;
    bool shownKnown_ = false;
    State state_;
    int cursorMode_ = -1;  // 0 hidden, 1 normal, 2 block; -1 unknown
};

}  // namespace sumcraft
