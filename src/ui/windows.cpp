/*
 * Draws boxes, blanked areas and the lines of row 25 straight onto the console, in cells counted
 * from 1. A box spans `width` columns but `height` + 1 rows, since its bottom row is top + height,
 * and its shadow lies outside that. The order of drawing matters, because the console keeps one
 * current colour pair that each step sets for the next.
 */
#include "ui/windows.h"

#include <string>

#include "ui/console.h"

namespace sumcraft {

namespace {

constexpr unsigned char kShadow = 219;
constexpr ColorPair kShadowColors{0, 7};
// The blanks inside a window are light grey on its background.
constexpr int kInteriorForeground = 7;

// A box at (5, 10) of width 20 and height 4 fills rows 5 to 9 and columns 10 to 29. Its shadow is
// column 30 on rows 6 to 10 and row 10 on columns 12 to 30. Cells past the screen's edge are left
// out, so a box may touch the right or bottom edge.
void drawShadow(Console& console, int top, int left, int width, int height) {
    console.setColors(kShadowColors);
    for (int row = top + 1; row <= top + height + 1; ++row) {
        if (left + width <= Screen::kCols && row <= Screen::kRows) {
            console.writeAt(row, left + width, std::string(1, static_cast<char>(kShadow)));
        }
    }
    const int shadowRow = top + height + 1;
    if (shadowRow > Screen::kRows)
        return;
    for (int col = left + 2; col <= left + width && col <= Screen::kCols; ++col) {
        console.writeAt(shadowRow, col, std::string(1, static_cast<char>(kShadow)));
    }
}

}  // namespace

FrameCharacters frameCharacters(FrameStyle style) {
    switch (style) {
        case FrameStyle::Single:
            return {218, 191, 192, 217, 196, 179, 195, 180};
        case FrameStyle::Double:
            return {201, 187, 200, 188, 205, 186, 204, 185};
        case FrameStyle::Blank:
            break;
    }
    // Blank draws its edges as spaces, but its separator codes are 0, not a space.
    return {' ', ' ', ' ', ' ', ' ', ' ', 0, 0};
}

void drawWindow(Console& console, int top, int left, int width, int height, ColorPair frame) {
    drawFramedWindow(console, top, left, width, height, frame, FrameStyle::Single);
}

void drawFramedWindow(Console& console, int top, int left, int width, int height,
                      ColorPair frameColours, FrameStyle style) {
    const FrameCharacters frame = frameCharacters(style);
    const auto ch = [](unsigned char c) { return std::string(1, static_cast<char>(c)); };
    // The two frame columns take 2 of the width. The floor of 0 matters because a negative count
    // turned into size_t would ask for a huge string.
    const std::string inner(static_cast<std::size_t>(std::max(width - 2, 0)), ' ');

    console.setColors(kInteriorForeground, frameColours.bg);
    for (int row = top + 1; row <= top + height - 1; ++row)
        console.writeAt(row, left + 1, inner);

    console.setColors(frameColours);
    const std::string line(static_cast<std::size_t>(std::max(width - 2, 0)),
                           static_cast<char>(frame.horizontal));
    console.writeAt(top, left, ch(frame.topLeft) + line + ch(frame.topRight));
    for (int row = top + 1; row <= top + height - 1; ++row) {
        console.writeAt(row, left, ch(frame.vertical));
        console.writeAt(row, left + width - 1, ch(frame.vertical));
    }
    console.writeAt(top + height, left, ch(frame.bottomLeft) + line + ch(frame.bottomRight));

    drawShadow(console, top, left, width, height);
    console.moveCursor(std::nullopt, std::nullopt, false);
    // drawShadow left its own colours current, so the frame's are set again for whatever the
    // caller writes next.
    console.setColors(frameColours);
}

void clearArea(Console& console, int top, int left, int depth, int width, ColorPair colours) {
    console.setColors(colours);
    const std::string blank(static_cast<std::size_t>(std::max(width, 0)), ' ');
    // The last row is included: depth 3 from row 10 blanks the four rows 10 to 13. Rows below the
    // screen are skipped, while the width is not cut at the right edge.
    for (int row = top; row <= top + depth && row <= Screen::kRows; ++row) {
        console.writeAt(row, left, blank);
    }
    console.moveCursor(std::nullopt, std::nullopt, false);
}

void writeHintBar(Console& console, std::string_view text) {
    console.writeAt(25, 1, text, colors::kHintBar);
    console.moveCursor(std::nullopt, std::nullopt, false);
}

void writePleaseWait(Console& console) {
    console.setColors(colors::kPleaseWait);
    console.moveHidden(25, 1);
    // 34 blanks, 11 letters and 35 blanks make the 80 cells of the row.
    console.blanks(34);
    console.write("PLEASE WAIT");
    console.blanks(35);
}

}  // namespace sumcraft
