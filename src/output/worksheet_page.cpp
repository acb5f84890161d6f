/*
 * Copies one grid page into a self-contained sheet, with its mark, header and problems, for back
 * ends that draw from problems instead of lines.
 */
#include "output/worksheet_page.h"

#include "base/cp437.h"
#include "base/text.h"
#include "model/page_marks.h"

namespace sumcraft {

WorksheetPage worksheetPageOf(const ProblemGrid& grid, const PageShape& shape, PageKind kind,
                              int page, int pageCount, const PageTitleState& marks,
                              ProblemType problemType) {
    // The page number indexes pageCodes as it stands, without subtracting 1.
    WorksheetPage sheet{
        .kind = kind,
        .page = page,
        .pageCount = pageCount,
        .mark = markText(PageMark{marks.pageCodes.at(static_cast<std::size_t>(page)), page}),
        .header = cp437::toUtf8(trimBlanks(marks.headerText)),
        .problemType = problemType,
        .shape = shape,
        .problems = {}};
    sheet.problems.reserve(static_cast<std::size_t>(shape.acrossCount * shape.downCount));
    // Row by row is the order WorksheetPage::at() relies on: with 4 across, row 2, column 3 is
    // index 6.
    for (int row = 1; row <= shape.downCount; ++row)
        for (int col = 1; col <= shape.acrossCount; ++col)
            sheet.problems.push_back(grid.at(page, row, col));
    return sheet;
}

}  // namespace sumcraft
