#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/problem_generator.h"

namespace sumcraft {

// The bodies of worksheet and answer pages, laid out from a problem grid. Pure text: the page
// composer sends these lines, title lines aside, to the printer or a file unchanged.

// Blank lines of one page shape, by the number of rows down.
struct PageGeometry {
    int rowGap;             // blank lines after each problem row
    int columnAnswerEnd;    // blank lines ending a column-layout answer page
    int worksheetEnd;       // blank lines ending a worksheet page
    int divisionAnswerEnd;  // blank lines ending a division answer page
};

// Indexed by rows down, 3..12; every worksheet page comes to 66 lines with its 5 title lines.
inline constexpr std::array<PageGeometry, 13> kPageGeometry = {{
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {17, 0, 1, 6},
    {12, 0, 1, 2},
    {9, 0, 1, 9},
    {7, 0, 1, 5},
    {5, 0, 5, 34},
    {4, 0, 5, 30},
    {3, 9, 7, 26},
    {3, 8, 1, 22},
    {2, 7, 6, 18},
    {2, 6, 1, 14},
}};

// Width of one problem column, indexed by problems across, 3..10.
inline constexpr std::array<int, 11> kColumnWidths = {0, 0, 0, 22, 17, 14, 12, 10, 9, 8, 7};

// How a division is written: what stands between divisor and dividend, and how far the bracket
// above the dividend reaches left of it.
struct DivisionFormat {
    std::string_view separator;
    int bracketExtra;
};

// Indexed by the division format 1..6; format 5 is the print run's default.
inline constexpr std::array<DivisionFormat, 7> kDivisionFormats = {{
    {"", 0},
    {" / ", 1},
    {" /", 0},
    {"/", 0},
    {" ) ", 2},
    {" )", 1},
    {")", 1},
}};

inline constexpr int kWorksheetPageLines = 66;
inline constexpr int kTitleLines = 5;

// The geometry for 3..12 rows down; throws std::out_of_range for other counts.
const PageGeometry& pageGeometry(int downCount);
// The column width for 3..10 across; throws std::out_of_range for other counts.
int columnWidth(int acrossCount);
// The division format 1..6; throws std::out_of_range for other numbers.
const DivisionFormat& divisionFormat(int format);

// The two page layouts: numbers stacked over an answer line, or divisor and bracketed dividend.
enum class PageLayout { Column, Division };

// The layout of a whole run, decided by the first problem of page 1: "div" is a division.
PageLayout layoutOf(const ProblemGrid& grid);

// Everything besides the problems that shapes a page body.
struct PageShape {
    PageLayout layout = PageLayout::Column;
    int acrossCount = 3;
    int downCount = 3;
    bool middleLine = false;  // a three-number addition: a middle line under the top line
    char answerLine = '-';    // the column layout's answer line is made of this character
    int divisionFormat = 5;   // how the division layout writes a division, 1..6
};

// True when the worksheet shows a middle line: the type "Addition" with a middle-number option.
bool hasMiddleLine(ProblemType type, int typeOption);

// One line being built, with the output channel's column rules: columns count from 1, a number
// item is a blank, the digits and a blank, tabbing never moves left.
class LineBuilder {
  public:
    // Appends the text unchanged.
    void text(std::string_view text);
    // Appends a number item: a blank (or "-"), the digits and a blank.
    void writeNumber(long value);
    // Appends blanks until the next character falls in column n; nothing when already there.
    void tabTo(int column);
    // Appends n blanks.
    void spaces(int n);
    // The column the next character falls in.
    int column() const { return static_cast<int>(line_.size()) + 1; }
    // Hands the finished line over and starts a new one at column 1.
    std::string take();

  private:
    std::string line_;
};

// The lines after the title of worksheet page `page`, ending blank lines included.
std::vector<std::string> worksheetBodyLines(const ProblemGrid& grid, int page,
                                            const PageShape& shape);
// The lines after the title of answer page `page`, ending blank lines included.
std::vector<std::string> answerBodyLines(const ProblemGrid& grid, int page, const PageShape& shape);
// The decimal quotient of a division with a remainder, "8.571" for 60 div 7: as many integer
// places as the quotient has digits and three decimals, halves rounded away from zero. The
// divisor is not 0.
std::string decimalQuotient(int dividend, int divisor, int quotient);

}  // namespace sumcraft
