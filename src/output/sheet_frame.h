#pragma once

#include "output/paper_size.h"

namespace sumcraft {

// How a printout's page stands on a sheet. A page is what fan-fold paper holds: 66 lines of 80
// columns at 6 lines and 10 characters per inch, 8 x 11 inches. It is centred within the
// printable area (the sheet less 0.25 in on every side) and scaled down only when it would not
// fit there.
inline constexpr int kPageLines = 66;
inline constexpr int kPageColumns = 80;
inline constexpr double kCellWidth = 7.2;     // points: 10 characters per inch
inline constexpr double kLineHeight = 12.0;   // points: 6 lines per inch
inline constexpr double kSheetMargin = 18.0;  // points: 0.25 in

// Where the page's top left corner stands on the sheet, in points, and its scale (at most 1).
struct SheetFrame {
    double scale = 1;
    double left = 0;
    double top = 0;
};

// The frame of a page on a sheet of that paper.
SheetFrame sheetFrameFor(const PaperSize& paper);

}  // namespace sumcraft
