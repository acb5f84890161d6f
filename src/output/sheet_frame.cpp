/*
 * Fits the fixed-size page onto the paper with one scale for both directions and centres it.
 */
#include "output/sheet_frame.h"

#include <algorithm>

namespace sumcraft {

SheetFrame sheetFrameFor(const PaperSize& paper) {
    const double pageWidth = kPageColumns * kCellWidth;
    const double pageHeight = kPageLines * kLineHeight;
    const double printableWidth = paper.width - 2 * kSheetMargin;
    const double printableHeight = paper.height - 2 * kSheetMargin;
    // On 612 x 792 points the height decides: 756 / 792 gives about 0.955, left about 31.1, top
    // 18. The lower bound keeps paper narrower than its margins from giving a negative scale.
    const double scale =
        std::clamp(std::min(printableWidth / pageWidth, printableHeight / pageHeight), 0.0, 1.0);
    return {scale, (paper.width - pageWidth * scale) / 2, (paper.height - pageHeight * scale) / 2};
}

}  // namespace sumcraft
