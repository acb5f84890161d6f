/*
 * Asks how many problems go across and down a worksheet page and shows the result before it is
 * accepted. choosePerPage gets the limits from the model once, then loops through window, question
 * across, question down, preview and verdict until the user agrees. The arrows that illustrate the
 * questions and the preview share the same patch of screen, so each is wiped before the next is
 * drawn. Two tables turn the counts into screen positions, and they cover 3 to 10 across and 3 to
 * 12 down.
 */
#include "screens/worksheet/per_page_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/number_text.h"
#include "model/format_check.h"
#include "model/worksheet_format.h"
#include "ui/console.h"
#include "ui/windows.h"
#include "ui/yes_no.h"

namespace sumcraft {

namespace {

constexpr ColorPair kWindowBlue{1, 3};
constexpr ColorPair kWindowBlack = colors::kWindowText;

constexpr char kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;
constexpr char kDot = static_cast<char>(249);
constexpr char kDivisionSign = static_cast<char>(246);

constexpr int kPreviewCol = 52;
constexpr int kHeightCol = 64;

// Blanks before the first sign and between two signs, by problems across (index across - 3).
struct AcrossLayout {
    int indent;
    int gap;
};
// No entry needs more than 25 cells from kPreviewCol. Three across takes {5, 6}, which puts its
// signs at columns 57, 64 and 71.
constexpr std::array<AcrossLayout, 8> kAcrossLayouts{
    {{5, 6}, {3, 5}, {2, 4}, {2, 3}, {3, 2}, {1, 2}, {0, 2}, {3, 1}}};

// Screen rows of the lines of signs, by problems down (index down - 3); 0 ends a list.
constexpr std::array<std::array<int, 12>, 10> kDownRows{{
    {8, 12, 16},
    {8, 11, 14, 17},
    {8, 10, 12, 14, 16},
    {7, 9, 11, 13, 15, 17},
    {6, 8, 10, 12, 14, 16, 18},
    {8, 9, 10, 11, 12, 13, 14, 15},
    {8, 9, 10, 11, 12, 13, 14, 15, 16},
    {7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
    {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
    {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
}};

// The preview's sign by type; Variety's entry is never shown, it draws one of three per problem.
constexpr std::array<char, 5> kSigns{'+', '-', 'x', kDivisionSign, '?'};
constexpr std::array<char, 3> kVarietySigns{'+', '-', 'x'};

// Clears from firstRow through row 23: 21 wipes three rows, 22 wipes two and leaves row 21 alone.
void clearAnswerRows(Console& console, int firstRow) {
    clearArea(console, firstRow, 1, 24 - firstRow, 80, colors::kBody);
}

void drawPageWindow(Console& console) {
    writeHintBar(console, blankRun(51) + "Select number than <Enter>" + blankRun(3));
    clearAnswerRows(console, 21);
    drawWindow(console, 4, 50, 29, 15, colors::kWindowFrame);
    console.writeAt(5, 52, "--                  ----");
    console.writeAt(10, 53, kArrowLeft + std::string(21, kDot) + kArrowRight, kWindowBlack);
}

// The longest typed answer: the lead blank and it fit the 6 blanks that erase an earlier one.
constexpr std::size_t kLongestAnswer = 5;

// Asks for a count at row 23 until the typed answer, rounded, lies within the limits.
int askCount(Console& console, std::string_view question, int lowest, int highest) {
    const std::string prompt =
        std::string(question) + integerItem(lowest) + "to" + integerItem(highest) + ")";
    for (;;) {
        console.writeAt(23, 15, prompt + blankRun(6), colors::kBody);
        // The cursor returns to just behind the closing bracket, in front of the blanks written a
        // moment ago, so a new answer starts where the refused one was wiped.
        console.moveCursor(23, 15 + static_cast<int>(prompt.size()));
        const long answer =
            roundHalfEven(leadingNumber(console.readLine(" ", false, kLongestAnswer)));
        // The test is made on the long, so the value is narrowed to int only once it is known to
        // lie between two ints.
        if (answer >= lowest && answer <= highest)
            return static_cast<int>(answer);
    }
}

void drawHeightArrow(Console& console) {
    // These 23 blanks remove the arrow across in columns 53 to 75. They must go first, because the
    // upright arrow crosses row 10 at column 64 and would lose a dot.
    console.writeAt(10, 53, blankRun(23), kWindowBlack);
    console.writeAt(7, kHeightCol, std::string(1, kArrowUp), kWindowBlack);
    for (int row = 8; row <= 16; ++row)
        console.writeAt(row, kHeightCol, std::string(1, kDot), kWindowBlack);
    console.writeAt(17, kHeightCol, std::string(1, kArrowDown), kWindowBlack);
}

// Covers rows 7 to 17, both arrow heads included. It has to run before drawPreview, which writes
// signs into the same cells; run later, it would blank the signs standing in column 64.
void eraseHeightArrow(Console& console) {
    for (int row = 7; row <= 17; ++row)
        console.writeAt(row, kHeightCol, " ", kWindowBlue);
}

char signFor(Console& console, ProblemType type) {
    if (type != ProblemType::Variety)
        return kSigns[static_cast<std::size_t>(type)];
    // Truncation splits the unit range into thirds: 0.5 gives 1.5 and so index 1, a minus. The min
    // below holds the index at 2 should the product reach 3.
    const auto pick = static_cast<std::size_t>(console.randomUnit() * 3.0f);
    return kVarietySigns[std::min<std::size_t>(pick, 2)];
}

void drawPreview(Console& console, ProblemType type, const PerPageCounts& counts) {
    console.reseedRandom(console.secondsSinceMidnight());
    // Neither table index is checked here, so the counts must already have passed askCount with
    // limits that stay inside the tables.
    const AcrossLayout layout = kAcrossLayouts[static_cast<std::size_t>(counts.acrossCount - 3)];
    // Entries a list leaves out are zero: 5 down draws rows 8, 10, 12, 14 and 16, then stops. The
    // list for 12 down is full and ends with the array instead.
    for (int row : kDownRows[static_cast<std::size_t>(counts.downCount - 3)]) {
        if (row == 0)
            break;
        std::string line = blankRun(layout.indent);
        for (int i = 0; i < counts.acrossCount; ++i) {
            if (i > 0)
                line += blankRun(layout.gap);
            line += signFor(console, type);
        }
        console.writeAt(row, kPreviewCol, line, kWindowBlue);
    }
    console.writeAt(19, 62, "(" + integerItem(counts.acrossCount * counts.downCount) + ")",
                    kWindowBlue);
}

// Waits for the user's verdict on the preview: true for Enter, false for Esc.
bool confirmPreview(Console& console) {
    clearAnswerRows(console, 22);
    writeHintBar(console, blankRun(3) + "<Esc> - reselect number of problems" + blankRun(21) +
                              "<Enter> - continue" + blankRun(3));
    // Keys typed ahead are dropped, so that a spare Enter from the questions cannot accept a
    // preview the user has not seen.
    console.flushKeys();
    return readEnterOrEsc(console);
}

}  // namespace

PerPageCounts choosePerPage(Console& console, ProblemType type, int topDigits, int typeOption,
                            int bottomDigits, int maxDigits) {
    // Depends on the parameters alone, so one call serves every pass; the answer across does not
    // narrow the limits down.
    const PerPageLimits limits =
        perPageLimits(type, topDigits, typeOption, bottomDigits, maxDigits);
    for (;;) {
        drawPageWindow(console);
        PerPageCounts counts;
        counts.acrossCount = askCount(console, "Input number of problems across page (",
                                      limits.acrossMin, limits.acrossMax);
        clearAnswerRows(console, 22);
        drawHeightArrow(console);
        counts.downCount = askCount(console, "Input number of problems down page (", limits.downMin,
                                    limits.downMax);
        clearAnswerRows(console, 22);
        eraseHeightArrow(console);
        drawPreview(console, type, counts);
        if (confirmPreview(console)) {
            clearAnswerRows(console, 22);
            return counts;
        }
    }
}

}  // namespace sumcraft
