/*
 * Reads the grid of cells back as plain characters, with rows() built on rowText() and that on
 * text(), leaving colours out.
 */
#include "base/screen.h"

namespace sumcraft {

std::string Screen::rowText(int row) const {
    return text(row, 1, kCols);
}

std::string Screen::text(int row, int col, int length) const {
    std::string result;
    // A run past column 80 ends there.
    for (int c = col; c < col + length && c <= kCols; ++c)
        result += static_cast<char>(at(row, c).ch);
    return result;
}

std::string Screen::rows(int first, int last) const {
    std::string result;
    for (int row = first; row <= last; ++row) {
        if (row > first)
            result += '\n';
        result += rowText(row);
    }
    return result;
}

}  // namespace sumcraft
