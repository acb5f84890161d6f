#include "model/page_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "base/number_text.h"
#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

// A division answer item starts where its problem column starts (column c spans the columns
// after c - 1 right edges). The rule under each row leaves four of the page's 80 columns on
// either side, so that the answer page stands centred on the sheet as the worksheet pages do;
// every item ends within it.
constexpr int kAnswerItemStart = 5;
constexpr int kAnswerRuleIndent = 4;
constexpr int kAnswerRuleLength = 72;

void addBlankLines(std::vector<std::string>& lines, int count) {
    lines.insert(lines.end(), static_cast<std::size_t>(count), std::string{});
}

// The right edge of problem column c: the column that its numbers' last digits fall in.
int rightEdge(int width, int col) {
    return width * col + 4;
}

// The widest number of a column-layout problem.
int widestNumber(const Problem& problem, bool middleLine) {
    int widest = std::max(digitCount(problem.top), digitCount(problem.bottom));
    return middleLine ? std::max(widest, digitCount(problem.middle)) : widest;
}

class PageWriter {
  public:
    // Grid and shape are held by reference, so both must outlive the writer. An across count
    // outside 3..10 throws here, before a line is built.
    PageWriter(const ProblemGrid& grid, int page, const PageShape& shape)
        : grid_(grid), page_(page), shape_(shape), width_(columnWidth(shape.acrossCount)) {}

    std::vector<std::string> worksheet() {
        const PageGeometry& geometry = pageGeometry(shape_.downCount);
        for (int row = 1; row <= shape_.downCount; ++row) {
            if (shape_.layout == PageLayout::Division) {
                divisionRow(row);
                // A division row prints two lines and a column row three, or four with a middle
                // line, so the gap shifts by one to keep each row at rowGap + 3 lines.
                addBlankLines(lines_, geometry.rowGap + 1);
            } else {
                columnRow(row);
                addBlankLines(lines_, shape_.middleLine ? geometry.rowGap - 1 : geometry.rowGap);
            }
        }
        addBlankLines(lines_, geometry.worksheetEnd);
        return std::move(lines_);
    }

    std::vector<std::string> answers() {
        const PageGeometry& geometry = pageGeometry(shape_.downCount);
        for (int row = 1; row <= shape_.downCount; ++row) {
            if (shape_.layout == PageLayout::Division)
                divisionAnswerRow(row);
            else
                columnAnswerRow(row);
        }
        addBlankLines(lines_, shape_.layout == PageLayout::Division ? geometry.divisionAnswerEnd
                                                                    : geometry.columnAnswerEnd);
        return std::move(lines_);
    }

  private:
    const Problem& at(int row, int col) const { return grid_.at(page_, row, col); }

    template <typename WriteCell>
    void addLine(int row, WriteCell writeCell) {
        for (int col = 1; col <= shape_.acrossCount; ++col)
            writeCell(at(row, col), rightEdge(width_, col));
        lines_.push_back(line_.take());
    }

    // A number whose last digit lands on the column's right edge.
    void rightAlignedNumber(int value, int edge) {
        // The number item's own blank takes the tabbed column: at edge 26, 123 tabs to 23 and its
        // digits fill 24 to 26.
        line_.tabTo(edge - digitCount(value));
        line_.writeNumber(value);
    }

    void columnRow(int row) {
        addLine(row, [&](const Problem& p, int edge) { rightAlignedNumber(p.top, edge); });
        if (shape_.middleLine)
            addLine(row, [&](const Problem& p, int edge) { rightAlignedNumber(p.middle, edge); });
        // The operator stands one blank left of the widest number.
        addLine(row, [&](const Problem& p, int edge) {
            const int widest = widestNumber(p, shape_.middleLine);
            line_.tabTo(edge - widest - 1);
            line_.text(p.opText);
            line_.spaces(widest - digitCount(p.bottom));
            line_.writeNumber(p.bottom);
        });
        // The answer line runs from right of the operator to the right edge.
        const char lineChar = shape_.answerLine;
        addLine(row, [&](const Problem& p, int edge) {
            const int widest = widestNumber(p, shape_.middleLine);
            line_.tabTo(edge - widest);
            line_.text(std::string(static_cast<std::size_t>(widest + 1), lineChar));
        });
    }

    void divisionRow(int row) {
        const DivisionFormat& format = divisionFormat(shape_.divisionFormat);
        const int separatorLength = static_cast<int>(format.separator.size());
        // The bracket ends above the dividend's last digit, one column left of the edge.
        addLine(row, [&](const Problem& p, int edge) {
            const int length = format.bracketExtra + digitCount(p.bottom);
            line_.tabTo(edge - length);
            line_.text(std::string(static_cast<std::size_t>(length), '_'));
        });
        addLine(row, [&](const Problem& p, int edge) {
            line_.tabTo(edge - (digitCount(p.top) + separatorLength + digitCount(p.bottom)));
            line_.text(std::to_string(p.top));
            line_.text(format.separator);
            line_.text(std::to_string(p.bottom));
        });
    }

    // The answer's last digit lands two columns left of the column's right edge.
    void columnAnswerRow(int row) {
        addLine(row, [&](const Problem& p, int edge) {
            line_.tabTo(edge - (digitCount(p.answer) + 1));
            line_.text(std::to_string(p.answer));
        });
    }

    // Each answer item starts at the same column of its problem column.
    template <typename WriteItem>
    void addItemLine(int row, WriteItem writeItem) {
        for (int col = 1; col <= shape_.acrossCount; ++col) {
            writeItem(at(row, col), (col - 1) * width_ + kAnswerItemStart);
        }
        lines_.push_back(line_.take());
    }

    // Here top is the divisor, bottom the dividend, middle the quotient and answer the remainder:
    // 60 div 7 gives "8 R4", "8 4/7" and "8.571", then a dashed rule.
    void divisionAnswerRow(int row) {
        addItemLine(row, [&](const Problem& p, int start) {
            line_.tabTo(start);
            line_.text(std::to_string(p.middle) + " R" + std::to_string(p.answer));
        });
        addItemLine(row, [&](const Problem& p, int start) {
            line_.tabTo(start);
            line_.text(std::to_string(p.middle) + " " + std::to_string(p.answer) + "/" +
                       std::to_string(p.top));
        });
        addItemLine(row, [&](const Problem& p, int start) {
            // The generator stores remainder 0 for a divisor of 0, so such a problem takes the
            // other branch and decimalQuotient does not divide by it.
            if (p.answer != 0) {
                line_.tabTo(start);
                line_.text(decimalQuotient(p.bottom, p.top, p.middle));
            } else {
                // A number item's leading blank keeps the digits in line with the rows above.
                line_.tabTo(start - 1);
                line_.writeNumber(p.middle);
            }
        });
        line_.spaces(kAnswerRuleIndent);
        line_.text(std::string(kAnswerRuleLength, '-'));
        lines_.push_back(line_.take());
    }

    const ProblemGrid& grid_;
    int page_;
    const PageShape& shape_;
    int width_;
    LineBuilder line_;
    std::vector<std::string> lines_;
};

}  // namespace

const PageGeometry& pageGeometry(int downCount) {
    // Entries 0 to 2 are zero fillers that at() would accept, so low and negative counts are
    // refused first; at() itself refuses those past 12.
    if (downCount < 3)
        throw std::out_of_range("rows down");
    return kPageGeometry.at(static_cast<std::size_t>(downCount));
}

int columnWidth(int acrossCount) {
    if (acrossCount < 3)
        throw std::out_of_range("problems across");
    return kColumnWidths.at(static_cast<std::size_t>(acrossCount));
}

const DivisionFormat& divisionFormat(int format) {
    if (format < 1)
        throw std::out_of_range("division format");
    return kDivisionFormats.at(static_cast<std::size_t>(format));
}

PageLayout layoutOf(const ProblemGrid& grid) {
    // One cell can speak for the run because Variety mixes addition, subtraction and
    // multiplication but no division.
    return grid.at(1, 1, 1).opText == "div" ? PageLayout::Division : PageLayout::Column;
}

bool hasMiddleLine(ProblemType type, int typeOption) {
    return type == ProblemType::Addition && typeOption > 0;
}

void LineBuilder::text(std::string_view text) {
    line_.append(text);
}

void LineBuilder::writeNumber(long value) {
    line_.append(integerItem(value));
}

void LineBuilder::tabTo(int column) {
    // A column already passed adds nothing, so a part that overran its place is followed directly
    // by the next one, and the difference is positive when cast.
    if (column > this->column())
        line_.append(static_cast<std::size_t>(column - this->column()), ' ');
}

void LineBuilder::spaces(int n) {
    if (n > 0)
        line_.append(static_cast<std::size_t>(n), ' ');
}

std::string LineBuilder::take() {
    std::string line;
    // Swapping with an empty string guarantees that the builder restarts at column 1, which a
    // moved-from string would not.
    line.swap(line_);
    return line;
}

std::vector<std::string> worksheetBodyLines(const ProblemGrid& grid, int page,
                                            const PageShape& shape) {
    return PageWriter(grid, page, shape).worksheet();
}

std::vector<std::string> answerBodyLines(const ProblemGrid& grid, int page,
                                         const PageShape& shape) {
    return PageWriter(grid, page, shape).answers();
}

std::string decimalQuotient(int dividend, int divisor, int quotient) {
    // Worked out in whole thousandths, so that a quotient exactly halfway between two of them
    // (85/80 = 1.0625, 87/80 = 1.0875) always rounds half away from zero, whatever a float
    // would have held for it.
    const bool negative = dividend != 0 && (dividend < 0) != (divisor < 0);
    const long long above = std::llabs(static_cast<long long>(dividend));
    const long long below = std::llabs(static_cast<long long>(divisor));
    // Adding half the divisor rounds halves up, with both sides doubled to stay whole: 85/80 gives
    // (170000 + 80) / 160 = 1063, printed as 1.063.
    const long long thousandths = (2000 * above + below) / (2 * below);
    char digits[48];
    // The zero padding keeps 1013 thousandths as 1.013 instead of 1.13.
    std::snprintf(digits, sizeof digits, "%s%*lld.%03lld", negative ? "-" : "",
                  digitCount(quotient), thousandths / 1000, thousandths % 1000);
    return digits;
}

}  // namespace sumcraft
