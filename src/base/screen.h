#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sumcraft {

// One character cell of the PC text screen: a code-page-437 code and its colour pair.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

// Position, visibility and shape (start and stop scan lines 0..7) of the text cursor.
struct CursorState {
    int row = 1;
    int col = 1;
    bool visible = false;
    int start = 6;
    int stop = 7;
    bool operator==(const CursorState&) const = default;
};

// The 25 x 80 text screen, rows and columns numbered from 1.
class Screen {
  public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;

    // The cell at row 1..25, column 1..80.
    Cell& at(int row, int col) { return cells_[index(row, col)]; }
    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

    // The characters of one row as bytes, 80 of them.
    std::string rowText(int row) const;
    // The characters of `length` cells from (row, col).
    std::string text(int row, int col, int length) const;
    // Rows first..last joined with newlines, each 80 characters.
    std::string rows(int first, int last) const;

    CursorState cursor;

    bool operator==(const Screen&) const = default;

  private:
    static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
    std::array<Cell, kRows * kCols> cells_{};
};

}  // namespace sumcraft
