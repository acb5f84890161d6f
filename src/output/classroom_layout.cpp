#include "output/classroom_layout.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/worksheet_format.h"

namespace sumcraft {

namespace {

// The sizes of the page's furniture, in points.
constexpr double kTitleSize = 22;
constexpr double kSmallestTitle = 8;
constexpr double kNameLineSize = 14;
constexpr double kFootSize = 9;
constexpr double kSmallestLabel = 7;
constexpr double kLargestLabel = 10;
constexpr double kSeparatorThickness = 0.6;
constexpr double kTitleGap = 0.2;   // ems of the title, between its ink and the name line's
constexpr double kHeadRuleGap = 5;  // the name line's ink to the rule under it
constexpr double kGridGap = 6;      // the rule under the head, or the foot, to the grid
constexpr double kEdgeSlack = 1;    // between the margins and the ink nearest them
// Numerals this much larger make a less usual layout worth it.
constexpr double kBetterLayout = 1.1;

// The shape of a problem, in ems of its numerals.
constexpr double kLinePitch = 1.12;    // baseline to baseline of stacked numbers
constexpr double kOperatorGap = 0.3;   // operator to the widest number
constexpr double kRuleGap = 0.2;       // the last number's ink to the rule
constexpr double kAnswerGap = 0.25;    // the rule to the answer's ink
constexpr double kQuotientGap = 0.22;  // the quotient's ink to the bar
constexpr double kDividendGap = 0.3;   // the bar to the dividend's ink
constexpr double kCurveDrop = 0.28;    // the curve below the dividend's baseline
constexpr double kBulge = 0.3;         // how far the curve bulges right
constexpr double kCurveToDividend = 0.12;
constexpr double kDivisorToCurve = 0.15;
constexpr double kBarOverhang = 0.12;     // the bar past the dividend's last digit
constexpr double kWorkingPerDigit = 0.8;  // working room below a division, per dividend digit
constexpr double kSecondaryRatio = 0.55;  // a key's other forms of a division's answer
constexpr double kSecondaryGap = 0.35;
constexpr double kAirAbove = 0.12;   // above and below a problem with room to spare
constexpr double kAirBeside = 0.15;  // left and right of it

constexpr std::array<std::string_view, 5> kTitles = {"Addition", "Subtraction", "Multiplication",
                                                     "Division", "Mixed practice"};

// The glyphs whose ink reaches highest and lowest in a line of the head or the foot (an
// ascender, a descender, the name line's blanks), so that both are as high whatever their
// texts.
constexpr std::string_view kTallestAndDeepest = "dp_";

constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kTimes = "\u00d7";

double ruleThickness(double size) {
    return std::max(0.75, 0.05 * size);
}

// The other forms of a key's division answer are smaller, but never below 8 pt unless the
// numerals themselves are.
double secondarySize(double size) {
    return std::max(kSecondaryRatio * size, std::min(size, 8.0));
}

// The type of a page: measures texts through the TypeMeasure, remembering the ASCII glyphs,
// which are nearly all a page holds.
class Type {
  public:
    explicit Type(const TypeMeasure& measure) : measure_(measure) {}

    GlyphExtent glyph(char32_t point, TypeWeight weight) {
        if (point >= kRemembered)
            return measure_.extentOf(point, weight);
        std::optional<GlyphExtent>& known = remembered_[index(weight)][point];
        if (!known)
            known = measure_.extentOf(point, weight);
        return *known;
    }

    // The text's advance and its ink above and below the baseline, in ems.
    GlyphExtent text(std::string_view text, TypeWeight weight) {
        GlyphExtent extent;
        for (const char32_t point : codePointsOf(text)) {
            const GlyphExtent one = glyph(point, weight);
            extent.advance += one.advance;
            if (point != U' ') {
                extent.above = std::max(extent.above, one.above);
                extent.below = std::max(extent.below, one.below);
            }
        }
        return extent;
    }

    double width(std::string_view text, TypeWeight weight) {
        return this->text(text, weight).advance;
    }

  private:
    static constexpr char32_t kRemembered = 128;
    static std::size_t index(TypeWeight weight) { return weight == TypeWeight::Bold ? 1 : 0; }

    const TypeMeasure& measure_;
    std::array<std::array<std::optional<GlyphExtent>, kRemembered>, 2> remembered_{};
};

std::string operatorGlyph(std::string_view opText) {
    if (opText == "-")
        return std::string(kMinus);
    if (opText == "x")
        return std::string(kTimes);
    return std::string(opText);
}

// What a page's problems need, in ems of the numerals: the widest of each part over the page,
// so that every cell is laid out alike and the numbers of a column of cells line up.
struct PageNeeds {
    // Column layout: the block's width; the numbers stacked; the widest top number.
    double columnWidth = 0;
    int lines = 2;
    double topWidth = 0;
    // Division layout: how far the divisor, bracket and dividend reach left of the bar's right
    // end; the widest quotient; how far a remainder after it reaches right of the dividend, and
    // the widest quotient with its remainder ("12 R3"); the key's other forms of the answer (at
    // their own size); the dividend's most digits.
    double problemLeft = 0;
    double quotientWidth = 0;
    double remainderReach = 0;
    double quotientLine = 0;
    double secondaryWidth = 0;
    bool secondaryLines = false;
    int dividendDigits = 1;
    // The numerals' ink: above the baseline (a quotient's "R" included) and a round digit's
    // overshoot below it.
    double above = 0.75;
    double below = 0;
};

// The two other forms of a division answer the key writes below the problem: "8 4/7", "8.571".
std::array<std::string, 2> secondaryAnswers(const Problem& problem) {
    return {std::to_string(problem.middle) + " " + std::to_string(problem.answer) + "/" +
                std::to_string(problem.top),
            decimalQuotient(problem.bottom, problem.top, problem.middle)};
}

std::string remainderText(const Problem& problem) {
    return "R" + std::to_string(problem.answer);
}

PageNeeds needsOf(const WorksheetPage& page, Type& type) {
    PageNeeds needs;
    const GlyphExtent digits = type.text("0123456789", TypeWeight::Bold);
    needs.above = digits.above;
    needs.below = digits.below;
    needs.lines = page.shape.middleLine ? 3 : 2;
    const double space = type.width(" ", TypeWeight::Bold);
    for (const Problem& problem : page.problems) {
        const double top = type.width(std::to_string(problem.top), TypeWeight::Regular);
        const double bottom = type.width(std::to_string(problem.bottom), TypeWeight::Regular);
        if (page.shape.layout == PageLayout::Division) {
            const double quotient = type.width(std::to_string(problem.middle), TypeWeight::Bold);
            needs.problemLeft =
                std::max(needs.problemLeft,
                         kBarOverhang + bottom + kCurveToDividend + kBulge + kDivisorToCurve + top);
            needs.quotientWidth = std::max(needs.quotientWidth, quotient);
            needs.quotientLine = std::max(needs.quotientLine, quotient);
            if (problem.answer != 0) {
                const GlyphExtent remainder = type.text(remainderText(problem), TypeWeight::Bold);
                needs.above = std::max(needs.above, remainder.above);
                needs.remainderReach = std::max(needs.remainderReach, space + remainder.advance);
                needs.quotientLine =
                    std::max(needs.quotientLine, quotient + space + remainder.advance);
                for (const std::string& form : secondaryAnswers(problem))
                    needs.secondaryWidth =
                        std::max(needs.secondaryWidth, type.width(form, TypeWeight::Bold));
                needs.secondaryLines = true;
            }
            needs.dividendDigits = std::max(needs.dividendDigits, digitCount(problem.bottom));
            continue;
        }
        needs.topWidth = std::max(needs.topWidth, top);
        double widest = std::max(top, bottom);
        if (page.shape.middleLine)
            widest =
                std::max(widest, type.width(std::to_string(problem.middle), TypeWeight::Regular));
        const double numbers =
            type.width(operatorGlyph(problem.opText), TypeWeight::Regular) + kOperatorGap + widest;
        const double answer = type.width(std::to_string(problem.answer), TypeWeight::Bold);
        needs.columnWidth = std::max({needs.columnWidth, numbers, answer});
    }
    return needs;
}

// Where a problem's parts stand at one size, measured down from the top of its block.
struct BlockShape {
    double width = 0;
    double topLine = 0;   // how far the ink of its top line reaches left of its right edge
    double barRight = 0;  // division: from the block's left edge
    double height = 0;    // what must fit: the problem and the space of its answer
    double wanted = 0;    // with the working room a division wants
};

// A key's remainder stands after its quotient, whose digits then stand over the dividend's last
// ones; or, where that would make the numerals smaller, the two end over the dividend's last
// digit together.
enum class RemainderPlace { AfterQuotient, OverDividend };

BlockShape blockAt(const PageNeeds& needs, PageLayout layout, double size,
                   RemainderPlace remainder) {
    BlockShape block;
    const double rule = ruleThickness(size);
    if (layout == PageLayout::Column) {
        block.width = needs.columnWidth * size;
        block.topLine = needs.topWidth * size;
        const double lastBaseline = (needs.above + (needs.lines - 1) * kLinePitch) * size;
        const double ruleBottom = lastBaseline + (needs.below + kRuleGap) * size + rule;
        block.height = ruleBottom + (kAnswerGap + needs.above + needs.below) * size;
        block.wanted = block.height;
        return block;
    }
    const bool after = remainder == RemainderPlace::AfterQuotient;
    const double quotient = after ? needs.quotientWidth : needs.quotientLine;
    const double right = after ? std::max(0.0, needs.remainderReach - kBarOverhang) : 0;
    const double left = std::max({needs.problemLeft * size, (kBarOverhang + quotient) * size,
                                  needs.secondaryWidth * secondarySize(size)});
    block.width = left + right * size;
    block.topLine = (right + kBarOverhang + quotient) * size;
    block.barRight = left;
    const double secondary = secondarySize(size);
    const double barBottom = (needs.above + needs.below + kQuotientGap) * size + rule;
    const double curveBottom = barBottom + (kDividendGap + needs.above + kCurveDrop) * size + rule;
    block.height = curveBottom;
    if (needs.secondaryLines)
        block.height += kSecondaryGap * size + (needs.above + kLinePitch + needs.below) * secondary;
    block.wanted =
        std::max(block.height, curveBottom + kWorkingPerDigit * needs.dividendDigits * size);
    return block;
}

// How a cell holds its number and its problem: the number above the problem, or in the top left
// corner beside the problem's top line (the problem moved right as far as that needs).
enum class Arrangement { Above, Corner };

// The largest size in [low, high] that `fits`; none when not even `low` does. Whether a block
// fits only changes once as it grows, so halving the interval finds it.
template <typename Fits>
std::optional<double> largestFit(Fits fits, double low, double high) {
    if (low > high || !fits(low))
        return std::nullopt;
    if (fits(high))
        return high;
    for (int step = 0; step < 30; ++step) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

class SheetWriter {
  public:
    SheetWriter(const WorksheetPage& page, const PaperSize& paper, const TypeMeasure& measure,
                double smallestNumeral)
        : page_(page), paper_(paper), type_(measure), smallest_(smallestNumeral) {}

    ClassroomSheet write() {
        sheet_.content = {kClassroomMargin, kClassroomMargin, paper_.width - kClassroomMargin,
                          paper_.height - kClassroomMargin};
        const double gridTop = writeHead();
        const double gridBottom = writeFoot();
        writeGrid({sheet_.content.left, gridTop, sheet_.content.right, gridBottom});
        return std::move(sheet_);
    }

  private:
    bool isKey() const { return page_.kind == PageKind::Answer; }

    std::string pageTitle() const {
        return page_.header.empty() ? classroomTitleOf(page_.problemType) : page_.header;
    }

    // A text that fits the width, at `size` or smaller.
    double fittedSize(std::string_view text, TypeWeight weight, double size, double width) {
        const double advance = type_.width(text, weight);
        return advance * size <= width ? size : std::max(kSmallestTitle, width / advance);
    }

    void addText(std::string text, double x, double baseline, double size, TypeWeight weight,
                 Tone tone) {
        sheet_.texts.push_back({std::move(text), x, baseline, size, weight, tone});
    }

    // The title (the header, or the type; "Answers" and the mark on a key), the name line (the
    // worksheet's title on a key) and a rule under them; the top of the grid. The head is as
    // high on a key as on its sheet (the type's tallest and deepest glyphs, and the header's),
    // so that the key's grid is its sheet's to the point.
    double writeHead() {
        const SheetBox& content = sheet_.content;
        const std::string title = isKey() ? std::string("Answers") : pageTitle();
        const std::string titleMark = isKey() ? page_.mark : std::string();
        const double markRoom =
            titleMark.empty() ? 0 : type_.width("  " + titleMark, TypeWeight::Bold) * kTitleSize;
        const double titleSize =
            fittedSize(title, TypeWeight::Bold, kTitleSize, content.width() - markRoom);
        const std::string headed = std::string(kTallestAndDeepest) + pageTitle();
        const GlyphExtent titleInk = type_.text(headed, TypeWeight::Bold);
        const double titleBaseline = content.top + kEdgeSlack + titleInk.above * kTitleSize;
        addText(title, content.left, titleBaseline, titleSize, TypeWeight::Bold, Tone::Ink);
        if (!titleMark.empty())
            addText(titleMark, content.right - type_.width(titleMark, TypeWeight::Bold) * titleSize,
                    titleBaseline, titleSize, TypeWeight::Bold, Tone::Quiet);

        const std::string second = isKey() ? pageTitle() : nameLine();
        const double secondSize =
            fittedSize(second, TypeWeight::Regular, kNameLineSize, content.width());
        const GlyphExtent secondInk = type_.text(headed, TypeWeight::Regular);
        const double secondBaseline = titleBaseline + (titleInk.below + kTitleGap) * kTitleSize +
                                      secondInk.above * kNameLineSize;
        addText(second, content.left, secondBaseline, secondSize, TypeWeight::Regular, Tone::Ink);

        const double ruleY = secondBaseline + secondInk.below * kNameLineSize + kHeadRuleGap;
        sheet_.rules.push_back(
            {content.left, content.right, ruleY, kSeparatorThickness, Tone::Quiet});
        return ruleY + kGridGap;
    }

    std::string nameLine() const {
        return "Name ______________   Date __________   Score ____ / " +
               std::to_string(page_.problemCount());
    }

    // "page 2 of 3" at the left, the mark at the right; the bottom of the grid.
    double writeFoot() {
        const SheetBox& content = sheet_.content;
        std::string where = "page " + std::to_string(page_.page);
        if (page_.pageCount > 0)
            where += " of " + std::to_string(page_.pageCount);
        const GlyphExtent ink = type_.text(kTallestAndDeepest, TypeWeight::Regular);
        const double baseline = content.bottom - kEdgeSlack - ink.below * kFootSize;
        addText(where, content.left, baseline, kFootSize, TypeWeight::Regular, Tone::Quiet);
        addText(page_.mark,
                content.right - type_.width(page_.mark, TypeWeight::Regular) * kFootSize, baseline,
                kFootSize, TypeWeight::Regular, Tone::Quiet);
        return baseline - ink.above * kFootSize - kGridGap;
    }

    void writeGrid(const SheetBox& grid) {
        const int across = page_.shape.acrossCount;
        const int down = page_.shape.downCount;
        const double cellWidth = grid.width() / across;
        const double cellHeight = grid.height() / down;
        for (int row = 0; row < down; ++row)
            for (int col = 0; col < across; ++col)
                sheet_.cells.push_back({grid.left + col * cellWidth, grid.top + row * cellHeight,
                                        grid.left + (col + 1) * cellWidth,
                                        grid.top + (row + 1) * cellHeight});
        cellWidth_ = cellWidth;
        cellHeight_ = cellHeight;
        pad_ = std::clamp(0.03 * std::min(cellWidth, cellHeight), 2.0, 4.0);
        labelSize_ =
            std::clamp(std::min(0.1 * cellHeight, 0.12 * cellWidth), kSmallestLabel, kLargestLabel);
        labelInk_ = type_.text("0123456789", TypeWeight::Bold);
        labelWidth_ =
            type_.width(std::to_string(page_.problemCount()), TypeWeight::Bold) * labelSize_;
        needs_ = needsOf(page_, type_);
        chooseSize();
        sheet_.numeralSize = size_;
        for (int index = 0; index < page_.problemCount(); ++index)
            writeCell(index);
    }

    // Where a block of that size stands in a cell whose top left corner is at the origin, and
    // whether it fits there (with the division's working room, or only with its answer's room).
    struct Placement {
        double left = 0;
        double top = 0;
        bool fits = false;
    };

    Placement place(Arrangement arrangement, RemainderPlace remainder, double size,
                    bool roomy) const {
        const BlockShape block = blockAt(needs_, page_.shape.layout, size, remainder);
        const double innerWidth = cellWidth_ - 2 * pad_;
        const double needed = roomy ? block.wanted : block.height;
        // Air around a roomy block, so that neighbouring problems never read as one.
        const double airAbove = roomy ? kAirAbove * size : 0;
        const double airBeside = roomy ? kAirBeside * size : 0;
        const double labelBottom = pad_ + (labelInk_.above + labelInk_.below + 0.35) * labelSize_;
        const double top = arrangement == Arrangement::Above ? labelBottom : pad_;
        const double room = cellHeight_ - pad_ - top;
        Placement placement;
        // Centred in what is left of the cell: room above the numbers for a carry, below for
        // the working.
        placement.top = top + airAbove + std::max(0.0, room - needed - 2 * airAbove) / 2;
        placement.left = pad_ + (innerWidth - block.width) / 2;
        if (placement.top < labelBottom) {
            // Beside the number: the top line starts right of it.
            const double clear = pad_ + labelWidth_ + labelSize_;
            placement.left = std::max(placement.left, clear - (block.width - block.topLine));
        }
        placement.fits = placement.left >= pad_ + airBeside - 1e-9 &&
                         placement.left + block.width <= cellWidth_ - pad_ - airBeside + 1e-9 &&
                         needed + 2 * airAbove <= room + 1e-9;
        return placement;
    }

    // The largest numerals that fit with room to spare (the division's working room, air
    // around the problem), else the largest that fit without it. The problem's number above the
    // problem reads best, and a remainder after its quotient; the number in the corner beside the
    // problem, or the remainder over the dividend, are taken only where they let the numerals be a
    // tenth larger.
    void chooseSize() {
        std::optional<double> best;
        const auto tryArrangements = [&](bool withRoom, double low, double high) {
            for (const RemainderPlace remainder :
                 {RemainderPlace::AfterQuotient, RemainderPlace::OverDividend}) {
                for (const Arrangement arrangement : {Arrangement::Above, Arrangement::Corner}) {
                    const std::optional<double> size = largestFit(
                        [&](double candidate) {
                            return place(arrangement, remainder, candidate, withRoom).fits;
                        },
                        low, high);
                    if (size && (!best || *size > kBetterLayout * *best)) {
                        best = size;
                        arrangement_ = arrangement;
                        remainder_ = remainder;
                        withRoom_ = withRoom;
                    }
                }
            }
        };
        tryArrangements(true, smallest_, kLargestNumeral);
        if (!best)
            tryArrangements(false, smallest_, kLargestNumeral);
        // Settings the program never makes: the numerals go below the printer design's rather
        // than out of their cells.
        if (!best)
            tryArrangements(false, 1, smallest_);
        size_ = best.value_or(1);
        block_ = blockAt(needs_, page_.shape.layout, size_, remainder_);
        placement_ = place(arrangement_, remainder_, size_, withRoom_);
    }

    void writeCell(int index) {
        const SheetBox& cell = sheet_.cells[static_cast<std::size_t>(index)];
        addText(std::to_string(index + 1), cell.left + pad_,
                cell.top + pad_ + labelInk_.above * labelSize_, labelSize_, TypeWeight::Bold,
                Tone::Quiet);
        const double left = cell.left + placement_.left;
        const double top = cell.top + placement_.top;
        const Problem& problem = page_.problems[static_cast<std::size_t>(index)];
        if (page_.shape.layout == PageLayout::Division)
            writeDivision(problem, left + block_.barRight, top);
        else
            writeColumn(problem, left + block_.width, top);
    }

    // A number whose last digit ends at `right`.
    void addNumber(long value, double right, double baseline, double size, TypeWeight weight,
                   Tone tone) {
        std::string text = std::to_string(value);
        const double width = type_.width(text, weight) * size;
        addText(std::move(text), right - width, baseline, size, weight, tone);
    }

    // The numbers stacked and right-aligned, the operator left of the widest, the rule from the
    // operator to the right edge, and on a key the answer under the rule.
    void writeColumn(const Problem& problem, double right, double top) {
        const double s = size_;
        const bool middle = page_.shape.middleLine;
        std::vector<int> numbers = {problem.top};
        if (middle)
            numbers.push_back(problem.middle);
        numbers.push_back(problem.bottom);
        double widest = 0;
        double baseline = top + needs_.above * s;
        for (std::size_t line = 0; line < numbers.size(); ++line) {
            const std::string digits = std::to_string(numbers[line]);
            widest = std::max(widest, type_.width(digits, TypeWeight::Regular) * s);
            if (line + 1 < numbers.size()) {
                addNumber(numbers[line], right, baseline, s, TypeWeight::Regular, Tone::Ink);
                baseline += kLinePitch * s;
            }
        }
        const std::string op = operatorGlyph(problem.opText);
        const double opLeft =
            right - widest - (kOperatorGap + type_.width(op, TypeWeight::Regular)) * s;
        addText(op, opLeft, baseline, s, TypeWeight::Regular, Tone::Ink);
        addNumber(numbers.back(), right, baseline, s, TypeWeight::Regular, Tone::Ink);
        const double rule = ruleThickness(s);
        const double ruleTop = baseline + (needs_.below + kRuleGap) * s;
        sheet_.rules.push_back({opLeft, right, ruleTop + rule / 2, rule, Tone::Ink});
        if (isKey())
            addNumber(problem.answer, right, ruleTop + rule + (kAnswerGap + needs_.above) * s, s,
                      TypeWeight::Bold, Tone::Answer);
    }

    // The divisor, the bracket (a curve and a bar over the dividend), the dividend; on a key the
    // quotient over the dividend's last digits with its remainder after it, and the answer's
    // other forms below.
    void writeDivision(const Problem& problem, double barRight, double top) {
        const double s = size_;
        const double rule = ruleThickness(s);
        const double quotientBaseline = top + needs_.above * s;
        const double barY = quotientBaseline + (needs_.below + kQuotientGap) * s + rule / 2;
        const double dividendBaseline = barY + rule / 2 + (kDividendGap + needs_.above) * s;
        const double dividendRight = barRight - kBarOverhang * s;
        const std::string dividend = std::to_string(problem.bottom);
        const double dividendLeft = dividendRight - type_.width(dividend, TypeWeight::Regular) * s;
        const double curveX = dividendLeft - (kCurveToDividend + kBulge) * s;
        addNumber(problem.top, curveX - kDivisorToCurve * s, dividendBaseline, s,
                  TypeWeight::Regular, Tone::Ink);
        addText(dividend, dividendLeft, dividendBaseline, s, TypeWeight::Regular, Tone::Ink);
        const double curveBottom = dividendBaseline + kCurveDrop * s;
        sheet_.brackets.push_back({curveX, barY, curveBottom, kBulge * s, barRight, rule});
        if (!isKey())
            return;
        const std::string quotient = std::to_string(problem.middle);
        const std::string remainder = remainderText(problem);
        const double quotientWidth = type_.width(quotient, TypeWeight::Bold) * s;
        const double space = type_.width(" ", TypeWeight::Bold) * s;
        double quotientLeft = dividendRight - quotientWidth;
        if (problem.answer != 0 && remainder_ == RemainderPlace::OverDividend)
            quotientLeft -= space + type_.width(remainder, TypeWeight::Bold) * s;
        addText(quotient, quotientLeft, quotientBaseline, s, TypeWeight::Bold, Tone::Answer);
        if (problem.answer == 0)
            return;
        addText(remainder, quotientLeft + quotientWidth + space, quotientBaseline, s,
                TypeWeight::Bold, Tone::Answer);
        const double secondary = secondarySize(s);
        double baseline = curveBottom + rule / 2 + kSecondaryGap * s + needs_.above * secondary;
        for (const std::string& form : secondaryAnswers(problem)) {
            const double width = type_.width(form, TypeWeight::Bold) * secondary;
            addText(form, barRight - width, baseline, secondary, TypeWeight::Bold, Tone::Answer);
            baseline += kLinePitch * secondary;
        }
    }

    const WorksheetPage& page_;
    const PaperSize& paper_;
    Type type_;
    double smallest_;
    ClassroomSheet sheet_;
    PageNeeds needs_;
    BlockShape block_;
    double cellWidth_ = 0;
    double cellHeight_ = 0;
    double pad_ = 2;
    double labelSize_ = kSmallestLabel;
    double labelWidth_ = 0;
    GlyphExtent labelInk_;
    double size_ = 12;
    Arrangement arrangement_ = Arrangement::Above;
    RemainderPlace remainder_ = RemainderPlace::AfterQuotient;
    bool withRoom_ = true;
    Placement placement_;
};

}  // namespace

ClassroomSheet layoutClassroomPage(const WorksheetPage& page, const PaperSize& paper,
                                   const TypeMeasure& type, double smallestNumeral) {
    return SheetWriter(page, paper, type, smallestNumeral).write();
}

std::vector<char32_t> codePointsOf(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 1 || i + length > text.size()) {
            points.push_back(lead);
            ++i;
            continue;
        }
        char32_t point = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

std::string classroomTitleOf(ProblemType type) {
    return std::string(kTitles[static_cast<std::size_t>(type)]);
}

}  // namespace sumcraft
