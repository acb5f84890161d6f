#pragma once

#include <string>
#include <string_view>

#include "ui/colors.h"

namespace sumcraft {

class Console;

// Frame styles of a window: 1 single line, 2 double line, any other blank.
enum class FrameStyle { Single = 1, Double = 2, Blank = 0 };

// Frame characters of one style.
struct FrameCharacters {
    unsigned char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
    unsigned char separatorLeft, separatorRight;
};

// The characters of the given frame style.
FrameCharacters frameCharacters(FrameStyle style);

// A box with a single-line frame in the frame's colours, a blank interior in light grey on the
// frame's background and a black shadow; hides the cursor and leaves the frame's colours current.
void drawWindow(Console& console, int top, int left, int width, int height, ColorPair frame);
// The same with the chosen frame style.
void drawFramedWindow(Console& console, int top, int left, int width, int height, ColorPair frame,
                      FrameStyle style);
// Blanks rows top..top+depth, `width` cells from column left, in the colours; hides the cursor.
void clearArea(Console& console, int top, int left, int depth, int width, ColorPair colours);

// A run of n blanks, for building hint bars and message lines.
inline std::string blankRun(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

// Row 25 in 7 on 1 with the cursor hidden, from pieces that make exactly 80 cells.
void writeHintBar(Console& console, std::string_view text);
// "PLEASE WAIT" on row 25 in 1 on 3: 34 blanks, the words, 35 blanks.
void writePleaseWait(Console& console);

}  // namespace sumcraft
