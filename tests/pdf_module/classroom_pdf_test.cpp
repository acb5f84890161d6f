/*
 * Makes one kept printout of a marked page, draws it in the printer's design and in the
 * classroom's, and compares what poppler reads back from the two PDFs. Words of the printer's PDF
 * are sorted into cells by its grid of lines and columns, words of the classroom PDF by the boxes
 * that layoutClassroomPage gives. Both lists run row by row, so the same index is the same problem
 * in each. One suite checks numbers, labels, page text and stray ink over many sheet shapes; the
 * other measures how tall the digits are in the rendered images.
 */
#include "pdf_module/classroom_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "model/page_layout.h"
#include "model/page_marks.h"
#include "output/classroom_layout.h"
#include "output/kept_printout.h"
#include "output/printout_pdf.h"
#include "output/sheet_frame.h"
#include "output/worksheet_printout.h"
#include "pdf_module/pdf_printout.h"
#include "support/poppler.h"
#include "support/sample_formats.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

// Classroom pages read back with poppler beside the printer's pages of the same mark: the same
// numbers in the same cells, every glyph inside the margins and inside its own cell, the answers
// of a key where the printer's answer sheet has them.

namespace {

constexpr int kRunCode = 437;
constexpr int kPage = 2;
constexpr int kDpi = 144;  // two pixels a point
// 144 / 72 = 2, so pixel 100 starts at point 50. Images must be rendered at kDpi for this to hold.
constexpr double kPixelsPerPoint = kDpi / 72.0;
// A pixel is ink when its gray is below this; lighter ones, such as the faint smoothed edge of a
// glyph, are ignored.
constexpr std::uint8_t kDark = 160;

// One page of a run as its mark rebuilds it: the worksheet page, then its answer page.
KeptPrintout markedPage(const WorksheetFormat& settings) {
    UniformRandom random;
    const ProblemGrid grid =
        generateRunProblems(settings, kRunCode, kPage, kEachPageDifferent, random);
    // First page and page count are both kPage, so each pass prints page 2 alone and the printout
    // holds two pages. The total is marked as not known, as for a page rebuilt from its mark.
    const PrintoutRequest request{.problemType = settings.problemType,
                                  .grid = grid,
                                  .acrossCount = settings.acrossCount,
                                  .downCount = settings.downCount,
                                  .typeOption = settings.typeOption,
                                  .pageCount = kPage,
                                  .destination = Destination::Printer,
                                  .runCode = kRunCode,
                                  .firstPage = kPage,
                                  .pageCountKnown = false};
    KeptPrintout kept;
    RecordingProgress progress;
    WorksheetPrintout printout(request, kept, progress, {});
    EXPECT_EQ(printout.writeWorksheetPages(), StepOutcome::Done);
    EXPECT_EQ(printout.writeAnswerPages(), StepOutcome::Done);
    EXPECT_EQ(printout.close(), StepOutcome::Done);
    return kept;
}

std::filesystem::path writePdf(const KeptPrintout& kept, const PaperSize& paper, PageDesign design,
                               const std::filesystem::path& path) {
    const std::vector<std::string> lines = kept.lines();
    const PdfRendering pdf = renderPrintoutPdf({lines, kept.pages()}, paper, design, "sheet");
    // A function that returns a value cannot use ASSERT_, so a failed rendering is recorded and
    // the file is written all the same.
    EXPECT_TRUE(pdf.ok()) << pdf.failure;
    // The unnamed stream closes at the end of the statement, so the file is complete when the path
    // is returned.
    std::ofstream(path, std::ios::binary) << pdf.bytes;
    return path;
}

// The numbers of a text in reading order: "8 R4" gives 8 and 4, "8 4/7" 8, 4 and 7, "8.571"
// itself; operators and rules give none.
std::vector<std::string> numbersOf(const std::vector<PdfWord>& words) {
    // The point belongs to the number only when a digit follows it: "12." gives 12, while "8.571"
    // stays whole.
    static const std::regex number(R"([0-9]+(\.[0-9]+)?)");
    std::vector<std::string> numbers;
    for (const PdfWord& word : words)
        for (auto it = std::sregex_iterator(word.text.begin(), word.text.end(), number);
             it != std::sregex_iterator(); ++it)
            numbers.push_back(it->str());
    return numbers;
}

// Words in reading order: lines top to bottom (words whose tops are within a point are one
// line), each line left to right.
std::vector<PdfWord> inReadingOrder(std::vector<PdfWord> words) {
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
    std::vector<PdfWord> ordered;
    for (std::size_t start = 0; start < words.size();) {
        std::size_t end = start + 1;
        // The distance is taken from the first word of the line, not from the word before. Tops of
        // 100.0, 100.6 and 101.2 give a line of two words and a line of one, so small steps cannot
        // chain separate lines together.
        while (end < words.size() && words[end].yMin - words[start].yMin < 1)
            ++end;
        std::vector<PdfWord> line(words.begin() + static_cast<long>(start),
                                  words.begin() + static_cast<long>(end));
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        ordered.insert(ordered.end(), line.begin(), line.end());
        start = end;
    }
    return ordered;
}

using CellNumbers = std::vector<std::vector<std::string>>;

// The printer's page read back into its problems' cells, row by row: a word belongs to the
// cell whose columns hold its last character (its first, for the items of a division answer
// sheet, which start at the same column of every cell); the rows by the lines each takes.
std::vector<std::vector<PdfWord>> printerCellWords(const std::vector<PdfWord>& words,
                                                   const PaperSize& paper, const PageShape& shape,
                                                   PageKind kind) {
    const SheetFrame frame = sheetFrameFor(paper);
    const int width = columnWidth(shape.acrossCount);
    const bool division = shape.layout == PageLayout::Division;
    const int firstLine = kind == PageKind::Worksheet ? kTitleLines : 4;
    // A worksheet row takes 3 lines and the gap its page geometry asks for; on an answer sheet a
    // division takes 4 lines and any other problem 1.
    const int linesPerRow =
        kind == PageKind::Worksheet ? 3 + pageGeometry(shape.downCount).rowGap : (division ? 4 : 1);
    // One entry for each problem, row by row, whether or not a word falls into it. An empty cell
    // therefore keeps its place and does not shift the ones after it.
    std::vector<std::vector<PdfWord>> cells(
        static_cast<std::size_t>(shape.acrossCount * shape.downCount));
    for (const PdfWord& word : words) {
        // Rounding to the nearest line lets a word's top be off by up to half a line without
        // changing its row.
        const long line = std::lround((word.yMin - frame.top) / (kLineHeight * frame.scale));
        if (line < firstLine)
            continue;
        const int row = static_cast<int>(line - firstLine) / linesPerRow;
        const bool fromStart = kind == PageKind::Answer && division;
        // Worksheet numbers are right-aligned, so numbers of different lengths share their last
        // column; the items of a division answer share their first.
        const double x = fromStart ? word.xMin : word.xMax;
        const long column = std::lround((x - frame.left) / (kCellWidth * frame.scale));
        // The offset is the first column that counts for cell 0. With cells 8 columns wide, start
        // columns 2 to 9 give cell 0 and 10 gives cell 1; for end columns it is 5 to 12 and then
        // 13.
        const int col =
            fromStart ? static_cast<int>(column - 2) / width : static_cast<int>(column - 5) / width;
        if (row >= shape.downCount || col < 0 || col >= shape.acrossCount)
            continue;  // the rule under a division answer row
        cells[static_cast<std::size_t>(row * shape.acrossCount + col)].push_back(word);
    }
    // Poppler's word order need not follow the page, and the numbers are compared as lists, so
    // each cell is put into reading order.
    for (auto& cell : cells)
        cell = inReadingOrder(cell);
    return cells;
}

CellNumbers printerCells(const std::vector<PdfWord>& words, const PaperSize& paper,
                         const PageShape& shape, PageKind kind) {
    CellNumbers numbers;
    for (const auto& cell : printerCellWords(words, paper, shape, kind))
        numbers.push_back(numbersOf(cell));
    return numbers;
}

// The edges count as inside. Callers that need a margin pass a box already shrunk or widened.
bool inside(const SheetBox& box, double x, double y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// A classroom page read back into its cells: each cell's number at its top left taken apart
// from its problem's numbers.
struct ClassroomCells {
    // One entry a cell, left empty when no number was found, so that a missing label does not
    // shift the others.
    std::vector<std::string> labels;
    std::vector<std::vector<PdfWord>> words;  // in reading order, the number left out
    CellNumbers numbers;
};

ClassroomCells classroomCells(const std::vector<PdfWord>& words, const ClassroomSheet& sheet) {
    ClassroomCells read;
    for (std::size_t index = 0; index < sheet.cells.size(); ++index) {
        const SheetBox& cell = sheet.cells[index];
        std::vector<PdfWord> inCell;
        for (const PdfWord& word : words) {
            // A word goes to the cell that holds its middle. One that sticks out over an edge is
            // thus still assigned, and the two checks below can report it.
            if (!inside(cell, (word.xMin + word.xMax) / 2, (word.yMin + word.yMax) / 2))
                continue;
            EXPECT_GE(word.xMin, cell.left) << word.text << " leaves cell " << index + 1;
            EXPECT_LE(word.xMax, cell.right) << word.text << " leaves cell " << index + 1;
            inCell.push_back(word);
        }
        // The cell's number is the smallest word of its text, smaller than the numerals.
        const std::string label = std::to_string(index + 1);
        const auto height = [](const PdfWord& word) { return word.yMax - word.yMin; };
        auto found = inCell.end();
        double tallest = 0;
        for (auto it = inCell.begin(); it != inCell.end(); ++it) {
            tallest = std::max(tallest, height(*it));
            // The text alone does not decide: in cell 7 the problem may hold a 7 too. Of the words
            // that read like the label the smallest is taken.
            if (it->text == label && (found == inCell.end() || height(*it) < height(*found)))
                found = it;
        }
        if (found == inCell.end()) {
            read.labels.emplace_back();
        } else {
            // If the label were missing, a numeral with the same text would be taken for it. Its
            // height gives it away: a label must be under nine tenths of the tallest word and
            // start in the left quarter of the cell.
            EXPECT_LT(height(*found), 0.9 * tallest) << "cell " << label;
            EXPECT_LT(found->xMin - cell.left, cell.width() / 4) << "cell " << label;
            read.labels.push_back(found->text);
            // The text is copied before this line because erase() moves the later words down and
            // leaves the iterator invalid.
            inCell.erase(found);
        }
        read.words.push_back(inReadingOrder(inCell));
        read.numbers.push_back(numbersOf(read.words.back()));
    }
    return read;
}

// What the key's cell holds: the problem's numbers and its answer as the printer's answer
// sheet writes it. A division's quotient stands over the dividend with its remainder (8 R4),
// the other forms below it (8 4/7, 8.571); an exact quotient stands alone, as the printer's
// decimal line writes it.
std::vector<std::string> expectedKey(const std::vector<std::string>& problem,
                                     const std::vector<std::string>& printerAnswer,
                                     PageLayout layout) {
    // The numbers are put together in the key's reading order. For 60 divided by 7 the printer's
    // answer reads 8, 4, 8, 4, 7, 8.571, and the key becomes 8, 4, 7, 60, 8, 4, 7, 8.571. For 56
    // divided by 7 the remainder is 0 and only 8, 7, 56 are left.
    std::vector<std::string> key;
    if (layout == PageLayout::Column) {
        // In a column the answer stands under the problem: 23 and 45 with the answer 68 give 23,
        // 45, 68.
        key = problem;
        key.insert(key.end(), printerAnswer.begin(), printerAnswer.end());
        return key;
    }
    // The entries are indexed below, so another count returns a text that no cell can hold; the
    // comparison then fails with a readable message.
    if (printerAnswer.size() != 6)
        return {"a division answer of six numbers"};
    const bool exact = printerAnswer[1] == "0";
    key.push_back(printerAnswer[0]);
    if (!exact)
        key.push_back(printerAnswer[1]);
    key.insert(key.end(), problem.begin(), problem.end());
    if (!exact)
        key.insert(key.end(), printerAnswer.begin() + 2, printerAnswer.end());
    return key;
}

std::vector<std::string> expectedLabels(std::size_t count) {
    std::vector<std::string> labels;
    for (std::size_t i = 1; i <= count; ++i)
        labels.push_back(std::to_string(i));
    return labels;
}

// The run must stand without a gap: "page 2" is found in "on page 2" but not in "page 1 of 2".
bool holdsInOrder(const std::vector<std::string>& words, const std::vector<std::string>& run) {
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

// Every dark pixel of the page inside the margins, and none within a point of a cell's edge:
// nothing crosses from one cell into another or out of the grid.
void expectInkInside(const GrayImage& image, const ClassroomSheet& sheet, const std::string& what) {
    // An image without pixels has no stray ink either and would pass, so it is stopped here.
    ASSERT_GT(image.width, 0) << what;
    // The smallest box around all cells, grown from the first one; the sheet must have at least
    // one cell.
    SheetBox grid = sheet.cells.front();
    for (const SheetBox& cell : sheet.cells)
        grid = {std::min(grid.left, cell.left), std::min(grid.top, cell.top),
                std::max(grid.right, cell.right), std::max(grid.bottom, cell.bottom)};
    int outsideMargins = 0;
    int onCellEdges = 0;
    std::string first;  // where the first stray pixel is, in points
    const auto note = [&first](double x, double y) {
        if (first.empty())
            first = " (the first at " + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) >= kDark)
                continue;
            // The middle of the pixel in points: pixel 0 lies at 0.25, pixel 1 at 0.75.
            const double px = (x + 0.5) / kPixelsPerPoint;
            const double py = (y + 0.5) / kPixelsPerPoint;
            if (!inside(sheet.content, px, py)) {
                ++outsideMargins;
                note(px, py);
                // A pixel outside the margins is counted once and not also as one on a cell's
                // edge.
                continue;
            }
            // Ink more than a point away from the grid, such as the title or the name line, has no
            // cell edge to touch.
            if (!inside({grid.left - 1, grid.top - 1, grid.right + 1, grid.bottom + 1}, px, py))
                continue;
            // A pixel is clear when it lies at least a point inside some cell. Where two cells
            // meet at x = 200, the first ends at 199 for this test and the second starts at 201,
            // so ink at 200.25 is in neither and counts.
            bool clear = false;
            for (const SheetBox& cell : sheet.cells)
                clear =
                    clear ||
                    inside({cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, px, py);
            if (!clear) {
                ++onCellEdges;
                note(px, py);
            }
        }
    }
    EXPECT_EQ(outsideMargins, 0) << what << ": dark pixels outside the 15 mm margins" << first;
    EXPECT_EQ(onCellEdges, 0) << what << ": dark pixels on the edges of cells" << first;
}

// Cells must lie inside the content box, come row by row and not overlap. They may touch or leave
// gaps between them. The order matters because the other checks match cells to problems by index.
void expectCellsTileTheGrid(const ClassroomSheet& sheet, const PageShape& shape) {
    ASSERT_EQ(sheet.cells.size(), static_cast<std::size_t>(shape.acrossCount * shape.downCount));
    for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
        const SheetBox& a = sheet.cells[i];
        EXPECT_TRUE(inside(sheet.content, a.left, a.top) &&
                    inside(sheet.content, a.right, a.bottom))
            << "cell " << i + 1;
        if (i > 0) {
            const SheetBox& before = sheet.cells[i - 1];
            // Row by row: the next cell is to the right, or starts the next row.
            EXPECT_TRUE(a.left >= before.right - 1e-6 || a.top >= before.bottom - 1e-6)
                << "cell " << i + 1;
        }
        for (std::size_t j = i + 1; j < sheet.cells.size(); ++j) {
            const SheetBox& b = sheet.cells[j];
            // Two boxes are apart when one ends before the other starts, across or down. The 1e-6
            // lets neighbours share an edge despite rounding.
            const bool apart = a.right <= b.left + 1e-6 || b.right <= a.left + 1e-6 ||
                               a.bottom <= b.top + 1e-6 || b.bottom <= a.top + 1e-6;
            EXPECT_TRUE(apart) << "cells " << i + 1 << " and " << j + 1 << " overlap";
        }
    }
}

// A worksheet the range editor can leave: its type, option, ranges (slot order, as typed) and
// the problems across and down, taken to the type's limits.
struct SheetCase {
    // Becomes part of the test's name, so it holds only letters and digits and is not repeated
    // within its table.
    const char* name;
    ProblemType type;
    int option;
    // In the tables here the first slot is 0 throughout, and the last one has a range only in the
    // ThreeNumbers rows.
    std::array<std::int16_t, 4> min;
    std::array<std::int16_t, 4> max;
    int across;
    int down;
};

constexpr int kMost = 99;  // taken down to the type's largest page

// The Widest rows ask for the most problems both ways, which leaves the least room for a cell; the
// Small rows ask for 3 by 3. Addition4Across and Addition4Down reach the limit in one direction
// only.
const SheetCase kSheets[] = {
    {"Addition2x3x3", ProblemType::Addition, 0, {0, 10, 10, 0}, {0, 99, 99, 0}, 3, 3},
    {"Addition4Widest",
     ProblemType::Addition,
     0,
     {0, 1000, 1000, 0},
     {0, 9999, 9999, 0},
     kMost,
     kMost},
    {"Addition4Across", ProblemType::Addition, 0, {0, 1000, 0, 0}, {0, 9999, 9999, 0}, kMost, 3},
    {"Addition4Down", ProblemType::Addition, 0, {0, 0, 1000, 0}, {0, 9999, 9999, 0}, 3, kMost},
    {"ThreeNumbers4Widest",
     ProblemType::Addition,
     4,
     {0, 1000, 1000, 1000},
     {0, 9999, 9999, 9999},
     kMost,
     kMost},
    {"ThreeNumbers1Small", ProblemType::Addition, 1, {0, 0, 0, 0}, {0, 9, 9, 9}, 3, 3},
    {"Subtraction4Widest",
     ProblemType::Subtraction,
     0,
     {0, 1000, 0, 0},
     {0, 9999, 9999, 0},
     kMost,
     kMost},
    {"Subtraction2Small", ProblemType::Subtraction, 0, {0, 10, 0, 0}, {0, 99, 99, 0}, 3, 3},
    {"Multiplication4x4Widest",
     ProblemType::Multiplication,
     1,
     {0, 1000, 1000, 0},
     {0, 9999, 9999, 0},
     kMost,
     kMost},
    {"Multiplication3x2Widest",
     ProblemType::Multiplication,
     1,
     {0, 100, 10, 0},
     {0, 999, 99, 0},
     kMost,
     kMost},
    {"Multiplication1Small", ProblemType::Multiplication, 0, {0, 0, 0, 0}, {0, 9, 9, 0}, 3, 3},
    {"DivisionRemainders1x1Widest",
     ProblemType::Division,
     1,
     {0, 1, 1, 0},
     {0, 9, 9, 0},
     kMost,
     kMost},
    {"DivisionRemainders4x4Widest",
     ProblemType::Division,
     1,
     {0, 1000, 1000, 0},
     {0, 9999, 9999, 0},
     kMost,
     kMost},
    {"DivisionRemainders1x4Small",
     ProblemType::Division,
     1,
     {0, 2, 1000, 0},
     {0, 9, 9999, 0},
     3,
     3},
    {"DivisionWhole2x4Widest",
     ProblemType::Division,
     2,
     {0, 10, 1000, 0},
     {0, 99, 9999, 0},
     kMost,
     kMost},
    {"DivisionTablesWidest", ProblemType::Division, 3, {0, 2, 2, 0}, {0, 9, 99, 0}, kMost, kMost},
    {"VarietyMix4Widest", ProblemType::Variety, 4, {0, 10, 10, 0}, {0, 99, 99, 0}, kMost, kMost},
    {"VarietyMix2Digits4",
     ProblemType::Variety,
     2,
     {0, 1000, 1000, 0},
     {0, 9999, 9999, 0},
     kMost,
     kMost},
    {"VarietyMix3Small", ProblemType::Variety, 3, {0, 0, 0, 0}, {0, 9, 9, 0}, 3, 3},
};

struct PaperCase {
    const char* name;
    // A function and not a size: the paper is asked for when the test runs, not while the table is
    // being built.
    PaperSize (*paper)();
};

const PaperCase kPapers[] = {{"A4", &a4Paper}, {"Letter", &letterPaper}};

class ClassroomPagesTest : public ::testing::TestWithParam<std::tuple<SheetCase, PaperCase>> {
  protected:
    TempFolder folder;
    ClassroomFont font = ClassroomFont::locate();
    // Needed for the printer's numeral size, the lower bound that the classroom numerals are held
    // to.
    PageFont pageFont = PageFont::locate();
};

TEST_P(ClassroomPagesTest, HoldThePrintersNumbersInTheirCellsInsideTheMargins) {
    const auto& [sheet, paperCase] = GetParam();
    const PaperSize paper = paperCase.paper();
    const std::optional<WorksheetFormat> settings = settingsAsTheEditorLeaves(
        sheet.type, sheet.option, sheet.min, sheet.max, sheet.across, sheet.down);
    // The result is empty when there are no settings for the case; stopping here keeps the lines
    // below from reading an empty optional.
    ASSERT_TRUE(settings) << sheet.name;
    const KeptPrintout kept = markedPage(*settings);
    ASSERT_EQ(kept.pages().size(), 2u);
    // Both designs are drawn from the same kept pages, so the problems are identical and any
    // difference comes from the drawing.
    const std::filesystem::path printer =
        writePdf(kept, paper, PageDesign::Printer, folder.path() / "printer.pdf");
    const std::filesystem::path classroom =
        writePdf(kept, paper, PageDesign::Classroom, folder.path() / "classroom.pdf");
    ASSERT_EQ(pdfInfo(printer).pages, 2);
    ASSERT_EQ(pdfInfo(classroom).pages, 2);
    const std::string mark = markText({pageCodeOf(kRunCode, kPage), kPage});

    // The printer's pages are the reference: its problems serve both passes of the loop, its
    // answers only the second.
    const CellNumbers printerProblems =
        printerCells(pdfWords(printer, 1), paper, kept.pages()[0].shape, PageKind::Worksheet);
    const CellNumbers printerAnswers =
        printerCells(pdfWords(printer, 2), paper, kept.pages()[1].shape, PageKind::Answer);
    // Empty during the first pass and set at its end, so the comparison of the two layouts runs
    // only for the key.
    std::optional<ClassroomSheet> worksheet;
    for (int page = 1; page <= 2; ++page) {
        const WorksheetPage& content = kept.pages()[static_cast<std::size_t>(page - 1)];
        const std::string what = std::string(sheet.name) + " on " + paperCase.name + ", " +
                                 (page == 1 ? "worksheet" : "answer key");
        const ClassroomSheet layout =
            layoutClassroomPage(content, paper, font, printerNumeralSize(paper, pageFont));
        expectCellsTileTheGrid(layout, content.shape);
        if (worksheet) {
            // The key is laid out exactly like its sheet.
            EXPECT_EQ(layout.numeralSize, worksheet->numeralSize) << what;
            for (std::size_t i = 0; i < layout.cells.size(); ++i) {
                EXPECT_EQ(layout.cells[i].top, worksheet->cells[i].top) << what;
                EXPECT_EQ(layout.cells[i].left, worksheet->cells[i].left) << what;
            }
        }
        worksheet = layout;
        // The numerals may not fall below the printer's size; 1e-9 allows for rounding when the
        // layout ends exactly on it.
        EXPECT_GE(layout.numeralSize, printerNumeralSize(paper, pageFont) - 1e-9) << what;
        EXPECT_LE(layout.numeralSize, kLargestNumeral) << what;

        const std::vector<PdfWord> words = pdfWords(classroom, page);
        const ClassroomCells cells = classroomCells(words, layout);
        EXPECT_EQ(cells.labels, expectedLabels(layout.cells.size())) << what;
        if (page == 1) {
            EXPECT_EQ(cells.numbers, printerProblems) << what;
        } else {
            // The loop reads both lists at the same index, so their lengths must agree first.
            ASSERT_EQ(printerAnswers.size(), printerProblems.size()) << what;
            for (std::size_t i = 0; i < cells.numbers.size(); ++i)
                EXPECT_EQ(cells.numbers[i],
                          expectedKey(printerProblems[i], printerAnswers[i], content.shape.layout))
                    << what << ", cell " << i + 1;
        }

        const std::vector<std::string> text = wordsOf(pdfLayoutText(classroom, page));
        EXPECT_TRUE(holdsInOrder(text, {mark})) << what;
        EXPECT_TRUE(holdsInOrder(text, {"page", std::to_string(kPage)})) << what;
        // The blanks are matched to the exact number of underscores, and the score must be out of
        // as many problems as the sheet has cells.
        if (page == 1)
            EXPECT_TRUE(holdsInOrder(text, {"Name", "______________", "Date", "__________", "Score",
                                            "____", "/", std::to_string(layout.cells.size())}))
                << what;
        else
            EXPECT_TRUE(holdsInOrder(text, {"Answers"})) << what;
        // The image has to be taken at kDpi, because the check turns its pixels back into points
        // with that scale.
        expectInkInside(pdfPageImage(classroom, page, kDpi), layout, what);
    }
}

// 19 sheets on 2 papers make 38 tests, with names such as Addition2x3x3OnA4.
INSTANTIATE_TEST_SUITE_P(EveryTypeAndCorner, ClassroomPagesTest,
                         ::testing::Combine(::testing::ValuesIn(kSheets),
                                            ::testing::ValuesIn(kPapers)),
                         [](const ::testing::TestParamInfo<ClassroomPagesTest::ParamType>& test) {
                             return std::string(std::get<0>(test.param).name) + "On" +
                                    std::get<1>(test.param).name;
                         });

// The height of the longest run of dark rows in a word's box, in points: the ink of its
// digits, whatever box the font's ascent and descent give the word (and whatever rule the box
// reaches over).
double inkHeight(const GrayImage& image, const PdfWord& word) {
    // The box is rounded outward, so that pixels it covers only in part are searched too.
    const int left = static_cast<int>(std::floor(word.xMin * kPixelsPerPoint));
    const int right = static_cast<int>(std::ceil(word.xMax * kPixelsPerPoint));
    int run = 0;
    int longest = 0;
    for (int y = static_cast<int>(std::floor(word.yMin * kPixelsPerPoint));
         y <= static_cast<int>(std::ceil(word.yMax * kPixelsPerPoint)); ++y) {
        bool dark = false;
        for (int x = left; x <= right && !dark; ++x)
            dark = image.at(x, y) < kDark;
        // A row without ink ends the run. A rule 2 rows thick, a blank row and digits of 20 rows
        // give 20 and not 22, which is 10 points.
        run = dark ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest / kPixelsPerPoint;
}

// The first word of a cell that holds a digit: the top number, or a division's divisor.
const PdfWord* firstNumeral(const std::vector<PdfWord>& words) {
    // The words must already be in reading order. The pointer leads into the caller's vector and
    // lasts only as long as that does; it is null when no word has a digit.
    for (const PdfWord& word : words)
        if (word.text.find_first_of("0123456789") != std::string::npos)
            return &word;
    return nullptr;
}

// One row for each kind of problem, all 5 across and 6 down, with two-digit numbers in most slots.
const SheetCase kFiveBySix[] = {
    {"Addition", ProblemType::Addition, 0, {0, 10, 10, 0}, {0, 99, 99, 0}, 5, 6},
    {"ThreeNumbers", ProblemType::Addition, 2, {0, 10, 10, 10}, {0, 99, 99, 99}, 5, 6},
    {"Subtraction", ProblemType::Subtraction, 0, {0, 10, 0, 0}, {0, 99, 99, 0}, 5, 6},
    {"Multiplication", ProblemType::Multiplication, 0, {0, 10, 2, 0}, {0, 99, 9, 0}, 5, 6},
    {"Division", ProblemType::Division, 1, {0, 2, 10, 0}, {0, 9, 99, 0}, 5, 6},
    {"Variety", ProblemType::Variety, 4, {0, 10, 10, 0}, {0, 99, 99, 0}, 5, 6},
};

class FiveBySixTest : public ::testing::TestWithParam<std::tuple<SheetCase, PaperCase>> {
  protected:
    TempFolder folder;
    ClassroomFont font = ClassroomFont::locate();
    PageFont pageFont = PageFont::locate();
};

// The same numeral is found in both PDFs by its cell, and its ink is measured in an image of each
// page. Ink is compared because a word's box depends on the font and not only on its digits.
TEST_P(FiveBySixTest, DigitsAreAtLeastTwiceAsTallAsThePrinters) {
    const auto& [sheet, paperCase] = GetParam();
    const PaperSize paper = paperCase.paper();
    const std::optional<WorksheetFormat> settings = settingsAsTheEditorLeaves(
        sheet.type, sheet.option, sheet.min, sheet.max, sheet.across, sheet.down);
    ASSERT_TRUE(settings);
    // The editor may take the counts down to the type's limits, so it is checked that 5 by 6 was
    // really kept.
    ASSERT_EQ(settings->acrossCount, 5);
    ASSERT_EQ(settings->downCount, 6);
    const KeptPrintout kept = markedPage(*settings);
    const std::filesystem::path printer =
        writePdf(kept, paper, PageDesign::Printer, folder.path() / "printer.pdf");
    const std::filesystem::path classroom =
        writePdf(kept, paper, PageDesign::Classroom, folder.path() / "classroom.pdf");
    // The words are kept here, not just their numbers, because their boxes tell where in the image
    // to measure.
    const auto printerWords =
        printerCellWords(pdfWords(printer, 1), paper, kept.pages()[0].shape, PageKind::Worksheet);
    const ClassroomSheet layout =
        layoutClassroomPage(kept.pages()[0], paper, font, printerNumeralSize(paper, pageFont));
    const ClassroomCells cells = classroomCells(pdfWords(classroom, 1), layout);
    const GrayImage printerImage = pdfPageImage(printer, 1, kDpi);
    const GrayImage classroomImage = pdfPageImage(classroom, 1, kDpi);
    // The first and the last cell stand for the sheet: of 30 cells, indexes 0 and 29.
    for (const std::size_t cell : {std::size_t{0}, cells.words.size() - 1}) {
        const PdfWord* printed = firstNumeral(printerWords[cell]);
        const PdfWord* drawn = firstNumeral(cells.words[cell]);
        ASSERT_TRUE(printed && drawn) << "cell " << cell + 1;
        // Heights are comparable only for the same digits, so the two words must read alike.
        ASSERT_EQ(printed->text, drawn->text) << "cell " << cell + 1;
        const double printedHeight = inkHeight(printerImage, *printed);
        // A height of 0, from a word whose ink was not found, would make the next check pass with
        // any drawing.
        EXPECT_GT(printedHeight, 6) << printed->text;
        // For digits 7 points tall on the printer's page the classroom's must reach 14. Heights
        // come in steps of half a point, one pixel row each.
        EXPECT_GE(inkHeight(classroomImage, *drawn), 2 * printedHeight)
            << drawn->text << " in cell " << cell + 1;
    }
}

// Six sheets on two papers make 12 tests.
INSTANTIATE_TEST_SUITE_P(TypicalSheets, FiveBySixTest,
                         ::testing::Combine(::testing::ValuesIn(kFiveBySix),
                                            ::testing::ValuesIn(kPapers)),
                         [](const ::testing::TestParamInfo<FiveBySixTest::ParamType>& test) {
                             return std::string(std::get<0>(test.param).name) + "On" +
                                    std::get<1>(test.param).name;
                         });

}  // namespace

}  // namespace sumcraft
