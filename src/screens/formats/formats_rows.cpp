/*
 * Helpers that place coloured text on the screen's rows and fetch format records by slot. A
 * message made of several parts is written in sequence, each part going on where the cursor was
 * left.
 */
#include "screens/formats/formats_rows.h"

#include <algorithm>

#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

void blankRow(Console& console, int row, ColorPair pair, int width) {
    console.writeAt(row, 1, blankRun(width), pair);
}

void writePieces(Console& console, int row, int col, std::initializer_list<Piece> pieces,
                 bool showCursor) {
    console.moveCursor(row, col, showCursor);
    for (const Piece& piece : pieces) {
        console.setColors(piece.colours);
        console.write(piece.text);
    }
}

int centredColumn(std::size_t namesLength, int extraWidth) {
    // Half of the total length goes left of column 40: lengths 20 and 30 give 40 - 25 = column 15.
    return 40 - (static_cast<int>(namesLength) + extraWidth) / 2;
}

void showRowMessage(Console& console, int column, std::string_view message) {
    // Blanks, message and blanks add up to 80: an 18-character message at column 31 gives 30 + 18
    // + 32.
    const int after = 80 - (column - 1) - static_cast<int>(message.size());
    console.writeAt(25, 1, blankRun(column - 1), colors::kHintBar);
    console.setColors(colors::kErrorLine);
    console.write(message);
    console.setColors(colors::kHintBar);
    console.write(blankRun(after));
}

const FormatRecord& recordAt(const FormatsTable& table, int slot) {
    return table.slots[static_cast<std::size_t>(std::clamp(slot, 0, FormatsTable::kMostFormats))];
}

std::string trimmedName(const FormatsTable& table, int slot) {
    return formatNameOf(recordAt(table, slot));
}

}  // namespace sumcraft
