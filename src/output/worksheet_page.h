#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/page_layout.h"
#include "model/problem_generator.h"
#include "model/problem_type.h"
#include "output/page_title.h"

namespace sumcraft {

// One worksheet or answer page of a printout as its problems, handed to the back end beside the
// page's printed lines, for a design that draws the page from the problems themselves (the
// classroom design) rather than from the lines.
struct WorksheetPage {
    PageKind kind = PageKind::Worksheet;
    int page = 1;        // 1..5
    int pageCount = 0;   // the pages of the run; 0 when not known (a page rebuilt from its mark)
    std::string mark;    // as printed: "437-2"
    std::string header;  // the active header (UTF-8), date replaced, blanks trimmed; or empty
    ProblemType problemType = ProblemType::Addition;
    PageShape shape;
    std::vector<Problem> problems;  // shape.acrossCount x shape.downCount, row by row

    // The problem at row 1..downCount, column 1..acrossCount.
    const Problem& at(int row, int col) const {
        return problems[static_cast<std::size_t>((row - 1) * shape.acrossCount + (col - 1))];
    }
    // How many problems the page holds.
    int problemCount() const { return static_cast<int>(problems.size()); }
};

// The page of the grid as the back end gets it: the problems of rows 1..downCount and columns
// 1..acrossCount of grid page `page`, with its mark and titles.
WorksheetPage worksheetPageOf(const ProblemGrid& grid, const PageShape& shape, PageKind kind,
                              int page, int pageCount, const PageTitleState& marks,
                              ProblemType problemType);

}  // namespace sumcraft
