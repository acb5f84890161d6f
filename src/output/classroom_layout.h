#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/paper_size.h"
#include "output/worksheet_page.h"

namespace sumcraft {

// Where everything of a classroom page stands: a large-print sheet drawn from a page's problems
// (a title, a name line, the problems numbered in their grid, the mark at the foot) or its
// answer key, laid out exactly like the sheet with the answers in their answer spaces. Pure
// geometry in points from the sheet's top left corner: the PDF back end draws it, and any other
// front end can draw the same page from it.

enum class TypeWeight { Regular, Bold };

// How a glyph of the type sits at a size of one: its advance and how far its ink reaches above
// the baseline and below it (a round digit's overshoot; a letter's descender), in ems.
struct GlyphExtent {
    double advance = 0;
    double above = 0;
    double below = 0;
};

// The type a classroom page is set in, as the layout measures it (no kerning: glyphs stand at
// their advances, as they are drawn).
class TypeMeasure {
  public:
    virtual ~TypeMeasure() = default;
    // The extent of the code point's glyph in the weight.
    virtual GlyphExtent extentOf(char32_t codePoint, TypeWeight weight) const = 0;
};

// Ink: the problems. Answer: the answers of a key. Quiet: the problem numbers, the foot, the
// name line's rule.
enum class Tone { Ink, Answer, Quiet };

struct SheetBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// A text (UTF-8) whose baseline starts at x.
struct SheetText {
    std::string text;
    double x = 0;
    double baseline = 0;
    double size = 0;
    TypeWeight weight = TypeWeight::Regular;
    Tone tone = Tone::Ink;
};

// A horizontal rule centred on y.
struct SheetRule {
    double left = 0;
    double right = 0;
    double y = 0;
    double thickness = 0;
    Tone tone = Tone::Ink;
};

// A long division's bracket, stroked: the curve from the bar's left end (curveX, barY) down to
// `bottom`, bulging right by `bulge`, and the bar from there over the dividend to barRight.
struct SheetBracket {
    double curveX = 0;
    double barY = 0;
    double bottom = 0;
    double bulge = 0;
    double barRight = 0;
    double thickness = 0;
};

// One classroom page laid out.
struct ClassroomSheet {
    SheetBox content;             // the sheet inside its margins
    std::vector<SheetBox> cells;  // the problems' cells, row by row; nothing of a cell leaves it
    double numeralSize = 0;       // the size of the problems' numerals, points
    std::vector<SheetText> texts;
    std::vector<SheetRule> rules;
    std::vector<SheetBracket> brackets;
};

inline constexpr double kClassroomMargin = 15 * 72 / 25.4;  // 15 mm, in points
inline constexpr double kLargestNumeral = 28;               // points

// The page on the paper, in the type: its numerals as large as the cells allow (the widest
// problem of the page fitting its cell with room for the answer, and for a division room below
// for the working in proportion to the dividend's digits), at most 28 pt and never smaller than
// `smallestNumeral` (the printer design's), the same size in every cell.
ClassroomSheet layoutClassroomPage(const WorksheetPage& page, const PaperSize& paper,
                                   const TypeMeasure& type, double smallestNumeral);

// The title of a page without a header: "Addition", "Subtraction", "Multiplication",
// "Division", "Mixed practice".
std::string classroomTitleOf(ProblemType type);

// The code points of UTF-8 text; a byte that starts no character stands for itself.
std::vector<char32_t> codePointsOf(std::string_view text);

}  // namespace sumcraft
