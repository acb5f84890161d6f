#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/formats_table.h"
#include "model/worksheet_format.h"
#include "ui/colors.h"

namespace sumcraft {

class Console;

// What the formats list and its operations write on their rows: questions in pieces of their
// own colours, the message on row 25, and the records they act on.

// Blanks a row from column 1, `width` wide.
void blankRow(Console& console, int row, ColorPair pair, int width = 80);

// A piece of a message line, in its own colours.
struct Piece {
    std::string_view text;
    ColorPair colours;
};

// Writes the pieces one after another from (row, col); the cursor stays visible after them
// when `showCursor`, as at a question.
void writePieces(Console& console, int row, int col, std::initializer_list<Piece> pieces,
                 bool showCursor);

// The column that about centres a message of the given length plus the names in it.
int centredColumn(std::size_t namesLength, int extraWidth);

// Row 25: blanks in white on blue around a message in white on red that starts at `column`.
void showRowMessage(Console& console, int column, std::string_view message);

// The record of a slot (slot 0, an empty record, for one outside the table).
const FormatRecord& recordAt(const FormatsTable& table, int slot);

// The name of a slot's format, trimmed.
std::string trimmedName(const FormatsTable& table, int slot);

}  // namespace sumcraft
